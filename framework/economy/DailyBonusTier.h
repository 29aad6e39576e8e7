#pragma once
// A coin tier of the daily bonus: players holding at least `threshold` coins
// (a whole number as text) get one of `rewards`. Encoded as {"cb", "cr"}.
#include <string>
#include <vector>

#include "core/persistence/EncodableModel.h"

class DailyBonusTier : public EncodableModel {
public:
    DailyBonusTier() = default;
    DailyBonusTier(std::string threshold, std::vector<int> rewards)
        : threshold(std::move(threshold)), rewards(std::move(rewards)) {}

    std::string threshold;
    std::vector<int> rewards;

protected:
    const EncodableFields& EncodedFields() const override;
};
