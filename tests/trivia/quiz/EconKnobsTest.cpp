// The trivia economy: its defaults, the knob read from "zezi_daraplay", the
// dynamic entry cost and the daily bonus tiers.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "events/framework/GameEventV2.h"
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "HbTestPaths.h"

namespace {

using engine::LogLevel;
using trivia_test::TriviaTest;

// Adds a helper that turns a section's JSON text into an economy that has read it once.
class EconKnobsTest : public TriviaTest {
protected:
    // A fresh economy after one knob read of `section`.
    std::unique_ptr<ZBLEcon> Read(const std::string& section) {
        // The reader takes its section from PlayerPrefs. Each call overwrites the stored text and
        // builds a new economy, so values kept on the object don't leak from one case into the
        // next.
        engine::PlayerPrefs::SetString("zezi_daraplay", section);
        auto econ = std::make_unique<ZBLEcon>();
        econ->ReadFromKnobs();
        return econ;
    }
};

TEST_F(EconKnobsTest, Defaults) {
    ZBLEcon e;
    EXPECT_EQ(e.extraLifeCost, 50);
    EXPECT_EQ(e.extraLifeCoolDown, 15);
    EXPECT_FLOAT_EQ(e.quizRewardConstant, 0.5f);
    // -1 means the variable entry cost is switched off: DynamicEntryCost below shows that the base
    // cost then applies at level 10.
    EXPECT_EQ(e.variableEntryUnlock, -1);
    EXPECT_FALSE(e.entryCreditsEnabled);
    EXPECT_FALSE(e.bonusRewardedLivesEnabled);
    EXPECT_EQ(e.PowerupData.at(ZBLPowerupType::REMOVE_WRONG_ANSWERS).unlockLevel, -1);
    EXPECT_EQ(e.PowerupData.at(ZBLPowerupType::REROLL_QUESTION).unlockLevel, -1);
    EXPECT_EQ(e.PowerupData.at(ZBLPowerupType::ASK_EXPERT).reminderTimeRemaining, 19);
    EXPECT_EQ(e.ZBLCategoryRankEcon.at(9).goal, 100);
    EXPECT_EQ(e.ZBLCategoryRankEcon.size(), 9u);
    // An ASSERT, because the checks that follow index up to entry 4.
    ASSERT_EQ(e.StarChampionshipEventEcon.size(), 5u);
    EXPECT_TRUE(e.StarChampionshipEventEcon[4].isTopTier);
    EXPECT_EQ(e.StarChampionshipEventEcon[3].goal, 13000);
    EXPECT_EQ(e.bonusRewardTiers().size(), 11u);
    EXPECT_EQ(e.bonusRewardTiers()[10].pointReq, 21200);
    EXPECT_EQ(e.ltb_interval(), 4);
    EXPECT_EQ(e.levelsPerChapter(), 10);
    // Starts out null, so a reader of a new economy has to test it before use. The same goes for
    // TriviaMastersEventEcon below.
    EXPECT_EQ(e.ChapterRewardData(), nullptr);
    EXPECT_EQ(e.primaryCategoryOdds.front(), (std::pair<ZBLCategoryID, int>{ZBLCategoryID::Sports, 20}));
    EXPECT_EQ(e.quizLengthBucketB()[2], (std::pair<int, int>{21, 5}));
    EXPECT_EQ(e.qotdEcon.bonusReward.rewardType, ZBLReward::RewardType::GEM);
    EXPECT_EQ(e.TriviaMastersEventEcon, nullptr);
}

// One row of the knob table: the JSON section to read, the check on the resulting economy, and a
// log line if one is expected.
struct KnobCase {
    const char* name;
    const char* section;
    std::function<void(const ZBLEcon&)> check;
    // A log line the read must write ("" = none expected).
    const char* logged = "";
    // Rows that expect a warning must say so; a row that names only the text is matched against
    // errors.
    LogLevel level = LogLevel::Error;
};

// A section with a single key is treated as not found, which the first row shows. That is why many
// rows carry a second key such as "2x_ccr": without it the knob under test would not be read at
// all.
TEST_F(EconKnobsTest, KnobReadTable) {
    const KnobCase cases[] = {
        {"a single-key section changes nothing", R"({"vell": 3})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.veryEasyLevelLimit, 15); },
         "App.getGameEcon.ReadFromKnobs: Knobs Not Found! This should never be the case!", LogLevel::Warning},
        {"vell and elrt", R"({"vell": 8, "elrt": "30"})",
         [](const ZBLEcon& e) {
             // Numbers are accepted both as JSON numbers and as text: 8 and "30" are both taken.
             EXPECT_EQ(e.veryEasyLevelLimit, 8);
             EXPECT_EQ(e.extraLifeCoolDown, 30);
         }},
        {"vell that is no number gives 0", R"({"vell": "x", "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.veryEasyLevelLimit, 0); }},
        {"qcpc 0.05 falls back to 0.5", R"({"qcpc": 0.05, "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_FLOAT_EQ(e.quizRewardConstant, 0.5f); },
         "getting quiz prize reward constant less than 0.1, defaulting to 0.5 as a failsafe"},
        {"qcpc 0.1 stays", R"({"qcpc": "0.1", "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_FLOAT_EQ(e.quizRewardConstant, 0.1f); }},
        {"qcpc with a comma is no number: kept", R"({"qcpc": "0,7", "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_FLOAT_EQ(e.quizRewardConstant, 0.5f); }, "\"qcpc\"", LogLevel::Warning},
        {"qotd rewards: c wins over g, bonus in gems", R"({"qotd": {"lvl": 9, "rew": {"c": 70, "g": 5}, "b_rew": {"g": 3}}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // When a reward object holds both keys, "c" decides: 70 coins, and the 5 under "g" is
             // dropped. The bonus has only "g", so it becomes 3 gems.
             EXPECT_EQ(e.qotdEcon.unlockLevel, 9);
             EXPECT_EQ(e.qotdEcon.normalReward.rewardType, ZBLReward::RewardType::COIN);
             EXPECT_EQ(e.qotdEcon.normalReward.rewardAmount, 70);
             EXPECT_EQ(e.qotdEcon.bonusReward.rewardType, ZBLReward::RewardType::GEM);
             EXPECT_EQ(e.qotdEcon.bonusReward.rewardAmount, 3);
         }},
        {"qotd c that is no number gives 0 coins; neither key changes nothing",
         R"({"qotd": {"lvl": "x", "rew": {"c": "lots"}, "b_rew": {"x": 1}}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // Bad input isn't handled alike for every key. Here "x" overwrites the default level
             // 6 with 0, and "lots" gives 0 coins. A reward with neither "c" nor "g" is left
             // alone, so the bonus stays at 20.
             EXPECT_EQ(e.qotdEcon.unlockLevel, 0);
             EXPECT_EQ(e.qotdEcon.normalReward.rewardType, ZBLReward::RewardType::COIN);
             EXPECT_EQ(e.qotdEcon.normalReward.rewardAmount, 0);
             EXPECT_EQ(e.qotdEcon.bonusReward.rewardAmount, 20);
         }},
        {"tcw: a bad weight keeps its value", R"({"tcw": {"gk": "x", "s": 10}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // The weights are a list of pairs, so they are found by walking it. "gk" is the
             // General weight and keeps 40 because "x" is no number, "s" sets Sports to 10, and
             // Entertainment isn't named and keeps 40.
             for (const auto& [id, w] : e.primaryCategoryOdds) {
                 if (id == ZBLCategoryID::General) {
                     EXPECT_EQ(w, 40);
                 }
                 if (id == ZBLCategoryID::Sports) {
                     EXPECT_EQ(w, 10);
                 }
                 if (id == ZBLCategoryID::Entertainment) {
                     EXPECT_EQ(w, 40);
                 }
             }
         }},
        {"crw with three entries ends the read",
         R"({"vell": 2, "qotd": {"lvl": 4}, "e_c": {"gc": 33, "crw": [1, 2, 3]}, "gem_lbt": 7, "elc": 99})",
         [](const ZBLEcon& e) {
             // What was handled before the bad list stays applied: vell, qotd and even "gc" from
             // the same object. The expert weights are untouched, and gem_lbt and elc are never
             // reached, so they keep 100 and 50 in place of 7 and 99.
             EXPECT_EQ(e.veryEasyLevelLimit, 2);
             EXPECT_EQ(e.qotdEcon.unlockLevel, 4);
             EXPECT_EQ(e.askExpertGemCost, 33);
             EXPECT_EQ(e.expertOdds.at(ZBLExpertRarites::Common), 40);
             EXPECT_EQ(e.lowGemThreshold, 100);
             EXPECT_EQ(e.extraLifeCost, 50);
         },
         "not getting prob data correctly"},
        {"crw that is no list also ends the read", R"({"e_c": {"crw": "1,2,3,4"}, "gem_lbt": 7})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.lowGemThreshold, 100); }, "not getting prob data correctly"},
        {"crw with five entries sets the four weights", R"({"e_c": {"cd_h": "x", "crw": [5, 6, 7, 8, 9]}, "gem_lbt": 7})",
         [](const ZBLEcon& e) {
             // "cd_h" is no number and keeps 4 hours. The first four entries are used, from 5 for
             // Common to 8 for Epic, and the fifth is ignored. The read goes on, since gem_lbt
             // arrives as 7.
             EXPECT_EQ(e.expertCooldownHours, 4);
             EXPECT_EQ(e.expertOdds.at(ZBLExpertRarites::Common), 5);
             EXPECT_EQ(e.expertOdds.at(ZBLExpertRarites::Epic), 8);
             EXPECT_EQ(e.lowGemThreshold, 7);
         }},
        {"cat_eu with a bad cost makes the unlock free", R"({"cat_eu": {"lvl": 12, "cost": "free"}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // The level from the same object is still taken; only the cost that doesn't parse
             // turns into 0.
             EXPECT_EQ(e.earlyCategoryUnlockLevel, 12);
             EXPECT_EQ(e.earlyCategoryUnlockCost, 0);
         }},
        {"vpc with four positive costs", R"({"vpc": {"lvl": 7, "qsc": [150, 250, 350, 450], "vpl_cr": true}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // "qsc" is taken whole or not at all: it needs four positive JSON numbers. The rows
             // after this one, with a 0, with three values and with texts, each leave the defaults
             // 100, 200, 300, 400 in place.
             EXPECT_EQ(e.variableEntryUnlock, 7);
             EXPECT_EQ(e.variableEntryCost, (std::vector<int>{150, 250, 350, 450}));
             EXPECT_TRUE(e.variableLevelCompleteRewardEnabled);
         }},
        {"qsc with a 0 is rejected", R"({"vpc": {"qsc": [100, 0, 300, 400]}, "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.variableEntryCost, (std::vector<int>{100, 200, 300, 400})); }},
        {"qsc with three values is rejected", R"({"vpc": {"qsc": [500, 600, 700]}, "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.variableEntryCost, (std::vector<int>{100, 200, 300, 400})); }},
        {"qsc with texts is rejected", R"({"vpc": {"qsc": ["500", "600", "700", "800"]}, "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.variableEntryCost, (std::vector<int>{100, 200, 300, 400})); }},
        {"unchanged keys keep their value on bad input",
         R"({"strk_max": "x", "h_r": {"lvl": 3, "mv": "y"}, "rv_el": {"en": "maybe", "max_el": 3}, "mc_pu": 4, "elc": "z", "qec_c": "n", "fla_sal_p_u_l": 30})",
         [](const ZBLEcon& e) {
             // These keys keep their old value when the new one doesn't parse, and a bad entry
             // doesn't spoil its neighbours: "h_r" takes level 3 although "mv" is bad. The last
             // check, 30, shows that the read went on past all the bad values.
             EXPECT_EQ(e.maxStreak, 20);
             EXPECT_EQ(e.hintReminderUnlockLevel, 3);
             EXPECT_EQ(e.hintReminderMaxViews, 3);
             EXPECT_FALSE(e.bonusRewardedLivesEnabled);
             EXPECT_EQ(e.moreCategoriesShowLevel, 4);
             EXPECT_EQ(e.extraLifeCost, 50);
             EXPECT_EQ(e._quizEntryCost, 100);
             EXPECT_EQ(e.flashSalesPurchaserUnlockLevel, 30);
         }},
        {"switches that turn features on", R"({"rv_el": {"en": true}, "credit_enabled": "TRUE", "category_early_unlock": "true"})",
         [](const ZBLEcon& e) {
             // A switch may be a JSON true or the text "true" in any of the cases shown, here also
             // "TRUE".
             EXPECT_TRUE(e.bonusRewardedLivesEnabled);
             EXPECT_TRUE(e.entryCreditsEnabled);
             EXPECT_TRUE(e.unlockAllCategories);
         }},
        {"po_col sets the portrait collection level", R"({"po_col": {"ul": 22}, "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.portriatCollectionUnlockLevel, 22); }},
        {"m_u accepts signs, separators and a zero fraction", R"({"m_u": " +1,000.00 ", "nf_b": 8})",
         [](const ZBLEcon& e) {
             // Blanks, the plus sign, the thousands comma and the ".00" are all accepted, so "
             // +1,000.00 " becomes 1000. A fraction other than zero is refused, as "12.5" shows in
             // the next row.
             EXPECT_EQ(e.missionUnlockLevel, 1000);
             EXPECT_EQ(e.notificationButtonUnlock, 8);
         }},
        {"a bad strict value keeps the old one and the read goes on",
         R"({"m_u": "12.5", "fla_sal_u_l": "soon", "credit_enabled": "yes", "nf_b": "x", "qpr": 90})",
         [](const ZBLEcon& e) {
             // Four values in this section are refused and keep 5, 10, false and 5. The good "qpr"
             // is still applied as 90, so a refused value doesn't end the read as a bad "crw"
             // does.
             EXPECT_EQ(e.missionUnlockLevel, 5);
             EXPECT_EQ(e.flashSaleStartLevel, 10);
             EXPECT_FALSE(e.entryCreditsEnabled);
             EXPECT_EQ(e.notificationButtonUnlock, 5);
             EXPECT_EQ(e.levelCompleteV2QuizReward, 90);
         },
         "\"credit_enabled\" does not parse", LogLevel::Warning},
        {"qpr x gives 0", R"({"qpr": "x", "2x_ccr": 1})",
         [](const ZBLEcon& e) { EXPECT_EQ(e.levelCompleteV2QuizReward, 0); }, "couldn't parse knob qpr"},
        {"m_c with only w empties the other chests", R"({"m_c": {"w": [2, 3, 4]}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // An "m_c" object replaces the whole table: chests it doesn't name end up with an
             // empty list and not with their default multipliers.
             EXPECT_EQ(e.zblChestRewardMultis.at(ChestType::Wooden), (std::vector<int>{2, 3, 4}));
             EXPECT_TRUE(e.zblChestRewardMultis.at(ChestType::Silver).empty());
             EXPECT_TRUE(e.zblChestRewardMultis.at(ChestType::Golden).empty());
         }},
        {"m_c: any other key is Golden, a later entry wins", R"({"m_c": {"s": [5], "g": [6], "x": [7, 8]}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // Both "g" and "x" lead to Golden, and the later [7, 8] replaces [6] instead of being
             // added to it. Wooden isn't named and so is empty.
             EXPECT_TRUE(e.zblChestRewardMultis.at(ChestType::Wooden).empty());
             EXPECT_EQ(e.zblChestRewardMultis.at(ChestType::Silver), (std::vector<int>{5}));
             EXPECT_EQ(e.zblChestRewardMultis.at(ChestType::Golden), (std::vector<int>{7, 8}));
         }},
        {"m_c item that is no number keeps that chest's list", R"({"m_c": {"w": [2, "x"], "s": [3]}, "2x_ccr": 1})",
         [](const ZBLEcon& e) {
             // The 2 before the bad item isn't applied on its own: Wooden keeps its whole old
             // list. Silver comes from the same object and is still updated.
             EXPECT_EQ(e.zblChestRewardMultis.at(ChestType::Wooden), (std::vector<int>{1, 1, 2}));
             EXPECT_EQ(e.zblChestRewardMultis.at(ChestType::Silver), (std::vector<int>{3}));
         },
         "\"m_c\" does not parse", LogLevel::Warning},
        {"an object key given as a number is skipped", R"({"qotd": 5, "vpc": [1], "m_c": 3, "vell": 1})",
         [](const ZBLEcon& e) {
             // A value of the wrong shape is passed over before anything is changed, so a numeric
             // "m_c" doesn't empty the chests. The plain "vell" beside them is still read.
             EXPECT_EQ(e.qotdEcon.unlockLevel, 6);
             EXPECT_EQ(e.variableEntryUnlock, -1);
             EXPECT_EQ(e.zblChestRewardMultis.at(ChestType::Silver), (std::vector<int>{1, 1, 2}));
             EXPECT_EQ(e.veryEasyLevelLimit, 1);
         }},
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the read, so a message left by an earlier row can't satisfy this one.
        log().Clear();
        auto econ = Read(c.section);
        c.check(*econ);
        // An empty text means that the log isn't checked for this row; it doesn't claim that the
        // read was silent.
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.level, c.logged));
        }
    }
}

TEST_F(EconKnobsTest, DailyBonusTiers) {
    ZBLEcon e;
    std::vector<GiftRewardTier>& tiers = e.DailyBonusTiersV2();
    // Compares addresses: the method hands out the static list itself, so changes made through
    // `tiers` are seen by other economies.
    EXPECT_EQ(&tiers, ZBLEcon::ZBLDailyBonusCoinRewardTiersV2.get());
    ASSERT_EQ(tiers.size(), 5u);
    EXPECT_EQ(tiers[2].threshold, "250");
    EXPECT_EQ(tiers[2].rewards, (std::vector<int>{60, 80, 100}));

    // A knob read refills the shared list in place; the cache sees it at once.
    engine::PlayerPrefs::SetString("zezi_daraplay",
                                   R"({"dly_bn_v2": {"cbt": [{"cb": "0", "cr": [1, 2]}, {"cb": "50", "cr": [3]}]}, "x": 1})");
    // The section again carries a second key, as a single one would be taken for a missing
    // section.
    e.ReadFromKnobs();
    // The address must not change, because `tiers` and other holders of the reference go on using
    // it after a knob read.
    EXPECT_EQ(&e.DailyBonusTiersV2(), &tiers);
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[1].threshold, "50");
    // Tiers may have different numbers of rewards: the first one holds two, this one a single 3.
    EXPECT_EQ(tiers[1].rewards, (std::vector<int>{3}));
    // An empty list keeps them.
    engine::PlayerPrefs::SetString("zezi_daraplay", R"({"dly_bn_v2": {"cbt": []}, "x": 1})");
    e.ReadFromKnobs();
    EXPECT_EQ(tiers.size(), 2u);
    // Another economy object shares the list.
    ZBLEcon other;
    EXPECT_EQ(&other.DailyBonusTiersV2(), &tiers);
    // Emptied from outside: the built-in tiers in a new list.
    tiers.clear();
    // The size is taken from the returned list and not through `tiers`, which refers to the list
    // that was just emptied.
    EXPECT_EQ(other.DailyBonusTiersV2().size(), 5u);
}

TEST_F(EconKnobsTest, DynamicEntryCost) {
    const struct {
        const char* name;
        int baseCost;
        int unlock;
        int level;
        int tier;
        bool freeEntry;
        int cost;
    } cases[] = {
        {"base 50 reads 100", 50, -1, 10, 0, false, 100},
        {"base 150", 150, -1, 10, 0, false, 150},
        {"switched off: the base whatever the tier", 100, -1, 10, 2, false, 100},
        {"unlocked, tier 2", 100, 5, 10, 2, false, 300},
        {"unlocked, tier 0", 120, 5, 10, 0, false, 100},
        {"unlock level not met", 120, 11, 10, 2, false, 120},
        {"tier 4 is past the tiers: the base", 130, 5, 10, 4, false, 130},
        {"free entry beats the floor", 150, 5, 10, 2, true, 0},
        {"free entry not yet above its level", 150, -1, 3, 0, true, 150},
    };
    // A local object that the static Instance will point to, so the statics have to be reset
    // before the test ends.
    ZBLFreeFridayEventHandler freeFriday;
    auto record = std::make_shared<GameEventV2>();
    // Puts the end a day ahead so that the event is running during the table. `record` is kept
    // because the end is moved later through the same object.
    record->timeEnd = DateTimeCheat::UtcNow().AddDays(1);
    freeFriday.myEvent = record;
    // Splits the two rows with a free entry: level 10 is above 5 and pays nothing, level 3 is not
    // and pays the base of 150.
    ZBLFreeFridayEventHandler::PopupUnlockLevel = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same economy serves all rows, so each round sets every input again: base cost,
        // unlock level, player level, tier and event.
        ZBLEcon& e = Econ();
        e._quizEntryCost = c.baseCost;
        e.variableEntryUnlock = c.unlock;
        SetLevel(c.level);
        // Writes the stored tier directly. Going through setCurrentMultiplier would cap it at 3,
        // and the row with tier 4 could not be tested.
        CPlayerPrefs::SetInt("curMulti", c.tier);
        ZBLFreeFridayEventHandler::Instance = c.freeEntry ? &freeFriday : nullptr;
        // With the feature unlocked the tier picks from 100, 200, 300, 400: tier 2 costs 300, and
        // tier 0 costs 100 even though the base is 120. Tier 4 has no entry and falls back to the
        // base, 130. A base of 50 is lifted to the floor of 100, but a free entry still gives 0.
        EXPECT_EQ(e.dynamicQuizEntryCost(), c.cost);
    }
    // The picker's write is capped at the last tier.
    Econ().variableEntryUnlock = 1;
    ZBLMainController::setCurrentMultiplier(9);
    // The four costs have indexes 0 to 3, so a request for 9 is stored as 3.
    EXPECT_EQ(ZBLMainController::currentMultiplier(), 3);
    // Past its end the event no longer frees the entry.
    record->timeEnd = DateTimeCheat::UtcNow();
    ZBLFreeFridayEventHandler::Instance = &freeFriday;
    EXPECT_FALSE(freeFriday.AllowFreeCost());
    // Instance was pointed at the local `freeFriday`, so this has to run before that object is
    // destroyed.
    ZBLFreeFridayEventHandler::ResetStatics();
}

}  // namespace

namespace {

using trivia_test::TriviaTest;

// Has a name of its own, so the check of the project's knob file runs as a separate suite from the
// knob table above.
class StandInKnobsTest : public TriviaTest {};

// The stand-in's knob file carries every trivia key at the economy's default:
// a read of its section leaves a new economy as it was built.
TEST_F(StandInKnobsTest, ProjectKnobFileHoldsTheTriviaDefaults) {
    // HB_SOURCE_DIR has to expand to a string literal, because it is joined to the path by literal
    // concatenation.
    std::ifstream in(HB_SOURCE_DIR "/backend/knobs/Zorbalee.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::Json knobs = engine::Json::parse(text);
    const engine::Json& z = knobs.at("zezi_daraplay");
    // A key missing from the file would leave the default in place, and the comparisons below
    // would still pass, so presence is checked separately. A new knob needs an entry in the file,
    // in this list and among the comparisons.
    for (const char* key : {"vell", "elrt", "qotd", "qcpc", "tcw", "lc_c", "e_c", "gem_lbt", "dly_bn_v2",
                            "cat_eu", "vpc", "strk_max", "h_r", "rv_el", "mc_pu", "elc", "po_col", "qec_c",
                            "m_u", "fla_sal_u_l", "credit_enabled", "category_early_unlock", "fla_sal_p_u_l",
                            "nf_b", "qpr", "m_c"})
        EXPECT_TRUE(z.contains(key)) << key;

    engine::PlayerPrefs::SetString("zezi_daraplay", z.dump());
    ZBLEcon read;
    read.ReadFromKnobs();
    // This economy never reads the knobs, so a difference between the two comes from a value in
    // the file.
    const ZBLEcon fresh;
    // A refused value keeps the default and would look equal below. The missing warning is what
    // shows that the values were parsed and not merely ignored.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "ZBLEcon.ReadFromKnobs"));
    EXPECT_EQ(read.veryEasyLevelLimit, fresh.veryEasyLevelLimit);
    EXPECT_EQ(read.extraLifeCoolDown, fresh.extraLifeCoolDown);
    EXPECT_EQ(read.qotdEcon.unlockLevel, fresh.qotdEcon.unlockLevel);
    EXPECT_EQ(read.qotdEcon.normalReward.rewardAmount, fresh.qotdEcon.normalReward.rewardAmount);
    EXPECT_EQ(read.qotdEcon.bonusReward.rewardType, fresh.qotdEcon.bonusReward.rewardType);
    EXPECT_EQ(read.qotdEcon.bonusReward.rewardAmount, fresh.qotdEcon.bonusReward.rewardAmount);
    EXPECT_FLOAT_EQ(read.quizRewardConstant, fresh.quizRewardConstant);
    // Compares the pairs in order, so a read that rearranged the categories would fail too, not
    // only one that changed a weight.
    EXPECT_EQ(read.primaryCategoryOdds, fresh.primaryCategoryOdds);
    EXPECT_EQ(read.playLastCategoryCost, fresh.playLastCategoryCost);
    EXPECT_EQ(read.askExpertGemCost, fresh.askExpertGemCost);
    EXPECT_EQ(read.expertCooldownHours, fresh.expertCooldownHours);
    EXPECT_EQ(read.expertOdds, fresh.expertOdds);
    EXPECT_EQ(read.lowGemThreshold, fresh.lowGemThreshold);
    EXPECT_EQ(read.earlyCategoryUnlockLevel, fresh.earlyCategoryUnlockLevel);
    EXPECT_EQ(read.earlyCategoryUnlockCost, fresh.earlyCategoryUnlockCost);
    EXPECT_EQ(read.variableEntryUnlock, fresh.variableEntryUnlock);
    // A rejected "qsc" also leaves these four costs at their defaults, so this equality alone
    // doesn't prove that the file's list was accepted.
    EXPECT_EQ(read.variableEntryCost, fresh.variableEntryCost);
    EXPECT_EQ(read.variableLevelCompleteRewardEnabled, fresh.variableLevelCompleteRewardEnabled);
    EXPECT_EQ(read.maxStreak, fresh.maxStreak);
    EXPECT_EQ(read.hintReminderUnlockLevel, fresh.hintReminderUnlockLevel);
    EXPECT_EQ(read.hintReminderLevelInterval, fresh.hintReminderLevelInterval);
    EXPECT_EQ(read.hintReminderMaxViews, fresh.hintReminderMaxViews);
    EXPECT_EQ(read.bonusRewardedLivesEnabled, fresh.bonusRewardedLivesEnabled);
    EXPECT_EQ(read.moreCategoriesShowLevel, fresh.moreCategoriesShowLevel);
    EXPECT_EQ(read.extraLifeCost, fresh.extraLifeCost);
    EXPECT_EQ(read.portriatCollectionUnlockLevel, fresh.portriatCollectionUnlockLevel);
    EXPECT_EQ(read._quizEntryCost, fresh._quizEntryCost);
    EXPECT_EQ(read.missionUnlockLevel, fresh.missionUnlockLevel);
    EXPECT_EQ(read.flashSaleStartLevel, fresh.flashSaleStartLevel);
    EXPECT_EQ(read.entryCreditsEnabled, fresh.entryCreditsEnabled);
    EXPECT_EQ(read.unlockAllCategories, fresh.unlockAllCategories);
    EXPECT_EQ(read.flashSalesPurchaserUnlockLevel, fresh.flashSalesPurchaserUnlockLevel);
    EXPECT_EQ(read.notificationButtonUnlock, fresh.notificationButtonUnlock);
    EXPECT_EQ(read.levelCompleteV2QuizReward, fresh.levelCompleteV2QuizReward);
    // Catches a chest left out of the file's "m_c" as well, because the read would have emptied
    // that chest's list.
    EXPECT_EQ(read.zblChestRewardMultis, fresh.zblChestRewardMultis);
}

}  // namespace
