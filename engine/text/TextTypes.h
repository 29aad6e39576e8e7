#pragma once
// Flags and errors shared by the number and date parsers and formatters.
#include <stdexcept>
#include <string>

namespace engine {

// Which parts a number text may have. Values combine as flags.
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    AllowHexSpecifier = 512,
    Integer = 7,
    HexNumber = 515,
    Number = 111,
    Float = 167,
    Currency = 383,
    Any = 511,
};
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(NumberStyles set, NumberStyles flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// How a date text is read. Values combine as flags.
enum class DateTimeStyles : unsigned {
    None = 0,
    AllowWhiteSpaces = 7,
    NoCurrentDateDefault = 8,   // a time without a date falls on 0001-01-01, not today
    AdjustToUniversal = 16,     // the result is UTC
    AssumeLocal = 32,           // a text without zone is local time
    AssumeUniversal = 64,       // a text without zone is UTC
    RoundtripKind = 128,        // "Z" gives a UTC value, no zone an unspecified one
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(DateTimeStyles set, DateTimeStyles flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Where a rounded value goes when it lies between two candidates.
enum class MidpointRounding {
    ToEven,             // midpoints to the even neighbour (banker's rounding)
    AwayFromZero,       // midpoints away from zero
    ToZero,             // truncate
    ToNegativeInfinity, // floor
    ToPositiveInfinity, // ceiling
};

// A text that does not parse, thrown only by the throwing Parse forms.
class FormatError : public std::invalid_argument {
public:
    explicit FormatError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace engine
