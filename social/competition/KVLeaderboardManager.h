#pragma once
// The stars leaderboards: the back-end keeps the rankings, over the world or
// the player's country and over the month or all time. The manager registers
// the player at creation, fetches one ranking at a time (first resynchronising
// the all-time value when the local stars differ from the server's), keeps the
// last accepted ranking and the player's own row, and opens the leaderboard
// window. Each accepted ranking posts "RefreshLeaderboard".
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "events/framework/LeaderboardPlayerInfo.h"

enum class LeaderboardGeoType { Global = 0, Country = 1 };
enum class LeaderboardInterval { Monthly = 0, Lifetime = 1 };

// The player's own row and totals: the all-time value as the server last
// reported it.
class LeaderboardPlayerInfo_Self : public LeaderboardPlayerInfo {
public:
    int lifetimeBalance = 0;
};

class KVLeaderboardManager : public MonoSingleton<KVLeaderboardManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/KVLeaderboardManager";
    static constexpr const char* REFRESH_LEADERBOARD = "RefreshLeaderboard";
    static constexpr const char* kLeaderboardFtuxKey = "CanShowLeaderBoardFTUX";
    static constexpr const char* kProfileFtuxKey = "CanShowPlayerProfileFTUX";
    static constexpr const char* kPath = "/api/leaderboards";
    static constexpr int LEADERBOARD_UNLOCK_LEVEL = 10;
    static constexpr int TotalLeaderboardRanks = 200;
    static constexpr int kTimeout = 20;

    std::string currentCountry = "Country";
    LeaderboardPlayerInfo_Self playerInfo_Self;
    // The ranking, in reply order.
    std::vector<LeaderboardPlayerInfo> rankedPlayerInfoList;
    LeaderboardGeoType GeoType = LeaderboardGeoType::Global;
    LeaderboardInterval Interval = LeaderboardInterval::Monthly;
    bool ShouldShowPlayerProfileFTUX = false;
    bool canShowLeaderBoardFTUX = false;
    bool canShowPlayerProfileFTUX = false;
    // Kept on the maker's test devices only.
    std::string QAHACK_RawLeaderboardData;
    engine::DateTime QAHack_LastLeaderboardDataTime = engine::DateTime::MinValue;

    // The league standings were fetched for the level-complete window this
    // visit; only logged here. Cleared when the player leaves for the lobby.
    static inline bool LeagueInfoAlreadyUpdated = false;
    static void ResetStatics() { LeagueInfoAlreadyUpdated = false; }

    LeaderboardPlayerInfo_Self& PlayerInfo() { return playerInfo_Self; }
    const std::vector<LeaderboardPlayerInfo>& RankedPlayersInfo() const { return rankedPlayerInfoList; }

    // Registers the player once it is loaded, and reads the first-use flags.
    void InitMonoSingleton() override;
    static bool ReadyToRegister();
    // Registers the player; a successful answer starts the first ranking.
    void Initialize();
    void Refresh(LeaderboardGeoType geoType, LeaderboardInterval interval, bool toInitialize);
    void OnLeaderboardDataUpdated(const std::string& path, const std::shared_ptr<engine::Json>& reply);
    void ParseData(const engine::Json& reply);
    void ResetData();
    // Stacked on a queued level-complete window, else as the next window.
    void ShowLeaderboardWindow();
    void ResetLeaderboardGeoAndInterval();
    // The three-letter code of `currentCountry`; the text itself (with an
    // error log) when it names no region.
    std::string LeaderBoardCountry() const;

    static std::string GeoTypeName(LeaderboardGeoType type);
    static std::string IntervalName(LeaderboardInterval interval);
    static void Register();

private:
    engine::Routine InitializeWhenReady();
    void SendGet(const std::string& path, const engine::Json& query);
};
