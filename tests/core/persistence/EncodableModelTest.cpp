// Encodable records: encode, decode (with its failures) and merge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/persistence/EncodableModel.h"
#include "core/util/Logger.h"
#include "engine/json/Json.h"
#include "engine/text/Decimal.h"
#include "social/leagues/Profile.h"
#include "tests/support/EngineFixture.h"

namespace {

using TM = EncodableModel::TemplateModel;

// Exercises records that convert to and from JSON through a table of keyed fields. Each table
// entry pairs a member with two names, one for the Server model and one for PlayerPrefs, and the
// model passed to Encode or Decode picks the name. Decode works field by field, so a missing or
// bad value affects its own field and the rest are still read. Merge uses the same table to copy
// between records of one class. Many tests also count log entries, because the log is the only
// report of a failed field.
class Tier : public EncodableModel {
public:
    std::string threshold;
    std::vector<int64_t> rewards;

protected:
    const EncodableFields& EncodedFields() const override {
        static const auto table = EncodableFields::Of<Tier>()
                                      .Field(&Tier::threshold, EncodeToSource{"cb", ""})
                                      .Field(&Tier::rewards, EncodeToSource{"cr", ""});
        return table;
    }
};

// Has one member for each kind of value the tests convert: int, string, decimal, bool, float and
// dictionary. The member unkeyed is left out of the table on purpose, so that Merge can be seen to
// skip it.
class Club : public EncodableModel {
public:
    int ServerId = 0;
    std::string Name;
    engine::Decimal LeaguePoints;
    bool InviteRequired = false;
    float ratio = 0;
    // A null pointer encodes as JSON null; the key is not dropped.
    std::shared_ptr<engine::Json> extra;
    int unkeyed = 0;

protected:
    const EncodableFields& EncodedFields() const override {
        static const auto table = EncodableFields::Of<Club>()
                                      .Field(&Club::ServerId, EncodeToSource{"id", "pid"})
                                      .Field(&Club::Name, EncodeToSource{"name", "pname"})
                                      .Field(&Club::LeaguePoints, EncodeToSource{"points", "ppoints"})
                                      .Field(&Club::InviteRequired, EncodeToSource{"private", "pprivate"})
                                      .Field(&Club::ratio, EncodeToSource{"ratio", "pratio"})
                                      .Field(&Club::extra, EncodeToSource{"extra", "pextra"});
        return table;
    }
};

class EncodableModelTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // The switch is static, so a test that leaves it on would make later tests log warnings
        // they do not expect.
        Logger::EncodableModel = false;
        EngineTest::TearDown();
    }
};

TEST_F(EncodableModelTest, TierEncodesUnderServerNamesInOrder) {
    Tier tier;
    tier.threshold = "10";
    tier.rewards = {25, 50};
    EXPECT_EQ(engine::Dump(tier.Encode(TM::Server)), R"({"cb":"10","cr":[25,50]})");

    Club club;
    club.ServerId = 3;
    club.Name = "Owls";
    club.LeaguePoints = engine::Decimal::Parse("12.5");
    club.ratio = 0.1f;
    EXPECT_EQ(engine::Dump(club.Encode(TM::Server)),
              R"({"id":3,"name":"Owls","points":12.5,"private":false,"ratio":0.1,"extra":null})");
    engine::Json stored = engine::Json::object();
    club.EncodeIntoDictionary(TM::PlayerPrefs, stored);
    // The first key shows both that the PlayerPrefs name was used and that table order was kept.
    EXPECT_EQ(stored.begin().key(), "pid");
    EXPECT_EQ(stored["pname"], "Owls");
}

TEST_F(EncodableModelTest, MissingKeyKeepsTheFieldAndWarnsOnlyWithTheSwitch) {
    // The field must behave the same in both passes: "cr" is absent, so rewards keeps {1, 2}. Only
    // the warning depends on the switch.
    for (bool logging : {false, true}) {
        SCOPED_TRACE(logging);
        log().Clear();
        Logger::EncodableModel = logging;
        Tier tier;
        tier.rewards = {1, 2};
        tier.Decode(engine::ParseJson(R"({"cb": "5"})"), TM::Server);
        EXPECT_EQ(tier.threshold, "5");
        EXPECT_EQ(tier.rewards, (std::vector<int64_t>{1, 2}));
        EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "DECODE WARNING: cr doesn't exist in Server JsonObject: {"),
                  logging);
        EXPECT_EQ(log().Count(engine::LogLevel::Warning), logging ? 1u : 0u);
    }
}

// Strings and JSON numbers are both accepted. The 29-digit row has no decimal point and must keep
// all its digits, which a trip through a 32-bit float would destroy.
TEST_F(EncodableModelTest, DecimalDecodingTable) {
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"("12")", "12"},
        {R"("12.5")", "12.5"},
        {R"("1234.56789012")", "1234.568"},  // through a 32-bit float: 7 significant digits
        {R"("-0.25")", "-0.25"},
        {R"("79228162514264337593543950335")", "79228162514264337593543950335"},
        {"12", "12"},
        {"12.5", "12.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Club club;
        club.Decode(engine::ParseJson(std::string(R"({"points": )") + c.json + "}"), TM::Server);
        EXPECT_EQ(club.LeaguePoints, engine::Decimal::Parse(c.expected));
        // The text is compared as well as the value, so a result printed as 12.50 in place of 12.5
        // would fail.
        EXPECT_EQ(club.LeaguePoints.ToInvariantString(), c.expected);
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(EncodableModelTest, ABadFieldIsLoggedWithKeyAndValueAndDecodingGoesOn) {
    Club club;
    club.Name = "before";
    // The first three values cannot be converted, which accounts for the three errors expected
    // below. The last two can: the integer 2 is a valid float.
    club.Decode(engine::ParseJson(R"({"id": "seven", "name": 7, "points": "abc", "private": true, "ratio": 2})"),
                TM::Server);
    EXPECT_EQ(club.ServerId, 0);
    EXPECT_EQ(club.Name, "before");
    EXPECT_TRUE(club.InviteRequired) << "later fields are still decoded";
    EXPECT_EQ(club.ratio, 2.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 3u);
    bool sawName = false;
    for (const auto& e : log().Entries()) {
        if (e.level != engine::LogLevel::Error) continue;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(e.message.rfind("EncodableModel.Decode exception :: ", 0), 0u) << e.message;
        if (e.message.find(" :: key: \"name\" value: 7") != std::string::npos) sawName = true;
    }
    EXPECT_TRUE(sawName);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, " :: key: \"id\" value: seven"));
}

TEST_F(EncodableModelTest, NumbersConvertOnlyWithoutLoss) {
    Club club;
    club.Decode(engine::ParseJson(R"({"id": 7.0})"), TM::Server);
    EXPECT_EQ(club.ServerId, 7);
    // The same record is used throughout, so a ServerId that stays 7 proves a refused value leaves
    // the field alone. 7.0 has no fraction and converts, 7.5 would lose its half, and 3000000000
    // is above the int limit of 2147483647. The two refusals give the two errors.
    club.Decode(engine::ParseJson(R"({"id": 7.5})"), TM::Server);
    EXPECT_EQ(club.ServerId, 7);
    club.Decode(engine::ParseJson(R"({"id": 3000000000})"), TM::Server);
    EXPECT_EQ(club.ServerId, 7);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 2u);
}

TEST_F(EncodableModelTest, DictionaryFieldTakesOnlyADictionary) {
    Club club;
    club.Decode(engine::ParseJson(R"({"extra": {"a": 1}})"), TM::Server);
    ASSERT_TRUE(club.extra);
    EXPECT_EQ((*club.extra)["a"], 1);
    // An array is not a dictionary, and here the old value is not kept: the pointer is reset to
    // null, unlike a bad number or string, which leaves its field as it was.
    club.Decode(engine::ParseJson(R"({"extra": [1, 2]})"), TM::Server);
    EXPECT_FALSE(club.extra);
}

TEST_F(EncodableModelTest, DecodeReadsTheNamesOfTheSourceModel) {
    Club club;
    // Both names are present with different values. Getting 2 shows that "pid" was read and "id"
    // ignored.
    club.Decode(engine::ParseJson(R"({"id": 1, "pid": 2})"), TM::PlayerPrefs);
    EXPECT_EQ(club.ServerId, 2);
}

TEST_F(EncodableModelTest, MergeCopiesKeyedFieldsOfTheSameClassOnly) {
    Club known;
    known.ServerId = 5;
    known.Name = "Old";
    known.unkeyed = 1;
    Club fresh;
    fresh.ServerId = 5;
    fresh.Name = "New";
    fresh.unkeyed = 2;
    known.Merge(fresh);
    EXPECT_EQ(known.Name, "New");
    // Name is overwritten because it is in the table, while unkeyed keeps 1 because it is not.
    EXPECT_EQ(known.unkeyed, 1);

    MXR::Social::Profile profile;
    profile.ServerId = 99;
    // Both classes have a ServerId, but a record of another class must change nothing. The merge
    // is tried in both directions, with 5 and 99 each staying in place, and the refusal is silent.
    known.Merge(profile);
    EXPECT_EQ(known.ServerId, 5);
    EXPECT_EQ(known.Name, "New");
    profile.Merge(known);
    EXPECT_EQ(profile.ServerId, 99);
    EXPECT_EQ(log().Entries().size(), 0u);
}

}  // namespace
