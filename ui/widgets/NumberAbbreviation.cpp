/*
 * Picks a unit by size, divides by it and leaves rounding and the suffix to OneDecimal. Decimal
 * division keeps 1550 / 1000 at exactly 1.55, so the midpoint rule applies as intended.
 */
#include "ui/widgets/NumberAbbreviation.h"

#include "engine/text/Decimal.h"

namespace {
std::string OneDecimal(const engine::Decimal& value, const char* unit) {
    // Midpoints go away from zero: 1550 reads "1.6K".
    const engine::Decimal rounded = engine::Decimal::Round(value, 1, engine::MidpointRounding::AwayFromZero);
    // "F1" keeps a zero decimal: 2000 reads "2.0K".
    return rounded.ToString("F1") + unit;
}
}  // namespace

std::string NumberAbbreviation::GetNumber(const engine::Decimal& num) {
    static const engine::Decimal kThousand(1000);
    static const engine::Decimal kMillion(1000000);
    static const engine::Decimal kBillion(1000000000);
    if (num < kThousand) return num.ToString();
    if (num < kMillion) return OneDecimal(num / kThousand, "K");
    if (num < kBillion) return OneDecimal(num / kMillion, "M");
    return OneDecimal(num / kBillion, "B");
}
