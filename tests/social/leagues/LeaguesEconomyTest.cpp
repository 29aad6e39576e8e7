// The club economy: built-in tables, the server's updates and the tier names.
#include <gtest/gtest.h>

#include "core/app/Localization.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesEconomy.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Decimal;
using engine::Json;
using MXR::Social::Leagues::GuildLevel;
using MXR::Social::Leagues::GuildTier;
using MXR::Social::Leagues::GuildTierLoc;
using MXR::Social::Leagues::LeaguesEconomy;

// Parsing the text under the invariant culture makes "0.5" read the same on a machine whose locale
// writes a decimal comma.
Decimal Dec(const char* text) { return Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant()); }

// The tables are static members of LeaguesEconomy, so a change made by one test would reach the
// next. The fixture therefore resets them on both sides: before a test, in case earlier code
// touched them, and after it, so that other suites find the built-in values.
class LeaguesEconomyTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LeaguesEconomy::ResetStatics();
    }
    void TearDown() override {
        LeaguesEconomy::ResetStatics();
        EngineTest::TearDown();
    }
};

TEST_F(LeaguesEconomyTest, LookupsOfTheBuiltInTables) {
    struct RequirementCase {
        int value;
        int index;
    } requirements[] = {{2500, 3}, {0, 0}, {700, 0}, {25000, 6}};
    // 700 and 0 give the same index, so a caller can't tell from the index alone whether the value
    // was found.
    for (const auto& c : requirements)
        EXPECT_EQ(LeaguesEconomy::GetIndexOfRequirementOption(c.value), c.index) << c.value;

    // Levels count from 1 and the table from 0, so the entry after level n sits at index n: level
    // 19 reads index 19, the last of 20. Level 20 has no successor and gets that last entry again,
    // while level 0 gets the first.
    struct LevelCase {
        int level;
        GuildLevel next;
    } next[] = {{19, {100, 35000}}, {20, {100, 35000}}, {1, {15, 1000}}, {0, {10, 0}}};
    for (const auto& c : next) EXPECT_EQ(LeaguesEconomy::GetNextLevel(c.level), c.next) << c.level;

    EXPECT_EQ(LeaguesEconomy::CostToCreate, Decimal(120));
    EXPECT_EQ(LeaguesEconomy::GuildLevels.size(), 20u);
    EXPECT_EQ(LeaguesEconomy::GetCurrentLevel(19), (GuildLevel{97, 30000}));
    EXPECT_EQ(LeaguesEconomy::GetSupportOption(2), Decimal(250));
    EXPECT_EQ(LeaguesEconomy::AllowedDonationInterval.TotalSeconds(), 86400.0);
    EXPECT_EQ(LeaguesEconomy::MultiplierOptions, (std::vector<Decimal>{Dec("0.1"), Dec("0.2"), Dec("0.5"), Dec("1.0")}));
}

// Levels past the table and option indexes past the list stay inside them;
// empty lists give a zero level or option instead of reading out of range.
TEST_F(LeaguesEconomyTest, OutOfRangeLevelsAndOptionsAreClamped) {
    // Below the table the first entry answers, above it the last: -3 reads as level 1 and 500 as
    // level 20.
    struct Case {
        int level;
        GuildLevel current;
    } cases[] = {{0, {10, 0}}, {-3, {10, 0}}, {21, {100, 35000}}, {500, {100, 35000}}};
    for (const auto& c : cases) EXPECT_EQ(LeaguesEconomy::GetCurrentLevel(c.level), c.current) << c.level;
    EXPECT_EQ(LeaguesEconomy::GetSupportOption(-1), Decimal(50));
    EXPECT_EQ(LeaguesEconomy::GetSupportOption(3), Decimal(250));

    // An empty array is a readable answer and does replace the table, unlike a list with an
    // unreadable element, which leaves the earlier one in place.
    LeaguesEconomy::UpdateGuildRanksEconomy(Json::array());
    LeaguesEconomy::UpdateContributionOptions(Json::array());
    EXPECT_EQ(LeaguesEconomy::GetCurrentLevel(1), GuildLevel{});
    EXPECT_EQ(LeaguesEconomy::GetNextLevel(1), GuildLevel{});
    EXPECT_EQ(LeaguesEconomy::GetSupportOption(0), Decimal(0));
    EXPECT_EQ(MXR::Social::Leagues::Guild().ProgressThisLevel(5), Decimal(0));
}

TEST_F(LeaguesEconomyTest, TheInitialAnswerReplacesTheTables) {
    // The answer mixes numbers and numeric strings, as in "10", 20, "30.5", and both forms must be
    // read.
    LeaguesEconomy::UpdateFromServer(Json{
        {"cost_of_club", "250.5"},
        {"club_members_coins",
         {{"definition", Json::array({Json{{"max_members", "30"}, {"coin_support", "500"}},
                                      Json{{"max_members", "10"}, {"coin_support", "0"}}})}}},
        {"contribution_opts", {{"definition", {"10", 20, "30.5"}}, {"cooldown_min", "90"}}},
        {"requirement_opts", {{"definition", {"0", "100", "100"}}}},
        {"season_rewards", {{"Gold II", {{"1_2", "900"}, {"3_5", "600"}, {"6_11", "300"}, {"12", "50"}}}}}});
    EXPECT_EQ(LeaguesEconomy::CostToCreate, Dec("250.5"));
    // The server listed the 30-member level first. The table comes out ascending, which the level
    // lookups rely on, since they take a level's place in the table as its number.
    EXPECT_EQ(LeaguesEconomy::GuildLevels, (std::vector<GuildLevel>{{10, 0}, {30, 500}}));
    EXPECT_EQ(LeaguesEconomy::SupportOptions, (std::vector<Decimal>{10, 20, Dec("30.5")}));
    // The cooldown arrives in minutes: 90 becomes 5400 seconds.
    EXPECT_EQ(LeaguesEconomy::AllowedDonationInterval.TotalSeconds(), 90.0 * 60);
    // The value 100 stands at indexes 1 and 2, and the later one wins.
    EXPECT_EQ(LeaguesEconomy::GetIndexOfRequirementOption(100), 2);
    // The reward table is keyed by the tier's name with a blank, "Gold II" for Gold_II. The place
    // ranges fill the categories in order, so "1_2" is category 1 and "12" is category 4.
    const auto gold = LeaguesEconomy::GetSeasonRewardForTier(GuildTier::Gold_II);
    EXPECT_EQ(gold.GetCategory1Reward(), Decimal(900));
    EXPECT_EQ(gold.GetCategory4Reward(), Decimal(50));
    // A tier the server did not list shows zeros.
    const auto bronze = LeaguesEconomy::GetSeasonRewardForTier(GuildTier::Bronze_VI);
    EXPECT_EQ(bronze.cat1, "0");
    EXPECT_EQ(bronze.cat4, "0");
    EXPECT_EQ(bronze.GetCategory3Reward(), Decimal(0));
}

TEST_F(LeaguesEconomyTest, MultiplierOptionsNeedEveryValueAboveZero) {
    // A single zero or negative value refuses the whole list; the good 0.5 and 2 beside the 0 are
    // not kept.
    struct Case {
        Json list;
        std::vector<Decimal> expected;
    } cases[] = {
        {Json::array({0.5, 0, 2}), {Dec("0.1"), Dec("0.2"), Dec("0.5"), Dec("1.0")}},
        {Json::array({"0.25", "-1"}), {Dec("0.1"), Dec("0.2"), Dec("0.5"), Dec("1.0")}},
        {Json::array({0.25, 0.75}), {Dec("0.25"), Dec("0.75")}},
    };
    for (const auto& c : cases) {
        // Each case starts from the built-in list, so a refused list shows up as exactly those
        // four values and not as leftovers of the case before.
        LeaguesEconomy::ResetStatics();
        LeaguesEconomy::UpdateMultiplierOptions(c.list);
        EXPECT_EQ(LeaguesEconomy::MultiplierOptions, c.expected) << c.list.dump();
    }
}

// An element that is no number leaves the whole earlier table and is logged.
TEST_F(LeaguesEconomyTest, UnreadableValuesLeaveTheMemberAndAreLogged) {
    // The key is the name expected in the warning. It is the innermost member that failed, so a
    // bad cooldown is reported as cooldown_min and not as contribution_opts.
    struct Case {
        const char* key;
        Json economy;
    } cases[] = {
        {"contribution_opts", Json{{"contribution_opts", {{"definition", {"50", "lots"}}}}}},
        {"requirement_opts", Json{{"requirement_opts", {{"definition", {"0", Json::object()}}}}}},
        {"club_members_coins",
         Json{{"club_members_coins", {{"definition", Json::array({Json{{"max_members", "ten"}, {"coin_support", 0}}})}}}}},
        {"cooldown_min", Json{{"contribution_opts", {{"cooldown_min", "soon"}}}}},
        {"cost_of_club", Json{{"cost_of_club", "free"}}},
    };
    for (const auto& c : cases) {
        // Clearing the log first means the warning found below was written by this case's update.
        log().Clear();
        LeaguesEconomy::UpdateFromServer(c.economy);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, std::string("LeaguesEconomy: unreadable ") + c.key))
            << c.key;
    }
    // The tables are not reset between cases, so these checks cover all five updates together. Had
    // the readable "50" before "lots" been taken over, one option would be left here instead of
    // three.
    EXPECT_EQ(LeaguesEconomy::SupportOptions, (std::vector<Decimal>{50, 150, 250}));
    EXPECT_EQ(LeaguesEconomy::RequirementOptions.size(), 7u);
    EXPECT_EQ(LeaguesEconomy::GuildLevels.size(), 20u);
    EXPECT_EQ(LeaguesEconomy::AllowedDonationInterval.TotalSeconds(), 86400.0);
    EXPECT_EQ(LeaguesEconomy::CostToCreate, Decimal(120));
}

// The tier names come from the shipped language file, so this fixture switches the real content
// on. It changes no economy tables and needs no reset.
class LeaguesTierNames : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }
};

TEST_F(LeaguesTierNames, TiersShowTheirLocalisedWordAndNumeral) {
    // The shipped English texts.
    auto text = engine::Resources::LoadText(std::string(Localization::kLanguageFolder) + "/en");
    ASSERT_TRUE(text);
    auto& localization = engine::GameObject::Create("Localization")->AddComponent<Localization>();
    // The texts are in place before the language is chosen, so that "en" can be found when it is
    // set.
    localization.languages = {{"en", *text}};
    localization.SetCurrentLanguage("en");
    struct Case {
        GuildTier tier;
        const char* shown;
    } cases[] = {{GuildTier::Silver_II, "SILVER II"},
                 {GuildTier::Master_I, "MASTER I"},
                 {GuildTier::Bronze_VI, "BRONZE VI"},
                 {GuildTier::Gold_III, "GOLD III"}};
    for (const auto& c : cases) EXPECT_EQ(GuildTierLoc::GetLocalizedTier(c.tier), c.shown);
}

}  // namespace
