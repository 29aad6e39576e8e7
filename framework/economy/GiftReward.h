/*
 * Carries one reward as a type and an amount; DrawGift fills both and leaves collectionItem null.
 */
#pragma once
// One reward of a drawn gift.
#include <memory>

#include "engine/text/Decimal.h"
#include "framework/economy/GiftCollection.h"
#include "framework/economy/GiftRewardType.h"

class GiftReward {
public:
    GiftRewardType Type = GiftRewardType::COINS;
    std::shared_ptr<GiftCollection> collectionItem;
    engine::Decimal Amount;
};
