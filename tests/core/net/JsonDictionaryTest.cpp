// The typed reader: defaults instead of failures, the two log lines on a bad
// value, culture-aware number text and the epoch helpers.
#include <gtest/gtest.h>

#include <functional>

#include "core/net/JsonDictionary.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;
using harbrook::storage::JsonDictionary;

// Checks the getters of JsonDictionary, which answer a missing or unusable value with a default
// and, for some of them, two Info log lines. Over parses a JSON text and wraps it; the tests then
// compare the value read and, in the getter table, the log as well. Number text depends on the
// current culture, which is shared state, so TearDown resets it.
class JsonDictionaryTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // The culture would otherwise outlive the test that set "de-DE" and change how later tests
        // read and write numbers.
        engine::Culture::SetCurrent("");
        EngineTest::TearDown();
    }

    static JsonDictionary Over(const char* text) { return JsonDictionary(std::make_shared<Json>(Json::parse(text))); }

    bool LoggedFailure(const std::string& key) const {
        // The cast is needed because log() cannot be called on a const fixture; the search itself
        // is only a read.
        return const_cast<JsonDictionaryTest*>(this)->log().Contains(engine::LogLevel::Info,
                                                                    "Error trying to get property " + key);
    }
};

// The getters return different types, so each row turns its result into text and one loop can
// compare them all.
struct ReadCase {
    const char* name;
    const char* json;                            // the object read from
    std::function<std::string(const JsonDictionary&)> read;  // the getter, its result as text
    std::string expected;
    bool logs;
};

TEST_F(JsonDictionaryTest, GetterTable) {
    // An absent key is never logged in these rows, but null depends on the getter: int and bool
    // accept it silently, while string, float and decimal log it. An int must be whole and in
    // range, so 7.5 is refused rather than rounded, and 3000000000 is above the 2147483647 limit.
    // The row with "(5)" uses its own raw-string delimiter because the text contains a bracket
    // followed by a quote, which would end a plain one.
    const std::vector<ReadCase> table = {
        {"int of 7.0", R"({"v":7.0})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); }, "7", false},
        {"int of 7.5", R"({"v":7.5})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); }, "-1", true},
        {"int of null", R"({"v":null})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); }, "-1",
         false},
        {"int of text", R"({"v":" 42 "})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); }, "42",
         false},
        {"int out of range", R"({"v":3000000000})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); },
         "-1", true},
        {"int of a word", R"({"v":"many"})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); }, "-1",
         true},
        {"int of true", R"({"v":true})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); }, "-1", true},
        {"int absent", R"({})", [](const auto& d) { return std::to_string(d.getInt("v", -1)); }, "-1", false},
        {"bool TRUE and blank", R"({"v":"TRUE "})", [](const auto& d) { return std::string(d.getBool("v") ? "T" : "F"); },
         "T", false},
        {"bool yes", R"({"v":"yes"})", [](const auto& d) { return std::string(d.getBool("v") ? "T" : "F"); }, "F", true},
        {"bool of 2", R"({"v":2})", [](const auto& d) { return std::string(d.getBool("v") ? "T" : "F"); }, "T", false},
        {"bool of 0.0", R"({"v":0.0})", [](const auto& d) { return std::string(d.getBool("v") ? "T" : "F"); }, "F",
         false},
        {"bool of null", R"({"v":null})", [](const auto& d) { return std::string(d.getBool("v") ? "T" : "F"); }, "F",
         false},
        {"bool of a list", R"({"v":[true]})", [](const auto& d) { return std::string(d.getBool("v") ? "T" : "F"); },
         "F", true},
        {"string of true", R"({"v":true})", [](const auto& d) { return d.getString("v", "d"); }, "True", false},
        {"string of 12", R"({"v":12})", [](const auto& d) { return d.getString("v", "d"); }, "12", false},
        {"string of 0.1", R"({"v":0.1})", [](const auto& d) { return d.getString("v", "d"); }, "0.1", false},
        {"string of null", R"({"v":null})", [](const auto& d) { return d.getString("v", "d"); }, "d", true},
        {"string of a map", R"({"v":{"a":1}})", [](const auto& d) { return d.getString("v", "d"); }, "{\"a\":1}",
         false},
        {"float of text", R"({"v":"2.5"})", [](const auto& d) { return std::to_string(d.getFloat("v", -1)); },
         std::to_string(2.5f), false},
        {"float of null", R"({"v":null})", [](const auto& d) { return std::to_string(d.getFloat("v", -1)); },
         std::to_string(-1.0f), true},
        {"decimal keeps digits", R"({"v":"0.10"})", [](const auto& d) { return d.getDecimal("v", 9).ToString(); },
         "0.10", false},
        {"decimal of (5)", R"x({"v":"(5)"})x", [](const auto& d) { return d.getDecimal("v", 9).ToString(); }, "-5",
         false},
        {"decimal of null", R"({"v":null})", [](const auto& d) { return d.getDecimal("v", 9).ToString(); }, "9", true},
        {"decimal of junk", R"({"v":"1.2.3"})", [](const auto& d) { return d.getDecimal("v", 9).ToString(); }, "9",
         true},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that the count of two lines below belongs to this read alone.
        log().Clear();
        const JsonDictionary d = Over(c.json);
        EXPECT_EQ(c.read(d), c.expected);
        EXPECT_EQ(LoggedFailure("v"), c.logs);
        if (c.logs) {
            EXPECT_EQ(log().Count(engine::LogLevel::Info), 2u);
        }
    }
}

TEST_F(JsonDictionaryTest, NestedReadersAndAbsentKeys) {
    const JsonDictionary d = Over(R"({"list":[1,2],"map":{"a":1},"text":"x"})");
    ASSERT_TRUE(d.getJsonDictionary("list").has_value());
    // A list under the key still gives a reader, but an empty one; only an absent key gives no
    // value at all.
    EXPECT_TRUE(d.getJsonDictionary("list")->dataSource->empty());
    EXPECT_FALSE(d.getJsonDictionary("absent").has_value());
    ASSERT_TRUE(d.getJsonDictionary("map").has_value());
    EXPECT_EQ(d.getJsonDictionary("map")->getInt("a"), 1);
    // getDictionary does not tell the two cases apart: a value that is not a map and an absent key
    // both give nullptr.
    EXPECT_EQ(d.getDictionary("text"), nullptr);
    EXPECT_EQ(d.getDictionary("absent"), nullptr);
    ASSERT_NE(d.getDictionary("map"), nullptr);
    EXPECT_EQ(*d.getDictionary("map"), Json({{"a", 1}}));
    EXPECT_TRUE(d.Contains("text"));
    EXPECT_FALSE(d.Contains("absent"));
    EXPECT_EQ(d.ToString(), R"({"list":[1,2],"map":{"a":1},"text":"x"})");
}

TEST_F(JsonDictionaryTest, WrapsTheGivenObjectWithoutCopying) {
    auto shared = std::make_shared<Json>(Json::object());
    const JsonDictionary d(shared);
    (*shared)["late"] = 5;
    // The key was added after the reader was made and is still found, so both work on the same
    // object.
    EXPECT_EQ(d.getInt("late"), 5);

    // No object, or something that is not one, gives a fresh empty object.
    EXPECT_TRUE(JsonDictionary(nullptr).dataSource->is_object());
    // The array holds one element, yet the reader is empty: the wrong kind of value is replaced,
    // not converted.
    EXPECT_TRUE(JsonDictionary(std::make_shared<Json>(Json::array({1}))).dataSource->empty());
    EXPECT_TRUE(JsonDictionary::FromValue(Json(3)).dataSource->is_object());
}

TEST_F(JsonDictionaryTest, NumberTextFollowsTheDeviceCulture) {
    ASSERT_TRUE(engine::Culture::SetCurrent("en-US"));
    // The en-US grouping comma is accepted, so "1,000.5" reads as 1000.5.
    EXPECT_EQ(Over(R"({"v":"1,000.5"})").getDecimal("v", 0), engine::Decimal::Parse("1000.5"));

    // A culture with a decimal comma reads JSON numbers back unchanged.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    // In German number text the point separates groups, so a getter that passed "7.5" through the
    // current culture could read 75. The numeric getters must return 7.5, while getString writes
    // the same number the German way, as "7,5".
    const JsonDictionary d = Over(R"({"f":7.5,"d":2.25,"i":1234567})");
    EXPECT_FLOAT_EQ(d.getFloat("f", 0), 7.5f);
    // The expected value is parsed with the invariant culture, because "2.25" would otherwise be
    // read by the German rules too.
    EXPECT_EQ(d.getDecimal("d", 0), engine::Decimal::Parse("2.25", engine::NumberStyles::Number,
                                                            engine::Culture::Invariant()));
    EXPECT_EQ(d.getInt("i", 0), 1234567);
    EXPECT_EQ(d.getString("f", ""), "7,5");
}

TEST_F(JsonDictionaryTest, EpochHelpers) {
    // The argument is in seconds since 1970, and its fraction becomes milliseconds: 1.5 is one
    // second and 500 ms. Further down, 0.0006 is 0.6 ms and rounds up to 1.
    const engine::DateTime t = JsonDictionary::ConvertToUTC(engine::Decimal::Parse("1.5"));
    EXPECT_EQ(t, engine::DateTime(1970, 1, 1, 0, 0, 1, 500, engine::DateTimeKind::Utc));
    EXPECT_EQ(t.Kind(), engine::DateTimeKind::Utc);
    // Rounded to the nearest millisecond.
    EXPECT_EQ(JsonDictionary::ConvertToUTC(engine::Decimal::Parse("0.0006")),
              engine::DateTime(1970, 1, 1, 0, 0, 0, 1, engine::DateTimeKind::Utc));
    // Out of range saturates instead of failing.
    EXPECT_EQ(JsonDictionary::ConvertToUTC(engine::Decimal::Parse("1e25", engine::NumberStyles::Float)),
              engine::DateTime::MaxValue);

    // The fraction is cut off, not rounded: 59.9 seconds give 59.
    EXPECT_EQ(JsonDictionary::TotalSeconds(engine::DateTime(1970, 1, 1, 0, 0, 59, 900)), 59);
    // The same clock fields marked as local time give the same number, so no time-zone shift is
    // applied.
    EXPECT_EQ(JsonDictionary::TotalSeconds(engine::DateTime(1970, 1, 1, 0, 0, 59, 900, engine::DateTimeKind::Local)),
              59);
    // This moment is 1.5 seconds before the epoch. Cutting towards zero gives -1, where rounding
    // down would give -2.
    EXPECT_EQ(JsonDictionary::TotalSeconds(engine::DateTime(1969, 12, 31, 23, 59, 58, 500)), -1);
}

}  // namespace
