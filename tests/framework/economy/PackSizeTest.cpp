// Pack sizes of the catalogue's price points, and the level gates.
#include <gtest/gtest.h>

#include "store/PackagesManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::Decimal;
using engine::Json;

std::shared_ptr<Json> Pack(const std::string& id, const char* currency, int amount, float price) {
    return std::make_shared<Json>(Json{{"id", id}, {currency, amount}, {"sale_price", engine::FloatToJson(price)}});
}

class PackSizeTest : public framework_test::FrameworkTest {
protected:
    GameEcon& Econ() { return *App::getGameEcon(); }
};

TEST_F(PackSizeTest, PricePointsOfTheCreditList) {
    PackagesManager::SetPackages("credits", {Pack("id_credits1", "credits", 100, 0.99f),
                                             Pack("id_credits2", "credits", 220, 1.99f),
                                             Pack("id_credits3", "credits", 350, 2.99f),
                                             Pack("id_credits4", "credits", 600, 4.99f)});
    PackagesManager::SetPackages("gems", {Pack("id_gems0", "gems", 12, 0.99f)});
    GameEcon& econ = Econ();
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal(100));
    EXPECT_EQ(econ.base199CreditPackSize(), Decimal(220));
    EXPECT_EQ(econ.base299CreditPackSize(), Decimal(350));
    EXPECT_EQ(econ.base499CreditPackSize(), Decimal(600));
    EXPECT_EQ(econ.base999CreditPackSize(), Decimal(600));  // the last pack under the limit
    EXPECT_EQ(econ.base4999CreditPackSize(), Decimal(600));
    EXPECT_EQ(econ.base099GemPackSize(), Decimal(12));

    // Found sizes are kept for the run.
    PackagesManager::SetPackages("credits", {Pack("id_credits1", "credits", 1, 0.99f)});
    EXPECT_EQ(econ.base299CreditPackSize(), Decimal(350));
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal(100));
}

TEST_F(PackSizeTest, MissingPricePointAnswersZeroUntilTheCatalogueHasIt) {
    PackagesManager::SetPackages("credits", {Pack("id_credits2", "credits", 220, 1.99f),
                                             Pack("id_credits3", "credits", 350, 2.99f)});
    GameEcon& econ = Econ();
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal());
    EXPECT_EQ(econ.base099GemPackSize(), Decimal());
    PackagesManager::SetPackages("credits", {Pack("id_credits3", "credits", 350, 2.99f)});
    EXPECT_EQ(econ.base199CreditPackSize(), Decimal());  // the first pack costs more than the limit

    PackagesManager::SetPackages("credits", {Pack("id_credits1", "credits", 100, 0.99f),
                                             Pack("id_credits2", "credits", 220, 1.99f)});
    EXPECT_EQ(econ.base099CreditPackSize(), Decimal(100));
    EXPECT_EQ(econ.base199CreditPackSize(), Decimal(220));
}

TEST_F(PackSizeTest, CatalogueLookups) {
    PackagesManager::SetPackages("credits", {Pack("id_removeAds1", "credits", 999, 0.99f),
                                             Pack("id_credits1", "credits", 100, 0.99f),
                                             std::make_shared<Json>(Json{{"id", "id_credits9"}, {"credits", 5}})});
    EXPECT_EQ(PackagesManager::GetPackages("credits").size(), 3u);
    EXPECT_EQ(PackagesManager::GetPackages("no such list").size(), 3u);  // unknown names read the coin list
    EXPECT_TRUE(PackagesManager::GetPackages("gems").empty());
    EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", 1), 0.99f);
    EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", 2), 1.0f);  // no price
    EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", 7), 1.0f);
    // The non-consumable remove-ads pack never gives a price point's size.
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", 0), Decimal(100));
    EXPECT_EQ(Econ().base099CreditPackSize(), Decimal(100));
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", 3), Decimal());
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", -1), Decimal());
    EXPECT_GE(LogCount(engine::LogLevel::Error, "Attempting to get an amount of \"credits\""), 2);
}

TEST(LevelGateTest, KnobOfMinusOneSwitchesOff) {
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
