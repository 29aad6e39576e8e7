// The gift tables: the server's daily bonus tiers, the maps the economy shares
// with its configuration, and the draws the tables are made for.
#include <gtest/gtest.h>

#include <map>

#include "engine/random/Random.h"
#include "framework/economy/GiftRewardData.h"
#include "framework/economy/GiftRewardDraw.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::Decimal;
using S = GiftRewardSource;
using T = GiftRewardType;

// Keeps only the threshold texts, in list order, so that a whole tier list can be compared in one
// check, including its length and sequence.
std::vector<std::string> Thresholds(const std::vector<GiftRewardTier>& tiers) {
    std::vector<std::string> out;
    for (const auto& t : tiers) out.push_back(t.threshold);
    return out;
}

class GiftTablesTest : public framework_test::FrameworkTest {
protected:
    GameEcon& Econ() { return *App::getGameEcon(); }
    // Splices the text in as raw JSON, so it must be valid JSON by itself. The filler key gives
    // the section a second key, because a section with a single key is refused by the read. The
    // economy is not replaced here, so a second call reads on top of what the first one left.
    void ReadDailyBonus(const std::string& dailyBonus) {
        StoreKnobs(R"({"filler": 1, "dly_bn_v2": )" + dailyBonus + "}");
        Econ().ReadFromKnobs();
    }
};

TEST_F(GiftTablesTest, ConfigurationMapsComeFromTheBuiltInTables) {
    GameEcon& econ = Econ();
    auto& types = econ.GiftRewardTypeChances();
    EXPECT_EQ(types.size(), 5u);
    // The daily challenge shares the daily bonus type table; it has no type list of its own in
    // this map.
    EXPECT_EQ(types.at(S::DailyChallenge).size(), GiftRewardData::DailyBonusRewardTypeChances.size());
    EXPECT_EQ(types.at(S::DailyBonusPickAnother).back().Chance, 50);
    EXPECT_EQ(types.at(S::ChapterReward).size(), 4u);
    auto& coins = econ.GiftRewardCoinRewardTiers();
    // These three sources start with equal tier lists, and a server list later replaces all three
    // together.
    for (S source : {S::DailyBonusRegular, S::DailyBonusFTUX, S::DailyBonusPickAnother}) {
        ASSERT_EQ(coins.at(source).size(), 7u);
        EXPECT_EQ(coins.at(source).back().rewards, (std::vector<int>{10, 15, 10}));
    }
    EXPECT_EQ(Thresholds(coins.at(S::ChapterReward)), (std::vector<std::string>{"0", "30", "60", "120", "350", "500"}));
    EXPECT_TRUE(econ.GiftRewardCoinAmountChances().empty());
    EXPECT_TRUE(econ.GiftRewardGoldenCurrencyAmountChances().empty());
    EXPECT_TRUE(econ.GiftRewardGemAmountTier().empty());
    EXPECT_TRUE(econ.dailyBonusTiers->empty());
    // Differs from the daily bonus only in the last value of the last tier, 20 instead of 10, so
    // the two tables must not be merged.
    EXPECT_EQ(GiftRewardData::DailyChallengeCoinRewardTiers.back().rewards, (std::vector<int>{10, 15, 20}));
    const std::string text = GiftRewardData::DailyBonusCoinRewardTiersV2[1].ToString();
    // A search from the end that may only match at position 0 is a test for a prefix.
    EXPECT_EQ(text.rfind("threshold 30 rewards [", 0), 0u) << text;
    EXPECT_NE(text.find("90 ]"), std::string::npos) << text;
}

// The economy answers the configuration's own maps: a write reaches the
// configuration, and an economy made later sees it.
TEST_F(GiftTablesTest, WritesReachTheConfigurationAndOutliveAReplacedEconomy) {
    // The index operator creates the entry if the source has none, so this write adds a list to
    // the shared map.
    Econ().GiftRewardCoinRewardTiers()[S::Tournaments] = {GiftRewardTier("0", {7})};
    Econ().dailyBonusTiers->emplace(0, DailyBonusTier("0", {5}));
    // Compares addresses, not contents: equal copies would pass a comparison by value but would
    // lose later writes.
    EXPECT_EQ(&Econ().GiftRewardCoinRewardTiers(), &App::config->econConfig->GiftRewardCoinRewardTiers);
    // Drops the running economy; the next Econ() call gets a new one. The helper asks the App each
    // time, so no reference to the old economy is used after this line.
    App::myGameEcon.reset();
    EXPECT_EQ(Econ().GiftRewardCoinRewardTiers().at(S::Tournaments)[0].rewards, (std::vector<int>{7}));
    EXPECT_EQ(Econ().dailyBonusTiers->size(), 1u);
}

// The two targets follow different rules. The first read fills indexes 0 to 2. The second brings
// five tiers, but only indexes 3 and 4 are new, so "15" and "25" are ignored in dailyBonusTiers
// and "10" and "20" stay. The gift tiers take the second list whole: 0, 15, 25, 40, 80.
TEST_F(GiftTablesTest, LaterTierListsAddOnlyNewIndexesButReplaceTheGiftTiers) {
    ReadDailyBonus(R"({"cbt": [{"cb": "0", "cr": [1]}, {"cb": "10", "cr": [2]}, {"cb": "20", "cr": [3]}],
                       "rv": [5, "6"]})");
    ReadDailyBonus(R"({"cbt": [{"cb": "0", "cr": [9]}, {"cb": "15", "cr": [8]}, {"cb": "25", "cr": [7]},
                               {"cb": "40", "cr": [6]}, {"cb": "80", "cr": [5, 4]}]})");
    const auto& tiers = *Econ().dailyBonusTiers;
    ASSERT_EQ(tiers.size(), 5u);
    const std::pair<const char*, std::vector<int>> expected[] = {
        {"0", {1}}, {"10", {2}}, {"20", {3}}, {"40", {6}}, {"80", {5, 4}}};
    // The map is keyed by the tier's position in the server's list, not by its threshold, so the
    // keys run from 0 to 4.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tiers.at(i).threshold, expected[i].first) << i;
        EXPECT_EQ(tiers.at(i).rewards, expected[i].second) << i;
    }
    for (S source : {S::DailyBonusRegular, S::DailyBonusFTUX, S::DailyBonusPickAnother})
        EXPECT_EQ(Thresholds(Econ().GiftRewardCoinRewardTiers().at(source)),
                  (std::vector<std::string>{"0", "15", "25", "40", "80"}));
    // The chapter tiers are not fed by the daily bonus and keep their six built-in entries.
    EXPECT_EQ(Econ().GiftRewardCoinRewardTiers().at(S::ChapterReward).size(), 6u);
    // "rv" from the first read stays until another arrives.
    EXPECT_EQ(*Econ().dailyBonusVideoRewards, (std::vector<int>{5, 6}));
    EXPECT_TRUE(App::config->econConfig->DailyBonusVideoRewards.empty());  // a new list, not the configuration's

    // An empty video list is a valid value and replaces the old one, unlike an empty tier list,
    // which changes nothing.
    ReadDailyBonus(R"({"rv": []})");
    EXPECT_TRUE(Econ().dailyBonusVideoRewards->empty());
}

// Covers a dictionary where the tier list belongs, a number where the video list belongs, a list
// in place of the whole section and an empty tier list. None of them may disturb the built-in
// tables.
TEST_F(GiftTablesTest, DailyBonusValuesOfTheWrongKindAreSkipped) {
    ReadDailyBonus(R"({"cbt": {"cb": "0"}, "rv": 5})");
    ReadDailyBonus(R"([1, 2])");
    ReadDailyBonus(R"({"cbt": []})");
    EXPECT_TRUE(Econ().dailyBonusTiers->empty());
    EXPECT_EQ(Econ().GiftRewardCoinRewardTiers().at(S::DailyBonusRegular).size(), 7u);
    EXPECT_TRUE(Econ().dailyBonusVideoRewards->empty());
}

// ---- draws ----

TEST_F(GiftTablesTest, TierByBalance) {
    const auto& v2 = GiftRewardData::DailyBonusCoinRewardTiersV2;
    // A threshold is the lowest balance of its tier, itself included: 29 is still in tier "0" and
    // 30 opens tier "30". The last tier has no upper end, so 5000 gets the same tier as 1000.
    const struct {
        int coins;
        const char* threshold;
    } cases[] = {{0, "0"}, {29, "0"}, {30, "30"}, {45, "30"}, {119, "60"}, {120, "120"}, {999, "500"},
                 {1000, "1000"}, {5000, "1000"}};
    for (const auto& c : cases) {
        const GiftRewardTier* tier = GiftRewardDraw::TierForBalance(v2, Decimal(c.coins));
        ASSERT_NE(tier, nullptr) << c.coins;
        EXPECT_EQ(tier->threshold, c.threshold) << c.coins;
    }
    // Below the first threshold the last tier applies.
    const std::vector<GiftRewardTier> fromThirty = {{"30", {1}}, {"60", {2}}};
    EXPECT_EQ(GiftRewardDraw::TierForBalance(fromThirty, Decimal(10))->threshold, "60");
    // Tiers without rewards or with a threshold that is no number are never chosen.
    const std::vector<GiftRewardTier> gaps = {{"0", {1}}, {"30", {}}, {"x", {3}}, {"90", {}}};
    // A balance of 100 passes every numeric threshold here, but "30" and "90" have no rewards and
    // "x" cannot be compared, so the choice falls back to "0".
    EXPECT_EQ(GiftRewardDraw::TierForBalance(gaps, Decimal(100))->threshold, "0");
    // With no usable tier at all the result is null, so callers must test it before reading the
    // tier.
    EXPECT_EQ(GiftRewardDraw::TierForBalance(std::vector<GiftRewardTier>{{"0", {}}}, Decimal(5)), nullptr);
}

// A balance of 45 belongs to tier "30", whose rewards are 70, 80 and 90. With 300 draws each of
// them is expected to turn up.
TEST_F(GiftTablesTest, CoinDrawsComeFromTheTierOfTheBalance) {
    engine::Random rng(7);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[*GiftRewardDraw::CoinsForBalance(GiftRewardData::DailyBonusCoinRewardTiersV2,
                                                                             Decimal(45), rng)];
    // The size is checked before the loop below, because seen[v] inserts a missing key and would
    // hide an absent value.
    EXPECT_EQ(seen.size(), 3u);
    for (int v : {70, 80, 90}) EXPECT_GT(seen[v], 0) << v;
}

// The last tier lists 10 twice: 10 comes out about twice as often as 15.
TEST_F(GiftTablesTest, RepeatedValueInTheLastTierComesOutTwiceAsOften) {
    // The fixed seed makes the sequence repeatable, so the bounds below cannot fail now and then
    // by chance.
    engine::Random rng(12345);
    int tens = 0, fifteens = 0;
    for (int i = 0; i < 6000; ++i) {
        int v = *GiftRewardDraw::CoinsForBalance(GiftRewardData::DailyBonusCoinRewardTiersV2, Decimal(5000), rng);
        ASSERT_TRUE(v == 10 || v == 15) << v;
        (v == 10 ? tens : fifteens)++;
    }
    // With 10, 15 and 10 in the list, about 4000 of the 6000 draws are 10 and 2000 are 15, a ratio
    // near 2. Should 15 never come out, the floating-point division gives infinity and the upper
    // bound fails.
    const double ratio = static_cast<double>(tens) / fifteens;
    EXPECT_GT(ratio, 1.8);
    EXPECT_LT(ratio, 2.2);
}

// Each entry is tried on its own, so chances are percentages that need not add up to 100, and one
// draw can return several types or none.
TEST_F(GiftTablesTest, TypeChancesAreDrawnOneByOne) {
    engine::Random rng(99);
    int cards = 0;
    const int n = 10000;
    // A table with one entry yields a list of size 0 or 1, so adding the sizes counts the hits:
    // about 2000 in 10000.
    for (int i = 0; i < n; ++i) cards += static_cast<int>(GiftRewardDraw::DrawTypes({{T::COLLECTABLE_CARD, 20}}, rng).size());
    EXPECT_NEAR(static_cast<double>(cards) / n, 0.2, 0.02);

    // A chance of 100 always adds, 0 never; the chapter table gives 2 to 4 rewards.
    for (int i = 0; i < 200; ++i) {
        auto drawn = GiftRewardDraw::DrawTypes(GiftRewardData::ChapterRewardTypeChances, rng);
        // The size is asserted first because the checks below index the first two entries.
        ASSERT_GE(drawn.size(), 2u);
        ASSERT_LE(drawn.size(), 4u);
        EXPECT_EQ(drawn[0], T::COINS);
        EXPECT_EQ(drawn[1], T::COLLECTABLE_CARD);
        EXPECT_TRUE(GiftRewardDraw::DrawTypes({{T::GEMS, 0}}, rng).empty());
    }
}

TEST_F(GiftTablesTest, AmountsByWeight) {
    engine::Random rng(3);
    int ones = 0;
    const int n = 5000;
    // The comparison adds 1 for each draw of amount 1, so ones / n is the share of that amount,
    // expected at 0.6.
    for (int i = 0; i < n; ++i) ones += GiftRewardDraw::AmountByChance(GiftRewardData::DailyBonusFoodAmountChances, rng) == 1;
    EXPECT_NEAR(static_cast<double>(ones) / n, 0.6, 0.03);
    // An empty table gives 0 instead of failing, so 0 stands for no amount.
    EXPECT_EQ(GiftRewardDraw::AmountByChance({}, rng), 0);
    // An amount listed twice adds up its weights instead of failing.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GiftRewardDraw::AmountByChance({{4, 1.0f}, {4, 3.0f}}, rng), 4);
}

TEST_F(GiftTablesTest, GiftsFallBackToFirstUseCoins) {
    GameEcon& econ = Econ();
    // Sets a recognisable first-use amount, so each fallback below can be told by its 65 coins.
    econ.dbFtuxCr = 65;
    engine::Random rng(5);

    // This source has no list of type chances, so nothing is drawn and the gift is the fallback
    // coins alone.
    auto noList = GiftRewardDraw::DrawGift(econ, S::Tournaments, Decimal(100), rng);
    ASSERT_EQ(noList.size(), 1u);
    EXPECT_EQ(noList[0].Type, T::COINS);
    EXPECT_EQ(noList[0].Amount, Decimal(65));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "Gift Reward Type Chances doesn't contain Tournaments. Returning ftux coins."));

    // The type draw still works here, but the only coin tier has no rewards, so the coin amount
    // itself falls back to 65. Other types may be drawn as well, hence only the first entry is
    // checked.
    econ.GiftRewardCoinRewardTiers()[S::DailyBonusRegular] = {GiftRewardTier("0", {})};
    auto emptyTier = GiftRewardDraw::DrawGift(econ, S::DailyBonusRegular, Decimal(100), rng);
    ASSERT_FALSE(emptyTier.empty());
    EXPECT_EQ(emptyTier[0].Type, T::COINS);
    EXPECT_EQ(emptyTier[0].Amount, Decimal(65));

    // A chance of 100 always draws the type, but without an amount it is dropped. That leaves an
    // empty gift, which is replaced by the first-use coins.
    econ.GiftRewardTypeChances()[S::Other] = {{T::GOLDEN_CURRENCY, 100}};  // no amount table: dropped
    auto nothing = GiftRewardDraw::DrawGift(econ, S::Other, Decimal(100), rng);
    ASSERT_EQ(nothing.size(), 1u);
    EXPECT_EQ(nothing[0].Amount, Decimal(65));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Zero rewards supported for Other. Returning ftux coins."));

    // The first-use source pays the fixed amount whatever the balance: 5000 has no influence on
    // it.
    auto ftux = GiftRewardDraw::DrawGift(econ, S::DailyBonusFTUX, Decimal(5000), rng);
    ASSERT_EQ(ftux.size(), 1u);
    EXPECT_EQ(ftux[0].Amount, Decimal(65));
}

TEST_F(GiftTablesTest, ChapterGiftHoldsCoinsOfTheBalanceAndCards) {
    engine::Random rng(11);
    for (int i = 0; i < 50; ++i) {
        // A balance of 400 lies between the thresholds 350 and 500, so the coins come from tier
        // "350" with its rewards 5, 10 and 15.
        auto gift = GiftRewardDraw::DrawGift(Econ(), S::ChapterReward, Decimal(400), rng);
        ASSERT_GE(gift.size(), 2u);
        EXPECT_EQ(gift[0].Type, T::COINS);
        EXPECT_TRUE(gift[0].Amount == Decimal(5) || gift[0].Amount == Decimal(10) || gift[0].Amount == Decimal(15));
        EXPECT_EQ(gift[1].Type, T::COLLECTABLE_CARD);
        EXPECT_EQ(gift[1].Amount, Decimal(1));
    }
}

TEST_F(GiftTablesTest, DailyBonusAmount) {
    GameEcon& econ = Econ();
    engine::Random rng(1);
    // The two flags are the first-use level and the readiness of the bonus, in that order.
    EXPECT_EQ(GiftRewardDraw::DailyBonusAmount(econ, Decimal(100), false, true, rng), 50);  // no server tiers
    // Gives two tiers with one reward each, so the tier alone settles the amount: a balance of 10
    // gets 200 and a balance of 100 gets 120.
    ReadDailyBonus(R"({"cbt": [{"cb": "0", "cr": [200]}, {"cb": "50", "cr": [120]}]})");
    const struct {
        const char* name;
        int coins;
        bool ftux, ready;
        std::vector<int> video;
        std::vector<int> allowed;
    } cases[] = {
        {"first-use level", 100, true, true, {}, {50}},
        {"tier of the balance", 100, false, true, {}, {120}},
        {"first tier", 10, false, true, {}, {200}},
        {"not ready without video rewards", 100, false, false, {}, {50}},
        {"not ready with video rewards", 100, false, false, {30, 40}, {30, 40}},
    };
    // The video list is overwritten in every pass, so no case depends on the one before it.
    for (const auto& c : cases) {
        *econ.dailyBonusVideoRewards = c.video;
        int amount = GiftRewardDraw::DailyBonusAmount(econ, Decimal(c.coins), c.ftux, c.ready, rng);
        // Two video rewards leave the amount to the draw, so the check accepts any listed value
        // instead of one.
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), amount), c.allowed.end()) << c.name << " " << amount;
    }
    (*econ.dailyBonusTiers)[0].rewards.clear();
    (*econ.dailyBonusTiers)[1].rewards.clear();
    // The tiers still exist but hold no rewards, which must count the same as having no tiers and
    // not lead to a draw from an empty list.
    EXPECT_EQ(GiftRewardDraw::DailyBonusAmount(econ, Decimal(100), false, true, rng), 50);  // only empty tiers
}

}  // namespace
