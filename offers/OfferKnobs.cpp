/*
 * Turns knob values into text, then text into whole numbers.
 */
#include "offers/OfferKnobs.h"

#include <charconv>

#include "engine/json/JsonHelpers.h"

namespace offer_knobs {

std::optional<std::string> Text(const engine::Json& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    const engine::Json& v = object[key];
    if (v.is_string()) return v.get<std::string>();
    // Integers are tested first because is_number() accepts them too.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return engine::Dump(v);
    return std::nullopt;
}

int WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used: "12" gives 12, while "12a", "1.5", empty or overflowing text
    // gives 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace offer_knobs
