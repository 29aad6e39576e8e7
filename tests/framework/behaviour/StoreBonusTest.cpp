// How much more a pack gives than the 0.99 pack, in the base and the quiz titles.
#include <gtest/gtest.h>

#include "framework/behaviour/ZBLGameplayBehavior.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::Decimal;
using engine::Json;

Decimal Dec(const char* text) { return Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant()); }

class StoreBonusTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // 99 coins for 0.99: a base rate of 100 coins per unit.
        PackagesManager::SetTestPackages(
            "credits", {std::make_shared<Json>(Json{{"id", "id_credits1"}, {"credits", 99}, {"sale_price", 0.99}})});
    }
    // A pack at `ratio` times the base rate.
    static PurchaseModel PackAt(const char* ratio) {
        PurchaseModel pack;
        pack.sale_price = 4.0f;
        pack.AddReward("credits", Dec(ratio) * 400);
        return pack;
    }
};

TEST_F(StoreBonusTest, QuizTitlesGiveMultiplesOfFivePercent) {
    ZBLGameplayBehavior quiz;
    const struct {
        const char* ratio;
        const char* percent;
    } cases[] = {
        {"1.237", "0.25"},  // 1.24 -> 4.8 steps -> 5 -> 25 %
        {"1", "0"},         {"1.25", "0.25"}, {"1.1", "0.1"}, {"1.125", "0.1"},  // 1.125 rounds to 1.12
        {"1.5", "0.5"},     {"2", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quiz.CalculateStoreBonusPercent(PackAt(c.ratio), 0), Dec(c.percent)) << c.ratio;
        EXPECT_EQ(quiz.CalculateStoreBonusPercent(PackAt(c.ratio), 5), Dec(c.percent)) << c.ratio;  // places unused
    }
    EXPECT_EQ(quiz.StoreBonusAmountText(quiz.CalculateStoreBonusPercent(PackAt("1.237"), 2)), "25% EXTRA");
}

TEST_F(StoreBonusTest, BaseRoundsToTheGivenPlaces) {
    GameplayBehavior base;
    EXPECT_EQ(base.CalculateStoreBonusPercent(PackAt("1.237"), 2), Dec("0.24"));
    EXPECT_EQ(base.CalculateStoreBonusPercent(PackAt("1.237"), 3), Dec("0.237"));
    EXPECT_EQ(base.CalculateStoreBonusPercent(PackAt("1.235"), 2), Dec("0.24"));  // half to even
    EXPECT_EQ(base.CalculateStoreBonusPercent(PackAt("1.225"), 2), Dec("0.22"));
    EXPECT_EQ(base.CalculateStoreBonusPercent(PackAt("1.237"), 0), Dec("0"));
}

TEST_F(StoreBonusTest, TextRoundsHalfToEven) {
    GameplayBehavior base;
    const struct {
        const char* raw;
        const char* text;
    } cases[] = {{"0.25", "25% EXTRA"}, {"0.245", "24% EXTRA"}, {"0.255", "26% EXTRA"}, {"0", "0% EXTRA"},
                 {"1.5", "150% EXTRA"}};
    for (const auto& c : cases) EXPECT_EQ(base.StoreBonusAmountText(Dec(c.raw)), c.text) << c.raw;
}

// Without a 0.99 pack, or for a pack without a price, there is no bonus
// instead of a failed division.
TEST_F(StoreBonusTest, UnknownRatesGiveNoBonus) {
    ZBLGameplayBehavior quiz;
    GameplayBehavior base;
    PurchaseModel free = PackAt("1.5");
    free.sale_price = 0;
    EXPECT_EQ(quiz.CalculateStoreBonusPercent(free, 2), Decimal());
    EXPECT_EQ(base.CalculateStoreBonusPercent(free, 2), Decimal());
    PackagesManager::SetTestPackages("credits", {});
    App::myGameEcon.reset();
    EXPECT_EQ(quiz.CalculateStoreBonusPercent(PackAt("1.5"), 2), Decimal());
    EXPECT_EQ(base.CalculateStoreBonusPercent(PackAt("1.5"), 2), Decimal());
}

}  // namespace
