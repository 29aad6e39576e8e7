// The religious edition's economy: its hint, tracking switch, card values,
// chapter coins, plain entry cost and the knob read with its failure rules.
#include <gtest/gtest.h>

#include <set>

#include "engine/random/Random.h"
#include "engine/text/Decimal.h"
#include "framework/economy/GiftRewardDraw.h"
#include "tests/titles/editions/EditionFixture.h"
#include "trivia/quiz/ZBLPowerup.h"

namespace edition_test {
namespace {

// Each test builds its own economies, either with built-in values or through Read, which stores a
// knob section in the preferences and has the new economy load it. ZBLEcon, the main title's
// economy, is built beside the edition's where the two must differ. Tables drive most tests, one
// row for each rule or boundary.
class HVSEconTest : public EditionTest {
protected:
    // A fresh economy after one knob read of `section`.
    std::unique_ptr<HVSEcon> Read(const std::string& section) {
        // Must be written before ReadFromKnobs. It stays set after Read returns, and the entry
        // cost test relies on that when the main title's economy reads its knobs.
        engine::PlayerPrefs::SetString("zezi_daraplay", section);
        auto econ = std::make_unique<HVSEcon>();
        econ->ReadFromKnobs();
        return econ;
    }
    // The knob section padded with a second key, as a real section always has.
    static std::string Section(const std::string& members) { return "{\"pad\": 1" + (members.empty() ? "" : ", " + members) + "}"; }
};

TEST_F(HVSEconTest, TheTitleRunsTheEditionsEconomy) {
    EXPECT_NE(dynamic_cast<HVSEcon*>(App::getGameEcon()), nullptr);
}

TEST_F(HVSEconTest, WithoutKnobsTheHintShowsFromLevelThreeFreeThereAndCostsFortyAfter) {
    HVSEcon econ;
    ZBLPowerup hint;
    // The hint takes its rules from this economy, so from here on only the player's level changes
    // its answers.
    hint.econ = econ.HintPowerupEcon;
    // Level 3 is the tutorial level: level 2 is below it and hides the hint, 3 shows it free, and
    // from 4 on it is shown but no longer free.
    struct Case {
        int level;
        bool shown;
        bool free;
    } cases[] = {{2, false, false}, {3, true, true}, {4, true, false}, {20, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        EXPECT_EQ(hint.IsUnlocked(), c.shown);
        EXPECT_EQ(hint.IsFreeCost(), c.free);
    }
    EXPECT_EQ(econ.HintPowerupEcon.cost, 40);
    EXPECT_EQ(econ.HintPowerupEcon.ftuxLevel, 3);
    EXPECT_EQ(econ.HintPowerupEcon.reminderTimeRemaining, 12);
    EXPECT_TRUE(econ.shouldTrackPlayerAnswers);
    EXPECT_EQ(econ.levelsPerChapter(), 12);
    EXPECT_EQ(econ.maxLTBPopupCanBeShown, 8);
}

TEST_F(HVSEconTest, CardValuesReplaceTheMainTitlesByChest) {
    HVSEcon econ;
    ZBLEcon main;
    EXPECT_EQ(econ.chestRewardMultis().at(ChestType::Wooden), (std::vector<int>{2, 2, 4}));
    EXPECT_EQ(econ.chestRewardMultis().at(ChestType::Silver), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(econ.chestRewardMultis().at(ChestType::Golden), (std::vector<int>{3, 5, 7}));
    // Guards against the expected values above passing merely because both titles share one table.
    EXPECT_NE(main.chestRewardMultis().at(ChestType::Wooden), econ.chestRewardMultis().at(ChestType::Wooden));
    EXPECT_EQ(main.ChapterRewardData(), nullptr);
}

TEST_F(HVSEconTest, KnobsAndTheirFailureRules) {
    // A missing key keeps its default of 40, 3 or true. A key that is present but unreadable does
    // not: the cost "x" becomes 0, the level "soon" becomes 0 and the flag "maybe" becomes false.
    struct Case {
        const char* name;
        std::string members;
        int cost;
        int tutorial;
        bool track;
    } cases[] = {
        {"none", "", 40, 3, true},
        {"decimal cost is cut", "\"hint_cost\": 25.9", 25, 3, true},
        {"cost as text", "\"hint_cost\": \"12\"", 12, 3, true},
        {"cost that is no number", "\"hint_cost\": \"x\"", 0, 3, true},
        {"tutorial level", "\"hint_tutorial_level\": 7", 40, 7, true},
        {"tutorial level that is no number", "\"hint_tutorial_level\": \"soon\"", 40, 0, true},
        {"tracking off", "\"sat\": false", 40, 3, false},
        {"tracking on", "\"sat\": true", 40, 3, true},
        {"tracking that is no flag", "\"sat\": \"maybe\"", 40, 3, false},
        {"all three", "\"sat\": false, \"hint_cost\": 60, \"hint_tutorial_level\": 5", 60, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new economy for each row, so no value read for one row can pass for the default of the
        // next.
        auto econ = Read(Section(c.members));
        EXPECT_EQ(econ->HintPowerupEcon.cost, c.cost);
        EXPECT_EQ(econ->HintPowerupEcon.ftuxLevel, c.tutorial);
        EXPECT_EQ(econ->shouldTrackPlayerAnswers, c.track);
    }
}

// With a single key the cost stays 40 instead of becoming 5, which is why Section pads what it
// builds with a second key.
TEST_F(HVSEconTest, ASectionOfOneKeyWarnsAndChangesNothing) {
    auto econ = Read("{\"hint_cost\": 5}");
    EXPECT_EQ(econ->HintPowerupEcon.cost, 40);
    EXPECT_GE(LogCount(engine::LogLevel::Warning, "Knobs Not Found! This should never be the case!"), 1);
}

TEST_F(HVSEconTest, EntryCostIsTheKnobAsItStands) {
    // The edition takes 50 as 50 and even 0 as 0, while the main title raises both to 100. At 250,
    // above that floor, the two agree.
    struct Case {
        const char* value;
        int edition;
        int main;
    } cases[] = {{"0", 0, 100}, {"50", 50, 100}, {"250", 250, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto econ = Read(Section(std::string("\"qec_c\": ") + c.value));
        EXPECT_EQ(econ->dynamicQuizEntryCost(), c.edition);
        ZBLEcon main;
        // Reads the same section that Read left in the preferences.
        main.ReadFromKnobs();
        EXPECT_EQ(main.dynamicQuizEntryCost(), c.main) << "the main title keeps its floor";
    }
}

TEST_F(HVSEconTest, ChapterCoinsComeFromTheFirstTierAtOrAboveTheBalance) {
    HVSEcon econ;
    // An assert, because the draws below dereference this pointer.
    ASSERT_NE(econ.ChapterRewardData(), nullptr);
    // The rows sit on both sides of tier limits: a balance of 100 still draws from the first tier
    // and 101 from the second, likewise 250 and 251. At 10000001 the balance is past the last tier
    // and the draw gives only 0.
    struct Case {
        long long balance;
        std::set<int> amounts;
    } cases[] = {
        {0, {100, 120, 150}},     {100, {100, 120, 150}},  {101, {80, 100, 120}},   {250, {80, 100, 120}},
        {251, {60, 80, 100}},     {1000, {40, 60, 80}},    {10000000, {20, 40, 60}}, {10000001, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // The fixed seed makes the draws repeatable. Comparing sets after 200 draws checks both
        // that each listed amount turns up and that no other does.
        engine::Random rng(7);
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.insert(GiftRewardDraw::ChapterRewardCoins(*econ.ChapterRewardData(), engine::Decimal(c.balance), rng));
        EXPECT_EQ(drawn, c.amounts);
    }
}

}  // namespace
}  // namespace edition_test
