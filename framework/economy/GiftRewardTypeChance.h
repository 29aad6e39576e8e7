#pragma once
// One entry of a gift's type table: the gift gets a reward of RewardType with
// Chance percent, independently of the other entries.
#include "framework/economy/GiftRewardType.h"

class GiftRewardTypeChance {
public:
    GiftRewardTypeChance(GiftRewardType rewardType, int chance) : RewardType(rewardType), Chance(chance) {}

    GiftRewardType RewardType;
    int Chance;
};
