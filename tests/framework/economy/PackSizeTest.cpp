// Pack sizes of the catalogue's price points, and the level gates.
#include <gtest/gtest.h>

#include "store/catalogue/PackagesManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/framework/store/StoreFixture.h"

namespace {

using engine::Decimal;
using engine::Json;

// The currency name becomes a key of its own, so one helper serves both lists: Pack("id_gems0",
// "gems", 12, 0.99f) makes an entry with "id", "gems": 12 and "sale_price".
std::shared_ptr<Json> Pack(const std::string& id, const char* currency, int amount, float price) {
    return std::make_shared<Json>(Json{{"id", id}, {currency, amount}, {"sale_price", engine::FloatToJson(price)}});
}

class PackSizeTest : public framework_test::FrameworkTest {
protected:
    // Fetched anew on each call, so a test that drops App::myGameEcon gets the economy that
    // follows it and not a stale reference.
    GameEcon& Econ() { return *App::getGameEcon(); }
};

TEST_F(PackSizeTest, PricePointsOfTheCreditList) {
    // Four price points and no more: nothing costs 9.99 or 49.99, so the two highest limits below
    // have to fall back on the 4.99 pack.
    PackagesManager::SetTestPackages("credits", {Pack("id_credits1", "credits", 100, 0.99f),
                                             Pack("id_credits2", "credits", 220, 1.99f),
                                             Pack("id_credits3", "credits", 350, 2.99f),
                                             Pack("id_credits4", "credits", 600, 4.99f)});
    PackagesManager::SetTestPackages("gems", {Pack("id_gems0", "gems", 12, 0.99f)});
    GameEcon& econ = Econ();
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal(100));
    EXPECT_EQ(econ.base199CreditPackSize(), Decimal(220));
    EXPECT_EQ(econ.base299CreditPackSize(), Decimal(350));
    EXPECT_EQ(econ.base499CreditPackSize(), Decimal(600));
    EXPECT_EQ(econ.base999CreditPackSize(), Decimal(600));  // the last pack under the limit
    EXPECT_EQ(econ.base4999CreditPackSize(), Decimal(600));
    EXPECT_EQ(econ.base099GemPackSize(), Decimal(12));

    // Found sizes are kept for the run.
    PackagesManager::SetTestPackages("credits", {Pack("id_credits1", "credits", 1, 0.99f)});
    // Asked before the swap, so 350 stays, although the new list's one pack holds a single credit
    // and could not give that number.
    EXPECT_EQ(econ.base299CreditPackSize(), Decimal(350));
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal(100));
}

TEST_F(PackSizeTest, MissingPricePointAnswersZeroUntilTheCatalogueHasIt) {
    PackagesManager::SetTestPackages("credits", {Pack("id_credits2", "credits", 220, 1.99f),
                                             Pack("id_credits3", "credits", 350, 2.99f)});
    // One economy serves the whole test, which is what lets the last two checks tell a kept answer
    // from a new search.
    GameEcon& econ = Econ();
    // The cheapest pack here costs 1.99, above the 0.99 limit, so there is no size to give.
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal());
    EXPECT_EQ(econ.base099GemPackSize(), Decimal());
    // The 1.99 size must not be asked for before this swap: the first list has such a pack, and
    // its 220 would be kept and hide the zero expected next.
    PackagesManager::SetTestPackages("credits", {Pack("id_credits3", "credits", 350, 2.99f)});
    EXPECT_EQ(econ.base199CreditPackSize(), Decimal());  // the first pack costs more than the limit

    PackagesManager::SetTestPackages("credits", {Pack("id_credits1", "credits", 100, 0.99f),
                                             Pack("id_credits2", "credits", 220, 1.99f)});
    // Both sizes answered zero earlier on this same economy. A zero is therefore not kept as a
    // found size is, and the search runs again once the list has a fitting pack.
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal(100));
    EXPECT_EQ(econ.base199CreditPackSize(), Decimal(220));
}

TEST_F(PackSizeTest, CatalogueLookups) {
    // Position 0 is a remove-ads pack whose 999 would show up in any size that counted it,
    // position 1 an ordinary pack at the same price, and position 2 a pack without "sale_price".
    PackagesManager::SetTestPackages("credits", {Pack("id_removeAds1", "credits", 999, 0.99f),
                                             Pack("id_credits1", "credits", 100, 0.99f),
                                             std::make_shared<Json>(Json{{"id", "id_credits9"}, {"credits", 5}})});
    EXPECT_EQ(PackagesManager::GetPackages("credits").size(), 3u);
    EXPECT_EQ(PackagesManager::GetPackages("no such list").size(), 3u);  // unknown names read the coin list
    // A list set to nothing reads as empty, unlike an unknown name, which falls back to another
    // list.
    PackagesManager::SetTestPackages("gems", {});
    EXPECT_TRUE(PackagesManager::GetPackages("gems").empty());
    EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", 1), 0.99f);
    EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", 2), 1.0f);  // no price
    // A position past the end gives the same 1.0 as a pack without a price, so a caller can't tell
    // the two apart by the result.
    EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", 7), 1.0f);
    // The non-consumable remove-ads pack never gives a price point's size.
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", 0), Decimal(100));
    EXPECT_EQ(Econ().base099CreditPackSize(), Decimal(100));
    // Position 3 is one past the last of the three packs and -1 lies before the first. Both answer
    // zero instead of reading outside the list, and each is expected to log an error.
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", 3), Decimal());
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", -1), Decimal());
    // A lower bound, for the two bad positions just asked; further errors with the same text do
    // not fail the test.
    EXPECT_GE(LogCount(engine::LogLevel::Error, "Attempting to get an amount of \"credits\""), 2);
}

// The real tables: coins are scaled by the title, and remove-ads packs never
// give a price point's size (in title 23 the first 4.99 pack removes ads, so the
// next consumable pack answers).
TEST_F(PackSizeTest, SizesFromTheTitlesTables) {
    const struct {
        int title;
        int coins099;
        int coins499;
        int gems099;
    } cases[] = {{19, 1100, 6400, 50}, {17, 280, 1700, 120}, {23, 560, 560, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The order matters: the title is chosen first, then the catalogue's static state is
        // dropped, the title's own meta behaviour put in place, and the economy dropped last. As
        // found sizes are kept, an economy left from title 19 would answer 1100 for title 17 as
        // well, where 280 is expected.
        SetTitle(c.title);
        PackagesManager::ResetStatics();
        App::getBehavior()->metaGameBehavior = store_test::MakeTitle(c.title).meta;
        App::myGameEcon.reset();
        GameEcon& econ = Econ();
        EXPECT_EQ(econ.base099CreditPackSize(), Decimal(c.coins099));
        EXPECT_EQ(econ.base499CreditPackSize(), Decimal(c.coins499));
        EXPECT_EQ(econ.base099GemPackSize(), Decimal(c.gems099));
    }
    // The behaviour and the catalogue's state are static and outlive the test, so the last title's
    // tables are dropped here.
    App::getBehavior()->metaGameBehavior.reset();
    PackagesManager::ResetStatics();
}

// Both gates are static and take all they need as arguments, so this test runs without the
// framework fixture.
TEST(LevelGateTest, KnobOfMinusOneSwitchesOff) {
    // The gates are not opposites. Both include the knob's own level, so 10 against 10 passes
    // each, while 9 fails only the first and 11 only the second. With -1 the "met" gate is shut
    // and the "not exceeded" gate open, even at level 500. Zero is an ordinary level and not a
    // switch, as the last row shows.
    const struct {
        int level, knob;
        bool met, notExceeded;
    } cases[] = {
        {10, -1, false, true}, {10, 10, true, true}, {9, 10, false, true},  {11, 10, true, false},
        {1, -1, false, true},  {500, -1, false, true}, {0, 0, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameEcon::IsEnabledAndLevelMet(c.level, c.knob), c.met) << c.level << " " << c.knob;
        EXPECT_EQ(GameEcon::IsEnabledAndLevelNotExeeded(c.level, c.knob), c.notExceeded) << c.level << " " << c.knob;
    }
}

}  // namespace
