// Progress documents: one JSON object per record under its key, shared
// entries first; loading reads what is there and reads bad numbers as 0.
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/framework/EventProgression.h"
#include "tests/events/framework/EventsFixture.h"

namespace events_test {
namespace {

using engine::PlayerPrefs;

// A record with one entry of its own, as the concrete events keep them.
class TokensProgression : public ZBLEventProgression {
public:
    // The tests use this key to read and plant the raw stored text without going through the
    // record.
    static constexpr const char* kKey = "zbl_tokens_evt_prg";
    int tokens = 0;
    // Chooses where the record is stored; saving, loading and deleting all work on this key.
    std::string PREF_EVENT_PROG() const override { return kKey; }

protected:
    // Adds to an object that already holds the shared entries, which is why "tokens" comes last in
    // the saved text.
    void WriteEntries(engine::Json& record) const override { record["tokens"] = tokens; }
    void ReadEntries(const engine::Json& record) override {
        // A missing entry leaves the member as it was. One that is present goes through
        // ReadIntEntry, so "+8" gives 8.
        if (const engine::Json* v = engine::Find(record, "tokens")) tokens = ReadIntEntry(*v);
    }
};

class EventProgressionTest : public EventsTest {};

TEST_F(EventProgressionTest, SavesOneObjectInKeyOrderAndLoadsItBack) {
    TokensProgression saved;
    saved.Timestamp = 17;
    saved.LastProgressTimestamp = 1798372800;
    saved.IsEventShown = true;
    saved.tokens = 4;
    saved.SaveToJSON();
    ASSERT_EQ(PlayerPrefs::TypeOf(TokensProgression::kKey), engine::PrefType::String);
    // Comparing the whole text fixes the order and spelling of the entries as well as their
    // values, so reordering the writes fails here.
    EXPECT_EQ(PlayerPrefs::GetString(TokensProgression::kKey),
              R"({"timestamp":17,"last_prog_timestamp":1798372800,"isEventShown":true,"tokens":4})");

    // A fresh object, so the values checked can only have come from the store.
    TokensProgression loaded;
    loaded.LoadFromJSON();
    EXPECT_EQ(loaded.Timestamp, 17);
    EXPECT_EQ(loaded.LastProgressTimestamp, 1798372800);
    EXPECT_TRUE(loaded.IsEventShown);
    EXPECT_EQ(loaded.tokens, 4);
}

TEST_F(EventProgressionTest, LoadingReadsWhatIsThere) {
    struct Case {
        const char* name;
        const char* stored;  // null: never written
        int timestamp, last;
        bool shown;
        int tokens;
    };
    // Constructed defaults are overwritten by present entries only.
    const Case cases[] = {
        {"never written: the defaults", nullptr, 0, 0, false, 0},
        {"a timestamp that is no number reads 0, the rest loads",
         R"({"timestamp": "soon", "last_prog_timestamp": "55", "isEventShown": "True", "tokens": 3})", 0, 55, true, 3},
        {"numbers as text and flags in any case", R"({"timestamp": "-4", "isEventShown": "FALSE", "tokens": "+8"})", -4,
         0, false, 8},
        {"a fraction reads 0", R"({"timestamp": 2.5, "tokens": 1})", 0, 0, false, 1},
        {"unknown entries are ignored", R"({"other": 1, "tokens": 2})", 0, 0, false, 2},
        {"text that is no JSON object counts as absent", R"([1, 2, 3])", 0, 0, false, 0},
        {"text that is no JSON at all counts as absent", "not json", 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one key. Without this, a row that writes nothing would load the text
        // planted by another.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString(TokensProgression::kKey, c.stored);
        // Built anew for each row, since entries that are missing keep whatever the object already
        // held.
        TokensProgression p;
        p.LoadFromJSON();
        EXPECT_EQ(p.Timestamp, c.timestamp);
        EXPECT_EQ(p.LastProgressTimestamp, c.last);
        // Flags stored as text are accepted in any case: "True" gives true and "FALSE" gives
        // false.
        EXPECT_EQ(p.IsEventShown, c.shown);
        EXPECT_EQ(p.tokens, c.tokens);
    }
}

TEST_F(EventProgressionTest, SaveDeleteLoadGivesTheDefaults) {
    TokensProgression saved;
    saved.Timestamp = 9;
    saved.IsEventShown = true;
    saved.tokens = 12;
    saved.SaveToJSON();
    // Confirms the save first; otherwise the missing key after Delete would prove nothing.
    ASSERT_TRUE(PlayerPrefs::HasKey(TokensProgression::kKey));
    saved.Delete();
    EXPECT_FALSE(PlayerPrefs::HasKey(TokensProgression::kKey));
    TokensProgression loaded;
    loaded.LoadFromJSON();
    EXPECT_EQ(loaded.Timestamp, 0);
    EXPECT_FALSE(loaded.IsEventShown);
    EXPECT_EQ(loaded.tokens, 0);
}

TEST_F(EventProgressionTest, DeleteKeyOfAnAbsentKeyDoesNothing) {
    PlayerPrefs::SetString("kept", "1");
    // Taken after the write above, so the count covers only the DeleteKey call. Deleting an absent
    // key must not register as a change.
    const auto changes = PlayerPrefs::ChangeCount();
    TokensProgression p;
    p.DeleteKey("absent");
    EXPECT_EQ(PlayerPrefs::ChangeCount(), changes);
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
    // DeleteKey works on whatever key it is given, not only the record's own.
    p.DeleteKey("kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(EventProgressionTest, TheBaseRecordStoresNothing) {
    // Comparing the key list before and after makes the check independent of what the store
    // already holds.
    const auto keys = PlayerPrefs::Keys();
    ZBLEventProgression base;
    // A value other than the default gives the save something it could have written.
    base.Timestamp = 3;
    base.SaveToJSON();
    EXPECT_EQ(PlayerPrefs::Keys(), keys);
}

}  // namespace
}  // namespace events_test
