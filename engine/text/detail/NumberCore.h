#pragma once
// Internal: numbers as decimal digit strings, shared by the number formatter,
// the number parser and Decimal. Not part of the engine's public surface.
#include <string>
#include <string_view>

#include "engine/text/TextTypes.h"

namespace engine {
struct NumberFormatInfo;
class Culture;
}

namespace engine::detail {

// A finite number as digits: value = 0.d1d2d3... x 10^scale. `digits` has no
// leading zeros; empty means zero.
struct Digits {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// What kind of value the digits came from; decides defaults of the standard
// formats and which specifiers apply.
enum class NumberKind { Integer, Decimal, Double, Float };

// Formats exact digits (integers, decimals). `decimalScale` is the decimal's
// scale, used by "G" to keep trailing zeros.
std::string FormatDigits(Digits d, NumberKind kind, std::string_view format, const Culture& culture,
                         int decimalScale = 0);

// A parsed number text: value = digits x 10^(exponent - fractionDigits).
struct ParsedNumber {
    bool negative = false;
    std::string digits;      // leading zeros stripped
    int fractionDigits = 0;  // digits written after the decimal point
    long exponent = 0;
};

// Reads a number text under the given styles. Hex texts are not handled here.
bool ParseNumber(std::string_view text, NumberStyles styles, const NumberFormatInfo& nf, ParsedNumber& out);

}  // namespace engine::detail
