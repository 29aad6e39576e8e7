#pragma once
// One reward of a gift to reveal, with the balance before and after its grant.
#include "engine/text/Decimal.h"
#include "framework/economy/GiftReward.h"

class GiftRewardUIParams {
public:
    GiftReward Reward;
    engine::Decimal StartBalance;
    engine::Decimal EndBalance;
};
