// JSON records and the stored date form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/persistence/JsonSerializable.h"
#include "core/persistence/SerializableKeyValuePair.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "tests/support/EngineFixture.h"

namespace {

// Covers records that write themselves to JSON text and read themselves back, and the one text
// form used for stored dates. Purchase supplies ToJson and FromJson; Serialize and the static
// Deserialize of its base wrap them, adding the formatting and turning a failure into an empty
// result with a log line. The date tests check that the current culture has no influence on what
// is stored.
class Purchase : public JsonSerializable<Purchase> {
public:
    std::string id;
    int amount = 0;
    std::vector<SerializableKeyValuePair<std::string, engine::Decimal>> rewards;

    void ToJson(engine::Json& out) const override {
        out["id"] = id;
        out["amount"] = amount;
        engine::Json list = engine::Json::array();
        // The amount is written as text and not as a JSON number, so 1500.50 keeps its trailing
        // zero on the way back.
        for (const auto& r : rewards) list.push_back({{"Key", r.Key}, {"Value", r.Value.ToInvariantString()}});
        out["rewards"] = list;
    }
    void FromJson(const engine::Json& in) override {
        // Reading with at and get makes a missing key or a wrong type an error and not a default,
        // which is how Deserialize comes to reject such a text.
        id = in.at("id").get<std::string>();
        amount = in.at("amount").get<int>();
        // Without this, reading into a record that already has rewards would append to them.
        rewards.clear();
        for (const auto& r : in.at("rewards"))
            rewards.emplace_back(r.at("Key").get<std::string>(),
                                 engine::Decimal::Parse(r.at("Value").get<std::string>(), engine::NumberStyles::Number,
                                                        engine::Culture::Invariant()));
    }
};

using JsonSerializableTest = engine::testing::EngineTest;

TEST_F(JsonSerializableTest, SerializesCompactOrIndentedAndReadsBack) {
    Purchase p;
    p.id = "pack_1";
    p.amount = 3;
    p.rewards.emplace_back("credits", engine::Decimal::Parse("1500.50"));
    const std::string compact = p.Serialize();
    EXPECT_EQ(compact, R"({"id":"pack_1","amount":3,"rewards":[{"Key":"credits","Value":"1500.50"}]})");
    const std::string indented = p.Serialize(JsonFormatting::Indented);
    EXPECT_NE(indented.find("\n  \"id\": \"pack_1\""), std::string::npos) << indented;

    // Both layouts must give the same record, so whitespace has no meaning to the reader.
    for (const std::string& text : {compact, indented}) {
        auto back = Purchase::Deserialize(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->id, "pack_1");
        EXPECT_EQ(back->amount, 3);
        ASSERT_EQ(back->rewards.size(), 1u);
        EXPECT_EQ(back->rewards[0].Key, "credits");
        EXPECT_EQ(back->rewards[0].Value.ToInvariantString(), "1500.50");
    }
}

TEST_F(JsonSerializableTest, BadTextGivesNoRecordAndALogLine) {
    // In order: no text, a cut-off object, an id of the wrong type, and a record without amount.
    // The first two fail in parsing, the others in FromJson.
    for (const char* text : {"", "{", R"({"id": 5, "amount": 1, "rewards": []})", R"({"id": "x"})"}) {
        SCOPED_TRACE(text);
        // Otherwise the error of the previous text would satisfy the check for this one.
        log().Clear();
        EXPECT_FALSE(Purchase::Deserialize(text));
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Purchase"));
    }
}

TEST_F(JsonSerializableTest, DatesUseTheInvariantGeneralFormOnEveryCulture) {
    const engine::DateTime when(2024, 3, 5, 14, 7, 9);
    // These cultures write dates differently: German uses dots, Japanese puts the year first, and
    // Saudi Arabic may use another calendar.
    for (const char* culture : {"", "de-DE", "ja-JP", "ar-SA"}) {
        SCOPED_TRACE(culture);
        engine::Culture::SetCurrent(culture);
        EXPECT_EQ(MXRDateTime::SerializeInvariant(when), "03/05/2024 14:07:09");
        EXPECT_EQ(MXRDateTime::ParseInvariant("03/05/2024 14:07:09", engine::DateTime::MinValue), when);
    }
    // The current culture is global, so it is set back before the remaining checks.
    engine::Culture::SetCurrent("");
    EXPECT_EQ(MXRDateTime::ParseInvariant("", when), when);
    EXPECT_EQ(MXRDateTime::ParseInvariant("not a date", when), when);
    // Well formed but impossible, with month 13 and day 45, so it gets the caller's default like
    // the other unreadable texts.
    EXPECT_EQ(MXRDateTime::ParseInvariant("13/45/2024 10:00:00", when), when);
}

}  // namespace
