// The tournaments' fixed tables and their pure functions: the tier names and
// colours, the rank groups and their moves, the reward tables, and the
// promotion and demotion tests by position and player count.
#include <gtest/gtest.h>

#include <string>

#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "social/competition/TournamentsEconomy.h"
#include "tests/support/EngineFixture.h"

namespace {

using E = TournamentsEconomy;

// The economy class keeps its state in statics, so a test that changes one, such as the player
// count, would carry the change into the tests after it unless the fixture puts it back.
class TournamentsEconomyTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // Reset before the base class takes the engine down; without it the count of 35 set by the
        // promotion test would move the demotion line for later tests.
        E::ResetStatics();
        EngineTest::TearDown();
    }
    // A localisation whose current language holds `entries` ("key = text" lines).
    void Language(const std::string& entries) {
        Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
        loc.languages = {{"xx", entries}};
        loc.SetCurrentLanguage("xx");
    }
};

TEST_F(TournamentsEconomyTest, TierNamesRunFromMasterDownToBronzeSeven) {
    // An assertion, not an expectation: the lines below index up to 19 without a bounds check.
    // TierName is the checked way in and gives an empty text on both sides of the range.
    ASSERT_EQ(E::TierNames.size(), 20u);
    EXPECT_EQ(E::TierNames[0], "Master");
    EXPECT_EQ(E::TierNames[8], "Silver I");
    EXPECT_EQ(E::TierNames[12], "Silver V");
    EXPECT_EQ(E::TierNames[13], "Bronze I");
    EXPECT_EQ(E::TierNames[19], "Bronze VII");
    EXPECT_EQ(E::TierName(20), "");
    EXPECT_EQ(E::TierName(-1), "");
}

TEST_F(TournamentsEconomyTest, LocalisedNamesLookUpTheFirstWordAndKeepTheRest) {
    Language("silver_upper = Argent\nmaster_upper = Meister");
    // The key is the first word in lower case plus "_upper", and the text found replaces that word
    // wherever it occurs, which is why "Silver Silver" changes twice while the numeral stays.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Silver III", "Argent III"},  // "silver_upper", " III" kept
        {"MASTER", "Meister"},         // an upper-case name looks up "master_upper"
        {"Gold II", "Gold II"},        // no entry: the first word is its own default
        {"Silver Silver", "Argent Argent"},
    };
    for (const auto& c : cases) EXPECT_EQ(E::GetLocalizedTierNameForTierName(c.name), c.shown) << c.name;
}

TEST_F(TournamentsEconomyTest, ColoursFollowTheTierBandsWithSilverOneOnTheGoldColour) {
    const struct {
        int tier;
        const char* hex;
    } cases[] = {{0, "FFDA58"},  {1, "BCEBF7"}, {2, "BCEBF7"},  {3, "B8B5D1"},  {4, "B8B5D1"}, {5, "F5DA45"},
                 {7, "F5DA45"},  {8, "F5DA45"}, {9, "C4C1C1"},  {12, "C4C1C1"}, {13, "F67C3A"}, {19, "F67C3A"}};
    for (const auto& c : cases) EXPECT_EQ(E::GetHexColorForTier(c.tier), c.hex) << c.tier;
    // The table's hex text has no leading #; the formatter adds it and puts the name in upper
    // case.
    EXPECT_EQ(E::GetFormattedColorizedTierName(8), "<color=#F5DA45>SILVER I</color>");
    EXPECT_EQ(E::GetFormattedColorizedTierName(19), "<color=#F67C3A>BRONZE VII</color>");
}

TEST_F(TournamentsEconomyTest, RanksFallIntoEightGroupsThatMoveUpStayOrGoDown) {
    const struct {
        int rank, group, move;
    } cases[] = {{0, 0, 1},  {1, 0, 1},  {2, 1, 1},  {3, 2, 1},  {4, 3, 1},  {5, 3, 1},  {6, 4, 1},
                 {10, 4, 1}, {11, 5, 0}, {20, 5, 0}, {21, 6, 0}, {30, 6, 0}, {31, 7, -1}, {50, 7, -1}};
    // One entry for each rank from 0 to 50, indexed by the rank itself with no subtraction. Rank 0
    // shares group 0 with rank 1.
    ASSERT_EQ(E::rewardIndexByRank.size(), 51u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        const int group = E::rewardIndexByRank[size_t(c.rank)];
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(E::promotionByRankGroup[size_t(group)], c.move);
    }
    EXPECT_EQ(E::rankGroupStrings[4], "6-10");
    EXPECT_EQ(E::rankGroupStrings[5], "11-20");
}

TEST_F(TournamentsEconomyTest, RewardTablesPayByBandAndGroup) {
    // Columns are tier index, rank group, then the expected amounts. Rank 4 in tier 0 is group 3,
    // so it earns 250 coins and 35 gems.
    const struct {
        int tier, group, coins, gems, cards;
    } cases[] = {
        {0, 0, 0, 250, 8},   {0, 3, 250, 35, 0}, {0, 5, 75, 0, 0},  {2, 1, 0, 100, 6},  {4, 4, 75, 10, 0},
        {7, 2, 0, 25, 3},    {8, 0, 0, 50, 4},   {10, 3, 50, 10, 0}, {11, 5, 10, 0, 0}, {12, 2, 0, 10, 2},
        {13, 0, 0, 15, 3},   {15, 4, 10, 1, 0},  {16, 3, 5, 1, 0},  {19, 3, 5, 1, 0},   {19, 4, 3, 0, 0},
        {19, 2, 0, 2, 1},    {19, 7, 0, 0, 0},   {18, 5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << " group " << c.group);
        EXPECT_EQ(E::coinRewardsByTier[size_t(c.tier)][size_t(c.group)], c.coins);
        EXPECT_EQ(E::gemRewardsByTier[size_t(c.tier)][size_t(c.group)], c.gems);
        EXPECT_EQ(E::giftRewardsByTier[size_t(c.tier)][size_t(c.group)], c.cards);
    }
    // Cards stop after group 2, that is after rank 3, in all 20 tiers.
    for (int tier = 0; tier < 20; ++tier)
        for (int group = 3; group < 8; ++group) EXPECT_EQ(E::giftRewardsByTier[size_t(tier)][size_t(group)], 0);
    // Addresses are compared, so an equal copy of the table would fail.
    EXPECT_EQ(&E::gemOrPetFoodRewardsByTier(), &E::gemRewardsByTier);
}

TEST_F(TournamentsEconomyTest, PromotionAndDemotionByPositionAndPlayerCount) {
    // These functions take a position counted from 0, one less than the rank.
    EXPECT_TRUE(E::RankIndexIsPromotion(9));    // rank 10
    EXPECT_FALSE(E::RankIndexIsPromotion(10));  // rank 11
    EXPECT_FALSE(E::RankIndexIsDemotion(29));
    EXPECT_TRUE(E::RankIndexIsDemotion(30));  // 50 players: from rank 31
    // With 35 players the first demoted position drops from 30 to 15, which is rank 16; both lines
    // lie 20 below the player count.
    E::PlayersInTournament = 35;
    EXPECT_FALSE(E::RankIndexIsDemotion(14));
    EXPECT_TRUE(E::RankIndexIsDemotion(15));
}

TEST_F(TournamentsEconomyTest, LadderIndexesAndWhichTiersCanMove) {
    // Converting twice must return the start value, so one function serves both directions: 0
    // becomes 19 and 19 becomes 0.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(E::GetV2TierIndex(E::GetV2TierIndex(i)), i);
    EXPECT_EQ(E::GetV2TierIndex(0), 19);
    EXPECT_EQ(E::GetV2TierIndex(19), 0);
    // Index 19 can go down but not up, and 20, one past the last index, must answer false to both
    // questions.
    const struct {
        int index;
        bool promote, demote;
    } cases[] = {{0, false, false}, {1, true, true}, {18, true, true}, {19, false, true}, {20, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(E::TierIndexCanPromote(c.index), c.promote) << c.index;
        EXPECT_EQ(E::TierIndexCanDemote(c.index), c.demote) << c.index;
    }
}

}  // namespace
