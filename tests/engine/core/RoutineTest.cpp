/*
 * Checks coroutine routines, repeating invokes and delayed calls against exact frame numbers. Host
 * supplies small routines that note what they reach and on which frame, while Guard counts live
 * coroutine frames to show when a routine's locals are freed. The tests start a routine, step the
 * engine at 1/60 s per frame, then compare the notes. A routine runs up to its first wait inside
 * StartRoutine, so notes made before any step carry frame 0.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Counts live instances, to show a stopped routine's frame was destroyed.
struct Guard {
    static inline int alive = 0;
    Guard() { ++alive; }
    // Copies would raise the destructor count without raising the constructor count, so they are
    // ruled out.
    Guard(const Guard&) = delete;
    ~Guard() { --alive; }
};

// Behaviour under test. The routines write to log or resumedFrame when they get past a wait;
// resumedFrame stays at -1 until then.
class Host : public Behaviour {
public:
    Strings log;
    int resumedFrame = -1;
    bool flag = false;

    // Adds the frame number, so an entry made during the second step reads "update@2".
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }

    Routine WaitSeconds(float s) {
        co_await Seconds{s};
        resumedFrame = Time::frameCount();
    }
    Routine WaitReal(float s) {
        co_await RealSeconds{s};
        resumedFrame = Time::frameCount();
    }
    Routine EndOfFrameThrice() {
        for (int i = 0; i < 3; ++i) {
            co_await EndOfFrame{};
            Note("eof");
        }
    }
    Routine Guarded() {
        Guard g;
        Note("begin");
        // Never ends by itself, so g is destroyed only when the coroutine frame is.
        for (;;) co_await NextFrame{};
    }
    Routine Child() {
        Note("child");
        co_await NextFrame{};
        co_await NextFrame{};
        Note("child end");
    }
    Routine Parent() {
        Note("parent");
        co_await Child();
        Note("parent resumed");
    }
    Routine Instant() { co_return; }
    Routine ParentOfInstant() {
        co_await Instant();
        Note("after instant");
    }
    Routine WaitFlag() {
        co_await Until{[this] { return flag; }};
        Note("flag");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine boom");
    }
    // Takes a pointer because the handle does not exist until StartRoutine returns. The first wait
    // gives the caller time to store it before it is read here.
    Routine StopsItself(RoutineHandle* self) {
        Guard g;
        co_await NextFrame{};
        StopRoutine(*self);
        Note("continues to the next wait");
        co_await NextFrame{};
        Note("never");
    }
    Routine Fixed() {
        co_await FixedStep{};
        Note("fixed");
    }

protected:
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
};

class Routines : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static, so it is reset to keep one test's leftovers out of the next.
        Guard::alive = 0;
        host = &GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

// Eight frames after the start only 8/60 = 0.133 s have passed, so nothing has resumed. The ninth
// reaches 0.15 s, and 3 + 9 = 12.
TEST_F(Routines, ScaledWaitResumesOnTheExactFrame) {
    Step(3);
    host->StartRoutine(host->WaitSeconds(0.15f));  // started between frames 3 and 4
    Step(8);
    EXPECT_EQ(host->resumedFrame, -1);
    Step(1);
    EXPECT_EQ(host->resumedFrame, 12) << "nine frames of 1/60 s reach 0.15 s";
}

// The real-time wait ends on frame 6, as 6/60 = 0.1 s. The scaled one gains nothing during 106
// frames at scale 0, then needs its full six frames once the scale is back to 1: 106 + 6 = 112.
TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroUnscaledOnesDoNot) {
    auto* other = &GameObject::Create("other")->AddComponent<Host>();
    Time::SetTimeScale(0);
    host->StartRoutine(host->WaitSeconds(0.1f));
    other->StartRoutine(other->WaitReal(0.1f));
    Step(6);
    EXPECT_EQ(other->resumedFrame, 6);
    Step(100);
    EXPECT_EQ(host->resumedFrame, -1);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    Time::SetTimeScale(1);
    Step(6);
    EXPECT_EQ(host->resumedFrame, 112);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateAndThreeTakeThreeFrames) {
    Step(1);
    // Drops the entries of frame 1, so the expected list begins at frame 2.
    host->log.clear();
    host->StartRoutine(host->EndOfFrameThrice());
    Step(4);
    EXPECT_EQ(host->log, (Strings{"update@2", "late@2", "eof@2", "update@3", "late@3", "eof@3", "update@4",
                                  "late@4", "eof@4", "update@5", "late@5"}));
}

// Stopping takes effect inside SetActive(false): the guard is gone before the next step.
// Reactivating the object restarts nothing.
TEST_F(Routines, DeactivatingTheOwnerStopsAndFreesItsRoutines) {
    RoutineHandle h = host->StartRoutine(host->Guarded());
    EXPECT_EQ(Guard::alive, 1);
    EXPECT_TRUE(Scheduler::IsRunning(h));
    Step(2);
    host->gameObject().SetActive(false);
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_FALSE(Scheduler::IsRunning(h));
    host->gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(Guard::alive, 0) << "a stopped routine does not come back";
    EXPECT_EQ(Scheduler::runningRoutines(), 0);
}

// Routines depend on the object being active, not on the behaviour being enabled, in contrast to
// the test above.
TEST_F(Routines, DisablingTheBehaviourDoesNotStopRoutines) {
    host->StartRoutine(host->Guarded());
    host->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Guard::alive, 1);
}

// Parent is waiting on Child at this point, so freeing has to cover the awaited routine as well as
// the one started directly.
TEST_F(Routines, DestroyingTheOwnerFreesItsRoutines) {
    host->StartRoutine(host->Guarded());
    host->StartRoutine(host->Parent());
    Destroy(&host->gameObject());
    // The checks come after a step, which lets the requested destruction take place.
    Step();
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_EQ(Scheduler::runningRoutines(), 0);
}

// Child waits two frames and ends on frame 2; Parent goes on in that same frame, not one later.
TEST_F(Routines, AwaitingAChildResumesTheFrameTheChildEnds) {
    host->StartRoutine(host->Parent());
    Step(3);
    Strings routineLines;
    // Keeps only the routines' own notes; rfind with position 0 tests for a prefix.
    for (auto& l : host->log)
        if (l.rfind("update", 0) != 0 && l.rfind("late", 0) != 0) routineLines.push_back(l);
    EXPECT_EQ(routineLines, (Strings{"parent@0", "child@0", "child end@2", "parent resumed@2"}));
}

// No step is taken: a child that finishes at once does not cost its parent a frame.
TEST_F(Routines, AwaitingAFinishedChildGoesOnAtOnce) {
    host->StartRoutine(host->ParentOfInstant());
    EXPECT_EQ(host->log, (Strings{"after instant@0"}));
}

TEST_F(Routines, UntilChecksEachFrameAndAtOnce) {
    host->StartRoutine(host->WaitFlag());
    Step(3);
    // Set after frame 3, so the condition is first seen as true on frame 4.
    host->flag = true;
    Step(1);
    EXPECT_EQ(host->log.back(), "late@4");
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "flag@4"), host->log.end());
    host->log.clear();
    host->StartRoutine(host->WaitFlag());
    EXPECT_EQ(host->log, (Strings{"flag@4"})) << "a condition that already holds does not wait";
}

TEST_F(Routines, StopRoutineByHandleAndStopAll) {
    RoutineHandle a = host->StartRoutine(host->Guarded());
    host->StartRoutine(host->Guarded());
    EXPECT_EQ(Guard::alive, 2);
    host->StopRoutine(a);
    EXPECT_EQ(Guard::alive, 1);
    host->StopAllRoutines();
    EXPECT_EQ(Guard::alive, 0);
    Step();
}

// Stopping from inside does not cut the routine off mid-statement. On frame 1 it still writes its
// note, then ends at the following wait, where its guard is freed.
TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle h;
    h = host->StartRoutine(host->StopsItself(&h));
    Step(3);
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "continues to the next wait@1"), host->log.end());
    EXPECT_EQ(std::find(host->log.begin(), host->log.end(), "never@2"), host->log.end());
}

TEST_F(Routines, AnExceptionIsLoggedAndEndsTheRoutine) {
    host->StartRoutine(host->Throws());
    Step(3);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "routine boom"));
    EXPECT_EQ(Scheduler::runningRoutines(), 0);
    // Three frames with one update and one late entry each; the throw on the first of them stopped
    // neither callback.
    EXPECT_EQ(host->log.size(), 6u) << "the frame loop kept going";
}

// The start is refused: the handle tests false, no guard is left alive, and an error is logged.
TEST_F(Routines, StartingOnAnInactiveObjectFails) {
    host->gameObject().SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Guarded());
    EXPECT_FALSE(h);
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "inactive"));
}

// Two frames add up to 0.033 s, past the 0.02 s step, so the routine resumes on frame 2. The size
// of 2 before that is just update@1 and late@1.
TEST_F(Routines, FixedStepWaitsForTheNextFixedUpdate) {
    host->StartRoutine(host->Fixed());
    Step(1);  // 1/60 s < 0.02 s: no fixed step yet
    EXPECT_TRUE(host->log.size() == 2u);
    Step(1);
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "fixed@2"), host->log.end());
}

// ---- invokes and delayed calls ----

TEST_F(Routines, InvokeAndInvokeRepeatingUntilCancelled) {
    int once = 0, repeated = 0;
    host->Invoke([&] { ++once; }, 0.1f);
    InvokeHandle rep = host->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.05f);
    EXPECT_TRUE(host->IsInvoking());
    Step(6);  // 0.1 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3) << "at 1/60, 0.05 and 0.1 s";
    host->CancelInvoke(rep);
    Step(12);
    EXPECT_EQ(repeated, 3);
    // The single call has already fired and the repeating one is cancelled, so nothing is pending.
    EXPECT_FALSE(host->IsInvoking());
}

// Turning the object off and on again between frames is enough to cancel; the count stays at the
// one call made on the first frame.
TEST_F(Routines, InvokesStopWhenTheOwnerIsDeactivated) {
    int calls = 0;
    host->InvokeRepeating([&] { ++calls; }, 0.0f, 0.02f);
    Step(1);
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Step(10);
    EXPECT_EQ(calls, 1);
}

// The three amounts show which calls ran: 10 for the live owner plus 100 for the call with no
// owner gives 110. An empty reference means "no owner" and still runs, unlike one whose object
// died after two frames, before the 0.1 s were up.
TEST_F(Routines, DelayedCallSkipsADeadOwner) {
    auto* owner = GameObject::Create("owner");
    int ran = 0;
    Scheduler::Delay(Ref<Object>(owner), 0.1f, [&] { ++ran; });
    Scheduler::Delay(Ref<Object>(host), 0.1f, [&] { ran += 10; });
    Scheduler::Delay(Ref<Object>(), 0.1f, [&] { ran += 100; });
    Step(2);
    Destroy(owner);
    Step(10);
    EXPECT_EQ(ran, 110);
    EXPECT_EQ(Scheduler::pendingCalls(), 0);
}

TEST_F(Routines, DelayedCallExceptionsAreLogged) {
    Scheduler::Delay(Ref<Object>(), 0.0f, [] { throw std::runtime_error("late boom"); });
    Step(2);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "late boom"));
}

// Covers both a routine with an owner and one started directly on the Scheduler, which no object's
// destruction would free.
TEST_F(Routines, EngineTeardownFreesRunningRoutines) {
    host->StartRoutine(host->Guarded());
    Scheduler::Start(host->Guarded());  // owned by nobody
    EXPECT_EQ(Guard::alive, 2);
    StopEngine();
    EXPECT_EQ(Guard::alive, 0);
    StartEngine("");
}

}  // namespace
