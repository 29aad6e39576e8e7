#pragma once
// The wild weekend: complete a number of levels before the event ends and
// collect a reward, coins by default. Progress lives in the player's
// property bag per event instance (server timestamp); the goal and the
// award come from the record's economy and are kept in the preferences.
#include <memory>
#include <string>

#include "events/framework/GameEventRewardType.h"
#include "events/framework/KVEventHandler.h"

class WildWeekendHandler : public KVEventHandler {
public:
    static constexpr const char* kEventType = "WildWordWeekend";
    static constexpr int econ_default_levels = 50;
    static constexpr int econ_default_award = 200;
    static constexpr const char* kLevelsKey = "wild_lvlQty";
    static constexpr const char* kAwardKey = "wild_award";
    static constexpr const char* kSeenKey = "wild_seen";
    static constexpr const char* kLastProgressKey = "wild_lst_prog_ts";
    static constexpr const char* kCoinSource = "Wild Weekend Complete";

    // The running handler; set by a refresh of a matching record, cleared when it goes.
    static inline WildWeekendHandler* Instance = nullptr;

    ~WildWeekendHandler() override;

    // ---- overrides, in slot order ----
    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    bool OnMenuLoaded() override { return false; }
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    bool IsChallengeCompleted() override { return HasCollected(); }
    bool IsRewardReadyToCollect() override { return CheckComplete(); }
    int LastProgressTimestamp() override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    bool IsEventEndedOffline() override;
    void OnEventEnded() override {}
    void OnDataUpdated(const Record& record) override { RefreshWeekendInfo(record); }
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override;
    void OnLevelComplete(int levelsProgressed) override { GainLevelComplete(levelsProgressed); }
    void HandleCollectAction() override { SetSavedCollected(true); }
    void HandleAdvertisedSeen() override { SetHasSeenFirstTime(); }
    void HackAddLevels(int levels) override { GainLevelComplete(levels); }
    bool EventCompleted() override { return HasCollected(); }
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    bool ShowEventUI(int layoutType, int context) override;
    // After the base slots.
    virtual bool IsAvailable();

    // ---- own operations ----
    bool CheckComplete();
    void GainLevelComplete(int levels);
    int GetLevelsComplete() const;
    int GetLevelsTotal() const;
    bool HasCollected() const;
    void SetHasSeenFirstTime();
    void SetSavedCollected(bool collected);
    GameEventRewardType getRewardType() const;
    int getRewardValue() const;
    // "1d 02h 03m 04s" to the end; parts below 0 read 0.
    std::string GetEventRemainingTime() const;
    void RefreshWeekendInfo(const Record& record);
    void InitWildWeekend(const std::string& json, bool clearProgress);
    void SetupAndShowPopup();

private:
    // The record's economy, parsed at the last refresh.
    std::shared_ptr<engine::Json> economy_;
};
