// Particle payouts: the emitter's burst, trail and delayed message, the
// deferred play, the instantiator's sequence and real-time conclusion, and
// the guarantee that every play ends exactly once.
#include "core/app/NotificationCenter.h"
#include "engine/media/ParticleSystem.h"
#include "tests/ui/currency/CurrencyFixture.h"
#include "ui/currency/BonusRewardCurrencyParticles.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CoinCurrencyStatView.h"

namespace currency_test {
namespace {

using engine::Decimal;

// Plays whole payouts in simulated time and checks how many coins fly, when the view reacts and
// when the play ends. A helper builds the payout object under the canvas and hangs a callback on
// it that counts completions and stamps the time; each test then starts a play, steps frames and
// compares. Several tests run on for eight seconds after the first completion, so that a second
// one would show in the count. The counter belongs to the fixture, so a test that loops over cases
// has to reset it and destroy the old payout before it builds the next.
class ParticlePayoutTest : public CurrencyTest {
protected:
    // Sets the balance before the payout exists, because the view counts to the player's balance.
    // The view and the emitter are created by the activation, so callers can use both as soon as
    // this returns, without a frame in between.
    CoinCurrencyCollectAnimationInstantiator& Instantiator(const Decimal& coins) {
        player().credits = coins;
        auto* go = engine::GameObject::Create<engine::RectTransform>("Payout", canvas);
        // Kept inactive until the fields below are set; on an active object the component could
        // build its view before anchorOverride is in place.
        go->SetActive(false);
        auto& inst = go->AddComponent<CoinCurrencyCollectAnimationInstantiator>();
        inst.anchorOverride = Anchor::none;
        inst.OnCompleteCallback = [this] {
            ++completions;
            // Unscaled time, so that the stamp still moves while a test holds the time scale at
            // zero.
            completedAt = engine::Time::unscaledTimeAsDouble();
        };
        go->SetActive(true);
        EXPECT_TRUE(inst.StatView);
        EXPECT_TRUE(inst.GetParticles());
        return inst;
    }
    // Runs until the view's punches start; the time they started.
    double RunUntilPunch(CurrencyStatView& view) {
        // Looks at the view once per frame, so the returned time can lie up to a frame after the
        // true start. Comparisons therefore allow 1.5 / 60 s, a frame and a half at 60 frames a
        // second. A view that does not punch within five seconds fails the test, but the function
        // still returns.
        EXPECT_TRUE(RunUntilTrue([&] { return view.IsPunching(); }, 5));
        return engine::Time::unscaledTimeAsDouble();
    }
    int completions = 0;
    // Means something only once completions is above zero. Loops reset the counter but not this
    // stamp, which keeps the previous case's time until the next callback.
    double completedAt = -1;
};

TEST_F(ParticlePayoutTest, DefaultSequenceBurstsTellsTheViewCountsPunchesAndConcludesInRealTime) {
    auto& inst = Instantiator(1000);
    CurrencyStatView& view = *inst.StatView;
    CurrencyParticles& particles = *inst.GetParticles();
    const double start = engine::Time::unscaledTimeAsDouble();
    inst.Play(900, 1000);
    // The balance is already 1,000 here; the label is put back to the starting amount so that
    // there is something to count up.
    EXPECT_EQ(Shown(view.getText()), "900");
    // One trail particle per coin of difference: 1000 - 900 = 100.
    EXPECT_EQ(particles.trailParticles->particleCount(), 100);
    Step(1);
    EXPECT_TRUE(particles.burstParticles->isPlaying());

    const double punched = RunUntilPunch(view);
    EXPECT_NEAR(punched - start, particles.statViewDelay, 1.5 / 60);
    // The count and the punch start together, so the label must already be moving on the first
    // punching frame.
    EXPECT_TRUE(view.getText()->IsTweening());
    ASSERT_TRUE(RunUntilTrue([&] { return !view.IsPunching(); }, 5));
    const double punchEnded = engine::Time::unscaledTimeAsDouble();
    // The end of the punch does not conclude the play; it only starts the conclusion delay
    // measured below.
    EXPECT_EQ(completions, 0);
    // The wait runs on real time: a stopped game still finishes the payout.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 2));
    EXPECT_NEAR(completedAt - punchEnded, inst.delayBeforeAnimationConclusion, 1.5 / 60);
    engine::Time::SetTimeScale(1);
    // The count (0.5 s, longer than the punch) lands on the new balance.
    RunFor(view.countUpTime);
    EXPECT_EQ(Shown(view.getText()), "1,000");
    // Longer than the 6.95 s within which the watchdog ends a stalled play, so a watchdog left
    // running after a normal end would be caught as a second completion.
    RunFor(8);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(inst.IsPlaying());
}

TEST_F(ParticlePayoutTest, AmountsAndDelaysOfAPlay) {
    struct Case {
        const char* name;
        int from;
        int to;
        float configuredDelay;
        // Minus one stands for "not given" and leaves the configured delay alone.
        float delayArgument;
        // The size of the difference whatever its direction: 800 down to 650 sends 150, and 500 to
        // 500 sends none.
        int particles;
        float expectedDelay;
    };
    const Case cases[] = {
        {"payment of zero", 500, 500, 0.25f, -1, 0, 0.25f},
        {"lower target counts down", 800, 650, 0.25f, -1, 150, 0.25f},
        {"minus one keeps the configured delay", 100, 120, 1.0f, -1, 20, 1.0f},
        {"a given delay replaces it", 100, 120, 1.0f, 0.5f, 20, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        auto& inst = Instantiator(c.to);
        inst.delayBeforeAnimationConclusion = c.configuredDelay;
        inst.Play(c.from, c.to, 0, c.delayArgument);
        EXPECT_EQ(inst.GetParticles()->trailParticles->particleCount(), c.particles);
        // Holds for the payment of zero too: with no coin in flight the view still punches, and
        // the conclusion depends on that punch.
        RunUntilPunch(*inst.StatView);
        ASSERT_TRUE(RunUntilTrue([&] { return !inst.StatView->IsPunching(); }, 5));
        const double punchEnded = engine::Time::unscaledTimeAsDouble();
        ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 3));
        EXPECT_NEAR(completedAt - punchEnded, c.expectedDelay, 1.5 / 60);
        RunFor(0.5);
        // std::to_string writes no thousands separator while the label does (1,000 above), so the
        // targets in the table have to stay below 1,000.
        EXPECT_EQ(Shown(inst.StatView->getText()), std::to_string(c.to));
        // A given delay is written into the field and is still there after the play: in the last
        // case 1.0 has become 0.5.
        EXPECT_FLOAT_EQ(inst.delayBeforeAnimationConclusion, c.expectedDelay);
        engine::Destroy(&inst.gameObject());
        Step(1);
    }
}

TEST_F(ParticlePayoutTest, PlayBeforeTheEmittersFirstStartRunsOneFrameAfterIt) {
    auto* holder = engine::GameObject::Create<engine::RectTransform>("Holder", canvas);
    // An inactive parent holds back the emitter's start, which is the state in which a play is
    // deferred.
    holder->SetActive(false);
    auto* emitterObject = Make("Anim_Coins_Particles", holder);
    auto& particles = *emitterObject->GetComponent<CurrencyParticles>();
    EXPECT_EQ(particles.PlayParticles({0, 0, 0}, 5, true), CurrencyParticles::PlayResult::Deferred);
    // Replaces the waiting request instead of adding to it, so 7 particles are expected later and
    // not 12.
    EXPECT_EQ(particles.PlayParticles({0, 0, 0}, 7, true), CurrencyParticles::PlayResult::Deferred);
    holder->SetActive(true);
    Step(1);  // Start
    EXPECT_EQ(particles.trailParticles->particleCount(), 0);
    Step(1);
    EXPECT_EQ(particles.trailParticles->particleCount(), 7);  // only the last request
    EXPECT_FALSE(particles.HasDeferredPlay());

    // After the first start an inactive emitter keeps the request but plays nothing.
    RunFor(2);
    // The two seconds just run let the seven earlier particles die out; otherwise the zero at the
    // end could not be told from leftovers.
    holder->SetActive(false);
    // The emitter is as inactive as in the first half, but it has started once, so the answer is
    // Dropped and reactivating it does not bring the 3 particles back.
    EXPECT_EQ(particles.PlayParticles({0, 0, 0}, 3, true), CurrencyParticles::PlayResult::Dropped);
    holder->SetActive(true);
    RunFor(0.5);
    EXPECT_EQ(particles.trailParticles->particleCount(), 0);
}

TEST_F(ParticlePayoutTest, EmitterOnlyTellsAViewWhenItHasAMessage) {
    struct Case {
        const char* name;
        bool bonus;
        bool tells;
    };
    for (const Case& c : {Case{"coins", false, true}, Case{"bonus reward", true, false}}) {
        SCOPED_TRACE(c.name);
        player().credits = 300;
        CoinCurrencyStatView& view = *Make("StatView_Coins")->GetComponent<CoinCurrencyStatView>();
        auto* emitterObject = Make("Anim_Coins_Particles");
        CurrencyParticles* particles = emitterObject->GetComponent<CurrencyParticles>();
        // Swaps the emitter type on the same object. The particle systems and the destination are
        // copied before the coin emitter is destroyed, and it goes immediately so that only the
        // bonus one is left when the play starts.
        if (c.bonus) {
            auto& bonus = emitterObject->AddComponent<BonusRewardCurrencyParticles>();
            bonus.trailParticles = particles->trailParticles;
            bonus.burstParticles = particles->burstParticles;
            bonus.trailDestination = particles->trailDestination;
            engine::DestroyImmediate(particles);
            particles = &bonus;
        }
        // Puts the label at 100 while the balance is 300. Only a message from the emitter can
        // close that gap, so the final text shows whether one was sent.
        view.SetBalanceNow(100);
        EXPECT_EQ(particles->PlayParticles(4, true), CurrencyParticles::PlayResult::Played);
        EXPECT_EQ(particles->trailParticles->particleCount(), 4);
        RunFor(2);
        EXPECT_EQ(Shown(view.getText()), c.tells ? "300" : "100");
        engine::Destroy(&view.gameObject());
        engine::Destroy(emitterObject);
        Step(1);
    }
}

// Ways a play can lose its ordinary end; each still completes exactly once.
TEST_F(ParticlePayoutTest, EveryPlayEndsExactlyOnce) {
    struct Case {
        const char* name;
        // Runs before or after Play depending on the case's name, see the branch in the loop.
        std::function<void(CoinCurrencyCollectAnimationInstantiator&)> interfere;
        // Zero means that the interference itself has to end the play; the loop adds a single
        // frame of slack.
        double within;  // seconds of simulated time
    };
    const Case cases[] = {
        {"emitter inactive after its start",
         [this](auto& inst) {
             // Two frames let the emitter start first, so that the play is dropped and not
             // deferred.
             Step(2);
             inst.GetParticles()->gameObject().SetActive(false);
         },
         2},
        {"instantiator disabled mid-play",
         [this](auto& inst) {
             Step(10);
             inst.gameObject().SetActive(false);
         },
         0},
        {"instantiator destroyed mid-play",
         [this](auto& inst) {
             Step(10);
             engine::DestroyImmediate(&inst.gameObject());
         },
         0},
        {"view disabled mid-punch",
         [this](auto& inst) {
             RunUntilTrue([&] { return inst.StatView->IsPunching(); }, 2);
             inst.StatView->gameObject().SetActive(false);
         },
         1},
        {"view switched off: the play tells it",
         [](auto& inst) { inst.StatView->SetAutoUpdate(false); },
         2},
        {"emitter never started (watchdog)",
         [](auto& inst) { inst.GetParticles()->gameObject().SetActive(false); },
         0.65 + 0.5 + 0.35 + 0.25 + 5 + 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        auto& inst = Instantiator(400);
        // One case destroys the payout, after which inst must not be touched. The reference turns
        // false then, and the cleanup below goes through it.
        engine::Ref<CoinCurrencyCollectAnimationInstantiator> ref(&inst);
        const std::string name = c.name;
        // These three cases need their obstacle in place before the play begins; the others
        // interrupt a running one. The match is by text, so a case renamed in the table has to be
        // renamed here and in the checks below.
        if (name == "emitter inactive after its start" || name == "view switched off: the play tells it" ||
            name == "emitter never started (watchdog)") {
            c.interfere(inst);
            inst.Play(100, 400);
        } else {
            inst.Play(100, 400);
            c.interfere(inst);
        }
        if (name == "emitter never started (watchdog)") {
            // The sum in the table is 6.95 s, so after 6.45 s nothing may have completed yet: the
            // watchdog must not cut in early.
            RunFor(c.within - 0.5);
            EXPECT_EQ(completions, 0);
        }
        ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, c.within + 1.0 / 60));
        if (name == "view switched off: the play tells it") {
            RunFor(0.5);
            EXPECT_EQ(Shown(inst.StatView->getText()), "400");
        }
        RunFor(8);
        EXPECT_EQ(completions, 1);
        if (ref) {
            EXPECT_FALSE(ref->IsPlaying());
            engine::Destroy(&ref->gameObject());
        }
        Step(1);
    }
}

TEST_F(ParticlePayoutTest, WatchdogLeavesABonusRewardPayoutAlone) {
    auto& inst = Instantiator(400);
    CurrencyParticles* coins = inst.GetParticles();
    auto& bonus = coins->gameObject().AddComponent<BonusRewardCurrencyParticles>();
    bonus.trailParticles = coins->trailParticles;
    bonus.burstParticles = coins->burstParticles;
    bonus.trailDestination = coins->trailDestination;
    engine::DestroyImmediate(coins);
    // The instantiator still points at the coin emitter destroyed above, so it is given the new
    // one before the play.
    inst.flyingParticles = &bonus;
    inst.Play(100, 400);
    // More than twice the 6.95 s after which a stalled coin payout is ended, so the watchdog has
    // had ample time to act.
    RunFor(15);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(inst.IsPlaying());
    // Its end comes from elsewhere: here, the view's punch.
    inst.StatView->SetAutoUpdate(true);
    // A counting update punches the view, and the end of that punch is what concludes the waiting
    // play.
    inst.StatView->UpdateBalance(false);
    ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 2));
    RunFor(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(ParticlePayoutTest, LaterPunchesDoNotFireTheCallbackAgain) {
    auto& inst = Instantiator(400);
    inst.Play(300, 400);
    ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 5));
    player().credits = 450;
    (*CurrencyController::onBalanceChanged)[CurrencyType::credits].Invoke();
    // With the balance event before it, this makes two fresh reasons to punch after the play has
    // ended; neither may reach the callback.
    inst.StatView->UpdateBalance(false);
    RunFor(8);
    EXPECT_EQ(completions, 1);
}

TEST_F(ParticlePayoutTest, PlayWithoutACreatedViewLogsAndConcludes) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Late", canvas);
    go->SetActive(false);
    auto& inst = go->AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    inst.OnCompleteCallback = [this] { ++completions; };
    // The object was never activated, so there is no view to play on. The play still has to
    // conclude, or a caller waiting on the callback would hang.
    inst.Play(1, 2);
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "CurrencyCollectAnimationInstantiator attempting to play but stat view has not been created."),
              1);
    RunFor(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ParticlePayoutTest, SlideInBeforeAndOutAfterWhenDisablingOnComplete) {
    auto& inst = Instantiator(400);
    inst.tweenPointBeforePlay = {0, 300};
    inst.disableOnComplete = true;
    inst.Play(300, 400);
    engine::Transform& view = inst.statViewObject->transform();
    // Checked without a step: Play itself puts the view at its offset, 300 above its resting
    // place, before the slide begins.
    EXPECT_FLOAT_EQ(view.localPosition().y, 300);
    // Half a second of slide plus two frames of slack.
    RunFor(0.5 + 2.0 / 60);
    EXPECT_NEAR(view.localPosition().y, 0, 0.01f);
    ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 5));
    // The callback comes before the slide out, so the view is still active here and is switched
    // off only after it has moved back to 300.
    EXPECT_TRUE(inst.statViewObject->activeSelf());
    RunFor(0.5 + 2.0 / 60);
    EXPECT_NEAR(view.localPosition().y, 300, 0.01f);
    EXPECT_FALSE(inst.statViewObject->activeSelf());
}

}  // namespace
}  // namespace currency_test
