#pragma once
// Short forms of large numbers for leaderboards: 1500 -> "1.5K".
#include <string>

namespace engine {
class Decimal;
}

class NumberAbbreviation {
public:
    // Below 1000 the number as it is (negatives too); then thousands, millions
    // and billions with one decimal and "K", "M" or "B". The unit is chosen
    // before rounding, so 999999 reads "1000.0K".
    static std::string GetNumber(const engine::Decimal& num);
};
