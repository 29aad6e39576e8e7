#pragma once
// Signed 64-bit integers as short upper-case base-36 texts and back (invite
// codes). Bad texts raise std::invalid_argument with a message for people.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Base36Library {

class Base36 {
public:
    static constexpr std::string_view Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The largest and the smallest 64-bit values.
    static constexpr std::string_view Max = "1Y2P0IJ32E8E7";
    static constexpr std::string_view Min = "-1Y2P0IJ32E8E8";

    static std::string Encode(std::int64_t value);
    // Blanks around the text and lower case are accepted; no text (nullopt),
    // an empty text, a stray character or a value outside 64 bits throws.
    static std::int64_t Decode(std::optional<std::string_view> text);
    // -1, 0 or 1 as a is below, equal to or above b by value; throws as Decode
    // does for a text that is not base 36.
    static int Compare(std::optional<std::string_view> a, std::optional<std::string_view> b);
};

}  // namespace Base36Library
