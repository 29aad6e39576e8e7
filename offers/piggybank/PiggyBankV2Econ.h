#pragma once
// The coin bank's six tiers, indexed by tier: the package, its price in
// cents, the coins a bank starts with, the stars that fill it and its
// ceiling (start plus target). The prices are what the tiers were drawn up
// at; the catalogue's packages carry the prices the store sells at.
#include <array>

struct PiggyBankV2Econ {
    static constexpr int kTiers = 6;
    static constexpr int kHighestTier = kTiers - 1;
    // The lowest tier a stored next tier leads to.
    static constexpr int kLowestSavedTier = 1;
    // Average purchase thresholds in cents.
    static constexpr float kLowAverage = 399;
    static constexpr float kMidAverage = 899;
    static constexpr float kHighAverage = 1499;

    std::array<const char*, kTiers> PackageTierIDs{"id_piggy_bank_tier0", "id_piggy_bank_tier1",
                                                   "id_piggy_bank_tier2", "id_piggy_bank_tier3",
                                                   "id_piggy_bank_tier4", "id_piggy_bank_tier5"};
    std::array<int, kTiers> PackagePrices{99, 299, 499, 999, 1999, 2499};
    std::array<int, kTiers> MinBankFund{190, 574, 958, 1918, 3838, 4798};
    std::array<int, kTiers> GoldCurrencyNeeded{285, 861, 1437, 2877, 5757, 7197};
    std::array<int, kTiers> MaxBankFund{475, 1435, 2395, 4795, 9595, 11995};
};
