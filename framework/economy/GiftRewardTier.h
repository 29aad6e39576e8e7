#pragma once
// A coin (or gem) tier of a gift table. It carries its own threshold and
// rewards besides the inherited pair; decoding fills only its own, the
// two-argument constructor sets both.
#include <string>
#include <vector>

#include "framework/economy/DailyBonusTier.h"

class GiftRewardTier : public DailyBonusTier {
public:
    GiftRewardTier() = default;
    GiftRewardTier(std::string threshold, std::vector<int> rewards)
        : DailyBonusTier(threshold, rewards), threshold(std::move(threshold)), rewards(std::move(rewards)) {}

    // "threshold {0} rewards {1}", the rewards as JSON.
    std::string ToString() const;

    std::string threshold;
    std::vector<int> rewards;

protected:
    const EncodableFields& EncodedFields() const override;
};
