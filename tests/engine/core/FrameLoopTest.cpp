/*
 * Checks the frame loop: the order of stages within a frame, how scaled, unscaled and real time
 * advance, when fixed steps run, and how pause, focus and quit reach behaviours. Stage hooks,
 * posted work and the Probe component write words to one shared trace, which tests compare with
 * the expected sequence. Frames run only when a test asks for them, and the simulated clock makes
 * the times predictable.
 */
#include <gtest/gtest.h>

#include "engine/base/MainThread.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// The list lives as long as the process and is shared by the tests, so the fixture clears it in
// SetUp.
Strings& Trace() {
    static Strings t;
    return t;
}

class Probe : public Behaviour {
public:
    int fixed = 0;
    std::vector<bool> pauses, focuses;
    int quits = 0;

    // Waits before it writes, so each entry marks a resume and not the start of the routine.
    Routine AfterUpdate() {
        for (;;) {
            co_await NextFrame{};
            Trace().push_back("routine");
        }
    }
    Routine AtEndOfFrame() {
        for (;;) {
            co_await EndOfFrame{};
            Trace().push_back("end of frame");
        }
    }

protected:
    void Start() override { Trace().push_back("start"); }
    void FixedUpdate() override {
        ++fixed;
        Trace().push_back("fixed");
    }
    void Update() override { Trace().push_back("update"); }
    void LateUpdate() override { Trace().push_back("late"); }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationFocus(bool f) override { focuses.push_back(f); }
    void OnApplicationQuit() override { ++quits; }
};

class FrameLoop : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
    }
};

TEST_F(FrameLoop, StagesRunInTheDocumentedOrder) {
    // Listed out of frame order on purpose, so the trace can only match if the stage decides the
    // order and not the time of registration.
    const std::pair<FrameStage, const char*> hooks[] = {
        {FrameStage::Render, "render"},   {FrameStage::Input, "input"},       {FrameStage::Tweens, "tweens"},
        {FrameStage::Layout, "layout"},   {FrameStage::EarlyUpdate, "early"}, {FrameStage::EndOfFrame, "eof hook"},
        {FrameStage::Update, "after update"},
    };
    for (auto& [stage, name] : hooks) engine().AddStageHook(stage, [n = name] { Trace().push_back(n); });
    MainThread::Post([] { Trace().push_back("network"); });
    auto& p = GameObject::Create("p")->AddComponent<Probe>();
    p.StartRoutine(p.AfterUpdate());
    p.StartRoutine(p.AtEndOfFrame());
    Step(2);  // the second frame has a fixed step (2/60 s > 0.02 s)
    // "network" and "start" appear once, since posted work runs a single time and Start comes
    // before the first update only. Frame 1 has no fixed step, as 1/60 s is less than 0.02 s.
    EXPECT_EQ(Trace(), (Strings{"input", "network", "early", "start", "update", "after update", "routine", "tweens",
                                "late", "layout", "render", "end of frame", "eof hook",
                                // frame 2
                                "input", "early", "fixed", "update", "after update", "routine", "tweens", "late",
                                "layout", "render", "end of frame", "eof hook"}));
}

TEST_F(FrameLoop, HooksFollowTheirOrderAndCanBeRemoved) {
    int a = engine().AddStageHook(FrameStage::Layout, [] { Trace().push_back("a"); }, 5);
    engine().AddStageHook(FrameStage::Layout, [] { Trace().push_back("b"); }, -1);
    // Order 10 puts the throwing hook last, after b at -1 and a at 5. The exception is logged and
    // the next frame still runs.
    engine().AddStageHook(FrameStage::Layout, [] { throw std::runtime_error("hook boom"); }, 10);
    Step();
    engine().RemoveStageHook(a);
    Step();
    EXPECT_EQ(Trace(), (Strings{"b", "a", "b"}));
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "hook boom"));
}

TEST_F(FrameLoop, TimeAdvancesByTheSimulatedStepAndScale) {
    Step(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-7);
    Time::SetTimeScale(0.5f);
    Step(60);
    // 60 frames at half scale add 0.5 s to the first 1.0 s, while unscaled time gains a full
    // second.
    EXPECT_NEAR(Time::time(), 1.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.5 / 60, 1e-7);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-7);
    // A negative scale is stored as 0, so time cannot run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    static_cast<SimulatedClock&>(engine().clock()).Advance(5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 7.0, 1e-6) << "real time can pass without a frame";
}

TEST_F(FrameLoop, FixedUpdatesFollowScaledTime) {
    auto& p = GameObject::Create("p")->AddComponent<Probe>();
    RunFor(1.0);
    // 1.0 s / 0.02 s = 50 steps. With the scale at 0 frames go on, but no scaled time builds up
    // for further steps.
    EXPECT_EQ(p.fixed, 50);
    Time::SetTimeScale(0);
    RunFor(1.0);
    EXPECT_EQ(p.fixed, 50);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(FrameLoop, RunUntilStopsAtThePredicateOrTheLimit) {
    EXPECT_TRUE(engine().RunUntil([] { return Time::frameCount() >= 5; }, 100));
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_FALSE(engine().RunUntil([] { return false; }, 3));
    // The limit counts the frames of this call, not the total: 5 + 3 = 8.
    EXPECT_EQ(Time::frameCount(), 8);
}

TEST_F(FrameLoop, PauseAndFocusReachActiveBehavioursOnly) {
    auto& on = GameObject::Create("on")->AddComponent<Probe>();
    auto& disabled = GameObject::Create("disabled")->AddComponent<Probe>();
    // Its object stays active; the disabled component alone is enough to miss the calls.
    disabled.SetEnabled(false);
    std::vector<bool> seen;
    Application::pauseChanged().Add([&](bool p) { seen.push_back(p); });
    Application::SetPaused(true);
    Application::SetPaused(true);  // no change, no second call
    EXPECT_TRUE(Application::isPaused());
    Application::SetPaused(false);
    Application::SetFocused(false);
    EXPECT_EQ(on.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(on.focuses, (std::vector<bool>{false}));
    EXPECT_TRUE(disabled.pauses.empty());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::isFocused());
}

TEST_F(FrameLoop, QuitStopsRunAndRunsTheQuitSequenceOnce) {
    auto& p = GameObject::Create("p")->AddComponent<Probe>();
    int quittingEvents = 0;
    Application::quitting().Add([&] {
        ++quittingEvents;
        EXPECT_TRUE(Application::isQuitting());
    });
    engine().AddStageHook(FrameStage::Update, [] {
        // Quit is requested in the middle of frame 3. Run() returns without starting a fourth.
        if (Time::frameCount() == 3) Application::Quit();
    });
    engine().Run();
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(p.quits, 1);
    EXPECT_EQ(quittingEvents, 1);
    // Run() has already gone through the quit sequence, so Shutdown() must not call
    // OnApplicationQuit again.
    engine().Shutdown();
    EXPECT_EQ(p.quits, 1);
    EXPECT_FALSE(Application::isPlaying());
}

TEST_F(FrameLoop, ApplicationSettingsAreRecorded) {
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(Application::kSleepNever);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::sleepTimeout(), Application::kSleepNever);
    EXPECT_EQ(Application::platform(), "android");
    EXPECT_EQ(Application::persistentDataPath(), dataDir.string());
    EXPECT_TRUE(Application::isPlaying());
}

TEST_F(FrameLoop, StepInsideAFrameIsRefused) {
    // If the inner call were accepted, its frame would run this hook again and never come to an
    // end. The count of 1 shows that only the outer frame took place.
    engine().AddStageHook(FrameStage::Update, [this] { engine().Step(); });
    Step();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "inside a frame"));
}

}  // namespace
