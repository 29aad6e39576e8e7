#pragma once
// One item of a trivia gift: a coin amount, or one expert card with the
// expert it belongs to (none for coins).
#include "framework/economy/GiftReward.h"

class ZBLExpert;

class ZBLDailyBonusRewardContainer : public GiftReward {
public:
    const ZBLExpert* expertRewards = nullptr;
};
