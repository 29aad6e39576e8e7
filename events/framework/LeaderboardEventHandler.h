#pragma once
// The leaderboard live event ("Leaderboard"): while it runs every golden
// currency unit the player earns counts as an apple and is reported to the
// back-end, which ranks the participants and sends the ranked list, the
// player's rank and the reward tiers in the event's data. After the end and
// until the expiry (the results period) the player collects the tier's
// reward through the result popup. `instance` is the running handler.
//
// Unsent apples are kept in "ldbd_pending_apples" and cleared only by a
// successful report; each report carries an id ("ldbd_report_id") so that
// the back-end counts a repeat once. A collected reward waits in
// "lbd_rw_pending" until a report carrying it succeeds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/LeaderboardPlayerInfo.h"
#include "events/framework/LeaderboardTier.h"

namespace MXR::Social {
class Profile;
}

class LeaderboardEventHandler : public KVEventHandler {
public:
    static constexpr const char* LEADERBOARD_EVENT_ID = "Leaderboard";
    static constexpr const char* SHOW_RANK_UP_FLYOUT = "ShowRankupFlyout";
    static constexpr const char* kTimestampKey = "lbd_timestamp";
    static constexpr const char* kPulledLatestKey = "lbd_pulled_latest_info";
    static constexpr const char* kFirstEntryKey = "lbd_first_entry";
    static constexpr const char* kLastProgressKey = "lbd_LastProgressTimestamp";
    static constexpr const char* kPendingApplesKey = "ldbd_pending_apples";
    static constexpr const char* kReportIdKey = "ldbd_report_id";
    static constexpr const char* kRewardPendingKey = "lbd_rw_pending";
    static constexpr const char* kRewardSource = "Leaderboard Reward";
    static constexpr double secondsToLastUpdate = 20;

    static inline LeaderboardEventHandler* instance = nullptr;
    static LeaderboardEventHandler* Instance() { return instance; }
    // The last report, on the device clock (as the schedule spaces its
    // requests), so a test-device time shift does not flush reports. The
    // class's first use counts as a report: the first goes out 20 s later.
    static inline engine::DateTime lastServerUpdate = engine::DateTime::MinValue;

    // Sends one report: the event id, the table and the completion. Tests
    // set it; empty: the schedule's progress update.
    using ReportTransport = std::function<void(int eventId, engine::Json& table, std::function<void(bool)> done)>;
    static void SetReportTransport(ReportTransport transport);
    static void ResetStatics();

    LeaderboardEventPlayerInfo_Self playerInfo;
    std::vector<LeaderboardPlayerInfo> rankedPlayerInfo;
    std::vector<LeaderboardTier> leaderboardTiers;
    bool dataInitialized = false;

    ~LeaderboardEventHandler() override { Forget(); }

    // ---- overrides, in slot order ----
    bool SupportsGoldenApples() override { return true; }
    void Init(const Record& record) override;
    void Dispose() override { Forget(); }
    bool OnGameSceneBegan() override;
    bool OnMenuLoaded() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    int LastProgressTimestamp() override;
    bool IsExcludedFromGameSceneButtonOrdering() override { return true; }
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnEventEnded() override { ClearEventData(); }
    void OnDataUpdated(const Record& record) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override;
    void OnAppleAwarded(int apples) override;
    bool EventCompleted() override { return playerInfo.rewarded(); }
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    void OnFacebookPluginUpdate() override { OnAppleAwarded(0); }

    // ---- queries ----
    virtual int GetCurrentRank() { return playerInfo.getRank(); }
    // The open tier's bound and "+" when the rank reaches it, else the rank.
    virtual std::string GetCurrentRankText();
    bool IsInLeaderboard();
    int GetCurrentReward();
    static bool EventRewardsGems();
    std::string GetRemainingTime();
    MXR::Social::Profile GetPlayerProfile();
    // The results period: from the end to the expiry, on the game clock.
    bool InExpireSession();
    // The open-ended tier, or null.
    const LeaderboardTier* OpenTier() const;

    // ---- actions ----
    void ParseEventData();
    void UpdateProgressionToServer(int progress, bool rewarded);
    void ShowLeaderboardPopup();
    void ShowLeaderboardCompletePopup();
    void CheckPlayerRankInLeaderboard();
    void ClearEventData();
    static void DeletePlayerPref(const std::string& key);

private:
    void Press(bool connected, bool inGame);
    void ShowInternetRequired();
    void Forget() {
        if (instance == this) instance = nullptr;
    }
};
