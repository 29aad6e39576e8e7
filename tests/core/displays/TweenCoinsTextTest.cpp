// The counting amount label: constant-speed counting, the exact end amount,
// the delayed hide, halting, and the number formats.
#include <gtest/gtest.h>

#include "core/app/Kavelin.h"
#include "core/util/TweenCoinsText.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "framework/economy/GameEcon.h"
#include "tests/core/displays/DisplaysFixture.h"

namespace {

using displays_test::DisplaysTest;
using engine::Decimal;

class CoinsTextTest : public DisplaysTest {
protected:
    // Each call places another label, so a test calls this once and keeps the reference.
    TweenCoinsText& Coins() { return PlaceWith<TweenCoinsText>(TweenCoinsText::kTemplatePath); }
    static std::string Shown(const TweenCoinsText& coins) { return coins.getCoinText()->text(); }
    // The invariant culture keeps the point as decimal separator whatever the machine's locale, so
    // "12.5" parses the same everywhere.
    static Decimal Amount(const char* text) { return Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant()); }
};

TEST_F(CoinsTextTest, SetShowsTheAmountAtOnce) {
    TweenCoinsText& coins = Coins();
    coins.Set(1234567);
    EXPECT_EQ(Shown(coins), "1,234,567");
    EXPECT_EQ(coins.CurrentTextValue(), Decimal(1234567));
    EXPECT_FALSE(coins.IsTweening());
}

TEST_F(CoinsTextTest, TweenToTheShownAmountDoesNothing) {
    TweenCoinsText& coins = Coins();
    coins.Set(500);
    // The end amount is compared with what is shown, not with the start amount of 0. Nothing
    // begins, so no hide follows either: the object is still active after two seconds, well past
    // 1.0 + 0.5.
    coins.Tween(0, 500, 1.0f);
    EXPECT_FALSE(coins.IsTweening());
    RunFor(2.0);
    EXPECT_EQ(Shown(coins), "500");
    EXPECT_TRUE(coins.gameObject().activeSelf());
}

TEST_F(CoinsTextTest, CountsAtConstantSpeedEndsExactlyAndHidesHalfASecondLater) {
    TweenCoinsText& coins = Coins();
    coins.Set(0);
    coins.Tween(0, 1000, 1.0f);
    EXPECT_TRUE(coins.IsTweening());
    // Equal steps of time give equal steps of amount.
    std::vector<double> samples;
    // At 1000 per second the samples should be near 250, 500 and 750. The tolerance of 20 equals
    // 20 ms of counting, room for frames that do not fall exactly on a quarter.
    for (int quarter = 1; quarter <= 3; ++quarter) {
        RunFor(0.25);
        samples.push_back(coins.CurrentTextValue().ToDouble());
    }
    EXPECT_NEAR(samples[0], 250, 20);
    EXPECT_NEAR(samples[1] - samples[0], 250, 20);
    EXPECT_NEAR(samples[2] - samples[1], 250, 20);
    EXPECT_EQ(Shown(coins), engine::ToString(static_cast<long long>(coins.CurrentTextValue().ToLong()), "#,##0"));

    // From here the total is 1.05 s, so the count is over and the hide is due at 1.5 s. The label
    // must still be there at 1.45 s and gone at 1.65 s.
    RunFor(0.3);
    EXPECT_EQ(Shown(coins), "1,000");
    EXPECT_EQ(coins.CurrentTextValue(), Decimal(1000));
    EXPECT_TRUE(coins.IsTweening());  // the hide is pending
    EXPECT_TRUE(coins.gameObject().activeSelf());
    RunFor(0.4);
    EXPECT_TRUE(coins.gameObject().activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(coins.gameObject().activeSelf());
}

TEST_F(CoinsTextTest, EndsOnTheExactAmountBeyondFloatPrecision) {
    TweenCoinsText& coins = Coins();
    coins.Set(0);
    // A float has whole-number precision only up to 16,777,216. The nearest float to this amount
    // is 123,456,792, so the last step has to write the decimal target itself.
    coins.CountUp(Amount("123456789"), 0.5f);
    RunFor(0.6);
    EXPECT_EQ(Shown(coins), "123,456,789");
    EXPECT_EQ(coins.CurrentTextValue(), Amount("123456789"));
}

TEST_F(CoinsTextTest, KeptVisibleWhenNotHidingAfterTheCount) {
    TweenCoinsText& coins = Coins();
    // With the flag on, the hide would be due at 0.5 + 0.5 = 1.0 s, well inside the two seconds
    // run below.
    coins.disableAfterTween = false;
    coins.Set(10);
    coins.CountUp(20, 0.5f);
    RunFor(2.0);
    EXPECT_EQ(Shown(coins), "20");
    EXPECT_TRUE(coins.gameObject().activeSelf());
    EXPECT_FALSE(coins.IsTweening());
}

TEST_F(CoinsTextTest, HaltImmediateStopsTheCountAndTheHide) {
    TweenCoinsText& coins = Coins();
    coins.Set(0);
    coins.CountUp(1000, 1.0f);
    RunFor(0.5);
    // Halting leaves the partial amount on screen and does not jump to the target.
    coins.HaltImmediate();
    const std::string frozen = Shown(coins);
    EXPECT_FALSE(coins.IsTweening());
    RunFor(2.0);
    EXPECT_EQ(Shown(coins), frozen);
    EXPECT_TRUE(coins.gameObject().activeSelf());

    coins.CountUp(2000, 0.2f);
    RunFor(0.3);  // counted; the hide is pending
    EXPECT_TRUE(coins.IsTweening());
    // This halt falls in the half second between the end of the count and the hide, and must
    // cancel the hide too.
    coins.HaltImmediate();
    RunFor(1.0);
    EXPECT_TRUE(coins.gameObject().activeSelf());
    EXPECT_EQ(Shown(coins), "2,000");
}

TEST_F(CoinsTextTest, ANewCountReplacesTheRunningOne) {
    TweenCoinsText& coins = Coins();
    coins.Set(0);
    coins.CountUp(1000, 1.0f);
    RunFor(0.5);
    // Started at about 500, this count runs down to 100. If the first were still alive it would
    // reach 1,000 at its own one-second mark and overwrite the label.
    coins.CountUp(100, 0.25f);
    RunFor(1.0);
    EXPECT_EQ(Shown(coins), "100");
    // The second count ends at 0.25 s and its hide at 0.75 s, so after a full second no tween may
    // be left over.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(CoinsTextTest, BellquistCountsInDecimalsUntilSetIsUsed) {
    // The game is chosen before the label is placed, and the label comes up with usingDecimal
    // already set.
    App::SetGame(Kavelin::GameNames::Bellquist);
    TweenCoinsText& coins = Coins();
    EXPECT_TRUE(coins.usingDecimal);
    coins.CountUp(Amount("12.5"), 0.1f);
    RunFor(0.2);
    EXPECT_EQ(Shown(coins), "12.50");
    coins.Set(Amount("1234.5"));
    // Set switches the label to whole numbers for good measure of the format: 1234.5 now reads
    // "1,235" where counting gave two decimals.
    EXPECT_FALSE(coins.usingDecimal);
    EXPECT_EQ(Shown(coins), "1,235");
    // The chosen game is global state, so it is put back for the tests that expect whole numbers.
    App::SetGame(Kavelin::GameNames::None);
}

TEST_F(CoinsTextTest, WholeNumbersUseTheEconomysFormat) {
    TweenCoinsText& coins = Coins();
    EXPECT_FALSE(coins.usingDecimal);
    // The format is changed after the label exists, so Set has to work with the economy's current
    // one.
    App::getGameEcon()->numberFormatInt = "N0";
    coins.Set(Amount("9876543.21"));
    EXPECT_EQ(Shown(coins), "9,876,543");
    EXPECT_EQ(GameEcon::numberFormatDecimal, "#,##0.00");
}

}  // namespace
