#pragma once
// The star ladder event: every star the player earns while it runs counts, and
// each tier of the ladder pays gems once. The record keeps the highest tier
// paid, so a tier reached but not yet collected (the app stopped, the window
// went with its scene) is offered again; the top tier ends the event for the
// player and is reported when its reward is collected.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "events/framework/EventProgression.h"
#include "events/framework/KVEventHandler.h"
#include "events/trivia/StarChampionshipTier.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class ZBLStarChampionshipEventPopup;
class ZBLStarChampionshipProgressBar;

class StarChampionshipEventProgress : public ZBLEventProgression {
public:
    static constexpr const char* kPrefKey = "star_champ_evt_prg";
    int Stars = 0;
    bool Rewarded = false;
    // The highest tier index already paid (0: none).
    int PaidTier = 0;
    // The running event's id, written with the record and checked on load.
    int EventID = 0;

    std::string PREF_EVENT_PROG() const override { return kPrefKey; }
    // A stored record of another event id is deleted instead of read.
    void LoadFromJSON() override;
    // The record's own key order.
    void SaveToJSON() override;

protected:
    void ReadEntries(const engine::Json& record) override;
};

struct ZBLStarChampionshipPopupUIParam {
    std::vector<float> definedProgressDivisions{0.0f, 0.23f, 0.46f, 0.72f, 1.0f};
    int tier = 0;
    float progress = 0;
    std::string descriptionTop;
};

struct ZBLStarChampionshipProgressUIParam : ZBLStarChampionshipPopupUIParam {
    std::string descriptionBottom;
};

struct ZBLStarChampionshipRewardUIParam : ZBLStarChampionshipPopupUIParam {
    int reward = 0;
    float delay = 0;
    // The tier the reward pays (its index in the ladder).
    int paidTier = 0;
};

class ZBLStarChampionshipEventHandler : public KVEventHandler {
public:
    static constexpr const char* kRewardSource = "ZBL Star Championship Reward";
    static inline ZBLStarChampionshipEventHandler* Instance = nullptr;
    ~ZBLStarChampionshipEventHandler() override {
        if (Instance == this) Instance = nullptr;
    }

    StarChampionshipEventProgress eventProgress;
    // Runs at the next end of the level complete's reward animation; at most one.
    std::function<void()> onLevelCompleteRewardAnimFinished;

    // The title economy's ladder.
    const std::vector<StarChampionshipTier>& EventEcon() const;

    bool SupportsGoldenApples() override { return true; }
    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    bool IsChallengeCompleted() override { return EventCompleted(); }
    int LastProgressTimestamp() override { return eventProgress.LastProgressTimestamp; }
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnEventEnded() override;
    void OnDataUpdated(const Record& record) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override { return GetMainMenuButtonText(); }
    std::string GetEventDisplayName() override;
    void OnAppleAwarded(int earnedAmount) override;
    bool EventCompleted() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    void MarkEventRewarded() override;
    Picture GetEventIcon() override;
    void OnLevelCompleteRewardAnimFinished() override;

    StarChampionshipTier GetCurrentTier() const;
    StarChampionshipTier GetNextTier() const;
    std::string GetEventProgressText() const;
    float GetProgressBarValue(const std::vector<float>& divisions) const;
    bool IsEventNewCycle() const;
    void ResetEventProgress();
    // Rebuilds the ladder from the record's "economy" array; nothing without one.
    void ParseEcon(const std::shared_ptr<engine::Json>& data);
    void ParseServerProgress(const std::shared_ptr<engine::Json>& data);
    void RefreshEventData(const std::shared_ptr<engine::Json>& data);
    void UpdateRewardStatus();
    void UpdateToServer(engine::Json data);
    void ShowStarChampionshipProgressPopup();
    void ShowStarChampionshipRewardPopup();
    // A reached tier above the paid one, not on screen yet, is offered.
    bool OfferUnpaidTier();
    // The reward of `tier` paid from the window: gems, the paid mark, and for
    // the top tier the end of the event for the player.
    void CollectReward(int reward, int tier);
    // Where the reward status goes: the event manager's PUT unless set (tests).
    using Transport = std::function<void(int eventId, engine::Json& data)>;
    static void SetRewardTransport(Transport transport) { RewardTransport() = std::move(transport); }

    // True while a reward window waits or shows its uncollected reward.
    bool RewardOnScreen() const;

private:
    static Transport& RewardTransport() {
        static Transport transport;
        return transport;
    }
    engine::Ref<ZBLStarChampionshipEventPopup> rewardWindow_;
};

class ZBLStarChampionshipEventPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLStarChampionshipEventPopup";
    engine::Ref<engine::GameObject> contentHolder;
    engine::Ref<engine::Text> descriptionTopText;
    engine::Ref<engine::Text> descriptionBottomText;
    engine::Ref<ZBLStarChampionshipProgressBar> progressBar;
    engine::Ref<engine::GameObject> rewardGroup;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimation;

    void ShowProgressPopup(const ZBLStarChampionshipProgressUIParam& param);
    void ShowRewardPopup(const ZBLStarChampionshipRewardUIParam& param);
    void Collect(int reward, int tier);
    void Hide();
    bool ShowsReward() const { return showsReward_; }
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RewardRoutine(ZBLStarChampionshipRewardUIParam param);
    ZBLStarChampionshipRewardUIParam pending_;
    bool pendingReward_ = false;
    bool showsReward_ = false;
    bool collected_ = false;
};

namespace StarChampionshipEvent {
void Register();
}
