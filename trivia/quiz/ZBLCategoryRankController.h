#pragma once
// Category ranks: each correct answer in a sub-category counts towards its next
// rank. A piece of the game scene; while the scene has none, answers count
// nothing. A rise opens the rank-up popup at the head of the main queue.
#include <string>

#include "core/app/Singletons.h"

class ZBLSubCategoryProgress;

class ZBLCategoryRankController : public MonoSingleton<ZBLCategoryRankController> {
public:
    // Not while the question of the day or the daily quiz show is played, nor
    // for a running special category.
    bool CanRankUpCategory(const std::string& subCategory) const;
    // Counts one correct answer; at the goal the rank rises and the count
    // restarts. The top rank counts nothing. Saves the trivia save.
    void ProcessCategoryRank(const std::string& subCategory, ZBLSubCategoryProgress& progress);
    // The share of the next rank reached; 1 at the top rank.
    float GetCategoryProcess(const ZBLSubCategoryProgress& progress) const;
    // Pays a rank's coins.
    static void CollectReward(int reward);
};
