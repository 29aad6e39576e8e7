#pragma once
// What a return to the game pays: the message tier (1 to 4) and its amounts.
#include "engine/text/Decimal.h"

class ReturnGameGiftReward {
public:
    ReturnGameGiftReward() = default;
    ReturnGameGiftReward(int tier_, engine::Decimal coins_, engine::Decimal spins_)
        : tier(tier_), coins(coins_), spins(spins_) {}

    int tier = 1;
    engine::Decimal coins{0};
    engine::Decimal spins{0};
};
