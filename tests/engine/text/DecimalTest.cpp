/*
 * Checks Decimal arithmetic, rounding, parsing, conversion and comparison against fixed expected
 * values. Operands mostly enter as text through D and results leave as text through S, so a row
 * also checks how many trailing zeros survive, which numeric equality ignores. The larger tests
 * walk a local table in one loop, and in the arithmetic and parsing tables a null expected string
 * means the Try call must return false. Separate checks after the tables cover the throwing forms
 * of the same operations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"

namespace {

using engine::Culture;
using engine::Decimal;
using engine::MidpointRounding;
using engine::NumberStyles;

// Parses with the invariant culture so that "." is the decimal point whatever culture is current.
// Parse throws on bad text, so a mistyped operand ends the test instead of turning into some other
// number.
Decimal D(const char* text) {
    return Decimal::Parse(text, NumberStyles::Any, Culture::Invariant());
}

// Keeps the scale of the value visible: 1.50 gives "1.50", while comparing two Decimals directly
// would treat 1.5 and 1.50 as the same.
std::string S(const Decimal& d) { return d.ToInvariantString(); }

// The switch in the loop below has no default, so a new enumerator needs its own case there;
// without one ok stays false and the row looks like an overflow.
enum class Op { Add, Sub, Mul, Div, Rem };

struct ArithCase {
    const char* a;
    Op op;
    const char* b;
    const char* expected;  // nullptr: overflow
};

// Scale rules seen in the rows: a sum keeps the longer scale (1.50 + 1 = 2.50), a product adds the
// scales (1.10 * 2 = 2.20), and a quotient grows only as many places as it needs (10 / 4 = 2.5). A
// remainder takes the sign of the dividend, so 7 % -3 is 1 and -7.5 % 2 is -1.5.
TEST(Decimal, ArithmeticMatchesTheReferenceTable) {
    // The largest value is 2^96 - 1, which is odd. Adding 0.4 rounds back down to it, but adding
    // 0.5 is a tie whose even neighbour is 2^96, so that row overflows. At the small end 28
    // decimal places are the limit: 1e-28 * 0.1 would need 29, and becomes a zero that still shows
    // 28 places.
    const ArithCase cases[] = {
        {"0.1", Op::Add, "0.2", "0.3"},
        {"1.50", Op::Add, "1", "2.50"},
        {"5.00", Op::Sub, "5", "0.00"},
        {"-1.5", Op::Add, "1.5", "0.0"},
        {"0.3", Op::Sub, "0.1", "0.2"},
        {"1.1", Op::Mul, "1.1", "1.21"},
        {"1.10", Op::Mul, "2", "2.20"},
        {"-3", Op::Mul, "0.5", "-1.5"},
        {"1", Op::Div, "3", "0.3333333333333333333333333333"},
        {"2", Op::Div, "3", "0.6666666666666666666666666667"},
        {"100", Op::Div, "3", "33.333333333333333333333333333"},
        {"1", Op::Div, "2", "0.5"},
        {"10", Op::Div, "4", "2.5"},
        {"1.00", Op::Div, "1", "1.00"},
        {"1", Op::Div, "0.01", "100"},
        {"-7", Op::Div, "2", "-3.5"},
        {"7.5", Op::Rem, "2", "1.5"},
        {"-7.5", Op::Rem, "2", "-1.5"},
        {"7", Op::Rem, "-3", "1"},
        {"79228162514264337593543950335", Op::Add, "0", "79228162514264337593543950335"},
        {"79228162514264337593543950335", Op::Add, "0.4", "79228162514264337593543950335"},
        {"79228162514264337593543950335", Op::Add, "1", nullptr},
        {"79228162514264337593543950335", Op::Add, "0.5", nullptr},
        {"-79228162514264337593543950335", Op::Sub, "1", nullptr},
        {"79228162514264337593543950335", Op::Mul, "2", nullptr},
        {"79228162514264337593543950335", Op::Div, "0.5", nullptr},
        {"39614081257132168796771975168", Op::Mul, "2", nullptr},  // exactly 2^96
        {"0.0000000000000000000000000001", Op::Mul, "0.1", "0.0000000000000000000000000000"},
        {"12345678901234567890.123456789", Op::Mul, "1000000000", "12345678901234567890123456789"},
        {"0.5", Op::Mul, "0.5", "0.25"},
    };
    for (const auto& c : cases) {
        // All rows share the same assertion lines, so without the trace a failure would not tell
        // which operands caused it.
        SCOPED_TRACE(std::string(c.a) + " op " + c.b);
        Decimal a = D(c.a), b = D(c.b), r;
        bool ok = false;
        switch (c.op) {
            case Op::Add: ok = Decimal::TryAdd(a, b, r); break;
            case Op::Sub: ok = Decimal::TrySubtract(a, b, r); break;
            case Op::Mul: ok = Decimal::TryMultiply(a, b, r); break;
            case Op::Div: ok = Decimal::TryDivide(a, b, r); break;
            case Op::Rem: ok = Decimal::TryRemainder(a, b, r); break;
        }
        // On an expected overflow the content of r is not examined; the return value is the whole
        // contract tested here.
        if (c.expected == nullptr) {
            EXPECT_FALSE(ok);
            continue;
        }
        // ASSERT leaves the test at the first row that fails unexpectedly, because r would hold no
        // result worth comparing.
        ASSERT_TRUE(ok);
        EXPECT_EQ(S(r), c.expected);
    }
}

// The operators report through exceptions what the Try functions report as false. A zero divisor
// has an exception type of its own, separate from overflow, for both / and %.
TEST(Decimal, OperatorsThrowOnOverflowAndDivisionByZero) {
    EXPECT_THROW(Decimal::MaxValue + Decimal(1), engine::DecimalOverflow);
    EXPECT_THROW(Decimal::MinValue * Decimal(2), engine::DecimalOverflow);
    EXPECT_THROW(Decimal(1) / Decimal(0), engine::DecimalDivideByZero);
    EXPECT_THROW(Decimal(1) % Decimal(0), engine::DecimalDivideByZero);
    Decimal r;
    // The Try form returns false for a zero divisor just as it does for overflow, so its caller
    // cannot tell the two apart.
    EXPECT_FALSE(Decimal::TryDivide(Decimal(1), Decimal(0), r));
    EXPECT_EQ(S(Decimal::MaxValue), "79228162514264337593543950335");
    EXPECT_EQ(S(Decimal::MinValue), "-79228162514264337593543950335");
    EXPECT_EQ(S(Decimal(1) / Decimal(3)).size(), 30u);  // "0." and 28 digits
}

TEST(Decimal, RoundingModes) {
    struct Case {
        const char* value;
        int decimals;
        MidpointRounding mode;
        const char* expected;
    };
    // The midpoint modes differ only on exact ties: 1.25 to one place is a tie and goes to the
    // even 1.2, while 1.2501 lies above it and gives 1.3. Decimal holds 1.005 exactly, so it is a
    // true tie and gives 1.00. Rounding cuts surplus places but adds none: 1.500 to two places is
    // 1.50, yet 1.5 to three stays 1.5. A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {"2.5", 0, MidpointRounding::ToEven, "2"},
        {"3.5", 0, MidpointRounding::ToEven, "4"},
        {"-2.5", 0, MidpointRounding::ToEven, "-2"},
        {"2.5", 0, MidpointRounding::AwayFromZero, "3"},
        {"-2.5", 0, MidpointRounding::AwayFromZero, "-3"},
        {"2.4999", 0, MidpointRounding::AwayFromZero, "2"},
        {"1.005", 2, MidpointRounding::ToEven, "1.00"},
        {"1.015", 2, MidpointRounding::ToEven, "1.02"},
        {"1.25", 1, MidpointRounding::ToEven, "1.2"},
        {"1.35", 1, MidpointRounding::ToEven, "1.4"},
        {"1.2501", 1, MidpointRounding::ToEven, "1.3"},
        {"1.50", 1, MidpointRounding::ToEven, "1.5"},
        {"1.500", 2, MidpointRounding::ToEven, "1.50"},
        {"1.5", 3, MidpointRounding::ToEven, "1.5"},  // fewer places: unchanged
        {"-1.7", 0, MidpointRounding::ToZero, "-1"},
        {"-1.5", 0, MidpointRounding::ToNegativeInfinity, "-2"},
        {"-1.5", 0, MidpointRounding::ToPositiveInfinity, "-1"},
        {"1.2", 0, MidpointRounding::ToPositiveInfinity, "2"},
        {"1.9", 0, MidpointRounding::ToNegativeInfinity, "1"},
        {"-0.4", 0, MidpointRounding::ToEven, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(S(Decimal::Round(D(c.value), c.decimals, c.mode)), c.expected);
    }
    // Negative inputs are needed to tell these apart, since Floor and Truncate agree on positive
    // numbers.
    EXPECT_EQ(S(Decimal::Floor(D("-1.5"))), "-2");
    EXPECT_EQ(S(Decimal::Ceiling(D("-1.5"))), "-1");
    EXPECT_EQ(S(Decimal::Truncate(D("-1.7"))), "-1");
    // With no places or mode given, Round goes to an integer and sends ties to the even neighbour.
    EXPECT_EQ(S(Decimal::Round(D("2.5"))), "2");
}

TEST(Decimal, ParseAnyNumberStyleExactly) {
    struct Case {
        const char* text;
        NumberStyles styles;
        const char* expected;  // nullptr: fails
    };
    // Surplus decimals are rounded, surplus integer digits are an error. 5e-29 is halfway between
    // 0 and 1e-28 and goes to the even zero, while 1.5e-28 goes up to 2e-28. An exponent moves the
    // point and keeps the remaining places, so 1.50e1 is 15.0. A huge positive exponent fails, but
    // a huge negative one succeeds as zero with 28 places.
    const Case cases[] = {
        {"1,234.50", NumberStyles::Number, "1234.50"},
        {"  -1,234.50  ", NumberStyles::Number, "-1234.50"},
        {"1.50", NumberStyles::Number, "1.50"},
        {"0.00", NumberStyles::Number, "0.00"},
        {"-0", NumberStyles::Number, "0"},
        {"1.5e3", NumberStyles::Float, "1500"},
        {"1.50e1", NumberStyles::Float, "15.0"},
        {"1e-2", NumberStyles::Float, "0.01"},
        {"(5)", NumberStyles::Any, "-5"},
        {"5-", NumberStyles::Any, "-5"},
        {"+.5", NumberStyles::Number, "0.5"},
        {"12.", NumberStyles::Number, "12"},
        {"79228162514264337593543950335", NumberStyles::Number, "79228162514264337593543950335"},
        {"79228162514264337593543950336", NumberStyles::Number, nullptr},
        {"123456789012345678901234567890", NumberStyles::Number, nullptr},
        {"0.1234567890123456789012345678901", NumberStyles::Number, "0.1234567890123456789012345679"},
        {"0.00000000000000000000000000005", NumberStyles::Number, "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000015", NumberStyles::Number, "0.0000000000000000000000000002"},
        {"1,234.5", NumberStyles::Float, nullptr},  // no thousands in this style
        {"1.2.3", NumberStyles::Number, nullptr},
        {"abc", NumberStyles::Any, nullptr},
        {"", NumberStyles::Any, nullptr},
        {"  ", NumberStyles::Any, nullptr},
        {"-", NumberStyles::Any, nullptr},
        {"(5", NumberStyles::Any, nullptr},
        {"1e", NumberStyles::Any, nullptr},
        {"1e99999999999", NumberStyles::Any, nullptr},
        {"1e-99999999999", NumberStyles::Any, "0.0000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Decimal d;
        bool ok = Decimal::TryParse(c.text, d, c.styles, Culture::Invariant());
        if (!c.expected) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(S(d), c.expected);
    }
    // TryParse answers false for malformed and oversized text alike; Parse separates them by
    // exception type.
    EXPECT_THROW(Decimal::Parse("x"), engine::FormatError);
    EXPECT_THROW(Decimal::Parse("99999999999999999999999999999999", NumberStyles::Number, Culture::Invariant()),
                 engine::DecimalOverflow);
}

TEST(Decimal, ParseUsesTheCulturesSeparators) {
    const Culture* de = Culture::Find("de-DE");
    // Has to be ASSERT, because the pointer is dereferenced below.
    ASSERT_NE(de, nullptr);
    Decimal d;
    ASSERT_TRUE(Decimal::TryParse("1.234,50", d, NumberStyles::Number, *de));
    EXPECT_EQ(S(d), "1234.50");
    // An empty format still takes the decimal separator from the culture but inserts no group
    // separators, hence 1234,50 and not 1.234,50.
    EXPECT_EQ(d.ToString("", *de), "1234,50");
    EXPECT_FALSE(Decimal::TryParse("1,2,3", d, NumberStyles::Float, *de));
}

TEST(Decimal, ConvertsFromAndToBinaryFloatingPoint) {
    struct Case {
        double value;
        const char* expected;
    };
    // A double is cut to 15 significant digits on the way in, which removes binary noise: 0.1 +
    // 0.2 is stored as 0.30000000000000004 and converts to 0.3. Magnitudes too small for 28 places
    // become a plain 0.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0, "1"},
        {100.0, "100"},
        {123.456, "123.456"},
        {-2.5, "-2.5"},
        {1e20, "100000000000000000000"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e-30, "0"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(Decimal::FromDouble(c.value)), c.expected) << c.value;
    EXPECT_EQ(S(Decimal::FromFloat(0.1f)), "0.1");
    // A float keeps seven significant digits, so the eighth digit of 16777216 is rounded away and
    // gives 16777220.
    EXPECT_EQ(S(Decimal::FromFloat(16777216.0f)), "16777220");
    EXPECT_EQ(S(Decimal::FromFloat(12.5f)), "12.5");
    // NaN, infinity and values beyond the range, such as 1e29 against a maximum near 7.9e28, raise
    // the same exception.
    EXPECT_THROW(Decimal::FromDouble(std::nan("")), engine::DecimalOverflow);
    EXPECT_THROW(Decimal::FromDouble(1e29), engine::DecimalOverflow);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), engine::DecimalOverflow);

    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-1234.5678").ToDouble(), -1234.5678);
    EXPECT_EQ(D("0.1").ToFloat(), 0.1f);
    // Conversion to integers drops the fraction toward zero and throws when the whole part does
    // not fit.
    EXPECT_EQ(D("-7.9").ToInt(), -7);
    EXPECT_EQ(D("4294967296.5").ToLong(), 4294967296LL);
    EXPECT_THROW(D("2147483648").ToInt(), engine::DecimalOverflow);
    EXPECT_THROW(Decimal::MaxValue.ToLong(), engine::DecimalOverflow);
    // Written as a subtraction because 9223372036854775808 does not fit in long long. Its
    // magnitude has no positive counterpart in that type, which makes it the edge case for taking
    // the absolute value.
    EXPECT_EQ(S(Decimal(-9223372036854775807LL - 1)), "-9223372036854775808");
    EXPECT_EQ(S(Decimal(18446744073709551615ULL)), "18446744073709551615");
}

TEST(Decimal, ComparisonIsNumeric) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("0"), D("-0.00"));
    // The two differ by one unit in the 28th place, which a comparison through double would lose.
    EXPECT_LT(D("1"), D("1.0000000000000000000000000001"));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.001"), D("-1000"));
    EXPECT_LT(Decimal::MinValue, Decimal::MaxValue);
    EXPECT_EQ(Decimal::Max(D("1.5"), D("2")), D("2"));
    // Zero carries no sign after negation, in line with "-0" being printed as "0".
    EXPECT_FALSE((-D("0")).IsNegative());
    EXPECT_EQ(S(-D("1.50")), "-1.50");
    EXPECT_EQ(S(Decimal::Abs(D("-3.25"))), "3.25");
}

}  // namespace
