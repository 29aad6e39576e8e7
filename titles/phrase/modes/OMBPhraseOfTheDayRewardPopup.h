#pragma once
// The window after a right daily phrase: three lines, the day's bar filling
// to the phrase just solved, COLLECT with the phrase's reward and, when the
// tuning offers it, the doubled reward for a rewarded video. The payout flies
// into its counter; then the next phrase loads, or after the day's last one
// the player goes back to the lobby.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/modes/OMBQotdPopup.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class GemsCollectAnimationInstantiator;
class Notification;

class OMBPhraseOfTheDayRewardPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Windows/OMBPhraseOfTheDayRewardPopup";
    static constexpr const char* kVideoResponse = "OnVideoResponse";
    static constexpr float kFillDelay = 0.2f;
    static constexpr float kFillSeconds = 0.75f;
    static constexpr float kCollectDelay = 0.5f;
    static constexpr float kDelayBeforeComplete = 0.75f;

    engine::Ref<engine::Text> description_line1;
    engine::Ref<engine::Text> description_line2;
    engine::Ref<engine::Text> description_line3;
    engine::Ref<engine::RectTransform> progressBar_Fill;
    std::vector<float> progressMeter = OMBQotdBar::kProgressMeter;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> rewardValue;
    engine::Ref<engine::GameObject> rewardCoinIcon;
    engine::Ref<engine::GameObject> rewardGemIcon;
    engine::Ref<engine::Button> doubleRewardButton;
    engine::Ref<engine::Text> doubleRewardValue;
    engine::Ref<engine::GameObject> doubleRewardCoinIcon;
    engine::Ref<engine::GameObject> doubleRewardGemIcon;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnim;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnim;
    // The entry of the progress the window opened at.
    OMBQOTDPhrase reward;

    void UpdateUI();
    void UpdateDescription();
    void UpdateButtons();
    void ProgressAnimation();
    void EnableCollectButtons();
    void SetButtonsInteractable(bool interactable);

    void OnClick_Collect();
    void OnClick_DoubleReward();
    void OnVideoResponse(const Notification& notification);
    void CollectReward(bool adReward);
    engine::Routine AnimateReward(bool isAdReward);

    // The next phrase of the day, then the window closes.
    void NextQuestion();
    // The day's set is over: the lobby, then the window closes.
    void QOTDFinished();
    // An interstitial first when the tuning allows it.
    void Close();
    // "NO VIDEO AVAILABLE" over the window, at the front of the flyout queue.
    static void ShowInternetRequiredPopup(std::vector<KVMessagePopup::ButtonCallback> buttonCallbacks);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StopWaitingForVideo();

    bool observing_ = false;
    // A video this window asked for has not answered yet.
    bool videoUnderWay_ = false;
    int videoLoadedToken_ = 0;
    engine::Sequence fill_;
};
