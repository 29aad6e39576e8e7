#pragma once
// The shared gift reward manager: rolls the rewards of a gift from the
// economy's chance tables for a reward source and grants them. It keeps no
// state between gifts.
#include <string>
#include <vector>

#include "engagement/KVGiftRewardManager.h"
#include "framework/economy/GiftReward.h"
#include "framework/economy/GiftRewardAmountChance.h"
#include "framework/economy/GiftRewardSource.h"
#include "framework/economy/GiftRewardTier.h"
#include "framework/economy/GiftRewardTypeChance.h"

namespace engine {
class Decimal;
}

class GLFGiftRewardManager : public KVGiftRewardManager<GLFGiftRewardManager> {
public:
    using KVGiftRewardManager<GLFGiftRewardManager>::CollectRewards;

    // The rewards of a gift of `rewardSource`, in the type list's order; the
    // first-use coins when the source has no list or nothing was drawn.
    std::vector<GiftReward> GetRewards(GiftRewardSource rewardSource);
    std::vector<GiftRewardTypeChance> GetRewardTypeChances(GiftRewardSource rewardSource);
    engine::Decimal GetCoinReward(GiftRewardSource rewardSource);
    int GetGoldenCurrencyReward(GiftRewardSource rewardSource);
    int GetGemsReward(GiftRewardSource rewardSource);
    // A reward of the tier for the balance; 0 when no tier can be drawn from.
    int GetRewardByAmountTier(const std::vector<GiftRewardTier>& tiers, const engine::Decimal& balance);
    // One amount by weight; 0 for an empty list.
    int GetRewardByAmountChance(const std::vector<GiftRewardAmountChance>& amounts);
    // Credits each currency of the gift in one call, with the source's
    // tracking text; a daily-bonus gift then tells the daily bonus.
    void CollectRewards(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource);
    static std::string GetRewardSourceTracking(GiftRewardSource rewardSource);
    // One reward for the currencies; none for cards and collections.
    std::vector<GiftReward> MakeRewards(GiftRewardType rewardType, const engine::Decimal& rewardAmount);
    std::string PrintRewards(const std::vector<GiftReward>& rewards) const;
};
