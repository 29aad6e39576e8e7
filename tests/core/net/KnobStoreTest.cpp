// The knob store: sections of accepted answers land in the plain preference
// store as JSON text and read back through the model.
#include <gtest/gtest.h>

#include "core/net/StorageManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;
using engine::PlayerPrefs;
using harbrook::storage::StorageManager;

// Feeds hand-written answers to StorageManager::OnDataUpdate and checks both ends: the text left
// in PlayerPrefs under a section's id, and what the model from getKnobs() reads out of it. The
// preference store is the shared state, reached through static calls, so SetUp empties it before a
// test. A model pointer taken early still sees later answers, and text put straight into
// PlayerPrefs reads back the same way. An answer must pass the meta check before its sections are
// stored; a section's own shape only matters when it is read.
class KnobStoreTest : public engine::testing::EngineTest {
protected:
    // The preferences are emptied before initialize(), so no key left by another test can satisfy
    // a GetString or HasKey check.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        store.initialize();
    }
    // Returns a shared pointer because OnDataUpdate keeps the one it accepts: the tests compare
    // rawKnobsResponse with it by identity, not by content.
    static std::shared_ptr<Json> Answer(const char* text) { return std::make_shared<Json>(Json::parse(text)); }

    StorageManager store{"Data/TestGame"};
};

TEST_F(KnobStoreTest, AcceptedAnswerStoresEachSectionUnderItsId) {
    // Stored ahead of an answer that has no such section. The text has to survive the update, and
    // getWordGameplayKnobs() finds kept=true in it further down.
    PlayerPrefs::SetString("zezi_daraplay", R"({"kept":true})");
    const auto answer = Answer(R"({"meta":{"versions":{}},"data":{"knobs":{"gameplay":{"a":1},"sales_logic":{"s":[1,2]}}}})");
    store.OnDataUpdate(answer);

    EXPECT_EQ(PlayerPrefs::GetString("gameplay"), R"({"a":1})");
    EXPECT_EQ(PlayerPrefs::GetString("sales_logic"), R"({"s":[1,2]})");
    EXPECT_EQ(PlayerPrefs::GetString("zezi_daraplay"), R"({"kept":true})");
    EXPECT_EQ(store.rawKnobsResponse, answer);
    EXPECT_EQ(store.getKnobs()->getGameplayKnobs().getInt("a"), 1);
    ASSERT_NE(store.getKnobs()->getSalesLogic(), nullptr);
    // The inner {1, 2} becomes a list and {"s", ...} a key with its value, so this builds
    // {"s":[1,2]}.
    EXPECT_EQ(*store.getKnobs()->getSalesLogic(), Json({{"s", {1, 2}}}));
    EXPECT_TRUE(store.getKnobs()->getWordGameplayKnobs().getBool("kept"));

    // A later answer without a section leaves its stored text alone.
    store.OnDataUpdate(Answer(R"({"meta":{"versions":{}},"data":{"knobs":{"sales_logic":{}}}})"));
    EXPECT_EQ(PlayerPrefs::GetString("gameplay"), R"({"a":1})");
    // An empty section still counts as sent: "{}" replaces the earlier text, whereas the absent
    // gameplay keeps its own.
    EXPECT_EQ(PlayerPrefs::GetString("sales_logic"), "{}");
}

TEST_F(KnobStoreTest, AnswersWithoutMetaVersionsStoreNothing) {
    // Three ways to lack the versions: no "meta", a "meta" that is a list, and a "meta" map
    // without "versions".
    const std::vector<const char*> rejected = {
        R"({"data":{"knobs":{"gameplay":{"a":1}}}})",
        R"({"meta":[],"data":{"knobs":{"gameplay":{"a":1}}}})",
        R"({"meta":{},"data":{"knobs":{"gameplay":{"a":1}}}})",
    };
    // An empty versions map is enough to be accepted, and the absent "data" is no error. This
    // leaves a known pointer in rawKnobsResponse, so the loop can tell that a rejected answer does
    // not replace it.
    const auto first = Answer(R"({"meta":{"versions":{}}})");
    store.OnDataUpdate(first);
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        store.OnDataUpdate(Answer(text));
        EXPECT_FALSE(PlayerPrefs::HasKey("gameplay"));
        EXPECT_EQ(store.rawKnobsResponse, first);
    }
    store.OnDataUpdate(nullptr);
    EXPECT_EQ(store.rawKnobsResponse, first);

    // Accepted, but "data" or "knobs" of the wrong shape stores nothing.
    store.OnDataUpdate(Answer(R"({"meta":{"versions":{}},"data":[{"knobs":{"gameplay":{}}}]})"));
    store.OnDataUpdate(Answer(R"({"meta":{"versions":{}},"data":{"knobs":[{"gameplay":{}}]}})"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gameplay"));
}

TEST_F(KnobStoreTest, ReadsBeforeAnyAnswerAndOfBadlyShapedSections) {
    auto* knobs = store.getKnobs();
    // With nothing stored, these three getters give an object over an empty source, while the
    // three below give null; callers have to check only the latter.
    EXPECT_TRUE(knobs->getWordGameplayKnobs().dataSource->empty());
    EXPECT_TRUE(knobs->getGameplayKnobs().dataSource->empty());
    EXPECT_TRUE(knobs->getUpdatePromptConfiguration().dataSource->empty());
    EXPECT_EQ(knobs->getSalesLogic(), nullptr);
    EXPECT_EQ(knobs->getGenericNofications(), nullptr);
    EXPECT_EQ(knobs->getInstallRecapture(), nullptr);

    // Both sections are lists where the model wants maps. They are stored as sent, and the typed
    // getters then treat them as missing.
    store.OnDataUpdate(Answer(R"({"meta":{"versions":{}},"data":{"knobs":{"gameplay":[1,2],"installrecapture":[3]}}})"));
    EXPECT_EQ(PlayerPrefs::GetString("gameplay"), "[1,2]");
    EXPECT_TRUE(knobs->getGameplayKnobs().dataSource->empty());
    EXPECT_EQ(knobs->getInstallRecapture(), nullptr);
    // IsDynamicKnob hands back parsed JSON of whatever shape, so the list that getGameplayKnobs()
    // showed as empty is visible here.
    ASSERT_NE(knobs->IsDynamicKnob("gameplay"), nullptr);
    EXPECT_TRUE(knobs->IsDynamicKnob("gameplay")->is_array());

    // Stored text that is not JSON reads as never stored.
    PlayerPrefs::SetString("update_prompt", "{broken");
    PlayerPrefs::SetString("generic_notifications", "");
    EXPECT_EQ(knobs->IsDynamicKnob("update_prompt"), nullptr);
    EXPECT_TRUE(knobs->getUpdatePromptConfiguration().dataSource->empty());
    EXPECT_EQ(knobs->getGenericNofications(), nullptr);
}

TEST_F(KnobStoreTest, InitialVersionsAndTheSortedDebugText) {
    EXPECT_EQ(store.EncodeInitialVersions(), Json({{"knobs", "1"}}));
    // The version is the text "1", not the number 1.
    EXPECT_TRUE(store.EncodeInitialVersions()["knobs"].is_string());

    store.OnDataUpdate(Answer(R"({"meta":{"versions":{}},"data":{"knobs":{"zezi_daraplay":{"b":2,"a":"x"}}}})"));
    // Sent as b, then a; the debug text lists a first.
    EXPECT_EQ(store.getRawKnobsResponse(), "{\n\t\"a\" : \"x\",\n\t\"b\" : 2\n}");
    // The sorted copy is taken once for the run.
    store.OnDataUpdate(Answer(R"({"meta":{"versions":{}},"data":{"knobs":{"zezi_daraplay":{"c":3}}}})"));
    EXPECT_EQ(store.getRawKnobsResponse(), "{\n\t\"a\" : \"x\",\n\t\"b\" : 2\n}");
}

TEST_F(KnobStoreTest, ModelIsMadeByInitialize) {
    StorageManager fresh("x");
    EXPECT_EQ(fresh.getKnobs(), nullptr);
    EXPECT_EQ(fresh.resourcesPath, "x");
    fresh.initialize();
    EXPECT_NE(fresh.getKnobs(), nullptr);
}

}  // namespace
