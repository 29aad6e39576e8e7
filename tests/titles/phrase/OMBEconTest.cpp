// The phrase title's economy: its defaults, the base values it changes, its
// gift tables, the chest rules and every knob rule, including what a bad value does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/random/Random.h"
#include "framework/economy/GiftRewardDraw.h"
#include "tests/titles/phrase/PhraseFixture.h"

namespace phrase_test {
namespace {

using S = GiftRewardSource;
using C = OMBChestType;

// Looks up the table for the source, asks the production tier search for the balance's tier, and
// returns that tier's rewards. A balance that no tier covers comes back as an empty list, so it
// shows as a failed comparison, not as a null dereference.
std::vector<int> Rewards(OMBEcon& econ, S source, int balance) {
    const GiftRewardTier* tier =
        GiftRewardDraw::TierForBalance(econ.GiftRewardCoinRewardTiers().at(source), engine::Decimal(balance));
    return tier ? tier->rewards : std::vector<int>{};
}

class OMBEconTest : public PhraseTest {};

TEST_F(OMBEconTest, TheRunningTitleGetsItsEconomyWithItsDefaults) {
    // The cast gives null for an economy of another type, and the ASSERT then ends the test before
    // title values are compared.
    ASSERT_NE(dynamic_cast<OMBEcon*>(App::getGameEcon()), nullptr);
    OMBEcon& econ = ReadWith("{}");
    EXPECT_EQ(econ.LevelEntryFee(), 500);
    EXPECT_EQ(econ.DefaultTokens(), 150);
    EXPECT_EQ(econ.consonantCost, 5);
    EXPECT_EQ(econ.VowelCost(), 15);
    EXPECT_EQ(econ.levelsPerChapter, 10);
    EXPECT_EQ(econ.BaseLevelCompletionReward(), 150);
    EXPECT_EQ(econ.startingCoins, engine::Decimal(3000));
    EXPECT_EQ(econ.startingGems, 350);
    EXPECT_EQ(econ.rewardedVideoGemReward, 15);
    EXPECT_EQ(econ.keyboardTutorialRewardMultiplier, 5);
    // -1 is the "off" value here. 0 is not: a knob case below shows that 0 passes
    // IsEnabledAndLevelMet at level 1.
    EXPECT_EQ(econ.solveReminderUnlockLevel, -1);
    EXPECT_EQ(econ.PowerupHintUnlockLevel(), 2);
    EXPECT_EQ(econ.PowerupHintFtuxLevel(), 3);
    EXPECT_EQ(econ.PowerupHintFreeUsageLevelLimit(), 4);
    EXPECT_EQ(econ.PowerupHintCost(), 30);
    EXPECT_EQ(econ.PowerupRemoveUnlockLevel(), 3);
    EXPECT_EQ(econ.PowerupRemoveFtuxLevel(), 3);
    EXPECT_EQ(econ.PowerupRemoveFreeUsageLevelLimit(), 5);
    EXPECT_EQ(econ.PowerupRemoveCost(), 15);
    EXPECT_EQ(econ.PowerupRemoveQty(), 6);
    EXPECT_EQ(econ.vowels, (std::vector<char32_t>{U'A', U'E', U'I', U'O', U'U'}));
    EXPECT_EQ(econ.qotdUnlockLevel, 6);
    EXPECT_EQ(econ.QotdNormalReward.rewardType, OMBQOTDPhrase::RewardType::COIN);
    EXPECT_EQ(econ.QotdNormalReward.rewardAmount, 100);
    EXPECT_EQ(econ.QotdNormalReward.tokensAmount, 150);
    EXPECT_EQ(econ.QotdBonusReward.rewardType, OMBQOTDPhrase::RewardType::GEM);
    EXPECT_EQ(econ.QotdBonusReward.rewardAmount, 10);
    EXPECT_EQ(econ.QotdBonusReward.tokensAmount, 80);
    EXPECT_EQ(econ.QotdPh3Reward.rewardType, OMBQOTDPhrase::RewardType::GEM);
    EXPECT_EQ(econ.QotdPh3Reward.tokensAmount, 80);
    EXPECT_TRUE(econ.QotdDoubleReward);
    EXPECT_TRUE(econ.QotdInterstitialAds);
    EXPECT_EQ(econ.multiplierChestUnlockLevel, 20);
    // The weights add up to 100, so Wooden should come up in 60 of 100 draws. Diamond has
    // multipliers below but no weight, which is why it is never drawn.
    EXPECT_EQ(econ.ChestWeights(), (std::map<C, int>{{C::Wooden, 60}, {C::Silver, 30}, {C::Golden, 10}}));
    const std::map<C, std::vector<int>> multis{
        {C::Wooden, {1, 2, 3}}, {C::Silver, {2, 3, 4}}, {C::Golden, {3, 5, 7}}, {C::Diamond, {4, 7, 10}}};
    // Both multiplier tables start out equal, so a player's bucket makes no difference until one
    // of them changes.
    EXPECT_EQ(econ.chestRewardMultis, multis);
    EXPECT_EQ(econ.chestRewardBucketA, multis);
    // The base values this title changes.
    EXPECT_EQ(econ.leaguesUnlockLevel, -1);
    EXPECT_EQ(econ.dbFtuxCr, 700);
    EXPECT_EQ(Rewards(econ, S::DailyBonusFTUX, 0), (std::vector<int>{700}));
    // The chapter reward shrinks as the balance grows: 0 gives {500, 600, 700}, 500 gives {400,
    // 500, 600} and 1200 gives {300, 400, 500}.
    EXPECT_EQ(Rewards(econ, S::ChapterReward, 1200), (std::vector<int>{300, 400, 500}));
}

TEST_F(OMBEconTest, TheConstructorPutsTheTitleTablesInPlace) {
    OMBEcon& econ = Econ();
    // The regular bonus falls with the balance: a broke player picks from {500, 600, 700}, one
    // with 1600 coins from {200, 300, 400}, and one with 9000 from {100, 200, 300}.
    EXPECT_EQ(Rewards(econ, S::DailyBonusRegular, 0), (std::vector<int>{500, 600, 700}));
    EXPECT_EQ(Rewards(econ, S::DailyBonusRegular, 1600), (std::vector<int>{200, 300, 400}));
    EXPECT_EQ(Rewards(econ, S::DailyBonusRegular, 9000), (std::vector<int>{100, 200, 300}));
    // The first-use bonus does not depend on the balance: 5000 coins give the same single 700 as 0
    // coins do in the test above.
    EXPECT_EQ(Rewards(econ, S::DailyBonusFTUX, 5000), (std::vector<int>{700}));
    EXPECT_EQ(Rewards(econ, S::DailyBonusPickAnother, 0), (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(Rewards(econ, S::ChapterReward, 500), (std::vector<int>{400, 500, 600}));
    // The title's coins-only chances exist beside the base's, which the gift code asks.
    for (S source : {S::DailyBonusRegular, S::DailyBonusFTUX, S::DailyBonusPickAnother, S::ChapterReward}) {
        const auto& chances = OMBEcon::TitleGiftRewardTypeChances().at(source);
        // The size must be asserted before the entry is read. One COINS entry with chance 100
        // leaves no room for another reward type.
        ASSERT_EQ(chances.size(), 1u);
        EXPECT_EQ(chances[0].RewardType, GiftRewardType::COINS);
        EXPECT_EQ(chances[0].Chance, 100);
    }
}

// One knob text and what it must do to the economy. The check receives the economy after the text
// was read, so it can look at changed settings as well as ones that must have stayed.
struct KnobCase {
    const char* name;
    const char* zezi;
    std::function<void(OMBEcon&)> check;
};

TEST_F(OMBEconTest, KnobsSetTheTitleSettings) {
    const KnobCase cases[] = {
        {"the level settings", R"({"omb_gp": {"itb": 200, "lef": 750, "v_c": 20, "c_c": 8, "b_lcr": 90}})",
         [](OMBEcon& e) {
             EXPECT_EQ(e.DefaultTokens(), 200);
             EXPECT_EQ(e.LevelEntryFee(), 750);
             EXPECT_EQ(e.VowelCost(), 20);
             EXPECT_EQ(e.consonantCost, 8);
             EXPECT_EQ(e.BaseLevelCompletionReward(), 90);
         }},
        {"a consonant price that is no integer makes consonants free", R"({"omb_gp": {"c_c": "x"}})",
         [](OMBEcon& e) {
             // Bad values are not treated alike. This setting is overwritten with 0, while the
             // vowel price, whose key is absent, keeps its default of 15.
             EXPECT_EQ(e.consonantCost, 0);
             EXPECT_EQ(e.VowelCost(), 15);
         }},
        {"the powerups", R"({"omb_p_ups": {"hint": {"c": 40, "ul": 4, "ftux": 5}, "r_lett": {"c": 25, "ul": 6, "ftux": "x"}}})",
         [](OMBEcon& e) {
             EXPECT_EQ(e.PowerupHintCost(), 40);
             EXPECT_EQ(e.PowerupHintUnlockLevel(), 4);
             EXPECT_EQ(e.PowerupHintFtuxLevel(), 5);
             EXPECT_EQ(e.PowerupRemoveCost(), 25);
             EXPECT_EQ(e.PowerupRemoveUnlockLevel(), 6);
             // The bad "ftux" replaces the default 3 with 0. The phrase rewards further down
             // behave differently and keep their old value.
             EXPECT_EQ(e.PowerupRemoveFtuxLevel(), 0) << "written straight: 0";
         }},
        {"video gems as a plain integer", R"({"va_rew_gems": 25})",
         [](OMBEcon& e) { EXPECT_EQ(e.rewardedVideoGemReward, 25); }},
        {"video gems that do not parse write 0", R"({"va_rew_gems": {"o": 30}})",
         [](OMBEcon& e) { EXPECT_EQ(e.rewardedVideoGemReward, 0); }},
        {"leagues from the title's own knob", R"({"omb_lul": 12})",
         [](OMBEcon& e) { EXPECT_EQ(e.leaguesUnlockLevel, 12); }},
        {"phrases of the day with an unlock level",
         R"({"da_ph": {"ul": 8, "ph1": {"rew_c": 250, "tok": 200}, "ph2": {"rew_g": 15, "tok": "x"}, "ph3": {"tok": 60, "rew_g": 5}, "2x_r": "False", "i_ads": "TRUE"}})",
         [](OMBEcon& e) {
             // The "ul" key opens the way to the ph1 to ph3 entries; the next case leaves it out
             // and they are skipped.
             EXPECT_EQ(e.qotdUnlockLevel, 8);
             EXPECT_EQ(e.QotdNormalReward.rewardAmount, 250);
             EXPECT_EQ(e.QotdNormalReward.tokensAmount, 200);
             EXPECT_EQ(e.QotdBonusReward.rewardAmount, 15);
             EXPECT_EQ(e.QotdBonusReward.tokensAmount, 80) << "a value that does not parse is left";
             EXPECT_EQ(e.QotdPh3Reward.tokensAmount, 60);
             EXPECT_EQ(e.QotdPh3Reward.rewardAmount, 5);
             // The switches arrive as text in mixed case. Both default to true, so "False" is the
             // value that shows the text is really parsed.
             EXPECT_FALSE(e.QotdDoubleReward);
             EXPECT_TRUE(e.QotdInterstitialAds);
         }},
        {"phrases without an unlock level are not read", R"({"da_ph": {"ph1": {"tok": 200}, "i_ads": "maybe"}})",
         [](OMBEcon& e) {
             // The knob asks for 200 tokens, but without "ul" the entry is skipped and the default
             // 150 stays.
             EXPECT_EQ(e.QotdNormalReward.tokensAmount, 150);
             EXPECT_EQ(e.qotdUnlockLevel, 6);
             // "maybe" is neither true nor false and turns the switch off, although its default is
             // on. The absent "2x_r" leaves its own switch on.
             EXPECT_FALSE(e.QotdInterstitialAds) << "the switches are read all the same";
             EXPECT_TRUE(e.QotdDoubleReward);
         }},
        {"an unlock level that does not parse is left, the phrases still read",
         R"({"da_ph": {"ul": "soon", "ph1": {"tok": 120}}})",
         [](OMBEcon& e) {
             EXPECT_EQ(e.qotdUnlockLevel, 6);
             // It is the presence of "ul" that lets the phrases be read, not its value: "soon"
             // leaves the level at 6, yet ph1 still changes from 150 to 120.
             EXPECT_EQ(e.QotdNormalReward.tokensAmount, 120);
         }},
        {"-1 keeps the solve reminder off", R"({"sr_ul": -1})",
         [](OMBEcon& e) { EXPECT_EQ(e.solveReminderUnlockLevel, -1); }},
        {"0 turns the solve reminder on from level 1", R"({"sr_ul": 0})",
         [](OMBEcon& e) {
             EXPECT_EQ(e.solveReminderUnlockLevel, 0);
             EXPECT_TRUE(GameEcon::IsEnabledAndLevelMet(1, e.solveReminderUnlockLevel));
         }},
        {"a reminder level that does not parse writes 0", R"({"sr_ul": "later"})",
         [](OMBEcon& e) { EXPECT_EQ(e.solveReminderUnlockLevel, 0); }},
        {"the chest and portrait levels parse or stay", R"({"omb_cm": {"ul": 25}, "po_col": {"ul": "x"}})",
         [](OMBEcon& e) {
             EXPECT_EQ(e.multiplierChestUnlockLevel, 25);
             EXPECT_EQ(e.portriatCollectionUnlockLevel, 1);
         }},
        {"nested entries that are no objects are ignored",
         R"({"omb_gp": 5, "omb_p_ups": {"hint": [1], "r_lett": "x"}, "da_ph": "x", "omb_cm": [20], "po_col": 3})",
         [](OMBEcon& e) {
             // Each section has the wrong JSON type, such as a number or an array where an object
             // belongs, so the whole section is passed over and the defaults stand.
             EXPECT_EQ(e.DefaultTokens(), 150);
             EXPECT_EQ(e.PowerupHintCost(), 30);
             EXPECT_EQ(e.PowerupRemoveCost(), 15);
             EXPECT_EQ(e.qotdUnlockLevel, 6);
             EXPECT_EQ(e.multiplierChestUnlockLevel, 20);
         }},
        {"a first-use bonus from the base's knob", R"({"filler": 1, "db_ftux": {"cr": 900}})",
         [](OMBEcon& e) { EXPECT_EQ(Rewards(e, S::DailyBonusFTUX, 5000), (std::vector<int>{900})); }},
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases rely on ReadWith starting from the defaults: one sets qotdUnlockLevel to 8 and
        // the next expects 6 again.
        c.check(ReadWith(c.zezi));
    }
}

TEST_F(OMBEconTest, TitleKeysAreReadFromASectionTooSmallForTheBase) {
    // With just one top-level key the base gives up with its warning, yet the title's own keys
    // must still take effect.
    OMBEcon& econ = ReadWith(R"({"omb_gp": {"lef": 300}})");
    EXPECT_EQ(econ.LevelEntryFee(), 300);
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "Knobs Not Found"), 1);
}

TEST_F(OMBEconTest, DailyBonusTablesFollowTheServer) {
    // Video rewards make the pick-another table; the first-use table stays dbFtuxCr.
    OMBEcon& video = ReadWith(R"({"filler": 1, "dly_bn_v2": {"rv": [25, 50, 75]}})");
    // A list of video rewards becomes a single tier with threshold "0", so a balance of 900 falls
    // into it. The size is asserted first because front() needs an entry.
    ASSERT_EQ(video.GiftRewardCoinRewardTiers().at(S::DailyBonusPickAnother).size(), 1u);
    EXPECT_EQ(video.GiftRewardCoinRewardTiers().at(S::DailyBonusPickAnother).front().threshold, "0");
    EXPECT_EQ(Rewards(video, S::DailyBonusPickAnother, 900), (std::vector<int>{25, 50, 75}));
    EXPECT_EQ(*video.dailyBonusVideoRewards, (std::vector<int>{25, 50, 75}));
    EXPECT_EQ(Rewards(video, S::DailyBonusFTUX, 0), (std::vector<int>{700}));

    // A server table replaces the regular one; first use and chapter are the title's again.
    OMBEcon& server = ReadWith(
        R"({"filler": 1, "dly_bn_v2": {"cbt": [{"cb": "0", "cr": [5, 6]}, {"cb": "1000", "cr": [1]}]}})");
    // Thresholds are lower bounds: 300 is below 1000 and stays in the "0" tier, while 5000 reaches
    // the "1000" tier.
    EXPECT_EQ(Rewards(server, S::DailyBonusRegular, 300), (std::vector<int>{5, 6}));
    EXPECT_EQ(Rewards(server, S::DailyBonusRegular, 5000), (std::vector<int>{1}));
    EXPECT_EQ(Rewards(server, S::DailyBonusFTUX, 5000), (std::vector<int>{700}));
    EXPECT_EQ(Rewards(server, S::ChapterReward, 0), (std::vector<int>{500, 600, 700}));
    EXPECT_EQ(server.dailyBonusTiers->at(1).threshold, "1000");

    // An empty server table keeps the title's regular table.
    OMBEcon& kept = ReadWith(R"({"filler": 1, "dly_bn_v2": {"cbt": []}})");
    // The title's table still answers: 700 coins fall in its {400, 500, 600} tier.
    EXPECT_EQ(Rewards(kept, S::DailyBonusRegular, 700), (std::vector<int>{400, 500, 600}));
}

TEST_F(OMBEconTest, TheFirstThreeLevelsGetFixedChests) {
    struct LevelCase {
        int level;
        C chest;
    };
    for (const LevelCase& c : {LevelCase{1, C::Wooden}, LevelCase{2, C::Silver}, LevelCase{3, C::Golden}}) {
        SCOPED_TRACE(c.level);
        SetPlayerLevel(c.level);
        // The repetition tells a fixed chest from a lucky draw: even Wooden, with a weight of 60
        // in 100, would practically never come up 200 times running. ASSERT stops at the first
        // wrong chest.
        for (int i = 0; i < 200; ++i) ASSERT_EQ(Econ().GetChestType(), c.chest);
    }
}

TEST_F(OMBEconTest, LaterLevelsDrawChestsByWeight) {
    // Any level above 3 would do, since the first three have fixed chests.
    SetPlayerLevel(7);
    engine::Random seeded(20261229);
    // The seed makes the thousand draws the same on each run, so the tolerances below cannot fail
    // by chance.
    engine::Random::SetShared(&seeded);
    std::map<C, int> drawn;
    for (int i = 0; i < 1000; ++i) ++drawn[Econ().GetChestType()];
    // The shared generator points at a local variable, so it must be detached before the test
    // returns.
    engine::Random::SetShared(nullptr);
    EXPECT_EQ(drawn.count(C::Diamond), 0u) << "Diamond is never drawn";
    EXPECT_EQ(drawn.count(C::None), 0u);
    // 1000 draws at 60 in 100 give about 600. The tolerance is a little over three standard
    // deviations, which are about 15.5 draws here.
    EXPECT_NEAR(drawn[C::Wooden], 600, 50);
    EXPECT_NEAR(drawn[C::Silver], 300, 50);
    EXPECT_NEAR(drawn[C::Golden], 100, 35);

    // The weights are the economy's: all on Golden draws only Golden.
    Econ().chestWeights = {{C::Wooden, 0}, {C::Silver, 0}, {C::Golden, 5}};
    // The weights are relative and need not add up to 100: here the total is 5. The generator is
    // no longer seeded, but with zero weight elsewhere the result does not depend on the draw.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Econ().GetChestType(), C::Golden);
}

TEST_F(OMBEconTest, TheBucketPicksTheMultiplierTable) {
    OMBEcon& econ = Econ();
    // The two tables start out equal, so one Golden row is changed; otherwise the bucket cases
    // could not tell which table answered.
    econ.chestRewardBucketA[C::Golden] = {6, 8, 12};
    struct BucketCase {
        const char* bucket;
        std::vector<int> golden;
    };
    // The whole bucket name is compared: "C" and "a" choose the changed table, but "ca", although
    // made of the same letters, falls back to the other one, as an empty name does.
    for (const BucketCase& c : {BucketCase{"C", {6, 8, 12}}, BucketCase{"a", {6, 8, 12}}, BucketCase{"b", {3, 5, 7}},
                                BucketCase{"", {3, 5, 7}}, BucketCase{"ca", {3, 5, 7}}}) {
        SCOPED_TRACE(c.bucket);
        App::Player()->playerBucket = c.bucket;
        EXPECT_EQ(econ.GetChestRewardMultiplier(C::Golden), c.golden);
    }
    App::Player()->playerBucket = "b";
    std::vector<int> copy = econ.GetChestRewardMultiplier(C::Diamond);
    EXPECT_EQ(copy, (std::vector<int>{4, 7, 10}));
    copy.push_back(99);
    EXPECT_EQ(econ.GetChestRewardMultiplier(C::Diamond), (std::vector<int>{4, 7, 10})) << "callers get a copy";
    // Neither table has a row for None, and asking for it gives an empty list.
    EXPECT_TRUE(econ.GetChestRewardMultiplier(C::None).empty());
}

}  // namespace
}  // namespace phrase_test
