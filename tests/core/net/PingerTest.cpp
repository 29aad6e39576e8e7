// The connectivity probe's own cycle under the frame driver, against the
// stand-in back-end: a probe on the first frame and then once a minute of game
// time, the fixed ten-second limit, and pause and resume.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Time.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/EngineClock.h"
#include "tests/support/EngineFixture.h"

namespace {

class ProbeHeard : public engine::Behaviour {
public:
    std::vector<double> times;
    void Heard(const Notification&) { times.push_back(engine::Time::timeAsDouble()); }
};

// The device may report a resume without a pause before it (focus comes back
// twice); the engine only passes on changes, so the test calls the hook.
class ResumablePinger : public NetworkConnectivityPinger {
public:
    using NetworkConnectivityPinger::OnApplicationPause;
};

class PingerTest : public engine::testing::EngineTest {
protected:
    static void SetUpTestSuite() { backend = std::make_unique<hbtest::BackendProcess>(); }
    static void TearDownTestSuite() { backend.reset(); }

    void SetUp() override {
        EngineTest::SetUp();
        MakePinger();
    }

    // A fresh engine whose frame time follows the device's own clock, as in the
    // window, with a fresh pinger in it.
    void RestartOnDeviceClock() {
        engine::testing::UseClockForNextEngine(std::make_unique<engine::testing::SteppedDeviceClock>());
        StopEngine();
        StartEngine(std::string());
        MakePinger();
    }

    void MakePinger() {
        results.clear();
        Fault("");
        NetworkConnectivityPinger::ResetStatics();
        NetworkConnectivityPinger::SetProbeUrl(backend->BaseUrl() + NetworkConnectivityPinger::kProbePath);
        NotificationCenter::RegisterHandler<ProbeHeard>(NetworkConnectivityPinger::kResponseMessage,
                                                        &ProbeHeard::Heard);
        heard = &engine::GameObject::Create("Listener")->AddComponent<ProbeHeard>();
        NotificationCenter::DefaultCenter()->AddObserver(heard, NetworkConnectivityPinger::kResponseMessage);
        pinger = &engine::GameObject::Create("Pinger")->AddComponent<ResumablePinger>();
        pinger->OnPingDone = [this](bool ok) { results.push_back(ok); };
    }

    void TearDown() override {
        NetworkConnectivityPinger::ResetStatics();
        EngineTest::TearDown();
    }

    // A fault on the probe path (empty: none).
    static void Fault(const std::string& desc) {
        httplib::Client control(backend->Host(), backend->Port());
        auto r = desc.empty() ? control.Delete("/test/faults") : control.Post("/test/faults", desc, "application/json");
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    }

    // Steps frames, giving the I/O real time while a probe runs, until the
    // probe in flight has ended.
    bool ProbeEnds() {
        return StepUntil([this] { return !pinger->alreadyPinging; }, std::chrono::seconds(20));
    }

    static inline std::unique_ptr<hbtest::BackendProcess> backend;
    ResumablePinger* pinger = nullptr;
    ProbeHeard* heard = nullptr;
    std::vector<bool> results;
};

TEST_F(PingerTest, FirstFrameProbesAndTheNextProbeStartsAMinuteLater) {
    Step(1);
    ASSERT_TRUE(pinger->alreadyPinging) << "the first frame probes";
    const double firstStart = engine::Time::timeAsDouble();
    ASSERT_TRUE(ProbeEnds());
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_TRUE(NetworkConnectivityPinger::Connected());
    ASSERT_EQ(heard->times.size(), 1u);

    // No I/O is under way now, so game time can run without real time.
    while (!pinger->alreadyPinging && engine::Time::timeAsDouble() < firstStart + 70) Step(1);
    ASSERT_TRUE(pinger->alreadyPinging) << "no second probe";
    const double frame = 1.0 / 60;
    EXPECT_NEAR(engine::Time::timeAsDouble() - firstStart, 60.0, 1.5 * frame);
    ASSERT_TRUE(ProbeEnds());
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(heard->times.size(), 2u);
}

TEST_F(PingerTest, FailedProbeIsAnnouncedAndReportedAsNotConnected) {
    Fault(R"({"path": "/ping", "status": 503})");
    NetworkConnectivityPinger::_LastPingSuccess = true;
    Step(1);
    ASSERT_TRUE(ProbeEnds());
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(NetworkConnectivityPinger::Connected());
    EXPECT_EQ(heard->times.size(), 1u);
}

TEST_F(PingerTest, HangingProbeFailsAfterTenSecondsOfGameTime) {
    RestartOnDeviceClock();
    Fault(R"({"path": "/ping", "hang": true})");
    pinger->time_out = 1;  // not the limit
    NetworkConnectivityPinger::_LastPingSuccess = true;
    Step(1);
    const double start = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() < start + 9.9) Step(1);
    EXPECT_TRUE(pinger->alreadyPinging) << "ended before its ten seconds";
    EXPECT_TRUE(results.empty());
    RunFor(0.2);
    EXPECT_FALSE(pinger->alreadyPinging);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(NetworkConnectivityPinger::Connected());
    EXPECT_EQ(heard->times.size(), 1u);
}

// Tests and headless runs step game time far faster than real time: a slow
// answer on a busy machine must not count as none.
TEST_F(PingerTest, SlowAnswerUnderTheSimulatedClockOutlastsTenSecondsOfGameTime) {
    Fault(R"({"path": "/ping", "delay_ms": 1500})");
    Step(1);
    ASSERT_TRUE(pinger->alreadyPinging);
    const double start = engine::Time::timeAsDouble();
    auto& clock = static_cast<engine::SimulatedClock&>(engine().clock());
    clock.SetStep(20);
    Step(1);
    clock.SetStep(1.0 / 60);
    ASSERT_GT(engine::Time::timeAsDouble() - start, NetworkConnectivityPinger::kProbeTimeout);
    ASSERT_TRUE(ProbeEnds());
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_TRUE(NetworkConnectivityPinger::Connected());
    EXPECT_EQ(heard->times.size(), 1u);
}

TEST_F(PingerTest, TwoResumesWithinASecondStartOneProbe) {
    Step(1);
    ASSERT_TRUE(ProbeEnds());
    results.clear();
    RunFor(30);
    ASSERT_FALSE(pinger->alreadyPinging);

    // A slow answer keeps the probe running through the second resume.
    Fault(R"({"path": "/ping", "delay_ms": 400})");
    pinger->OnApplicationPause(false);
    EXPECT_TRUE(pinger->alreadyPinging) << "a resume probes at once";
    EXPECT_EQ(pinger->time_accum, 0);
    RunFor(0.5);
    EXPECT_GT(pinger->time_accum, 0.45f);
    pinger->OnApplicationPause(false);
    EXPECT_EQ(pinger->time_accum, 0) << "the second resume resets the interval";
    EXPECT_TRUE(pinger->alreadyPinging);
    ASSERT_TRUE(ProbeEnds());
    EXPECT_EQ(results, (std::vector<bool>{true})) << "one probe answered";
    Settle(30);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(heard->times.size(), 2u);  // the first frame's probe and this one
}

TEST_F(PingerTest, PauseDropsTheRunningProbeAndItsLateAnswerChangesNothing) {
    Fault(R"({"path": "/ping", "delay_ms": 200})");
    NetworkConnectivityPinger::_LastPingSuccess = false;
    Step(1);
    ASSERT_TRUE(pinger->alreadyPinging);
    engine::Application::SetPaused(true);
    EXPECT_FALSE(pinger->alreadyPinging);
    RunFor(1);
    EXPECT_FALSE(pinger->alreadyPinging) << "a paused pinger waits for the interval";
    // Long enough in real time for the held-back answer to have come.
    Settle(200);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(heard->times.empty());
    EXPECT_FALSE(NetworkConnectivityPinger::Connected());
    EXPECT_FALSE(pinger->alreadyPinging);

    engine::Application::SetPaused(false);
    EXPECT_TRUE(pinger->alreadyPinging) << "a resume probes at once";
    ASSERT_TRUE(ProbeEnds());
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(heard->times.size(), 1u);
}

}  // namespace
