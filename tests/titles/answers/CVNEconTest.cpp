// The title's economy: its defaults, the base values it changes, its gift
// tables and every knob rule, including what a bad value does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/persistence/PlayerProperties.h"
#include "engine/text/Decimal.h"
#include "framework/economy/GiftRewardDraw.h"
#include "tests/titles/answers/AnswersFixture.h"

namespace answers_test {
namespace {

using S = GiftRewardSource;

// Looks up the tier for a balance in one source's table and returns its rewards. A balance that no
// tier covers gives an empty list. A source with no table at all makes at() throw, which fails the
// test.
std::vector<int> Rewards(CVNEcon& econ, S source, int balance) {
    const GiftRewardTier* tier = GiftRewardDraw::TierForBalance(econ.GiftRewardCoinRewardTiers().at(source),
                                                                engine::Decimal(balance));
    return tier ? tier->rewards : std::vector<int>{};
}

// Adds nothing of its own. Econ() gives the economy as it stands, and ReadWith gives it after
// reading the JSON text as its knob section.
class CVNEconTest : public AnswersTest {};

// An empty section is still a reading, so these are the values a player gets when the server sends
// nothing. They differ in places from the constructor's, as the first-use bonus shows.
TEST_F(CVNEconTest, TheRunningTitleGetsItsEconomyWithItsDefaults) {
    ASSERT_NE(dynamic_cast<CVNEcon*>(App::getGameEcon()), nullptr);
    CVNEcon& econ = ReadWith("{}");
    EXPECT_EQ(econ.QuestionEntryCost(), 100);
    EXPECT_FLOAT_EQ(econ.quizRewardConstant, 0.5f);
    EXPECT_EQ(econ.numberOfPhases, 3);
    EXPECT_EQ(econ.incorrectGuessesAllowed, 3);
    EXPECT_EQ(econ.lastPhaseMultiplier, 2);
    EXPECT_EQ(econ.startingCoins, engine::Decimal(5000));
    EXPECT_EQ(econ.startingGems, 500);
    EXPECT_EQ(econ.rewardedVideoGemReward, 10);
    EXPECT_EQ(econ.RemoveAllXsCost, 60);
    EXPECT_EQ(econ.PowerupHintUnlockLevel(), 2);
    EXPECT_EQ(econ.PowerupHintFtuxLevel(), 3);
    EXPECT_EQ(econ.HintReminderUnlockLevel(), 10);
    EXPECT_EQ(econ.HintReminderLevelInterval(), 5);
    EXPECT_EQ(econ.HintReminderMaxViews(), 3);
    EXPECT_TRUE(econ.HintReminderEnabled());
    EXPECT_EQ(econ.PowerupHintFreeUsageLevelLimit(), 4);
    EXPECT_EQ(econ.PowerupHintCost(), 40);
    EXPECT_TRUE(econ.shouldTrackPlayerAnswers);
    EXPECT_FALSE(econ.usesEasySuggestion);
    EXPECT_EQ(econ.suggestCorrectAnswerThreshold, 0);
    EXPECT_TRUE(econ.displayDefaultAnswer);
    EXPECT_EQ(econ.FastFinishBoosterUnlockLevel(), 20);
    EXPECT_EQ(econ.FastFinishBoosterGemCost(), 0);
    EXPECT_FALSE(econ.threeXsNoPointsEnabled);
    EXPECT_EQ(econ.roundRetryCoinCost, 50);
    EXPECT_EQ(econ.roundRetryGemCost, 50);
    EXPECT_EQ(econ.LevelCompleteRewardedVideoUnlockLevel(), 3);
    EXPECT_EQ(econ.LevelCompleteRewardedVideoExtraCoins(), 25);
    EXPECT_EQ(econ.LevelCompleteRewardedVideoFrequency(), 1);
    // The base values this title changes.
    EXPECT_EQ(econ.leaguesUnlockLevel, -1);
    // This amount is also what the first-use table pays on the next line. Before any reading that
    // table pays 100.
    EXPECT_EQ(econ.dbFtuxCr, 700);
    EXPECT_EQ(Rewards(econ, S::DailyBonusFTUX, 0), (std::vector<int>{700}));
    // 999 and 120 are balances, not rewards; each picks the tier it falls in. For the chapter
    // reward 120 is already past the lowest tier, since a balance of 0 gets 200, 240 and 300 in
    // the daily bonus test.
    EXPECT_EQ(Rewards(econ, S::DailyBonusPickAnother, 999), (std::vector<int>{40, 80, 120}));
    EXPECT_EQ(Rewards(econ, S::ChapterReward, 120), (std::vector<int>{160, 200, 240}));
}

// Before any knob read the first-use table is the title's own.
TEST_F(CVNEconTest, TheConstructorPutsTheTitleTablesInPlace) {
    // Econ() is used here and not ReadWith, because any reading, even of an empty section, would
    // replace the first-use 100 with 700.
    CVNEcon& econ = Econ();
    EXPECT_EQ(Rewards(econ, S::DailyBonusFTUX, 0), (std::vector<int>{100}));
    EXPECT_EQ(Rewards(econ, S::DailyBonusRegular, 0), (std::vector<int>{300, 310, 320}));
    EXPECT_EQ(Rewards(econ, S::ChapterReward, 2500), (std::vector<int>{40, 80, 120}));
}

// One row of the knob table: the player's segment, the section to read and the checks on the
// economy that comes out. The name goes into the trace, so a failure tells which row it belongs
// to.
struct KnobCase {
    const char* name;
    const char* segment;  // the player's ad segment
    const char* zezi;
    // Takes the economy that ReadWith returns, so a row can check several settings, including
    // those its section must leave alone.
    std::function<void(CVNEcon&)> check;
};

// Each row starts from the defaults again, whatever the row before it set: one row puts the
// reminder level at -1, and the next expects 10 when its own value does not parse.
TEST_F(CVNEconTest, KnobsSetTheTitleSettings) {
    // Once va_rew_gems is present the reward is the larger of 15 and the value under the segment's
    // letter: 8 becomes 15, 30 stays 30. A segment with no letter, or a value that is no number,
    // gets 15. The default of 10 holds only while the key is absent.
    const KnobCase cases[] = {
        {"an organic player's lower segment value is lifted to 15", "organic", R"({"va_rew_gems": {"o": 8}})",
         [](CVNEcon& e) { EXPECT_EQ(e.rewardedVideoGemReward, 15); }},
        {"an organic player's higher segment value counts", "organic", R"({"va_rew_gems": {"o": 30, "h": 40}})",
         [](CVNEcon& e) { EXPECT_EQ(e.rewardedVideoGemReward, 30); }},
        {"each segment reads its own letter", "highval", R"({"va_rew_gems": {"o": 30, "h": 40, "m": 20, "l": 18}})",
         [](CVNEcon& e) { EXPECT_EQ(e.rewardedVideoGemReward, 40); }},
        {"an unlisted segment gets 15", "whale", R"({"va_rew_gems": {"o": 30}})",
         [](CVNEcon& e) { EXPECT_EQ(e.rewardedVideoGemReward, 15); }},
        {"a segment value that does not parse leaves 15", "lowval", R"({"va_rew_gems": {"l": "many"}})",
         [](CVNEcon& e) { EXPECT_EQ(e.rewardedVideoGemReward, 15); }},
        {"a retry for gems at 30", "organic", R"({"3xnp": {"en": "true", "r_r": {"r_c": 0, "r_g": 30}}})",
         [](CVNEcon& e) {
             EXPECT_TRUE(e.threeXsNoPointsEnabled);
             // A price of 0 is a proper value and is stored. With gems at 30 it is the pair that
             // makes the popup offer a retry for gems.
             EXPECT_EQ(e.roundRetryCoinCost, 0);
             EXPECT_EQ(e.roundRetryGemCost, 30);
         }},
        {"a switch that is no boolean and prices that do not parse leave them", "organic",
         R"({"3xnp": {"en": "yes", "r_r": {"r_c": "free", "r_g": 30}}})",
         [](CVNEcon& e) {
             // Each entry is judged by itself: "yes" and "free" are refused and leave false and
             // 50, while the gem price in the same object still becomes 30.
             EXPECT_FALSE(e.threeXsNoPointsEnabled);
             EXPECT_EQ(e.roundRetryCoinCost, 50);
             EXPECT_EQ(e.roundRetryGemCost, 30);
         }},
        {"-1 switches the hint reminder off", "organic", R"({"h_r": {"lvl": -1, "nh_lvls": 7, "mv": 2}})",
         [](CVNEcon& e) {
             // Only the switch follows from -1; the interval and the view limit in the same object
             // are stored all the same.
             EXPECT_FALSE(e.HintReminderEnabled());
             EXPECT_EQ(e.HintReminderLevelInterval(), 7);
             EXPECT_EQ(e.HintReminderMaxViews(), 2);
         }},
        {"a reminder level that does not parse is left", "organic", R"({"h_r": {"lvl": "soon"}})",
         [](CVNEcon& e) { EXPECT_EQ(e.HintReminderUnlockLevel(), 10); }},
        {"a hint cost that does not parse writes 0", "organic", R"({"hint_cost": "x", "hint_tutorial_level": 6})",
         [](CVNEcon& e) {
             // Unlike the reminder level in the row above, a bad value here does not keep the
             // default: the cost goes from 40 to 0, which makes the hint free.
             EXPECT_EQ(e.PowerupHintCost(), 0);
             EXPECT_EQ(e.PowerupHintFtuxLevel(), 6);
         }},
        {"a video level that does not parse is left", "organic", R"({"lc_rv": {"ul": "x", "ec": 40, "lf": " 2 "}})",
         [](CVNEcon& e) {
             // "x" leaves the level at 3, while the spaces around " 2 " do not stop it from being
             // read as 2.
             EXPECT_EQ(e.LevelCompleteRewardedVideoUnlockLevel(), 3);
             EXPECT_EQ(e.LevelCompleteRewardedVideoExtraCoins(), 40);
             EXPECT_EQ(e.LevelCompleteRewardedVideoFrequency(), 2);
         }},
        {"video levels take every number style", "organic", R"({"lc_rv": {"ul": "1,000", "ec": "2e1", "lf": "-1"}})",
         [](CVNEcon& e) {
             // A thousands separator, an exponent and a sign are all accepted: "1,000" is 1000,
             // "2e1" is 2 times 10, and "-1" is stored as it is.
             EXPECT_EQ(e.LevelCompleteRewardedVideoUnlockLevel(), 1000);
             EXPECT_EQ(e.LevelCompleteRewardedVideoExtraCoins(), 20);
             EXPECT_EQ(e.LevelCompleteRewardedVideoFrequency(), -1);
         }},
        {"plain keys write their parse result", "organic",
         R"({"qec_c": 150, "raxc_g": "lots", "sat": "False", "ez_sug_an": "TRUE", "wrd_pr_thr": 3, "dsp_def_ans": "maybe"})",
         [](CVNEcon& e) {
             // These keys store whatever parsing gives, so a failure overwrites the default:
             // "lots" turns 60 into 0, and "maybe" turns true into false. Booleans are read
             // whatever their case, as "False" and "TRUE" show.
             EXPECT_EQ(e.QuestionEntryCost(), 150);
             EXPECT_EQ(e.RemoveAllXsCost, 0);
             EXPECT_FALSE(e.shouldTrackPlayerAnswers);
             EXPECT_TRUE(e.usesEasySuggestion);
             EXPECT_EQ(e.suggestCorrectAnswerThreshold, 3);
             EXPECT_FALSE(e.displayDefaultAnswer);
         }},
        {"the end-round booster", "organic", R"({"ffb": {"ul": 12, "gc": "x"}})",
         [](CVNEcon& e) {
             EXPECT_EQ(e.FastFinishBoosterUnlockLevel(), 12);
             EXPECT_EQ(e.FastFinishBoosterGemCost(), 0);
         }},
        {"a nested entry that is no object is ignored", "organic", R"({"ffb": 5, "h_r": [1], "lc_rv": "x", "3xnp": true})",
         [](CVNEcon& e) {
             // A number, an array, a string and a boolean stand where objects belong. Each is
             // passed over and its settings keep their defaults of 20, 10, 3 and false.
             EXPECT_EQ(e.FastFinishBoosterUnlockLevel(), 20);
             EXPECT_EQ(e.HintReminderUnlockLevel(), 10);
             EXPECT_EQ(e.LevelCompleteRewardedVideoUnlockLevel(), 3);
             EXPECT_FALSE(e.threeXsNoPointsEnabled);
         }},
        {"the portrait collection level parses or stays", "organic", R"({"po_col": {"ul": 14}})",
         [](CVNEcon& e) { EXPECT_EQ(e.portriatCollectionUnlockLevel, 14); }},
        {"a first-use bonus from the base's knob", "organic", R"({"filler": 1, "db_ftux": {"cr": 900}})",
         [](CVNEcon& e) { EXPECT_EQ(Rewards(e, S::DailyBonusFTUX, 5000), (std::vector<int>{900})); }},
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each row, given its segment before the reading, because the segment
        // decides which letter of va_rew_gems is used while the section is read.
        App::player = std::make_shared<CVNPlayer>();
        App::player->Properties().ads_segment = c.segment;
        c.check(ReadWith(c.zezi));
    }
}

TEST_F(CVNEconTest, TitleKeysAreReadFromASectionTooSmallForTheBase) {
    // The section has a single key, too few for the base, which logs its warning once. The title
    // still reads its own keys from it. Sections meant to reach the base's knobs carry an extra
    // "filler" key for this reason.
    CVNEcon& econ = ReadWith(R"({"qec_c": 250})");
    EXPECT_EQ(econ.QuestionEntryCost(), 250);
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "Knobs Not Found"), 1);
}

TEST_F(CVNEconTest, DailyBonusTablesFollowTheServer) {
    // An empty server table keeps the title's regular table.
    CVNEcon& kept = ReadWith(R"({"filler": 1, "dly_bn_v2": {"cbt": []}})");
    // Three balances, three tiers of the regular table: 100 gets 200 to 220, 300 gets 60 to 100
    // and 5000 gets 20 to 60, so a richer player is given less.
    EXPECT_EQ(Rewards(kept, S::DailyBonusRegular, 300), (std::vector<int>{60, 80, 100}));
    EXPECT_EQ(Rewards(kept, S::DailyBonusRegular, 5000), (std::vector<int>{20, 40, 60}));
    EXPECT_EQ(Rewards(kept, S::DailyBonusRegular, 100), (std::vector<int>{200, 210, 220}));

    // Video rewards make the pick-another table.
    CVNEcon& video = ReadWith(R"({"filler": 1, "dly_bn_v2": {"rv": [10, 20]}})");
    // Must hold before front() is used below. The plain list of video rewards becomes one tier
    // with the threshold "0", which makes it apply from an empty balance upwards.
    ASSERT_EQ(video.GiftRewardCoinRewardTiers().at(S::DailyBonusPickAnother).size(), 1u);
    EXPECT_EQ(video.GiftRewardCoinRewardTiers().at(S::DailyBonusPickAnother).front().threshold, "0");
    EXPECT_EQ(Rewards(video, S::DailyBonusPickAnother, 0), (std::vector<int>{10, 20}));
    // The list is also kept as it was sent, next to the table built from it.
    EXPECT_EQ(*video.dailyBonusVideoRewards, (std::vector<int>{10, 20}));

    // A server table replaces the regular one; the first-use and chapter tables are the title's again.
    CVNEcon& server = ReadWith(
        R"({"filler": 1, "dly_bn_v2": {"cbt": [{"cb": "0", "cr": [5, 6]}, {"cb": "1000", "cr": [1]}]}})");
    // "cb" is the balance a tier starts at and "cr" its rewards: 300 lies between 0 and 1000 and
    // gets 5 and 6, while 5000 is past 1000 and gets 1.
    EXPECT_EQ(Rewards(server, S::DailyBonusRegular, 300), (std::vector<int>{5, 6}));
    EXPECT_EQ(Rewards(server, S::DailyBonusRegular, 5000), (std::vector<int>{1}));
    EXPECT_EQ(Rewards(server, S::DailyBonusFTUX, 0), (std::vector<int>{700}));
    EXPECT_EQ(Rewards(server, S::ChapterReward, 0), (std::vector<int>{200, 240, 300}));
    // Checked before at(1) is used. The server's tiers are kept in their order, with thresholds
    // still as text.
    ASSERT_EQ(server.dailyBonusTiers->size(), 2u);
    EXPECT_EQ(server.dailyBonusTiers->at(1).threshold, "1000");
}

}  // namespace
}  // namespace answers_test
