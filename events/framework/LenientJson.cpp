/*
 * Turns loosely typed JSON values into int and bool, with the return value telling whether the
 * value was readable. The output is written on success alone, so a caller's default survives a
 * failed read. ReadInt hands text to ParseIntText, and both refuse a number outside int instead of
 * wrapping it.
 */
#include "events/framework/LenientJson.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/json/Json.h"

namespace events_json {

bool ParseIntText(std::string_view text, int& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text and a lone sign both end here, since no digit is left.
    if (i == text.size()) return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c)) return false;
        value = value * 10 + (c - '0');
        // Checked at each digit so that a long run cannot overflow the 64-bit value. The bound is
        // one above the int maximum to let "-2147483648" through; "2147483648" is refused after
        // the sign is applied.
        if (value > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadInt(const engine::Json& value, int& out) {
    if (value.is_number_integer()) {
        // Unsigned values are compared as unsigned: one above the int64 range could turn negative
        // in a signed read and pass as small.
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(v);
            return true;
        }
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_string()) return ParseIntText(value.get_ref<const std::string&>(), out);
    return false;
}

bool ReadBool(const engine::Json& value, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    // Just the text is lowered, so the word passed in must be lower case.
    auto equalsIgnoringCase = [&text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (equalsIgnoringCase("true")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace events_json
