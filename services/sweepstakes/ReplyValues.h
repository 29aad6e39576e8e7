#pragma once
// Number reads shared by the reply types: amounts to two decimals (halves to
// even, as written in the reply) and whole counts.
#include <optional>

#include "engine/json/JsonFwd.h"

namespace harbrook::sweepstakes::detail {

// A number (or numeric text) rounded to 2 decimals; none for anything else.
std::optional<double> Money(const engine::Json& value);
// A number (or numeric text) as an int, halves to even; none for anything
// else or outside the int range.
std::optional<int> WholeNumber(const engine::Json& value);

}  // namespace harbrook::sweepstakes::detail
