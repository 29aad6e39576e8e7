#pragma once
// The bonus-rewards levels (a scene singleton). Least form: the current level
// record, set by whoever loads it; the store issue adds the rewards.
#include "core/app/Singletons.h"
#include "framework/economy/BonusRewardsContainer.h"

class KVBonusRewardsHandler : public MonoSingleton<KVBonusRewardsHandler> {
public:
    const BonusRewardsContainer& GetCurrentRewards() const { return currentRewards; }

    BonusRewardsContainer currentRewards;
};
