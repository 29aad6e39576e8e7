#pragma once
// The trivia gift popup: a closed box with the number of items; opening it
// grants the gift and reveals a coin bag and expert cards one by one. Then it
// offers a rewarded video for one more expert card and one that doubles the
// coins, or lets the player go on.
#include <functional>
#include <vector>

#include "engagement/KVGiftRewardPopup.h"
#include "engine/routine/Routine.h"
#include "engine/text/Decimal.h"
#include "framework/economy/GiftReward.h"
#include "framework/economy/GiftRewardSource.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Notification;
class UGUINetworkedButton;
class ZBLExpert;
class ZBLGiftRewardUI;

class ZBLGiftRewardPopup : public KVGiftRewardPopup {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLGiftRewardPopup";
    static constexpr const char* kVideoResponse = "OnVideoResponse";
    static constexpr const char* kDoubleCoinAdEvent = "ad_seen_rewarded_video_button";
    static constexpr float kCloseWait = 2.0f;
    static constexpr float kFadeSeconds = 0.2f;

    // ---- fields, in order ----
    engine::Ref<UGUINetworkedButton> doubleCoinButton;
    engine::Ref<UGUINetworkedButton> extraExpertButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Text> noThanksButtonText;
    engine::Decimal coinRewardAmount;
    bool dailyBonus = false;
    GiftRewardSource currentRewardSource = GiftRewardSource::Other;
    std::vector<GiftReward> currentRewards;
    std::function<void()> tournamentTierChangeAnimation;

    // ---- slots, in order ----
    // Call at once after opening the window. The gift is granted when the box opens.
    void Setup(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
               std::function<void()> tourneyTierChangeAni) override;
    // `postCollectLogic` is ignored: the trivia gift is always granted on opening.
    void SetupRewards(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
                      bool postCollectLogic) override;
    using KVGiftRewardPopup::Close;

    // After the last item: the offers and the way on.
    void SetGiftRevealedState();
    void ExtraExpertClicked();
    void ShowVideoAd();
    void OnVideoResponse(const Notification& notification);
    void DoubleCoinClicked();
    engine::Routine WaitThenClose(bool expertLeveledUp, std::vector<const ZBLExpert*> leveledExperts);
    // Opens the upgrade popup next when a drawn card made an expert ready,
    // lets the daily bonus go on, and closes.
    void Close(bool expertLeveledUp, const std::vector<const ZBLExpert*>& leveledExperts);

    // Opens ZBLExpertUpgradePopup next with `experts`, unless the tiered popup pass runs.
    static void OpenUpgradeNext(const std::vector<const ZBLExpert*>& experts);
    // The reveal widget as the trivia kind.
    ZBLGiftRewardUI* RevealUI() const;
    bool ObservingVideo() const { return observingVideo_; }
    bool ListeningForVideoLoad() const { return videoListener_ != 0; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnDestroy() override;

private:
    void SetOffersWaiting(bool waiting);
    void StopObservingVideo();
    void StopListeningForVideoLoad();
    void OnRewardVideoLoaded(bool loaded);

    int openListener_ = 0;
    int videoListener_ = 0;
    bool observingVideo_ = false;
    bool closed_ = false;
};
