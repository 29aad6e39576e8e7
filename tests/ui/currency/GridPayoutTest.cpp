// Grid coin payouts: coins shown, the tick from the first landing, the
// conclusion and its notice, partners that only tick, inactive instantiators,
// the sound interval, the "+N" counter and the set-up warnings.
#include <algorithm>

#include "tests/ui/currency/CurrencyFixture.h"
#include "ui/currency/AnimatedCoin.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/currency/GridCoinCollectAnimation.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/currency/PlayerCoinAddedBalance.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/audio/KVAudioController.h"

namespace currency_test {
namespace {

using engine::Decimal;
using Options = GridCoinCollectAnimation::BalanceCountOptions;

// Plays coin payouts between two balances and checks label, coins, sounds, counter and completion.
// The full course is Play, the first landing that sets firstCoinReached, a tick of textTweenTime,
// then delayBeforeAnimationConclusion, the callback and one notice to the currency's listeners.
// Several tests cut this course short by hiding, disabling, destroying or stalling something, and
// expect the callback exactly once all the same. Playing one instantiator also moves the labels of
// the others, so loops destroy theirs before the next pass.
class GridPayoutTest : public CurrencyTest {
protected:
    // The object is configured while inactive and creates its coin animation on activation. The
    // callback keeps the `completions` pointer, so the integer must live as long as a payout can
    // still finish; null leaves the callback unset.
    GridCoinCollectAnimationInstantiator& Instantiator(const std::string& name, int* completions,
                                                       engine::Vector2 position = {0, -600}) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name, canvas);
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
        go->SetActive(false);
        auto& inst = go->AddComponent<GridCoinCollectAnimationInstantiator>();
        inst.anchorOverride = Anchor::none;
        if (completions) inst.OnCompleteCallback = [completions] { ++*completions; };
        go->SetActive(true);
        EXPECT_TRUE(inst.anim);
        return inst;
    }
    // Counts coins that are really on show, unlike coins.size(), which includes those that are
    // switched off.
    static int ShownCoins(const GridCoinCollectAnimation& anim) {
        return static_cast<int>(std::count_if(anim.coins.begin(), anim.coins.end(), [](const auto& c) {
            return c && c->gameObject().activeInHierarchy();
        }));
    }
    // The coin views' refresh notices of the currency controller.
    int notices = 0;
    // Loops call this once per case, and the listener is not removed in between. Without the flag
    // a second registration would count each notice twice.
    void CountNotices() {
        if (!counting_) CurrencyController::AddCurrencyListener([this] { ++notices; }, CurrencyType::credits);
        counting_ = true;
    }
    bool counting_ = false;
};

TEST_F(GridPayoutTest, PayoutShowsAtMostMaxCoinsTicksTheWholeAmountAndConcludes) {
    struct Case {
        const char* name;
        int from;
        int to;
        int coinsShown;
    };
    // One coin stands for one credit up to a limit of 10: a difference of 3 shows 3 coins, while
    // 500 and 300 both show 10. The direction does not matter, so a falling balance shows coins
    // too.
    const Case cases[] = {
        {"large payout", 1000, 1500, 10},
        {"small payout", 1000, 1003, 3},
        {"lower balance ticks down", 1500, 1200, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completions = 0;
        notices = 0;
        CountNotices();
        // The wallet already holds the final amount, so a label reading c.from must have got it
        // from Play.
        player().credits = c.to;
        auto& inst = Instantiator("Coins", &completions);
        inst.Play(c.from, c.to);
        EXPECT_EQ(Shown(inst.statViewTextTween.get()), Coins(c.from));
        Step(1);
        EXPECT_EQ(ShownCoins(*inst.anim), c.coinsShown);
        EXPECT_TRUE(inst.anim->isAnimating);

        // The tick begins with the first landing, not with Play, so its start time is taken here,
        // while the label still shows the old balance.
        ASSERT_TRUE(RunUntilTrue([&] { return inst.firstCoinReached; }, 5));
        const double tickStart = engine::Time::timeAsDouble();
        EXPECT_EQ(Shown(inst.statViewTextTween.get()), Coins(c.from));
        // Half way through the tick the label is between the two balances.
        RunFor(inst.textTweenTime / 2);
        EXPECT_NE(Shown(inst.statViewTextTween.get()), Coins(c.to));
        EXPECT_NE(Shown(inst.statViewTextTween.get()), Coins(c.from));
        // The extra frame covers the rounding of the two halves to whole frames.
        RunFor(inst.textTweenTime / 2 + 1.0 / 60);
        EXPECT_EQ(Shown(inst.statViewTextTween.get()), Coins(c.to));
        // The label is finished but the payout is not: the conclusion delay still has to pass.
        EXPECT_EQ(completions, 0);
        ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 2));
        EXPECT_NEAR(engine::Time::timeAsDouble() - tickStart, inst.textTweenTime + inst.delayBeforeAnimationConclusion,
                    1.5 / 60);
        EXPECT_EQ(notices, 1);
        // Eight more seconds give a second completion time to show itself.
        RunFor(8);
        EXPECT_EQ(completions, 1);
        engine::DestroyImmediate(&inst.gameObject());
    }
}

TEST_F(GridPayoutTest, ZeroPayoutLogsTicksAndConcludes) {
    int completions = 0;
    auto& inst = Instantiator("Coins", &completions);
    // Equal balances leave no coin to fly, so no landing can start the tick. Play logs the error
    // and sets firstCoinReached itself; after the usual tick and delay the payout concludes as
    // normal.
    inst.Play(800, 800);
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "GridCoinCollectAnimation: Wants to animate zero coins. Something went wrong."),
              1);
    EXPECT_TRUE(inst.firstCoinReached);
    EXPECT_FALSE(inst.anim->isAnimating);
    EXPECT_FLOAT_EQ(inst.anim->canvasGroup->alpha(), 0);
    RunFor(inst.textTweenTime + inst.delayBeforeAnimationConclusion + 2.0 / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Shown(inst.statViewTextTween.get()), "800");
}

TEST_F(GridPayoutTest, OnlyThePlayedInstantiatorShowsCoinsAndCompletesWhileVisiblePartnersTick) {
    int played = 0, partner = 0, hidden = 0;
    auto& a = Instantiator("A", &played, {-200, -600});
    auto& b = Instantiator("B", &partner, {200, -600});
    auto& c = Instantiator("C", &hidden, {0, 0});
    // C is switched off before the play, so it has no frames to tick in and must take the final
    // 600 inside a.Play.
    c.gameObject().SetActive(false);
    a.Play(100, 600);
    EXPECT_EQ(Shown(c.statViewTextTween.get()), "600");  // inactive: set at once
    Step(1);
    EXPECT_EQ(ShownCoins(*a.anim), 10);
    EXPECT_EQ(ShownCoins(*b.anim), 0);
    // B shows no coins and so has no landing to wait for; one frame after the play its tick is
    // already running.
    EXPECT_TRUE(b.firstCoinReached);
    EXPECT_TRUE(b.IsTickerOnly());
    RunFor(b.textTweenTime + 2.0 / 60);
    EXPECT_EQ(Shown(b.statViewTextTween.get()), "600");
    ASSERT_TRUE(RunUntilTrue([&] { return played > 0; }, 6));
    // The wait gives partners the time to complete by mistake; only the callback of A may have
    // run.
    RunFor(8);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(partner, 0);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(Shown(a.statViewTextTween.get()), "600");
}

TEST_F(GridPayoutTest, PlayOnAnInactiveInstantiatorSetsItAndStillCompletes) {
    int completions = 0;
    auto& inst = Instantiator("Coins", &completions);
    inst.gameObject().SetActive(false);
    // No frame runs before the checks, so label and callback must both be done when Play returns.
    inst.Play(10, 60);
    EXPECT_EQ(Shown(inst.statViewTextTween.get()), "60");
    EXPECT_EQ(completions, 1);
}

TEST_F(GridPayoutTest, DisabledOrDestroyedBeforeTheEndConcludesAtThatMoment) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        int completions = 0;
        notices = 0;
        CountNotices();
        auto& inst = Instantiator("Coins", &completions);
        inst.Play(0, 50);
        // Twenty frames are a third of a second, which leaves the payout unfinished when it is cut
        // off.
        Step(20);
        EXPECT_EQ(completions, 0);
        if (destroy)
            engine::DestroyImmediate(&inst.gameObject());
        else
            inst.gameObject().SetActive(false);
        // Nothing is stepped in between, so callback and notice must come from within the
        // disabling or destroying call.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(notices, 1);
        RunFor(10);
        EXPECT_EQ(completions, 1);
        // The disabled object still exists and would be a partner in the next pass.
        if (!destroy) engine::DestroyImmediate(&inst.gameObject());
    }
}

TEST_F(GridPayoutTest, CoinGridHiddenBeforeItsFirstLandingStillStartsTheTick) {
    int completions = 0;
    auto& inst = Instantiator("Coins", &completions);
    inst.Play(0, 50);
    Step(10);
    EXPECT_FALSE(inst.firstCoinReached);
    // Only the coin grid goes; the instantiator stays active and can still tick. Hiding the grid
    // counts as the first landing at once, since no coin will land any more.
    inst.anim->gameObject().SetActive(false);
    EXPECT_TRUE(inst.firstCoinReached);
    RunFor(inst.textTweenTime + inst.delayBeforeAnimationConclusion + 2.0 / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Shown(inst.statViewTextTween.get()), "50");
}

TEST_F(GridPayoutTest, WatchdogEndsAPlayWhoseCoinsNeverLand) {
    int completions = 0;
    auto& inst = Instantiator("Coins", &completions);
    inst.Play(0, 50);
    Step(2);
    // Stop the coins without telling anyone.
    inst.anim->showSequence.Kill();
    // With the sequence killed and this flag cleared by hand, no landing and no hiding is
    // reported, so only the watchdog is left to end the play.
    inst.anim->isAnimating = false;
    // The two waits bracket the watchdog. It must fire later than 4 s, but no later than 5.5 s,
    // beyond the sum of tick, delay and nominal duration, counted from two frames after Play.
    RunFor(inst.textTweenTime + inst.delayBeforeAnimationConclusion + inst.anim->NominalDuration() + 4);
    EXPECT_EQ(completions, 0);
    RunFor(1.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(GridPayoutTest, CoinSoundsKeepTheirIntervalWhenCoinsLandTogether) {
    // The payout needs the audio controller for its sounds, so it is built first and given two
    // frames.
    KVAudioController::BuildSceneContent();
    Step(2);
    int completions = 0;
    auto* go = engine::GameObject::Create<engine::RectTransform>("Coins", canvas);
    go->SetActive(false);
    auto& inst = go->AddComponent<GridCoinCollectAnimationInstantiator>();
    inst.maxCoins = 20;  // two rows: their coins land in pairs
    inst.OnCompleteCallback = [&] { ++completions; };
    go->SetActive(true);
    // Cleared just before the play, so that the history holds only sounds from here on.
    engine::AudioSystem::ClearHistory();
    inst.Play(0, 20);
    ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 8));
    std::vector<int> frames;
    for (const auto& record : engine::AudioSystem::history())
        if (record.oneShot) frames.push_back(record.frame);
    // The interval loop below would pass with no sounds at all, so a minimum is required first.
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(static_cast<int>(frames.size()), inst.anim->soundsPlayed);
    // 20 sparkles and 20 landings asked; pairs landing in one frame play once.
    EXPECT_LT(inst.anim->soundsPlayed, 40);
    // Compares neighbouring sounds by frame: frames 30 and 33 would pass, 30 and 32 would not.
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], 3) << i;  // 3 frames of 1/60 s = 0.05 s
}

TEST_F(GridPayoutTest, CounterRisesOnHopsOrOnLandings) {
    for (Options option : {Options::OnJump, Options::OnDeposit}) {
        SCOPED_TRACE(static_cast<int>(option));
        auto* counterObject = Make(CurrencyTemplates::kCoinAddedCounter);
        auto& counter = *counterObject->GetComponent<PlayerCoinAddedBalance>();
        auto* go = engine::GameObject::Create<engine::RectTransform>("Coins", canvas);
        go->SetActive(false);
        auto& inst = go->AddComponent<GridCoinCollectAnimationInstantiator>();
        // The counter and the counting rule are assigned before activation, like the other set-up
        // choices.
        inst.playerCoinAddedBalance = &counter;
        inst.whenToCount = option;
        go->SetActive(true);
        Step(1);
        inst.Play(0, 5);
        int valueAtFirstLanding = -1;
        // The condition runs while frames pass, so it can note the counter in the very frame the
        // first landing is seen. For five coins that is 5 when hops count and 1 when landings do.
        ASSERT_TRUE(RunUntilTrue(
            [&] {
                if (inst.firstCoinReached && valueAtFirstLanding < 0) valueAtFirstLanding = counter.showingValue;
                return inst.firstCoinReached;
            },
            5));
        if (option == Options::OnJump)
            EXPECT_EQ(valueAtFirstLanding, 5);  // every hop counted before the first landing
        else
            EXPECT_EQ(valueAtFirstLanding, 1);
        EXPECT_TRUE(counter.isShowing);
        EXPECT_EQ(counter.text->text(), "+" + std::to_string(valueAtFirstLanding));
        // A second is enough for the remaining coins, so both rules arrive at 5.
        RunFor(1);
        EXPECT_EQ(counter.showingValue, 5);
        // Hidden again showDuration after the last coin.
        RunFor(counter.showDuration);
        EXPECT_FALSE(counter.isShowing);
        // The sum is reset when the counter hides, so a later payout starts from zero.
        EXPECT_EQ(counter.showingValue, 0);
        // Both objects go, so the next pass begins with its own counter and no partner.
        engine::DestroyImmediate(go);
        engine::DestroyImmediate(counterObject);
    }
}

TEST_F(GridPayoutTest, CounterHidesItsPartnersWhileShowing) {
    auto* counterObject = Make(CurrencyTemplates::kCoinAddedCounter);
    auto& counter = *counterObject->GetComponent<PlayerCoinAddedBalance>();
    auto* partner = engine::GameObject::Create<engine::RectTransform>("Partner", canvas);
    counter.opposingPartners.emplace_back(partner);
    Step(1);
    // Add works without any payout; it shows the sum with grouped thousands and hides the partner
    // in the same call.
    counter.Add(1234);
    EXPECT_EQ(counter.text->text(), "+1,234");
    EXPECT_FALSE(partner->activeSelf());
    // This ends about 0.1 s after the counter hides, too early for the partner's return. The next
    // 0.5 s pass that point.
    RunFor(counter.showDuration + 0.1);
    EXPECT_FALSE(counter.isShowing);
    EXPECT_FALSE(partner->activeSelf());  // back only 0.5 s after the hide
    RunFor(0.5);
    EXPECT_TRUE(partner->activeSelf());
}

TEST_F(GridPayoutTest, SettingMaxCoinsAfterTheFirstPlayIsRefused) {
    auto& inst = Instantiator("Coins", nullptr);
    GridCoinCollectAnimation& anim = *inst.anim;
    // Before the first play the limit can still be changed, and Play(-1) then shows that full
    // number of six coins.
    anim.SetMaxCoins(6);
    EXPECT_EQ(anim.maxCoins, 6);
    anim.Play(-1);
    EXPECT_EQ(anim.numberOfCoinsToShow, 6);
    EXPECT_EQ(anim.coins.size(), 6u);
    // The coins now exist, so the new limit is refused with a warning and 6 stays in force.
    anim.SetMaxCoins(12);
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "Cannot modify number of max coins after initalization...yet"), 1);
    EXPECT_EQ(anim.maxCoins, 6);
    // Rows hold ten coins: index 9 is the tenth and still lies in row 0, while 11 coins need a
    // second row. Neither answer is bound by the limit of six.
    EXPECT_EQ(anim.GetRowForCoin(9), 0);
    EXPECT_EQ(anim.GetNumberOfRowsForCoinCount(11), 2);
}

TEST_F(GridPayoutTest, ShowingCoinsSetsFullOrNoOpacityButTheyStillLand) {
    int completions = 0;
    auto& inst = Instantiator("Coins", &completions);
    // The last argument turns the visible coins off. They are created with zero opacity but fly as
    // usual, so landing, tick and completion must not depend on being seen.
    inst.Play(0, 4, -1, -1, false);
    for (const auto& coin : inst.anim->coins)
        EXPECT_FLOAT_EQ(coin->canvasGroup->alpha(), 0);
    ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 6));
    // The switch also works after the payout has ended and sets each coin straight to full
    // opacity, with no fade to wait for.
    inst.anim->SetShowCoinAnimation(true);
    for (const auto& coin : inst.anim->coins)
        EXPECT_FLOAT_EQ(coin->canvasGroup->alpha(), 1);
}

}  // namespace
}  // namespace currency_test
