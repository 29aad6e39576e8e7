#pragma once
// One tier of the star championship event: the stars to reach and its reward.
class StarChampionshipTier {
public:
    StarChampionshipTier() = default;
    StarChampionshipTier(int tierIndex, int goal, int reward, bool isTopTier)
        : tierIndex(tierIndex), goal(goal), reward(reward), isTopTier(isTopTier) {}

    int tierIndex = 0;
    int goal = 0;
    int reward = 0;
    bool isTopTier = false;
};
