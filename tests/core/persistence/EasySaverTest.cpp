// Saved members: which members each save writes, under which name, in which form.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/EasySaver.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefType;

// Checks what EasySaver writes for a record whose members carry soft and hard marks. Each class
// lists its marked members in a static table, and the derived table takes in the base table, so a
// saver built on a SavedRecord pointer covers both. Soft saves go to PlayerPrefs with a type
// chosen by the member, while hard saves go to a Json dictionary as text. The tests compare whole
// sets of keys, so the fixture empties the shared store before each one.
class SavedBase {
public:
    virtual ~SavedBase() = default;
    int baseLevel = 4;
    bool gdprConsent = true;
    int64_t CreatedStamp() const { return 1700000000; }

    // The table is built on the first call and shared by later callers. The true in a SoftSaved
    // mark puts the member in the lite save as well as the full one, so of these members only
    // baseLevel is written by both. CreatedStamp has no soft mark and therefore reaches the
    // dictionary but not the preferences.
    static const SavedMemberTable<SavedBase>& SavedMembers() {
        static const auto table = SavedMemberTable<SavedBase>()
                                      .Field("baseLevel", &SavedBase::baseLevel, SoftSaved{"player_level", true},
                                             HardSaved{"level"})
                                      .Field("gdprConsent", &SavedBase::gdprConsent,
                                             SoftSaved{"player_gdpr_consent"}, HardSaved{"gdpr_consent"})
                                      .Property("CreatedStamp", &SavedBase::CreatedStamp, HardSaved{"created"});
        return table;
    }
};

class SavedRecord : public SavedBase {
public:
    int coinsLite = 5;
    // Must come out as "0.1". Widening the float to double before printing would show its rounding
    // error, as in 0.10000000149.
    float ratio = 0.1f;
    // JSON object keys are strings, so the int keys are written as "3" and "10". The map sorts
    // them as numbers, which puts 3 before 10; sorted as text they would change places.
    std::map<int, int> tiers{{3, 5}, {10, 20}};
    std::vector<std::string> tags{"a", "b"};
    std::string name = "Ann";
    // In double arithmetic this sum is 0.30000000000000004 and not 0.3, so the expected text shows
    // whether every digit survives the save.
    double revenue = 0.1 + 0.2;
    engine::Decimal credits = engine::Decimal::Parse("1500.25");
    engine::DateTime lastDaily{2024, 3, 5, 14, 7, 9};
    // Stays null unless a test sets it, to show that a marked member without a value writes no
    // key.
    std::shared_ptr<std::string> missing;
    // An optional that holds a value is saved like the plain value, here as the Int 8.
    std::optional<int> maybe = 8;
    int hidden = 99;  // not marked
    // A computed value with a getter only.
    std::string Summary() const { return name + ":" + std::to_string(coinsLite); }

    // Inherit appends the base marks after the class's own, which is why player_level is last in
    // the lite list. Properties are kept apart from fields: Summary is registered before Inherit,
    // yet the dictionary receives it after the base fields level and gdpr_consent.
    static const SavedMemberTable<SavedRecord>& SavedMembers() {
        static const auto table =
            SavedMemberTable<SavedRecord>()
                .Field("coinsLite", &SavedRecord::coinsLite, SoftSaved{"k", true}, HardSaved{"coins"})
                .Field("ratio", &SavedRecord::ratio, SoftSaved{"ratio"}, HardSaved{"ratio"})
                .Field("tiers", &SavedRecord::tiers, SoftSaved{"tiers"}, HardSaved{"tiers"})
                .Field("tags", &SavedRecord::tags, SoftSaved{"tags"})
                .Field("name", &SavedRecord::name, SoftSaved{"player_name", true})
                .Field("revenue", &SavedRecord::revenue, SoftSaved{"revenue"})
                .Field("credits", &SavedRecord::credits, SoftSaved{"player_credits"}, HardSaved{"credits"})
                .Field("lastDaily", &SavedRecord::lastDaily, SoftSaved{"last_daily"}, HardSaved{"last_daily"})
                .Field("missing", &SavedRecord::missing, SoftSaved{"missing"}, HardSaved{"missing"})
                .Field("maybe", &SavedRecord::maybe, SoftSaved{"maybe"})
                .Property("Summary", &SavedRecord::Summary, HardSaved{"summary"})
                .Inherit(SavedBase::SavedMembers());
        return table;
    }
};

class EasySaverTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // PlayerPrefs is static and outlives a test. A key left by another test would upset the
        // exact key counts and the check that a hard save leaves the store empty.
        PlayerPrefs::DeleteAll();
    }
    SavedRecord record;
};

TEST_F(EasySaverTest, SoftSavesTable) {
    EasySaver<SavedRecord> saver(&record);
    saver.SoftSaveLite();
    // The keys must be copied before the full save runs. That save writes the lite members and the
    // rest, so a later copy would make each row look lite.
    const std::vector<std::string> liteKeys = PlayerPrefs::Keys();
    saver.SoftSaveFull();

    struct Row {
        const char* key;
        PrefType type;
        std::string text;  // expected string, or the int/float as text
        bool lite;
    };
    // Twelve members carry a soft mark, ten in SavedRecord and two in SavedBase, but there are
    // eleven rows because the null "missing" writes nothing.
    const Row rows[] = {
        {"k", PrefType::Int, "5", true},
        {"ratio", PrefType::Float, "0.1", false},
        {"tiers", PrefType::String, R"({"3":5,"10":20})", false},
        {"tags", PrefType::String, R"(["a","b"])", false},
        {"player_name", PrefType::String, "Ann", true},
        {"revenue", PrefType::String, "0.30000000000000004", false},
        {"player_credits", PrefType::String, "1500.25", false},
        {"last_daily", PrefType::String, "03/05/2024 14:07:09", false},
        {"maybe", PrefType::Int, "8", false},
        {"player_level", PrefType::Int, "4", true},
        {"player_gdpr_consent", PrefType::String, "True", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // The stored type is checked as well as the value, because it decides which typed getter
        // can read the entry back.
        EXPECT_EQ(PlayerPrefs::TypeOf(r.key), r.type);
        if (r.type == PrefType::Int) {
            EXPECT_EQ(std::to_string(PlayerPrefs::GetInt(r.key)), r.text);
        } else if (r.type == PrefType::Float) {
            // The invariant culture fixes the decimal point; under a culture with a decimal comma
            // the text would be "0,1".
            EXPECT_EQ(engine::ToString(PlayerPrefs::GetFloat(r.key), {}, engine::Culture::Invariant()), r.text);
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(r.key), r.text);
        }
        const bool inLite = std::find(liteKeys.begin(), liteKeys.end(), r.key) != liteKeys.end();
        EXPECT_EQ(inLite, r.lite);
    }
    EXPECT_EQ(liteKeys.size(), 3u);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing")) << "an absent value is skipped";
    EXPECT_FALSE(PlayerPrefs::HasKey("gdpr_consent")) << "the server name is not a store key";
    // With each row already found, an equal count proves that no extra key was written, for
    // example for the unmarked "hidden".
    EXPECT_EQ(PlayerPrefs::Keys().size(), std::size(rows));
}

TEST_F(EasySaverTest, HardSavesGoToTheDictionaryAsTextInTableOrder) {
    EasySaver<SavedRecord> saver(&record);
    engine::Json dictionary = engine::Json::object();
    // An entry put in beforehand must stay first and unchanged, so the saver adds to the
    // dictionary and does not rebuild it.
    dictionary["id"] = "p1";
    saver.AddHardSavesToDictionary(dictionary);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"id", "p1"},
        // own fields, base fields, own properties, base properties
        {"coins", "5"},
        {"ratio", "0.1"},
        {"tiers", R"({"3":5,"10":20})"},
        {"credits", "1500.25"},
        {"last_daily", "03/05/2024 14:07:09"},
        {"level", "4"},
        {"gdpr_consent", "True"},
        {"summary", "Ann:5"},
        {"created", "1700000000"},
    };
    // This has to stop the test on a mismatch, since the loop below indexes expected by position
    // and a longer dictionary would run past its end.
    ASSERT_EQ(dictionary.size(), expected.size()) << dictionary.dump();
    size_t i = 0;
    for (const auto& [key, value] : dictionary.items()) {
        EXPECT_EQ(key, expected[i].first);
        EXPECT_EQ(value, expected[i].second) << key;
        ++i;
    }
    EXPECT_TRUE(PlayerPrefs::Keys().empty()) << "a hard save writes no preference";
}

TEST_F(EasySaverTest, SavesReadTheCurrentValues) {
    EasySaver<SavedRecord> saver(&record);
    // The members change after the saver is built. The saver holds a pointer to the record and
    // reads values at save time, so k becomes 77 and not 5.
    record.coinsLite = 77;
    record.gdprConsent = false;
    // An empty map is still a value and is written as "{}", unlike a null pointer, which is
    // skipped.
    record.tiers = {};
    record.missing = std::make_shared<std::string>("now here");
    saver.SoftSaveFull();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 77);
    EXPECT_EQ(PlayerPrefs::GetString("player_gdpr_consent"), "False");
    EXPECT_EQ(PlayerPrefs::GetString("tiers"), "{}");
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "now here");
}

TEST_F(EasySaverTest, ADuplicateServerNameKeepsTheFirstValueAndIsLogged) {
    EasySaver<SavedRecord> saver(&record);
    engine::Json dictionary = engine::Json::object();
    // Takes the name before the saver can. The saver must leave this text alone, log an error that
    // names the key, and still add later entries such as level.
    dictionary["coins"] = "from the record itself";
    saver.AddHardSavesToDictionary(dictionary);
    EXPECT_EQ(dictionary["coins"], "from the record itself");
    EXPECT_EQ(dictionary["level"], "4");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "coins"));
}

TEST_F(EasySaverTest, MarkListsAreBuiltOnceInOrder) {
    EasySaver<SavedRecord> saver(&record);
    ASSERT_EQ(saver.softSaveLite.size(), 3u);
    EXPECT_EQ(saver.softSaveLite[0].first.serializedName, "k");
    EXPECT_EQ(saver.softSaveLite[1].first.serializedName, "player_name");
    EXPECT_EQ(saver.softSaveLite[2].first.serializedName, "player_level");
    // The lists hold marks and not values, so the null "missing" counts here. Soft marks are 10
    // own plus 2 base; hard marks are 7 own, Summary included, plus 3 base. A save of the
    // untouched record therefore writes 11 and 9 entries.
    EXPECT_EQ(saver.softSaveFull.size(), 12u);
    EXPECT_EQ(saver.hardSave.size(), 10u);
}

}  // namespace
