// Value tweens on the simulated clock: timing, loops, kill and complete,
// callbacks that change the tween list, targets that die, time scales.
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"

namespace engine::tweentest {
namespace {

// Runs value tweens on a clock that moves 1/60 s per Step, so expected results can be worked out
// in frames: 0.1 s is 6 frames, 0.5 s is 30. The fixture holds one float, and ToValue builds a
// tween that reads and writes it through two lambdas. The tests chain settings onto the returned
// handle, step frames, then look at the float, the handle and the recorded events. Event entries
// carry the frame number, so comparing the list checks both order and timing.
class CoreTest : public TweenTest {
protected:
    float value = 0;
    Tween ToValue(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(CoreTest, StartsOnTheNextFrameAndLandsExactlyOnTheEnd) {
    value = 2;
    int completes = 0;
    Tween t = ToValue(7.3f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_EQ(value, 2);  // nothing moves before a frame
    Step();
    // One frame is a thirtieth of 0.5 s, and the distance to cover is 7.3 - 2 = 5.3.
    EXPECT_NEAR(value, 2 + 5.3f / 30, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 1.0f / 60, 1e-6f);
    Step(28);
    EXPECT_TRUE(t.IsPlaying());
    Step();
    EXPECT_EQ(value, 7.3f);  // exactly, no rounding drift
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Step(10);
    EXPECT_EQ(completes, 1);
}

// The inner tween must get no time from the frame that made it, so its 6 frames are 7 to 12. If
// the running pass picked it up at once, it would finish in frame 11.
TEST_F(CoreTest, TweenMadeDuringAFrameWaitsForTheNextOne) {
    // Made by another tween's callback inside the Tweens stage of frame 6.
    Tween inner;
    ToValue(1, 0.1f).OnComplete([&] {
        inner = Tweens::Value(0, 1, 0.1f, [](float) {}).SetEase(Ease::Linear).OnComplete(Mark("inner"));
    });
    Step(6);
    ASSERT_TRUE(inner.IsActive());
    EXPECT_EQ(inner.Elapsed(), 0);
    Step(6);
    EXPECT_EQ(events, (std::vector<std::string>{"inner@12"}));
}

TEST_F(CoreTest, StartValueIsReadWhenTheDelayEnds) {
    value = 0;
    Tween t = ToValue(10, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).OnStart(Mark("start"));
    Step(3);
    value = 5;  // moved by the game while the tween waits
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"start@6"}));
    EXPECT_EQ(value, 5);
    Step(6);
    // Half of the 12 frame run is done: 5 + (10 - 5) / 2 = 7.5. Had the start been read when the
    // tween was made, this would be 5.
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    Step(6);
    EXPECT_EQ(value, 10);
}

// One row per loop type: the value after 3, 9, 12 and 15 frames and at the end in frame 18, for
// three loops of 6 frames from 0 to 10.
struct LoopCase {
    const char* name;
    LoopType type;
    float at3, at9, at12, at15, end;
};

class LoopTest : public CoreTest, public ::testing::WithParamInterface<LoopCase> {};

// Frame 12 is the border between the second and third loop and shows the start of the third, so
// Restart gives 0 there, not 10. Incremental adds 10 per loop: halfway through the second it
// stands at 10 + 5 = 15.
TEST_P(LoopTest, ThreeLoopsOfOneTenthOfASecond) {
    const LoopCase& c = GetParam();
    value = 0;
    int steps = 0;
    Tween t = ToValue(10, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete(Mark("done"));
    Step(3);
    EXPECT_NEAR(value, c.at3, 1e-3f);
    Step(6);
    EXPECT_NEAR(value, c.at9, 1e-3f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Step(3);
    EXPECT_NEAR(value, c.at12, 1e-3f);
    Step(3);
    EXPECT_NEAR(value, c.at15, 1e-3f);
    Step(3);
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"done@18"}));
}

INSTANTIATE_TEST_SUITE_P(Types, LoopTest,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 5, 5, 0, 5, 10},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 5, 5, 0, 5, 10},
                                           LoopCase{"Incremental", LoopType::Incremental, 5, 15, 20, 25, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// At frame 8 the value is a third of the way back, 6.67, where a restarting loop would show 3.33.
// The second and last loop runs backwards, so the finished tween leaves the start value behind.
TEST_F(CoreTest, YoyoRunsBackOnOddLoopsAndAnEvenCountEndsAtTheStart) {
    value = 0;
    Tween t = ToValue(10, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Step(6);
    EXPECT_EQ(value, 10);
    Step(2);
    EXPECT_NEAR(value, 10 - 10.0f / 3, 1e-3f);  // on the way back
    Step(4);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(CoreTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    value = 0;
    int completes = 0;
    Tween t = ToValue(1, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // 200 frames are 33 loops of 6 frames and 2 frames more.
    Step(200);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_EQ(t.CompletedLoops(), 33);
    Step(3);  // loop 33 (odd) runs backwards
    // An endless tween has no final end to jump to, so Complete finishes the loop in progress.
    // Counted from 0, loop 33 runs backwards and ends at 0.
    t.Complete();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

struct KillCase {
    const char* name;
    void (*stop)(Tween& t, GameObject* target);
    int completes;
    bool atEnd;
};

class KillTest : public CoreTest, public ::testing::WithParamInterface<KillCase> {};

// 15 of 60 frames bring the value to 1 of 4, then the row's function stops the tween. The kill
// callback must run exactly once in every row, also for a completed tween, because auto-kill is on
// by default.
TEST_P(KillTest, CompletionRunsOnceOrNotAtAll) {
    const KillCase& c = GetParam();
    GameObject* target = GameObject::Create("target");
    value = 0;
    int completes = 0, kills = 0, starts = 0;
    Tween t = ToValue(4, 1)
                  .SetEase(Ease::Linear)
                  .SetTarget(target)
                  .SetId("fade")
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Step(15);
    c.stop(t, target);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(t.IsActive());
    float stoppedAt = value;
    if (c.atEnd) {
        EXPECT_EQ(value, 4.0f);
    } else {
        EXPECT_NEAR(value, 1.0f, 1e-4f);
    }
    Step(60);
    EXPECT_EQ(value, stoppedAt);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    t.Kill(true);  // a dead handle does nothing
    t.Restart();
    EXPECT_EQ(completes, c.completes);
    EXPECT_FALSE(Tweens::IsTweening(target));
}

// The calls that look tweens up return how many they hit, here 1. The lambdas capture nothing, as
// they must convert to the plain function pointer in KillCase.
INSTANTIATE_TEST_SUITE_P(
    Ways, KillTest,
    ::testing::Values(KillCase{"HandleKill", [](Tween& t, GameObject*) { t.Kill(); }, 0, false},
                      KillCase{"HandleKillComplete", [](Tween& t, GameObject*) { t.Kill(true); }, 1, true},
                      KillCase{"HandleComplete", [](Tween& t, GameObject*) { t.Complete(); }, 1, true},
                      KillCase{"TargetKill", [](Tween&, GameObject* g) { EXPECT_EQ(Tweens::Kill(g), 1); }, 0, false},
                      KillCase{"TargetKillComplete",
                               [](Tween&, GameObject* g) { EXPECT_EQ(Tweens::Kill(g, true), 1); }, 1, true},
                      KillCase{"IdKillComplete",
                               [](Tween&, GameObject*) { EXPECT_EQ(Tweens::Kill("fade", true), 1); }, 1, true},
                      KillCase{"IdComplete", [](Tween&, GameObject*) { EXPECT_EQ(Tweens::Complete("fade"), 1); },
                               1, true},
                      KillCase{"KillAll", [](Tween&, GameObject*) { EXPECT_EQ(Tweens::KillAll(), 1); }, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only 1 of the 120 delay frames has passed. Completing still runs the start callback before the
// completion callback, both in the current frame.
TEST_F(CoreTest, CompleteDuringTheDelayStartsAndFinishesAtOnce) {
    value = 1;
    Tween t = ToValue(3, 0.5f).SetDelay(2).OnStart(Mark("start")).OnComplete(Mark("done"));
    Step();
    t.Complete();
    EXPECT_EQ(value, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "done@1"}));
}

// A component whose value a tween drives through a raw pointer, as game code
// does; the target link must keep the tween from writing after it is gone.
struct Holder : Behaviour {
    float value = 0;
};

// The target is the component, which dies with its GameObject. Unlike a kill, losing the target
// runs no callback, not even OnKill, and the tween still leaves the active list.
TEST_F(CoreTest, DestroyedTargetStopsWithoutTouchingItOrRunningCallbacks) {
    GameObject* go = GameObject::Create("holder");
    Holder* h = &go->AddComponent<Holder>();
    int updates = 0, completes = 0, kills = 0;
    Tween t = Tweens::To([h] { return h->value; }, [h](float v) { h->value = v; }, 1, 1)
                  .SetTarget(h)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Step(5);
    EXPECT_EQ(updates, 5);
    DestroyImmediate(go);  // freed at once: any write now is a use after free
    Step(60);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// B kills itself in its first update. In frame 3 a short tween completes late, which had almost 5
// s to go. In frame 6 A ends, kills C, whose kill callback runs inside that call, and starts D,
// which ends 6 frames later. The tween list must therefore stand removal and growth while it is
// being updated.
TEST_F(CoreTest, CallbacksMayKillStartAndCompleteTweensDuringTheUpdate) {
    Tween c = Tweens::Value(0, 1, 1, [](float) {}).OnKill(Mark("C killed"));
    Tween a = Tweens::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        events.push_back("A done@" + std::to_string(Time::frameCount()));
        c.Kill();
        Tweens::Value(0, 1, 0.1f, [](float) {}).OnComplete(Mark("D done"));
    });
    // Declared before it is assigned, since the callback captures the variable by reference and
    // needs the handle stored in it.
    Tween b;
    b = Tweens::Value(0, 1, 1, [](float) {}).OnUpdate([&] {
        events.push_back("B update@" + std::to_string(Time::frameCount()));
        b.Kill();
    });
    // One that completes another tween inside the same pass.
    Tween late = Tweens::Value(0, 1, 5, [](float) {}).OnComplete(Mark("late done"));
    Tweens::Value(0, 1, 0.05f, [](float) {}).OnComplete([&] { late.Complete(); });
    Step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"B update@1", "late done@3", "A done@6", "C killed@6",
                                                "D done@12"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(CoreTest, ACallbackHoldingItsOwnHandleIsReleasedWhenTheTweenEnds) {
    // The callback keeps the tween's own handle: a reference cycle unless the
    // finished tween lets go of its callbacks (the leak checker would flag it).
    auto self = std::make_shared<Tween>();
    std::weak_ptr<Tween> watch = self;
    *self = Tweens::Value(0, 1, 0.05f, [](float) {}).OnComplete([self] { EXPECT_FALSE(self->IsPlaying()); });
    // From here the callback's copy is the only owner, so watch expires exactly when the tween
    // drops its callbacks.
    self.reset();
    EXPECT_FALSE(watch.expired());
    Step(5);
    EXPECT_TRUE(watch.expired());
}

TEST_F(CoreTest, PauseRestartAndRewindWithAutoKillOff) {
    value = 0;
    int completes = 0;
    Tween t = ToValue(6, 0.1f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    Step(3);
    t.Pause();
    // Paused frames do not count: 3 frames before the pause and 3 after Play make the full 6.
    Step(10);
    EXPECT_NEAR(value, 3, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(3);
    EXPECT_EQ(value, 6);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_EQ(value, 0);
    Step(6);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(completes, 2);
    t.Rewind();
    EXPECT_EQ(value, 0);
    Step(10);
    EXPECT_EQ(value, 0);  // rewound tweens stay paused
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// The value starts at 3 and the tween is given 10. From swaps the ends: jump to 10, run back to 3.
// Relative adds the 10 to the current value, so 13 becomes the start or the end. Each pass
// finishes its tween, so none is left to write the shared value in the next.
TEST_F(CoreTest, FromAndRelative) {
    struct Case {
        const char* name;
        void (*setup)(Tween&);
        float atOnce, end;
    };
    const Case cases[] = {
        {"To", [](Tween&) {}, 3, 10},
        {"From", [](Tween& t) { t.From(); }, 10, 3},
        {"FromRelative", [](Tween& t) { t.From(true); }, 13, 3},
        {"Relative", [](Tween& t) { t.SetRelative(); }, 3, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 3;
        Tween t = ToValue(10, 0.1f);
        c.setup(t);
        EXPECT_EQ(value, c.atOnce);
        Step(6);
        EXPECT_EQ(value, c.end);
    }
}

// SetUpdate(true) puts a tween on unscaled time. At time scale 0, 9 frames are 0.15 s for those
// tweens alone: half of 0.3 s, or all of it at a tween time scale of 2.
TEST_F(CoreTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0, fast = 0;
    int scaledUpdates = 0;
    Tweens::Value(0, 1, 0.3f, [&](float v) { scaled = v; }).SetEase(Ease::Linear).OnUpdate([&] {
        ++scaledUpdates;
    });
    Tweens::Value(0, 1, 0.3f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Value(0, 1, 0.3f, [&](float v) { fast = v; }).SetEase(Ease::Linear).SetUpdate(true).SetTimeScale(2);
    Tweens::DelayedCall(0.15f, Mark("unscaled call"), true);
    Tweens::DelayedCall(0.15f, Mark("scaled call"));
    Time::SetTimeScale(0);
    Step(9);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(scaledUpdates, 1);  // it started, then stood still without updates
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    EXPECT_EQ(fast, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled call@9"}));
    Time::SetTimeScale(0.5f);
    // At half speed a frame adds 1/120 s, so 6 frames make 0.05 s, a sixth of 0.3 s. The scaled
    // call needs 18 such frames after the 9 frozen ones: frame 27.
    Step(6);
    EXPECT_NEAR(scaled, 1.0f / 6, 1e-4f);
    Step(12);
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled call@9", "scaled call@27"}));
}

// A zero delay still waits for the next frame. Complete runs a pending call at once, in frame 1
// instead of frame 300, and a killed call does not run.
TEST_F(CoreTest, DelayedCallsCanBeCancelledOrRunEarly) {
    Tween cancelled = Tweens::DelayedCall(0.1f, Mark("cancelled"));
    Tween early = Tweens::DelayedCall(5, Mark("early"));
    Tweens::DelayedCall(0, Mark("next frame"));
    Step();
    cancelled.Kill();
    early.Complete();
    Step(60);
    EXPECT_EQ(events, (std::vector<std::string>{"next frame@1", "early@1"}));
}

TEST_F(CoreTest, IdsAndTargetsFindOnlyTheirOwnTweens) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tweens::Value(0, 1, 1, [](float) {}).SetTarget(a).SetId(7);
    Tweens::Value(0, 1, 1, [](float) {}).SetTarget(a).SetId("x");
    Tween onB = Tweens::Value(0, 1, 1, [](float) {}).SetTarget(b).SetId("7");
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening("x"));
    EXPECT_EQ(Tweens::Kill(7), 1);  // the number, not the text "7"
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // A null target matches no tween; the cast picks the overload that takes a target.
    EXPECT_EQ(Tweens::Kill(static_cast<const Object*>(nullptr)), 0);
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

// At frame 7 of 30 both exact values have a fraction; one goes up and the other down, so this is
// rounding, not truncation.
TEST_F(CoreTest, IntTweensRoundAndSnappingRoundsFloats) {
    int coins = 0;
    Tweens::ToInt([&] { return coins; }, [&](int v) { coins = v; }, 500, 0.5f).SetEase(Ease::Linear);
    value = 0;
    ToValue(10, 0.5f).SetEase(Ease::Linear).SetSnapping();
    Step(7);
    EXPECT_EQ(coins, 117);  // 500 * 7/30 = 116.67
    EXPECT_EQ(value, 2);    // 10 * 7/30 = 2.33
    Step(23);
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(value, 10);
}

TEST_F(CoreTest, HandlesOutliveTheEngineAndNothingIsMadeWithoutOne) {
    Tween t = ToValue(1, 10);
    Step();
    ASSERT_TRUE(t.IsActive());
    StopEngine();
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // harmless
    // The capture must exist before the call that logs. Without an engine that call returns an
    // inactive handle, which still accepts the usual chain of settings.
    LogCapture capture;
    Tween none = Tweens::Value(0, 1, 1, [](float) {});
    EXPECT_FALSE(none.IsActive());
    none.SetEase(Ease::InBack).OnComplete([] {}).Kill();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "running engine"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::tweentest
