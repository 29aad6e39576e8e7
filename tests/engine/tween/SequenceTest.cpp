// Sequences: placement (append, join, insert, intervals, callbacks), the
// frames things happen in, loops, nesting, completion and refusals.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"

namespace engine::tweentest {
namespace {

// Runs sequences frame by frame and compares the recorded events with exact lists. Step advances
// the frames, and Mark makes callbacks that record a name and the frame it fired in, such as "A
// done@6". A frame is a sixtieth of a second, so 0.1 s is 6 frames and each expected frame number
// follows from an item's place in its sequence. Track supplies the usual item: a linear tween on
// one of the fixture's floats that records its start and its end. Sequences must be filled before
// the first Step, since a started one refuses further items.
class SequenceTest : public TweenTest {
protected:
    // A linear tween of `v` to `end` that logs its start and end.
    Tween Track(float& v, float end, float duration, const std::string& name) {
        // Both lambdas hold v by reference, so the float must outlive the tween. The fixture's own
        // fields do.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart(Mark(name + " start"))
            .OnComplete(Mark(name + " done"));
    }
    float a = 0, b = 0, c = 0;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksFireInOrderAtTheirFrames) {
    Sequence s = Sequence::Create();
    s.Append(Track(a, 1, 0.1f, "A"))
        .Join(Track(b, 1, 0.2f, "B"))
        .AppendInterval(0.1f)
        .AppendCallback(Mark("cb1"))
        .Append(Track(c, 1, 0.1f, "C"))
        .InsertCallback(0.05f, Mark("cb0"))
        .OnComplete(Mark("seq done"));
    // A and B share the start, and the longer B sets the end at 0.2. The interval moves it to 0.3,
    // where cb1 sits, and C runs on to 0.4. The inserted cb0 adds no length.
    EXPECT_NEAR(s.Duration(), 0.4f, 1e-6f);
    Step(30);
    // Items due in the same frame fire in the order of their placement, so cb1 comes before C's
    // start at frame 18, and the sequence's own completion comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"A start@1", "B start@1", "cb0@3", "A done@6", "B done@12",
                                                "cb1@18", "C start@18", "C done@24", "seq done@24"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ItemsOnTheSamePropertyHandOverWithoutFightingEachOther) {
    // A to 1, then B from there to 0.5: B must not pull the value back before its turn.
    Sequence s = Sequence::Create();
    s.Append(Tweens::To([this] { return a; }, [this](float x) { a = x; }, 1, 0.1f).SetEase(Ease::Linear));
    s.Append(Tweens::To([this] { return a; }, [this](float x) { a = x; }, 0.5f, 0.1f).SetEase(Ease::Linear));
    Step(3);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    // Frame 9 is half way through B, between 1 and 0.5. Had B read its start when it was created,
    // with a still 0, the value would be 0.25.
    Step(6);
    EXPECT_NEAR(a, 0.75f, 1e-4f);  // B read its start (1) when it began
    Step(3);
    EXPECT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, InsertPrependAndNestedSequences) {
    Sequence inner = Sequence::Create();
    inner.AppendCallback(Mark("inner begin")).Append(Track(b, 1, 0.1f, "B"));
    Sequence outer = Sequence::Create();
    // Insert puts A at 0.05 to 0.1, and inner follows at 0.1 to 0.2. PrependInterval then shifts
    // both by 0.1, so A runs in frames 9 to 12 and inner in 12 to 18.
    outer.Insert(0.05f, Track(a, 1, 0.05f, "A"))
        .Append(inner)
        .PrependInterval(0.1f)
        .OnComplete(Mark("outer done"));
    EXPECT_NEAR(outer.Duration(), 0.3f, 1e-6f);
    EXPECT_TRUE(inner.IsNested());
    Step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"A start@9", "A done@12", "inner begin@12", "B start@12",
                                                "B done@18", "outer done@18"}));
}

TEST_F(SequenceTest, DelaysOfNestedTweensBecomePartOfTheirPlace) {
    Sequence s = Sequence::Create();
    s.Append(Track(a, 1, 0.1f, "A").SetDelay(0.05f)).Append(Track(b, 1, 0.05f, "B"));
    // A takes 0.05 of delay plus 0.1 of movement, which puts B at 0.15, frame 9. A's start
    // callback waits for the delay and fires at frame 3.
    EXPECT_NEAR(s.Duration(), 0.2f, 1e-6f);
    Step(15);
    EXPECT_EQ(events, (std::vector<std::string>{"A start@3", "A done@9", "B start@9", "B done@12"}));
}

TEST_F(SequenceTest, RestartLoopsRunCallbacksEveryLoopAndYoyoComesBack) {
    Sequence r = Sequence::Create();
    r.Append(Tweens::To([this] { return a; }, [this](float x) { a = x; }, 1, 0.1f).SetEase(Ease::Linear))
        .AppendCallback(Mark("r cb"))
        .SetLoops(2, LoopType::Restart);
    Sequence y = Sequence::Create();
    y.Append(Tweens::To([this] { return b; }, [this](float x) { b = x; }, 1, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::To([this] { return c; }, [this](float x) { c = x; }, 1, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete(Mark("y step"));
    // Frame 9 is 0.15 s: the restart sequence is half way through its second loop, while the yoyo
    // is still on its first pass of 0.2 s.
    Step(9);
    EXPECT_NEAR(a, 0.5f, 1e-4f);  // second loop started again from 0
    Step(3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    Step(3);  // yoyo: c goes back first
    EXPECT_EQ(b, 1);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    // The backward pass ends at frame 24 with both floats at 0. Each pass counts as a step, hence
    // "y step" at 12 and 24.
    Step(9);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"r cb@6", "r cb@12", "y step@12", "y step@24"}));
}

TEST_F(SequenceTest, CompleteAndKillWithCompleteRunTheRestInOrderOnce) {
    for (bool viaKill : {false, true}) {
        SCOPED_TRACE(viaKill ? "Kill(true)" : "Complete()");
        a = b = 0;
        Sequence s = Sequence::Create();
        s.Append(Track(a, 1, 0.5f, "A"))
            .AppendCallback(Mark("cb"))
            .Append(Track(b, 2, 0.5f, "B"))
            .OnComplete(Mark("done"))
            .OnKill(Mark("killed"));
        Step(3);
        // Drops "A start", which fired in frame 1, so that only what the forced completion causes
        // is compared.
        events.clear();
        if (viaKill)
            s.Kill(true);
        else
            s.Complete();
        // The frame count keeps running from the first round into the second, so the expected
        // suffix has to be read here.
        const std::string f = "@" + std::to_string(Time::frameCount());
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
        EXPECT_EQ(events, (std::vector<std::string>{"A done" + f, "cb" + f, "B start" + f, "B done" + f,
                                                    "done" + f, "killed" + f}));
        // Longer than the whole sequence of 1 s, so a callback that fired a second time would
        // raise the count.
        Step(60);
        EXPECT_EQ(events.size(), 6u);
    }
}

TEST_F(SequenceTest, KillingASequenceStopsItsItemsWithoutTheirCallbacks) {
    Sequence s = Sequence::Create();
    Tween inner = Track(a, 1, 0.5f, "A").OnKill(Mark("A killed"));
    s.Append(inner).AppendCallback(Mark("cb")).OnKill(Mark("seq killed"));
    Step(3);
    // A plain kill reports only the sequence itself: "A killed" stays silent although A's handle
    // becomes inactive. The value stays where it was, about 0.1 after 3 of 30 frames.
    s.Kill();
    Step(60);
    EXPECT_EQ(events, (std::vector<std::string>{"A start@1", "seq killed@3"}));
    EXPECT_FALSE(inner.IsActive());
    EXPECT_LT(a, 0.5f);
}

struct Prop : Behaviour {
    float value = 0;
};

TEST_F(SequenceTest, AnItemWhoseTargetDiedIsSkippedAndTheRestRuns) {
    GameObject* go = GameObject::Create("prop");
    Prop* p = &go->AddComponent<Prop>();
    Sequence s = Sequence::Create();
    // The lambdas hold a raw pointer to the component. SetTarget ties the tween to its life, so
    // once the object is destroyed neither lambda may be called again.
    s.Append(Tweens::To([p] { return p->value; }, [p](float v) { p->value = v; }, 1, 0.2f)
                 .SetTarget(p)
                 .OnComplete(Mark("dead done")))
        .Join(Track(a, 1, 0.3f, "A"))
        .OnComplete(Mark("seq done"));
    Step(3);
    DestroyImmediate(go);
    Step(30);
    EXPECT_EQ(events, (std::vector<std::string>{"A start@1", "A done@18", "seq done@18"}));
}

TEST_F(SequenceTest, RefusesWhatItCannotTake) {
    Sequence started = Sequence::Create();
    started.AppendInterval(1);
    Tween running = Tweens::Value(0, 1, 1, [](float) {});
    // One frame is enough to mark both the sequence and the lone tween as started, which the
    // refusals below depend on.
    Step();
    started.Append(Tweens::Value(0, 1, 1, [](float) {}));  // too late
    started.AppendCallback([] {});
    Sequence s = Sequence::Create();
    s.Append(running);  // already moving on its own
    Sequence self = Sequence::Create();
    self.Append(self);
    Sequence outer = Sequence::Create();
    // This one is accepted, and it makes the next call a cycle.
    outer.Append(self);
    self.Append(outer);  // would contain itself
    Tween once = Tweens::Value(0, 1, 0.1f, [](float) {});
    s.Append(once);
    outer.Append(once);  // already placed
    // Two late additions, the running tween, two self-containments and the double placement. A
    // refused item adds no length, so s lasts just the 0.1 of once.
    EXPECT_EQ(log().Count(LogLevel::Error), 6u);
    EXPECT_TRUE(log().Contains("sequence has already started"));
    EXPECT_TRUE(log().Contains("tween has already started"));
    EXPECT_TRUE(log().Contains("contain itself"));
    EXPECT_TRUE(log().Contains("already in a sequence"));
    EXPECT_NEAR(s.Duration(), 0.1f, 1e-6f);
    EXPECT_NEAR(started.Duration(), 1.0f, 1e-6f);
}

TEST_F(SequenceTest, NestedTweensTakeNoOrdersOfTheirOwn) {
    Tween t = Track(a, 1, 0.1f, "A");
    Sequence s = Sequence::Create();
    s.Append(t).AppendInterval(0.1f);
    t.Kill();
    t.Pause();
    t.Complete();
    // Had Kill or Pause been obeyed, a would still be 0 here. The handle stays active through the
    // interval that follows, because a nested tween lives as long as its sequence.
    Step(6);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence only
    Step(6);
    EXPECT_FALSE(t.IsActive());  // gone with its sequence
}

}  // namespace
}  // namespace engine::tweentest
