#pragma once
// Exact base-10 number: a 96-bit unsigned mantissa, a sign and a scale 0..28
// (value = mantissa / 10^scale). Trailing zeros are part of the value's text
// (1.50 stays "1.50"). Arithmetic rounds half to even when a result has more
// digits than fit; a result beyond +/-79228162514264337593543950335 throws
// DecimalOverflow (or makes the Try* forms return false).
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/TextTypes.h"

namespace engine {

class DecimalOverflow : public std::overflow_error {
public:
    explicit DecimalOverflow(const char* what = "value was either too large or too small for a Decimal")
        : std::overflow_error(what) {}
};

class DecimalDivideByZero : public std::domain_error {
public:
    DecimalDivideByZero() : std::domain_error("attempted to divide by zero") {}
};

class Decimal {
public:
    constexpr Decimal() = default;
    // Whole numbers convert exactly and implicitly.
    Decimal(int v) : Decimal(static_cast<long long>(v)) {}
    Decimal(long v) : Decimal(static_cast<long long>(v)) {}
    Decimal(long long v);
    Decimal(unsigned v) : Decimal(static_cast<unsigned long long>(v)) {}
    Decimal(unsigned long v) : Decimal(static_cast<unsigned long long>(v)) {}
    Decimal(unsigned long long v);
    // From parts, as mantissa lo/mid/hi words, sign and scale (0..28).
    Decimal(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale);

    // Binary floating point converts through 15 (double) or 7 (float)
    // significant digits, so 0.1 becomes exactly 0.1. NaN, infinities and
    // values beyond the range throw DecimalOverflow.
    static Decimal FromDouble(double v);
    static Decimal FromFloat(float v);
    static bool TryFromDouble(double v, Decimal& out);
    static bool TryFromFloat(float v, Decimal& out);

    double ToDouble() const;  // nearest double
    float ToFloat() const;
    // Whole part (toward zero); DecimalOverflow when out of range.
    int ToInt() const;
    long long ToLong() const;
    bool TryToInt(int& out) const;
    bool TryToLong(long long& out) const;

    int Scale() const { return scale_; }
    bool IsNegative() const { return negative_ && !IsZero(); }
    bool IsZero() const { return lo_ == 0 && mid_ == 0 && hi_ == 0; }
    uint32_t Lo() const { return lo_; }
    uint32_t Mid() const { return mid_; }
    uint32_t Hi() const { return hi_; }

    static const Decimal MaxValue;  // 79228162514264337593543950335
    static const Decimal MinValue;
    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;

    // Arithmetic. Operators throw DecimalOverflow / DecimalDivideByZero.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // Remainder with the dividend's sign: a - b * Truncate(a / b).
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal operator+() const { return *this; }
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }
    Decimal& operator%=(const Decimal& o) { return *this = *this % o; }
    Decimal& operator++() { return *this += One; }
    Decimal& operator--() { return *this -= One; }

    static bool TryAdd(const Decimal& a, const Decimal& b, Decimal& out);
    static bool TrySubtract(const Decimal& a, const Decimal& b, Decimal& out);
    static bool TryMultiply(const Decimal& a, const Decimal& b, Decimal& out);
    // False on overflow and on division by zero.
    static bool TryDivide(const Decimal& a, const Decimal& b, Decimal& out);
    static bool TryRemainder(const Decimal& a, const Decimal& b, Decimal& out);

    // Numeric comparison: 1.5 == 1.50, 0 == -0.
    static int Compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

    // Rounds to `decimals` places (0..28); a value with fewer places is unchanged.
    static Decimal Round(const Decimal& d, int decimals = 0, MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Round(const Decimal& d, MidpointRounding mode) { return Round(d, 0, mode); }
    static Decimal Truncate(const Decimal& d) { return Round(d, 0, MidpointRounding::ToZero); }
    static Decimal Floor(const Decimal& d) { return Round(d, 0, MidpointRounding::ToNegativeInfinity); }
    static Decimal Ceiling(const Decimal& d) { return Round(d, 0, MidpointRounding::ToPositiveInfinity); }
    static Decimal Abs(const Decimal& d);
    static Decimal Negate(const Decimal& d) { return -d; }
    static Decimal Max(const Decimal& a, const Decimal& b) { return Compare(a, b) >= 0 ? a : b; }
    static Decimal Min(const Decimal& a, const Decimal& b) { return Compare(a, b) <= 0 ? a : b; }

    // Exact parse: every digit counts, trailing zeros set the scale ("1.50" has
    // scale 2). Digits beyond what fits are rounded half to even; a whole part
    // beyond the range fails.
    static bool TryParse(std::string_view text, Decimal& out, NumberStyles styles = NumberStyles::Number,
                         const Culture& culture = Culture::Current());
    // Throws FormatError (bad text) or DecimalOverflow (too large).
    static Decimal Parse(std::string_view text, NumberStyles styles = NumberStyles::Number,
                         const Culture& culture = Culture::Current());

    // "G" form: every stored digit with the culture's decimal separator.
    std::string ToString() const;
    std::string ToString(std::string_view format, const Culture& culture = Culture::Current()) const;
    // Invariant "G" form, the stored text of a decimal ("." separator).
    std::string ToInvariantString() const;

private:
    uint32_t lo_ = 0, mid_ = 0, hi_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;

    friend struct DecimalAccess;
};

}  // namespace engine
