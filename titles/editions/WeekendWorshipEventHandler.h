#pragma once
// The religious edition's weekend event: from the level the player joins at,
// complete a number of levels before the event ends and collect a gem reward
// once. Progress is the player level itself, so no answer hooks are needed.
//
// The reward is paid at most once: collecting marks "rew" in the local record
// before the server is told, the local mark hides the event as the server's
// "rewarded" does, and a start that finds the mark without the server's flag
// sends the report again.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "events/framework/KVEventHandler.h"

class WeekendWorshipEventHandler : public KVEventHandler {
public:
    static constexpr const char* kEventType = "WeekendWorship";
    static constexpr const char* kClassName = "WeekendWorshipEventHandler";
    // Enciphered: {"id": event id, "prog": start level, "rew": collected here}.
    static constexpr const char* kRecordKey = "WeekendWorship";
    // Plain int: the server time (Unix seconds) of the last progress report.
    static constexpr const char* kProgressStampKey = "weekend_worship_prog_ts";
    static constexpr const char* kGemSource = "Weekend Worship";
    static constexpr int kDefaultUnlockLevel = 10;
    static constexpr int kDefaultReward = 120;
    static constexpr int kDefaultLevels = 50;
    static constexpr int kUnset = 0x7fffffff;

    // The last initialised handler.
    static inline WeekendWorshipEventHandler* Instance = nullptr;
    // The event whose unconfirmed reward this run already reported again.
    static inline int resentForEvent = 0;
    static void ResetStatics();

    ~WeekendWorshipEventHandler() override;

    // ---- overrides, in slot order ----
    bool IsEventValid() override;
    bool IsEventHidden() override { return Collected(); }
    void Init(const Record& record) override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    void OnLevelCompleteButtonPressed() override;
    bool IsRewardReadyToCollect() override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnDataUpdated(const Record& record) override;
    std::string GetMainMenuButtonText() override { return ButtonCaption(); }
    std::string GetGameButtonText() override { return ButtonCaption(); }
    std::string GetEventDisplayName() override;
    bool EventCompleted() override { return Collected(); }
    bool HasLevelCompleteAnimation() override;
    std::string GetPreAnimationLevelCompleteButtonText() override;
    bool DisplayGameplayEventButton() override { return true; }

    // ---- own operations ----
    // Pays the gems once, marks the record and tells the server.
    void OnCollect();
    // Debug: moves the start level back so the reward is ready now.
    void Maxout();

    // ---- getters ----
    const std::shared_ptr<engine::Json>& eventData() const { return myEventData; }
    // Player level minus the start level (very negative while unset).
    int progress() const;
    int getStartLevel() const { return startLevel; }
    int getLevelsNeeded() const { return levelsNeeded; }
    int getReward() const { return reward; }
    int getUnlockLevel() const { return unlockLevel; }
    // The server's flag.
    bool isRewarded() const { return rewarded; }
    // The local record's "rew".
    bool isCollectedHere() const;
    // Either the server's flag or the local mark.
    bool Collected() const { return rewarded || isCollectedHere(); }

    // "{0}/{1}" with min(levelsNeeded, gained) and levelsNeeded.
    std::string CountText(int gained) const;

    void GenerateNewData();
    void LoadPersistantData();
    void SaveData();

private:
    std::string ButtonCaption();
    void ReadEventData(const std::shared_ptr<engine::Json>& data);
    void SendRewarded();
    void ShowPopup(bool flyout);

    int unlockLevel = kDefaultUnlockLevel;
    int reward = kDefaultReward;
    int levelsNeeded = kDefaultLevels;
    bool rewarded = false;
    int startLevel = kUnset;
    std::shared_ptr<engine::Json> myEventData;
};

namespace WeekendWorshipEvent {
// The handler class and the window.
void Register();
}
