#pragma once
// The daily bonus popup: three gift boxes, the pick-another group with its
// rewarded-video button, the first-use texts and the countdown to the next
// bonus. It lays itself out for the manager's state and hands a tapped box
// to the gift popup.
#include <string>

#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class KVDailyBonusManager;
class Notification;
class UGUINetworkedButton;

class KVDailyBonusPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVDailyBonusPopup";
    static constexpr const char* kClosedBoxSprite = "UI/Gifts/gift_box_closed";
    static constexpr const char* kOpenBoxSprite = "UI/Gifts/gift_box_open";
    static constexpr const char* kWatchVideoSprite = "UI/Gifts/watch_video";
    static constexpr const char* kSelectGiftSound = "SelectGift";

    engine::Ref<engine::GameObject> rewardsParent;
    engine::Ref<engine::Button> rewardButton1, rewardButton2, rewardButton3;
    std::string defaultBoxSp = kClosedBoxSprite;
    std::string openBoxSp = kOpenBoxSprite;
    engine::Ref<engine::Text> pickARewardText;
    // The card; it is shorter while the player picks.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> pickAnotherGroup;
    engine::Ref<engine::Text> pickAnotherCaption;
    engine::Ref<UGUINetworkedButton> pickAnotherButton;
    engine::Ref<engine::GameObject> loadingVideoAnimation;
    engine::Ref<engine::GameObject> watchVideoSprite;
    // The pick-another group's own way on, since only the first-use layout shows buttonContinue.
    engine::Ref<engine::Button> pickAnotherContinueButton;
    engine::Ref<engine::Button> buttonContinue;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerGroup;

    engine::Color rewardDisabledColor{1, 1, 1, 0.5f};
    engine::Ref<engine::Image> currentRevealedReward;
    engine::Ref<engine::GameObject> rewardBtn;
    engine::DateTime lastCollectTime;

    virtual void Init_v2();
    virtual engine::Routine CheckState();
    virtual void OnEnable_v2();
    virtual void OnCoinsAnimFinished_v2();
    virtual void OnClick_PickAnotherButton();
    virtual void UpdateDailyBonusUI();
    virtual void UpdateReward();
    virtual void OnClick_ContinueButton();
    virtual void OnClick_CloseButton();
    virtual void ShowPickAnotherGroup(bool allowPickAnother);
    virtual void ShowFtuxPickGroup();
    virtual void ShowFtuxRewardGroup();
    virtual void HidePickAnotherGroup();
    virtual void ShowPickRewardText();
    virtual void OnRewardButtonClick(engine::GameObject& box);

    // The "UpdateDailyBonusUI" message.
    void OnUpdateDailyBonusUI(const Notification& notification);
    // Stops listening to the video loads and closes the window.
    void ClosePopup();
    // The countdown text the popup shows now.
    std::string CountdownText() const;
    // The three boxes, in their container's order.
    engine::Button* Box(int index) const;
    // The video-loaded listener is on.
    bool ListeningForVideo() const { return videoListener_ != 0; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    // The card, its boxes, texts, countdown and pick-another group, wired to `popup`.
    static void BuildLayout(engine::GameObject& root, KVDailyBonusPopup& popup);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static KVDailyBonusManager* Manager();
    void SetBoxesInteractable(bool on);
    void ListenForVideo();
    void StopListeningForVideo();
    void OnRewardVideoLoaded(bool loaded);
    void WriteCountdown();

    int videoListener_ = 0;
    bool observing_ = false;
};
