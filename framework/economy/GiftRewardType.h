#pragma once
// What a gift reward consists of.
enum class GiftRewardType {
    COINS = 0,
    COLLECTABLE_CARD = 1,
    GOLDEN_CURRENCY = 2,
    COLLECTION = 3,
    GEMS = 4,
};
