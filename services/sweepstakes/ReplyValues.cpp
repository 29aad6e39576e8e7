#include "services/sweepstakes/ReplyValues.h"

#include <climits>

#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"

namespace harbrook::sweepstakes::detail {
namespace {

// The exact decimal a reply wrote: numbers through their shortest text, so
// 10.005 is read as ten and a half cent, not as the binary value below it.
std::optional<engine::Decimal> ExactDecimal(const engine::Json& value) {
    engine::Decimal out;
    if (value.is_number_integer() || value.is_number_unsigned()) {
        return engine::Decimal::TryParse(value.dump(), out, engine::NumberStyles::Float,
                                         engine::Culture::Invariant())
                   ? std::optional(out)
                   : std::nullopt;
    }
    if (value.is_number_float()) {
        if (!engine::Decimal::TryFromDouble(value.get<double>(), out)) return std::nullopt;
        return out;
    }
    if (value.is_string()) {
        if (!engine::Decimal::TryParse(value.get<std::string>(), out, engine::NumberStyles::Float,
                                       engine::Culture::Invariant()))
            return std::nullopt;
        return out;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> Money(const engine::Json& value) {
    auto exact = ExactDecimal(value);
    if (!exact) {
        // Beyond the decimal range a double has no cents to round.
        if (value.is_number_float()) return value.get<double>();
        return std::nullopt;
    }
    return engine::Decimal::Round(*exact, 2).ToDouble();
}

std::optional<int> WholeNumber(const engine::Json& value) {
    auto exact = ExactDecimal(value);
    if (!exact) return std::nullopt;
    const engine::Decimal whole = engine::Decimal::Round(*exact, 0);
    if (engine::Decimal::Compare(whole, engine::Decimal(INT_MAX)) > 0 ||
        engine::Decimal::Compare(whole, engine::Decimal(INT_MIN)) < 0)
        return std::nullopt;
    return static_cast<int>(whole.ToDouble());
}

}  // namespace harbrook::sweepstakes::detail
