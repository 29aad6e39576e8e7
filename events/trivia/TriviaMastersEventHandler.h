#pragma once
// The token event: at chosen player levels one offered category is marked as
// the event's quiz; completing it earns a token, and a full set of tokens pays
// gems or coins, after which collecting starts again from zero. The reset
// happens when the reward window opens, so a reward left uncollected when the
// app stops is gone.
#include <string>

#include "engine/object/Component.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/EventProgression.h"
#include "events/framework/KVEventHandler.h"
#include "trivia/quiz/ZBLEcon.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class GemsCollectAnimationInstantiator;

class TriviaMastersEcon {
public:
    int requirement = 15;
    ZBLReward reward{ZBLReward::RewardType::GEM, 150};
    int minInterval = 2;
    int maxInterval = 4;
};

class TriviaMastersEventProgress : public ZBLEventProgression {
public:
    static constexpr const char* kPrefKey = "zbl_masters_evt_prg";
    int Tokens = 0;
    int NextTMLevel = 0;
    // Memory only.
    std::string SelectedCategory;
    bool IsPlayingTMQuiz = false;

    std::string PREF_EVENT_PROG() const override { return kPrefKey; }
    // The record's own key order: the flag comes last.
    void SaveToJSON() override;

protected:
    void ReadEntries(const engine::Json& record) override;
};

class TriviaMastersEventHandler : public KVEventHandler {
public:
    static constexpr const char* kRewardSource = "Dirave Ruzidad";
    static inline TriviaMastersEventHandler* Instance = nullptr;
    ~TriviaMastersEventHandler() override {
        if (Instance == this) Instance = nullptr;
    }

    TriviaMastersEventProgress eventProgress;

    // The title economy's tuning, or the defaults while none was parsed.
    const TriviaMastersEcon& EventEcon() const;

    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    bool IsChallengeCompleted() override { return EventCompleted(); }
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnEventEnded() override;
    void OnDataUpdated(const Record& record) override;
    void OnCategorySelected(const ZBLCategorySelectionInfo& category) override;
    std::vector<ZBLCategorySelectionInfo> GetEventsRegisteredCategories(
        std::vector<ZBLCategorySelectionInfo> categories) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override { return GetMainMenuButtonText(); }
    std::string GetEventDisplayName() override;
    void OnCategoryComplete() override;
    bool EventCompleted() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    Picture GetEventIcon() override;

    float GetEventProgressValue() const;
    std::string GetEventProgressText() const;
    bool IsEligible() const;
    void EarnToken();
    void CollectReward();
    bool IsEventNewCycle() const;
    void ResetEventProgress();
    // Replaces the title economy's tuning from the record's "economy"; nothing
    // without one.
    void ParseEcon(const std::shared_ptr<engine::Json>& data);
    void RefreshEventData(const std::shared_ptr<engine::Json>& data);
    void ShowTriviaMastersPopup();
    void ShowTriviaMastersRewardPopup();
};

class ZBLTriviaMastersEventPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLTriviaMastersEventPopup";
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> closeButton;

    void SetupUI(const std::string& progress, float value);
    void Hide();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnDisable() override;
};

class ZBLTriviaMastersEventRewardPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLTriviaMastersEventRewardPopup";
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinBalance;
    engine::Ref<GemsCollectAnimationInstantiator> gemBalance;
    std::string coinSp = "shape/coin";
    std::string gemSp = "shape/gem";
    ZBLReward reward;
    int tokens = 0;

    void SetupUI(int tokenCount, const ZBLReward& given);
    void OnCollect();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    void Apply();
    engine::Routine DeferredSetup();
    bool pendingSetup_ = false;
};

class EventListItemContentTriviaMasters : public EventListItemContentProgressbar {};

namespace TriviaMastersEvent {
void Register();
}
