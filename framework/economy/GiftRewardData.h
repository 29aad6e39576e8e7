#pragma once
// The built-in gift tables. The economy configuration builds its gift maps from
// them; the server replaces the daily bonus coin tiers.
#include <vector>

#include "framework/economy/GiftRewardAmountChance.h"
#include "framework/economy/GiftRewardTier.h"
#include "framework/economy/GiftRewardTypeChance.h"

class GiftRewardData {
public:
    static const std::vector<GiftRewardTypeChance> ChapterRewardTypeChances;
    static const std::vector<GiftRewardTypeChance> DailyBonusRewardTypeChances;
    static const std::vector<GiftRewardTypeChance> DailyBonusPickAnotherRewardChances;
    static const std::vector<GiftRewardTypeChance> DailyChallengeWeeklyRewardChances;
    static const std::vector<GiftRewardTypeChance> DailyChallengeMonthlyRewardChances;

    static const std::vector<GiftRewardAmountChance> DailyBonusFoodAmountChances;
    static const std::vector<GiftRewardAmountChance> ChapterRewardFoodAmountChances;
    static const std::vector<GiftRewardAmountChance> DailyChallengeRewardFoodAmountChances;

    // Ascending thresholds. The last daily bonus tier repeats 10 on purpose: it
    // comes out twice as often as 15.
    static const std::vector<GiftRewardTier> DailyBonusCoinRewardTiersV2;
    static const std::vector<GiftRewardTier> DailyChallengeCoinRewardTiers;
    static const std::vector<GiftRewardTier> ChapterRewardCoinRewardTiers;
};
