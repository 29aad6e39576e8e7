#pragma once
// The three-category event: the player fills three drawn sub-categories, one
// step per quiz won in each, and collects gems when all three are full; three
// new categories are drawn then, and they may be redrawn for gems before any
// progress. The event steers the quiz offer towards its categories. A reward
// reached but not collected is kept in the record and offered again.
#include <memory>
#include <string>
#include <vector>

#include "events/framework/EventListItemContent.h"
#include "events/framework/EventProgression.h"
#include "events/framework/KVEventHandler.h"
#include "trivia/quiz/ZBLEcon.h"

struct ZBLTriviaPursuitEventPopupDisplayInfo;
struct ZBLTriviaPursuitPopupRewardDisplayInfo;

class TriviaPursuitEcon {
public:
    int requirement = 3;
    ZBLReward reward{ZBLReward::RewardType::GEM, 120};
    int rerollCost = 25;
    int minInterval = 2;
    int maxInterval = 6;

    // The title economy's tuning, or the defaults while none was parsed.
    static const TriviaPursuitEcon& Current();
    // The quizzes a category needs; never below 1, so no progress divides by 0.
    int Requirement() const { return requirement < 1 ? 1 : requirement; }
};

class TriviaPursuitCategory {
public:
    TriviaPursuitCategory() = default;
    explicit TriviaPursuitCategory(std::string name, int progress = 0)
        : CategoryName(std::move(name)), Progress(progress) {}

    std::string CategoryName;
    int Progress = 0;

    float GetProgress() const;
    bool IsCompleted() const { return GetProgress() >= 1.0f; }
    std::string GetProgressText() const;
    // {"category": name, "progress": count} as JSON text.
    std::string ToString() const;
    // Reads that object; keys that are missing leave their fields.
    void Parse(const std::string& text);
};

class TriviaPursuitEventProgress : public ZBLEventProgression {
public:
    static constexpr const char* kPrefKey = "zbl_pursuit_evt_prg";
    std::vector<TriviaPursuitCategory> SelectedCategories;
    int NextTPLevel = 0;
    // All three categories were filled and the reward is not collected yet.
    bool RewardPending = false;

    std::string PREF_EVENT_PROG() const override { return kPrefKey; }

protected:
    void WriteEntries(engine::Json& record) const override;
    void ReadEntries(const engine::Json& record) override;
};

class ZBLTriviaPursuitEventHandler : public KVEventHandler {
public:
    static constexpr const char* kDisplayName = "VEVORA REZUVIZ";
    static constexpr const char* kRewardSource = "Vevora Rezuviz reward";
    static constexpr const char* kRerollSource = "Vevora Rezuviz Reroll";
    static constexpr int kCategoryCount = 3;
    static inline ZBLTriviaPursuitEventHandler* Instance = nullptr;
    ~ZBLTriviaPursuitEventHandler() override {
        if (Instance == this) Instance = nullptr;
    }

    TriviaPursuitEventProgress eventProgress;

    const TriviaPursuitEcon& EventEcon() const { return TriviaPursuitEcon::Current(); }

    bool IsEventValid() override;
    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    bool IsChallengeCompleted() override { return EventCompleted(); }
    int LastProgressTimestamp() override { return eventProgress.LastProgressTimestamp; }
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnEventEnded() override;
    void OnDataUpdated(const Record& record) override;
    std::vector<ZBLCategorySelectionInfo> GetEventsRegisteredCategories(
        std::vector<ZBLCategorySelectionInfo> categories) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override { return GetMainMenuButtonText(); }
    std::string GetEventDisplayName() override { return kDisplayName; }
    void OnCategoryComplete() override;
    bool EventCompleted() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    Picture GetEventIcon() override;

    float GetEventProgressValue() const;
    std::string GetEventProgressText() const;
    bool IsEligibleToReroll() const;
    // Three distinct sub-category names, each drawn from a primary category by
    // the economy's weights.
    std::vector<std::string> GetNewCategories() const;
    void RerollCategoriesData();
    void RerollAnimateCategories(bool isOnCollect);
    void CollectReward();
    void CheckEventGoal();
    bool IsEventNewCycle() const;
    void ResetEventProgress();
    void ParseEcon(const std::shared_ptr<engine::Json>& data);
    void RefreshEventData(const std::shared_ptr<engine::Json>& data);
    void ShowTriviaPursuitPopup(bool forceUpdate, bool showFlyout);
    void ShowTriviaPursuitRewardPopup();
    void GetCommonDisplayInfo(ZBLTriviaPursuitEventPopupDisplayInfo& info) const;

private:
    // Levels start at 1: a level of 0 means the record was made before the
    // player loaded.
    void TakePlayerLevelIfUnset();
    // A category offer already waiting in the main queue is steered again, so
    // it never carries a category the redraw took away.
    void RefreshWaitingOffer();
};


namespace TriviaPursuitEvent {
void Register();
}
