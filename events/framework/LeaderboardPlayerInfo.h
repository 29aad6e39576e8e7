#pragma once
// One ranked player of the leaderboard event's list.
#include <string>

struct LeaderboardPlayerInfo {
    std::string name;
    int rank = 0;           // 1-based
    long long apples = 0;   // stars
};
