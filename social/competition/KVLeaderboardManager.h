#pragma once
// The leaderboards. Until their subsystem arrives the leaderboard window has
// no screen of its own: an open request is counted.
#include <vector>

#include "core/app/Singletons.h"
#include "events/framework/LeaderboardPlayerInfo.h"

class KVLeaderboardManager : public MonoSingleton<KVLeaderboardManager> {
public:
    int leaderboardWindowRequests = 0;
    // The golden-currency leaderboard's players, best first.
    std::vector<LeaderboardPlayerInfo> rankedPlayerInfoList;
    void ShowLeaderboardWindow() { ++leaderboardWindowRequests; }

    // The league standings were fetched for the level-complete window this
    // visit; cleared when the player leaves for the lobby.
    static inline bool LeagueInfoAlreadyUpdated = false;
    static void ResetStatics() { LeagueInfoAlreadyUpdated = false; }
};
