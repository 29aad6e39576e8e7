// Base-36 codes: the encoding of every 64-bit value, the texts that decode and
// the exact failures of those that do not, and the order of texts by value.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "core/util/Base36.h"

namespace {

using Base36Library::Base36;

// The message of the argument error `f` raises, or "" when it raises none.
template <class F>
std::string FailureOf(F f) {
    // Only an argument error is turned into text; an exception of another type passes through and
    // fails the calling test. Since "" stands for no error, an expected message must not be empty.
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

// Each row is checked in both directions, so an error in one of them cannot hide. Worked values:
// 1295 is 35 * 36 + 35, hence "ZZ", and -1296 is minus 36 squared, hence "-100". The smallest
// value has no positive counterpart in 64 bits, so it gets a row of its own.
TEST(Base36Test, EncodesEveryValueInUpperCaseDigits) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {35, "Z"},
        {36, "10"},
        {-1, "-1"},
        {1295, "ZZ"},
        {-1296, "-100"},
        {std::numeric_limits<std::int64_t>::max(), "1Y2P0IJ32E8E7"},
        {std::numeric_limits<std::int64_t>::min(), "-1Y2P0IJ32E8E8"},
        {std::numeric_limits<std::int64_t>::min() + 1, "-1Y2P0IJ32E8E7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base36::Encode(c.value), c.text);
        EXPECT_EQ(Base36::Decode(c.text), c.value);
    }
    EXPECT_EQ(Base36::Encode(std::numeric_limits<std::int64_t>::max()), Base36::Max);
    EXPECT_EQ(Base36::Encode(std::numeric_limits<std::int64_t>::min()), Base36::Min);
}

TEST(Base36Test, DecodesTrimmedTextsOfEitherCase) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {" zz ", 1295},
        {"\tzZ\n", 1295},
        {"-a", -10},
        {"0000000000000000001", 1},  // leading zeros do not count towards overflow
        {"-0", 0},
        {"00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base36::Decode(c.text), c.value);
    }
}

// The expected messages quote the text after trimming and upper-casing, so " ab$ " is reported as
// "AB$". Trimming also comes before the test for emptiness: three spaces give the empty-string
// message.
TEST(Base36Test, RejectsBadTextsWithTheirMessages) {
    const struct {
        std::optional<std::string> text;
        const char* message;
    } cases[] = {
        {std::nullopt, "An null string was passed."},
        {"", "An empty string was passed."},
        {"   ", "An empty string was passed."},
        {"1-2", "Invalid value: \"1-2\"."},
        {" ab$ ", "Invalid value: \"AB$\"."},
        {"--1", "Invalid value: \"--1\"."},
        {"-", "Invalid value: \"-\"."},
        {"1Y2P0IJ32E8E8", "Value \"1Y2P0IJ32E8E8\" would overflow since it's greater than long.MaxValue."},
        {"zzzzzzzzzzzzz", "Value \"ZZZZZZZZZZZZZ\" would overflow since it's greater than long.MaxValue."},
        {"-1Y2P0IJ32E8E9", "Value \"-1Y2P0IJ32E8E9\" would overflow since it's less than long.MinValue."},
        {"-10000000000000", "Value \"-10000000000000\" would overflow since it's less than long.MinValue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        std::optional<std::string_view> text;
        // A missing text stays nullopt and so reaches Decode as something other than "". The view
        // borrows from the table row, which outlives the call.
        if (c.text) text = *c.text;
        EXPECT_EQ(FailureOf([&] { Base36::Decode(text); }), c.message);
    }
    EXPECT_EQ(FailureOf([] { Base36::Compare("1", std::nullopt); }), "An null string was passed.");
    EXPECT_EQ(FailureOf([] { Base36::Compare("1?", "1"); }), "Invalid value: \"1?\".");
}

TEST(Base36Test, BoundsAndRandomValuesRoundTrip) {
    EXPECT_EQ(Base36::Decode(Base36::Min), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Base36::Decode(Base36::Max), std::numeric_limits<std::int64_t>::max());
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20240305);
    for (int i = 0; i < 2000; ++i) {
        // Values of every length: shift a random word right by 0..63.
        const auto bits = static_cast<std::int64_t>(random());
        // The shift is made on the signed value and copies the sign bit, so negative words stay
        // negative. At a shift of 63 only 0 or -1 is left.
        const std::int64_t value = bits >> (i % 64);
        const std::string text = Base36::Encode(value);
        ASSERT_EQ(Base36::Decode(text), value) << text;
        ASSERT_EQ(Base36::Compare(text, Base36::Encode(value)), 0);
    }
}

// Length only decides once leading zeros are dropped: "001" is below "Z" because 1 < 35. Below
// zero the order turns round: "-Z" is -35 and so above "-10", which is -36.
TEST(Base36Test, ComparesBySignThenLengthThenDigits) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"-1", "1", -1},  {"1", "-Z", 1},   {"Z", "10", -1},  {"-Z", "-10", 1}, {"1A", "1B", -1},
        {"1b", "1A", 1},  {"zz", "ZZ", 0},  {"0", "-0", 0},   {"001", "Z", -1}, {" 10 ", "10", 0},
        {"1Y2P0IJ32E8E7", "-1Y2P0IJ32E8E8", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Base36::Compare(c.a, c.b), c.order);
        // Swapping the arguments must flip the sign exactly, as results are compared with -1, 0
        // and 1 and not merely by sign.
        EXPECT_EQ(Base36::Compare(c.b, c.a), -c.order);
    }
    // The order by text matches the order by value.
    std::mt19937_64 random(7);
    for (int i = 0; i < 500; ++i) {
        const auto x = static_cast<std::int64_t>(random()) >> (i % 64);
        // The second shift runs at another pace, so most pairs differ in length: at i = 10 the
        // shifts are 10 and 70 % 64 = 6.
        const auto y = static_cast<std::int64_t>(random()) >> ((i * 7) % 64);
        // The two comparisons give -1, 0 or 1 without the overflow that x - y could cause.
        ASSERT_EQ(Base36::Compare(Base36::Encode(x), Base36::Encode(y)), (x > y) - (x < y)) << x << " " << y;
    }
}

}  // namespace
