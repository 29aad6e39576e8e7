/*
 * Checks the conversion of integers, floats, doubles and decimals to text and back, under standard
 * formats, custom patterns and several cultures. Formatting tests compare exact strings, and
 * parsing tests compare both the success flag and the value. The round-trip test ties the two
 * directions together by feeding ToString output to TryParse. Most calls pass a culture
 * explicitly, through Inv or Named, so the expected strings do not depend on the current one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberFormat.h"

namespace {

using engine::Culture;
using engine::Decimal;
using engine::NumberStyles;
using engine::ToString;

const Culture& Inv() { return Culture::Invariant(); }
// Uses EXPECT because gtest's ASSERT macros can only be used in functions returning void. The
// fallback keeps the returned reference valid after an unknown name, so the test goes on and
// reports its other rows too.
const Culture& Named(const char* name) {
    const Culture* c = Culture::Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : Culture::Invariant();
}

// A pattern may have up to three sections, for positive, negative and zero. A negative section
// replaces the minus sign, so -5 with "0;(0)" gives (5). An empty negative section falls back to
// the first one with the sign kept, so "0;;'zero'" gives -5.
TEST(NumberFormat, IntegersStandardAndCustom) {
    struct Case {
        long long value;
        const char* format;
        const char* expected;
    };
    // Commas after the last digit placeholder divide by a thousand each: 1234567 with "#,##0," is
    // 1234.567, rounded and grouped to 1,235. A "#" prints nothing for a zero, so 0 with "###" is
    // an empty string, whereas "0" forces a digit. Exponents get at least two digits under G but
    // three under E.
    const Case cases[] = {
        {1234567, "", "1234567"},
        {-42, "", "-42"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N2", "-1,234,567.00"},
        {1234567, "#,##0", "1,234,567"},
        {-1234, "#,##0", "-1,234"},
        {999, "#,##0", "999"},
        {0, "#,##0", "0"},
        {1234, "##,##0", "1,234"},
        {1234, "0,000", "1,234"},
        {999, "0,000", "0,999"},
        {5, "D2", "05"},
        {-5, "D3", "-005"},
        {123, "D2", "123"},
        {0, "D", "0"},
        {7, "00", "07"},
        {42, "0000", "0042"},
        {0, "#", ""},
        {0, "###", ""},
        {-5, "###", "-5"},
        {0, "0", "0"},
        {12, "0' pts'", "12 pts"},
        {5, "0\\%", "5%"},
        {1234567, "#,##0,", "1,235"},
        {1234567890, "#,,", "1235"},
        {5551234567LL, "(###) ###-####", "(555) 123-4567"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0);'zero'", "5"},
        {0, "0;(0);'zero'", "zero"},
        {-5, "0;;'zero'", "-5"},
        {12345, "G2", "1.2E+04"},
        {12345, "E2", "1.23E+004"},
        {50, "F1", "50.0"},
        {1, "P0", "100 %"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format, Inv()), c.expected) << c.format;
    // Hex output shows the two's complement at the width of the argument type: eight digits for
    // this int, sixteen for the same value in the table, which is passed as long long.
    EXPECT_EQ(ToString(-1, "X", Inv()), "FFFFFFFF");  // int width
    EXPECT_EQ(ToString(4294967295u, "", Inv()), "4294967295");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
}

TEST(NumberFormat, DoublesAndFloats) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // With no format the shortest text that identifies the double is printed, in exponent form
    // from 1E+15 upward and for 1E-05. Custom patterns first round to 15 significant digits, which
    // is why 123456789012345678 ends in 346,000. The section is chosen after rounding: -0.001
    // under "0.0;(0.0);zero" becomes zero and takes the third section, not the negative one.
    const Case cases[] = {
        {0.1, "", "0.1"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1e15, "", "1E+15"},
        {1e14, "", "100000000000000"},
        {1e-5, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {-60, "", "-60"},
        {123456789.123, "", "123456789.123"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {std::numeric_limits<double>::max(), "R", "1.7976931348623157E+308"},
        {0.1, "R", "0.1"},
        {0.1, "G17", "0.10000000000000001"},
        {123.456, "G4", "123.5"},
        {1234.5678, "0000.00", "1234.57"},
        {3.14159, "0000.00", "0003.14"},
        {0.000123, "0.0000", "0.0001"},
        {2.675, "0.00", "2.68"},  // custom formats round 15 significant digits
        {2.675, "F2", "2.67"},    // standard ones round the binary value exactly
        {1.005, "F2", "1.00"},
        {1234.5, "N2", "1,234.50"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234.5, "$#,##0.00", "$1,234.50"},
        {62.5, "0.##", "62.5"},
        {66.666, "0.##", "66.67"},
        {50.0, "0.##", "50"},
        {0.4, "###", ""},
        {0.5, "#.##", ".5"},
        {0.05, "0.##", "0.05"},
        {-0.001, "0.00", "0.00"},      // no sign when it rounds to zero
        {-0.001, "0.0;(0.0);zero", "zero"},
        {0.25, "0%", "25%"},
        {0.125, "P1", "12.5 %"},
        {0.5, "0.0\xE2\x80\xB0", "500.0\xE2\x80\xB0"},
        {12345.0, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.0e-0", "1.2e-4"},
        {12345.678, "E3", "1.235E+004"},
        {12345.678, "e2", "1.23e+004"},
        {-0.0, "", "0"},
        {1234567.0, "#,##0", "1,234,567"},
        {123456789012345678.0, "#,##0", "123,456,789,012,346,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format, Inv()), c.expected) << c.value << " " << c.format;

    EXPECT_EQ(ToString(std::nan(""), "", Inv()), "NaN");
    EXPECT_EQ(ToString(std::numeric_limits<double>::infinity(), "", Inv()), "Infinity");
    // Values that are not finite ignore the format, so F2 adds no decimals here.
    EXPECT_EQ(ToString(-std::numeric_limits<double>::infinity(), "F2", Inv()), "-Infinity");

    struct FloatCase {
        float value;
        const char* format;
        const char* expected;
    };
    // The switch to exponent form depends on significant digits as well as size: 1e7f prints as
    // 1E+07, but the larger 16777216 needs all eight digits and is written out. Asking for ten
    // places of 0.1f gives zeros, not the binary error that starts at the ninth place.
    const FloatCase floats[] = {
        {0.1f, "", "0.1"},
        {16777216.0f, "", "16777216"},
        {1e7f, "", "1E+07"},
        {3.4028235e38f, "", "3.4028235E+38"},
        {1.17549435e-38f, "", "1.1754944E-38"},
        {4.99f, "$0.00", "$4.99"},
        {0.1f, "0.0000000000", "0.1000000000"},
        {19.99f, "R", "19.99"},
    };
    for (const auto& c : floats) EXPECT_EQ(ToString(c.value, c.format, Inv()), c.expected) << c.format;
}

TEST(NumberFormat, ShortestTextRoundTrips) {
    // Includes 5e-324, the smallest positive double, where few bits of precision remain.
    // 9007199254740993 has no exact double, so the compiler already rounds it to 9007199254740992,
    // and that value makes the round trip. In the float list 16777217 likewise becomes 16777216.
    const double doubles[] = {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e-300, 123456.789e200, 5e-324, -1.5e-7, 9007199254740993.0};
    for (double d : doubles) {
        double back = 0;
        ASSERT_TRUE(engine::TryParse(ToString(d, "R", Inv()), back, NumberStyles::Float, Inv())) << d;
        // Exact equality is intended; a tolerance would hide a lost last digit.
        EXPECT_EQ(back, d);
    }
    const float floats[] = {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f, 0.3f, 16777217.0f};
    for (float f : floats) {
        float back = 0;
        ASSERT_TRUE(engine::TryParse(ToString(f, "", Inv()), back, NumberStyles::Float, Inv())) << f;
        EXPECT_EQ(back, f);
    }
}

// Formatting sends ties away from zero, unlike Decimal::Round, whose default is the even
// neighbour: 2.345 with F2 gives 2.35, not 2.34. The stored value is exact, so 1.005 really is a
// tie and gives 1.01, where the double 1.005 lies slightly below it and gives 1.00. The 29-digit
// row would lose digits if formatting went through double.
TEST(NumberFormat, DecimalsRoundHalfAwayFromZeroWhenFormatted) {
    struct Case {
        const char* value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"1.50", "", "1.50"},
        {"0.00", "", "0.00"},
        {"-0.00", "", "0.00"},
        {"2.345", "F2", "2.35"},
        {"2.355", "F2", "2.36"},
        {"-2.345", "F2", "-2.35"},
        {"1234567.5", "N0", "1,234,568"},
        {"1234.5", "#,##0", "1,235"},
        {"0.4", "###", ""},
        {"0.5", "###", "1"},
        {"-5", "###", "-5"},
        {"1.50", "0.##", "1.5"},
        {"12.0", "###.", "12"},
        {"1.005", "0.00", "1.01"},
        {"79228162514264337593543950335", "N0", "79,228,162,514,264,337,593,543,950,335"},
        {"0.3333333333333333333333333333", "G5", "0.33333"},
        {"123.456", "E2", "1.23E+002"},
        {"0.125", "P1", "12.5 %"},
    };
    for (const auto& c : cases) {
        Decimal d = Decimal::Parse(c.value, NumberStyles::Any, Inv());
        EXPECT_EQ(d.ToString(c.format, Inv()), c.expected) << c.value << " " << c.format;
    }
}

TEST(NumberFormat, CultureSeparatorsAndGroups) {
    struct Case {
        const char* culture;
        double value;
        const char* format;
        const char* expected;
    };
    // The comma in "#,##0" only turns grouping on; the group sizes come from the culture, so hi-IN
    // prints 12,34,567. The culture also places the percent sign: "50 %", "50%" or "%50". French
    // groups use a three-byte narrow no-break space. That literal is split in two because the
    // digits 234 would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"de-DE", 1234.5, "N2", "1.234,50"},
        {"de-DE", 1234.5, "#,##0.00", "1.234,50"},
        {"de-DE", 1.5, "", "1,5"},
        {"de-DE", 0.5, "P0", "50 %"},
        {"en-US", 0.5, "P0", "50%"},
        {"tr-TR", 0.5, "P0", "%50"},
        {"fr-FR", 1234.5, "N1", "1\xE2\x80\xAF" "234,5"},
        {"hi-IN", 1234567, "N0", "12,34,567"},
        {"hi-IN", 1234567, "#,##0", "12,34,567"},
        {"en-US", 1234567.891, "N2", "1,234,567.89"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format, Named(c.culture)), c.expected) << c.culture << " " << c.format;
    }
}

// D accepts integers only and Q is no known format. Both calls fall back to the default text and
// log one error each, which makes the two counted at the end.
TEST(NumberFormat, BadFormatsFallBackAndLog) {
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    EXPECT_EQ(ToString(2.5, "D2", Inv()), "2.5");
    EXPECT_EQ(ToString(7, "Q", Inv()), "7");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST(NumberParse, IntegersTheWayTheGameReadsThem) {
    struct Case {
        const char* text;
        NumberStyles styles;
        bool ok;
        int expected;
    };
    // The style decides what is legal and the value must then be a whole number in range: under
    // Number "7.0" is 7 but "7.5" fails. Hex digits are taken as the bit pattern of an int, so
    // FFFFFFFF is -1, and a ninth digit such as in 1FFFFFFFF fails.
    const Case cases[] = {
        {"42", NumberStyles::Integer, true, 42},
        {" -42 ", NumberStyles::Integer, true, -42},
        {"+7", NumberStyles::Integer, true, 7},
        {"2147483647", NumberStyles::Integer, true, 2147483647},
        {"-2147483648", NumberStyles::Integer, true, -2147483647 - 1},
        {"2147483648", NumberStyles::Integer, false, 0},
        {"99999999999999999999999", NumberStyles::Integer, false, 0},
        {"1,000", NumberStyles::Integer, false, 0},
        {"1,000", NumberStyles::Number, true, 1000},
        {"7.0", NumberStyles::Integer, false, 0},
        {"7.0", NumberStyles::Number, true, 7},
        {"7.5", NumberStyles::Number, false, 0},
        {"1e3", NumberStyles::Float, true, 1000},
        {"(5)", NumberStyles::Any, true, -5},
        {"ff", NumberStyles::HexNumber, true, 255},
        {"FFFFFFFF", NumberStyles::HexNumber, true, -1},
        {"1FFFFFFFF", NumberStyles::HexNumber, false, 0},
        {"", NumberStyles::Integer, false, 0},
        {"  ", NumberStyles::Integer, false, 0},
        {"12a", NumberStyles::Integer, false, 0},
        {"0x10", NumberStyles::Integer, false, 0},
        {"- 5", NumberStyles::Integer, false, 0},
        {"--5", NumberStyles::Integer, false, 0},
    };
    for (const auto& c : cases) {
        // No row expects -999, so finding it afterwards proves that a failed parse did not write
        // to v.
        int v = -999;
        EXPECT_EQ(engine::TryParse(c.text, v, c.styles, Inv()), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.expected : -999) << c.text;  // untouched on failure
    }
    long long big = 0;
    // The magnitude of the minimum is one more than the maximum, so the sign must count in the
    // range check. The same digits without the minus must fail below.
    EXPECT_TRUE(engine::TryParse("-9223372036854775808", big, NumberStyles::Integer, Inv()));
    EXPECT_EQ(big, std::numeric_limits<long long>::min());
    EXPECT_FALSE(engine::TryParse("9223372036854775808", big, NumberStyles::Integer, Inv()));
    EXPECT_THROW(engine::ParseInt("x", NumberStyles::Integer, Inv()), engine::FormatError);
}

TEST(NumberParse, FloatingPoint) {
    struct Case {
        const char* culture;
        const char* text;
        bool ok;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Unlike integers, a floating-point value out of range is not an error: 1e400 gives infinity
    // and 1e-400 gives 0, both reported as success. Group separators are not checked for position,
    // so "3,14" is 314 in the invariant culture and 3.14 in German. French input may use an
    // ordinary space between groups although formatting writes a narrow one.
    const Case cases[] = {
        {"", "3.14", true, 3.14},
        {"", "1,234.5", true, 1234.5},
        {"", "3,14", true, 314},  // a group separator in the invariant culture
        {"", "1.5e-3", true, 0.0015},
        {"", "-1.5E+3", true, -1500},
        {"", ".5", true, 0.5},
        {"", "1e400", true, inf},
        {"", "-1e400", true, -inf},
        {"", "1e-400", true, 0},
        {"", "Infinity", true, inf},
        {"", "-Infinity", true, -inf},
        {"", "infinity", true, inf},
        {"", "1.2.3", false, 0},
        {"", "abc", false, 0},
        {"", "", false, 0},
        {"de-DE", "3,14", true, 3.14},
        {"de-DE", "1.234,5", true, 1234.5},
        {"en-US", "\xE2\x88\x9E", true, inf},
        {"fr-FR", "1 234,5", true, 1234.5},
    };
    for (const auto& c : cases) {
        // Tests the first character of the name, so rows with an empty name use Inv() without a
        // lookup.
        const Culture& culture = *c.culture ? Named(c.culture) : Inv();
        double v = -1;
        // AllowThousands has to be added because Float alone does not include group separators.
        bool ok = engine::TryParse(c.text, v, NumberStyles::Float | NumberStyles::AllowThousands, culture);
        EXPECT_EQ(ok, c.ok) << c.culture << " " << c.text;
        // If the flags disagree, the check above has already reported it, and comparing values
        // would only add noise.
        if (ok && c.ok) {
            EXPECT_EQ(v, c.expected) << c.text;
        }
    }
    // NaN is kept out of the table because it never compares equal to itself; isnan is the way to
    // check it.
    double nan = 0;
    EXPECT_TRUE(engine::TryParse("NaN", nan, NumberStyles::Float, Inv()));
    EXPECT_TRUE(std::isnan(nan));
    double negZero = 1;
    EXPECT_TRUE(engine::TryParse("-0", negZero, NumberStyles::Float, Inv()));
    // -0.0 == 0.0 is true, so an equality check could not show that the minus sign was kept.
    EXPECT_TRUE(std::signbit(negZero));
    float f = 0;
    EXPECT_TRUE(engine::TryParse("0.1", f, NumberStyles::Float, Inv()));
    // Compared with float literals, since the nearest float to 0.1 differs from the nearest
    // double.
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(engine::TryParse("19.99", f, NumberStyles::Float, Inv()));
    EXPECT_EQ(f, 19.99f);
}

}  // namespace
