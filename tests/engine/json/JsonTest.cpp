/*
 * Tests the helpers over the Json type: parsing that reports failure through a flag, dumping that
 * keeps key order and number kinds, and typed getters. The getters never fail visibly; they return
 * the caller's fallback when a key is missing or its value doesn't fit the requested type. That is
 * why a value from a failed parse can be passed straight to them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/json/Json.h"

namespace {

using engine::Json;

TEST(JsonParse, BadInputNeverThrowsAndReportsFailure) {
    // Besides truncated text, the list has content after a complete value ("1 2"), a trailing
    // comma and bytes that are not UTF-8.
    const char* bad[] = {"", "{", "[1,2", "{\"a\":}", "nul", "{\"a\" 1}", "\"unterminated", "1 2",
                         "{\"a\":1,}", "\xff\xfe"};
    for (const char* text : bad) {
        // Starts as true so that the check below passes only if ParseJson really writes false; the
        // successful cases elsewhere start from false.
        bool ok = true;
        Json v;
        EXPECT_NO_THROW(v = engine::ParseJson(text, &ok)) << text;
        EXPECT_FALSE(ok) << text;
        EXPECT_TRUE(v.is_discarded()) << text;
        // Reading from a failed parse must be harmless as well.
        EXPECT_EQ(engine::GetInt(v, "a", -3), -3);
        EXPECT_EQ(engine::GetString(v, "a", "d"), "d");
    }
}

TEST(JsonParse, ObjectsKeepInsertionOrder) {
    bool ok = false;
    Json v = engine::ParseJson(R"({"zeta":1,"alpha":2,"mid":{"b":1,"a":2}})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(engine::Dump(v), R"({"zeta":1,"alpha":2,"mid":{"b":1,"a":2}})");
    // A default Json is null and turns into an object at the first assignment by key.
    Json built;
    built["z"] = 1;
    built["a"] = "x";
    EXPECT_EQ(engine::Dump(built), R"({"z":1,"a":"x"})");
    EXPECT_EQ(engine::DumpIndented(built), "{\n  \"z\": 1,\n  \"a\": \"x\"\n}");
}

TEST(JsonDump, NumbersKeepTheirKindAndRoundTrip) {
    struct Case { const char* in; const char* out; };
    // Text must survive parse and dump, with a single normalised spelling: the exponent gains its
    // plus sign. 9007199254740993 is 2^53 + 1, which a double would round to an even neighbour.
    const Case cases[] = {
        {"[5]", "[5]"},
        {"[-2147483648]", "[-2147483648]"},
        {"[9007199254740993]", "[9007199254740993]"},  // beyond double precision, kept exact
        {"[0.1]", "[0.1]"},
        {"[1.5e300]", "[1.5e+300]"},
        {"[3.0]", "[3.0]"},  // a floating value stays floating
        {"[0.30000000000000004]", "[0.30000000000000004]"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        Json v = engine::ParseJson(c.in, &ok);
        ASSERT_TRUE(ok) << c.in;
        EXPECT_EQ(engine::Dump(v), c.out) << c.in;
    }
    // Merely widening 0.1f to double would print as 0.10000000149011612. FloatToJson picks the
    // double with the shortest text that still casts back to the same float.
    Json f = engine::FloatToJson(0.1f);
    EXPECT_EQ(engine::Dump(f), "0.1");
    EXPECT_EQ(static_cast<float>(f.get<double>()), 0.1f);
    EXPECT_EQ(engine::Dump(engine::FloatToJson(16777216.0f)), "16777216.0");
    EXPECT_EQ(engine::Dump(engine::FloatToJson(1.17549435e-38f)), "1.1754944e-38");
}

TEST(JsonDump, InvalidUtf8IsReplacedNotThrown) {
    // The literal is split because the hex escape would otherwise take the c as a further digit.
    // The lone 0xff comes out as U+FFFD, three bytes in UTF-8.
    Json v = std::string("ab\xff" "c");
    std::string out;
    EXPECT_NO_THROW(out = engine::Dump(v));
    EXPECT_EQ(out, "\"ab\xEF\xBF\xBD" "c\"");
}

TEST(JsonGetters, ConvertOnlyWhatFitsTheType) {
    bool ok = false;
    Json o = engine::ParseJson(R"({
        "i": 7, "f": 7.0, "half": 7.5, "big": 2147483648, "neg": -2147483648,
        "huge": 1e300, "u64": 18446744073709551615, "s": "12", "b": true, "n": null,
        "arr": [1], "long": 9007199254740993
    })", &ok);
    ASSERT_TRUE(ok);
    struct IntCase { const char* key; int expected; };
    // The fallback is -1. 7.0 converts because it is whole, 7.5 does not, and 2147483648 is one
    // above the int maximum. The minimum is written as a subtraction because 2147483648 by itself
    // is not an int.
    const IntCase ints[] = {
        {"i", 7}, {"f", 7}, {"half", -1}, {"big", -1}, {"neg", -2147483647 - 1}, {"huge", -1},
        {"u64", -1}, {"s", -1}, {"b", -1}, {"n", -1}, {"arr", -1}, {"missing", -1},
    };
    for (const auto& c : ints) EXPECT_EQ(engine::GetInt(o, c.key, -1), c.expected) << c.key;

    EXPECT_EQ(engine::GetLong(o, "big", -1), 2147483648LL);
    // This value has no exact double, so GetLong must read the integer directly.
    EXPECT_EQ(engine::GetLong(o, "long", -1), 9007199254740993LL);
    EXPECT_EQ(engine::GetLong(o, "u64", -1), -1);
    EXPECT_EQ(engine::GetLong(o, "huge", -1), -1);

    EXPECT_DOUBLE_EQ(engine::GetDouble(o, "half", 0), 7.5);
    EXPECT_DOUBLE_EQ(engine::GetDouble(o, "i", 0), 7.0);
    EXPECT_DOUBLE_EQ(engine::GetDouble(o, "s", -2), -2.0);
    EXPECT_FLOAT_EQ(engine::GetFloat(o, "half", 0), 7.5f);
    EXPECT_FLOAT_EQ(engine::GetFloat(o, "huge", -4.0f), -4.0f);  // beyond float range

    EXPECT_TRUE(engine::GetBool(o, "b", false));
    EXPECT_TRUE(engine::GetBool(o, "i", true));  // a number is not a bool
    EXPECT_EQ(engine::GetString(o, "s", "x"), "12");
    EXPECT_EQ(engine::GetString(o, "i", "x"), "x");
    EXPECT_EQ(engine::GetString(o, "n", "x"), "x");

    // Not an object at all.
    Json arr = Json::array({1, 2});
    // Keys are not taken as array positions: "0" does not reach the first element.
    EXPECT_EQ(engine::GetInt(arr, "0", 9), 9);
    EXPECT_EQ(engine::Find(arr, "0"), nullptr);
    EXPECT_NE(engine::Find(o, "arr"), nullptr);
}

}  // namespace
