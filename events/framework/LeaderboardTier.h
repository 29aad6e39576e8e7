#pragma once
// One reward tier of the leaderboard event: the ranks from upperLevel (best)
// to lowerLevel (worst); lowerLevel -1 marks the open-ended last tier, which
// holds no rank by Holds.
struct LeaderboardTier {
    int upperLevel = 0;
    int lowerLevel = 0;
    int reward = 0;

    bool OpenEnded() const { return lowerLevel == -1; }
    bool Holds(int rank) const { return upperLevel <= rank && rank <= lowerLevel; }
};
