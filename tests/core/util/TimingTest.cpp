// Frame and interval helpers, load timers and delayed calls on the simulated clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/RegisterGame.h"
#include "core/util/AsyncExecution.h"
#include "core/util/FixedIntervalUpdater.h"
#include "core/util/FrameSkipper.h"
#include "core/util/LoadTimer.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// Drives the frame skipper, the interval updater, the load timer and the delayed calls on a
// simulated clock, so the tests decide how far time moves. Step runs whole frames, RunFor runs
// frames for a number of seconds, and advancing the clock directly moves time without a frame. The
// fixture registers the game's types after the base set-up, and each test then creates its
// component or fetches the singleton it needs.
class TimingTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGame();
    }
    // The cast is unchecked, so it holds only while the fixture's engine runs on a SimulatedClock.
    engine::SimulatedClock& clock() { return static_cast<engine::SimulatedClock&>(engine().clock()); }
};

class CountingSkipper : public FrameSkipper {
public:
    // Holds absolute engine frame numbers; the test subtracts its own start frame.
    std::vector<int> frames;
    void UpdateLogic() override { frames.push_back(engine::Time::frameCount()); }
};

TEST_F(TimingTest, FrameSkipperRunsEveryNthFrame) {
    struct Row {
        int framesToSkip;
        bool disabled;
        int frames;
        std::vector<int> expected;  // frames (counted from 1) on which the work ran
    };
    // The work first runs on frame framesToSkip + 1 and then every framesToSkip frames: 30 gives
    // 31, 61, 91. With 0 it runs on every frame. The disabled flag stops the work altogether.
    const Row rows[] = {
        {30, false, 95, {31, 61, 91}},
        {0, false, 5, {1, 2, 3, 4, 5}},
        {2, false, 8, {3, 5, 7}},
        {30, true, 95, {}},
    };
    for (const Row& row : rows) {
        auto& skipper = GameObject::Create("Skipper")->AddComponent<CountingSkipper>();
        skipper.framesToSkip = row.framesToSkip;
        skipper.disableSkip = row.disabled;
        int callbacks = 0;
        // The override and the callback must run equally often, so both are counted.
        skipper.updateLogic = [&] { ++callbacks; };
        const int start = engine::Time::frameCount();
        Step(row.frames);
        std::vector<int> relative;
        for (int f : skipper.frames) relative.push_back(f - start);
        EXPECT_EQ(relative, row.expected) << row.framesToSkip << (row.disabled ? " disabled" : "");
        EXPECT_EQ(callbacks, static_cast<int>(row.expected.size()));
        // Removed at once, so this skipper no longer runs during the next row's frames.
        engine::DestroyImmediate(&skipper.gameObject());
    }
}

TEST_F(TimingTest, FixedIntervalUpdaterRunsAtStartAndThenEveryInterval) {
    auto& updater = GameObject::Create("Interval")->AddComponent<FixedIntervalUpdater>();
    updater.updateInterval = 0.5f;
    std::vector<double> times;
    updater.updateLogic = [&] { times.push_back(engine::Time::timeAsDouble()); };
    Step();  // Start
    ASSERT_EQ(times.size(), 1u);
    // 1.51 seconds hold three intervals of 0.5, which with the run at Start makes four.
    RunFor(1.51);
    ASSERT_EQ(times.size(), 4u);
    // The updater can only run on a frame, so a gap may be off by one frame of 1/60 second.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(TimingTest, LoadTimerMeasuresRealTimeAndKeepsTheFirstStart) {
    LoadTimer* timer = LoadTimer::Instance();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->gameObject().scene(), &engine::SceneManager::keptScene());
    timer->StartTimer("boot");
    clock().Advance(0.25);
    // The total is 0.25 + 0.5 seconds, 750 ms; a restart here would leave 500 ms.
    timer->StartTimer("boot");  // ignored: the first start stays
    clock().Advance(0.5);
    timer->StopTimer("boot");
    timer->StopTimer("boot");  // no longer running
    timer->StopTimer("");
    // Each stop without a running timer adds an error line with a time of -1 second instead of
    // throwing.
    EXPECT_EQ(timer->GetLoadTimeInfo(), "boot, 750.0000ms\nerror, -1000.0000ms\nerror, -1000.0000ms\n");
    EXPECT_TRUE(timer->timers.empty());
}

TEST_F(TimingTest, TimersFlaggedForSceneLoadsStopInTheNextFrame) {
    // The scene builds nothing; it only gives LoadScene a registered name to load.
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    LoadTimer* timer = LoadTimer::Instance();
    Step();
    timer->StartTimer("scene", true);
    timer->StartTimer("kept", false);
    Step(3);
    EXPECT_TRUE(timer->loadTimes.empty());  // no load yet
    engine::SceneManager::LoadScene("Next");
    Step();
    ASSERT_EQ(timer->loadTimes.size(), 1u);
    EXPECT_EQ(timer->loadTimes[0].rfind("scene, ", 0), 0u);
    EXPECT_EQ(timer->timers.count("kept"), 1u);
    // The flag is cleared once handled, so one load does not stop timers started later.
    EXPECT_FALSE(timer->levelWasLoaded);
}

TEST_F(TimingTest, DelayedCallRunsAfterItsDelayOnlyWhileItsOwnerLives) {
    AsyncExecution* async = AsyncExecution::Instance();
    ASSERT_NE(async, nullptr);
    GameObject* owner = GameObject::Create("Owner");
    GameObject* doomed = GameObject::Create("Doomed");
    int ran = 0, doomedRan = 0;
    async->Async(owner, [&] { ++ran; }, 1.0f);
    async->Async(doomed, [&] { ++doomedRan; }, 1.0f);
    RunFor(0.5);
    engine::Destroy(doomed);
    // 0.5 + 0.45 is 0.95 seconds, still short of the delay; the next 0.1 passes it.
    RunFor(0.45);
    EXPECT_EQ(ran, 0);
    RunFor(0.1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(doomedRan, 0);
}

TEST_F(TimingTest, DelayedCallWithoutOwnerIsRefusedAndThrowingActionsAreContained) {
    AsyncExecution* async = AsyncExecution::Instance();
    int ran = 0;
    // The refused action shares the counter with the last one, so the final count of 1 also proves
    // that it did not run.
    async->Async(nullptr, [&] { ++ran; }, 0.1f);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "AsyncExecution.Async"));
    GameObject* owner = GameObject::Create("Owner");
    async->Async(owner, [] { throw std::runtime_error("bad action"); }, 0.1f);
    // Due after the throwing action, so it shows that one failure does not stop the remaining
    // calls.
    async->Async(owner, [&] { ++ran; }, 0.2f);
    RunFor(0.5);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "bad action"));
    EXPECT_EQ(ran, 1);
}

TEST_F(TimingTest, HaltingCancelsPendingCalls) {
    GameObject* owner = GameObject::Create("Owner");
    int ran = 0;
    AsyncExecution::Instance()->Async(owner, [&] { ++ran; }, 0.2f);
    AsyncExecution::StopAllExecution();
    RunFor(0.5);
    EXPECT_EQ(ran, 0);
    // Halting drops what was pending but does not block new calls, so this one runs.
    AsyncExecution::Instance()->Async(owner, [&] { ++ran; }, 0.2f);
    RunFor(0.5);
    EXPECT_EQ(ran, 1);
}

}  // namespace
