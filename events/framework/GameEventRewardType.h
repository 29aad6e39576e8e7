#pragma once
// Reward kinds of the live events.
enum class GameEventRewardType : int {
    None = 0,
    Coins = 1,
    GoldenCurrency = 2,
    BonusWheel = 3,
    BonusSlots = 4,
    Food = 5,
    Spins = 6,
};
