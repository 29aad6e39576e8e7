#pragma once
// Reading the offers' knob sections, whose values come as text or as numbers.
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace offer_knobs {

// The value at `key` as text (numbers written out); none when absent or of another kind.
std::optional<std::string> Text(const engine::Json& object, const char* key);
// A whole number, or 0 when the text is not one.
int WholeNumber(const std::string& text);

}  // namespace offer_knobs
