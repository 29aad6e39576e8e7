// The connectivity probe against the stand-in back-end, and networked buttons
// that wait for it: one check at a time, the waiting display, a button that
// goes away or is disabled while its check runs.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "tests/support/BackendProcess.h"
#include "tests/ui/buttons/ButtonsFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace buttons_test {
namespace {

// Runs the connectivity pinger and networked buttons against a back-end process whose /ping
// answers are altered by faults set over HTTP. One process serves the whole suite, and each test
// begins by clearing the faults and letting the pinger's own first probe finish. Pressing a button
// puts it in its waiting state and sets the pinger's single callback; when the probe ends, the
// result goes through that callback to the button's OnConnectionClick, which appends to `answers`.
// The listener counts the announcements the pinger makes as probes end.
class ProbeListener : public engine::Behaviour {
public:
    int heard = 0;
    void Heard(const Notification&) { ++heard; }
};

class NetworkedTest : public ButtonsTest {
protected:
    static void SetUpTestSuite() { backend = std::make_unique<hbtest::BackendProcess>(); }
    static void TearDownTestSuite() { backend.reset(); }

    void SetUp() override {
        ButtonsTest::SetUp();
        // The back-end outlives each test, so a delay or hang set by an earlier one would still
        // apply here.
        Fault("");
        NetworkConnectivityPinger::SetProbeUrl(backend->BaseUrl() + NetworkConnectivityPinger::kProbePath);
        pinger = NetworkConnectivityPinger::Instance();
        ASSERT_NE(pinger, nullptr);
        // The pinger probes on its first frame by itself; the cases start after that.
        Step(1);
        // A probe still in flight would make the first press of a test do nothing, since only one
        // check runs at a time.
        ASSERT_TRUE(WaitForProbe());
    }

    // A fault on the probe path (empty: none).
    static void Fault(const std::string& desc) {
        httplib::Client control(backend->Host(), backend->Port());
        if (desc.empty()) {
            auto r = control.Delete("/test/faults");
            ASSERT_TRUE(r && r->status == 200);
            return;
        }
        auto r = control.Post("/test/faults", desc, "application/json");
        // A failing ASSERT returns from this helper only; the calling test goes on and is reported
        // as failed.
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    }

    struct Parts {
        UGUINetworkedButton* button;
        engine::GameObject* waiting;
        engine::GameObject* hidden;
        engine::Button* sub;
    };
    Parts Make(const std::string& name) {
        engine::GameObject& go = Box(name, {300, 120});
        go.SetActive(false);
        engine::GameObject& waiting = Box("Waiting", {60, 60}, &go);
        waiting.SetActive(false);
        engine::GameObject& hidden = Box("Label", {200, 60}, &go);
        // The sub-button sits on the canvas beside the button, so switching the button off does
        // not switch it off through the hierarchy.
        engine::GameObject& subGo = Box(name + "Sub", {100, 100});
        auto& sub = subGo.AddComponent<engine::Button>();
        auto& button = go.AddComponent<UGUINetworkedButton>();
        button.waitingDisplay = &waiting;
        button.hiddenWhileWaiting = {&hidden};
        button.subButtonsToControl = {&sub};
        // The name is captured by value because the callback runs long after Make has returned.
        button.OnConnectionClick = [this, name](bool connected) { answers.push_back(name + (connected ? ":on" : ":off")); };
        go.SetActive(true);
        Step(1);
        return {&button, &waiting, &hidden, &sub};
    }
    static void ExpectWaiting(const Parts& p, bool waiting) {
        EXPECT_EQ(p.button->interactable(), !waiting);
        EXPECT_EQ(p.sub->interactable(), !waiting);
        EXPECT_EQ(p.waiting->activeSelf(), waiting);
        EXPECT_EQ(p.hidden->activeSelf(), !waiting);
    }
    bool WaitForProbe() {
        // Twenty seconds leave room for the hanging probe, which ends after about ten.
        return StepUntil([this] { return !pinger->alreadyPinging; }, std::chrono::seconds(20));
    }

    static inline std::unique_ptr<hbtest::BackendProcess> backend;
    NetworkConnectivityPinger* pinger = nullptr;
    std::vector<std::string> answers;
};

TEST_F(NetworkedTest, ProbeResultFollowsTheBackEndAndIsAnnounced) {
    const struct {
        const char* fault;
        bool connected;
    } cases[] = {
        {"", true},
        {R"({"path": "/ping", "status": 503})", false},
        {R"({"path": "/ping", "delay_ms": 200})", true},  // slow, within the limit
        {R"({"path": "/ping", "hang": true})", false},    // past the transport's ten seconds
    };
    engine::GameObject* go = engine::GameObject::Create("Listener");
    auto& listener = go->AddComponent<ProbeListener>();
    NotificationCenter::RegisterHandler<ProbeListener>(NetworkConnectivityPinger::kResponseMessage, &ProbeListener::Heard);
    NotificationCenter::DefaultCenter()->AddObserver(&listener, NetworkConnectivityPinger::kResponseMessage);
    pinger->time_out = 1;  // not the limit: the hang case ends at the probe's own ten seconds
    // (real time here: under the simulated clock game time is no measure of a wait)
    int heard = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        Fault(c.fault);
        // Starting from the opposite of the expected result proves that the probe wrote the value,
        // even when two cases in a row expect the same.
        NetworkConnectivityPinger::_LastPingSuccess = !c.connected;
        std::vector<bool> results;
        // The callback is set anew in each round because delivering an answer clears it.
        pinger->OnPingDone = [&](bool ok) { results.push_back(ok); };
        pinger->PingProbe();
        pinger->PingProbe();  // one at a time: the second call only resets the interval
        EXPECT_EQ(pinger->time_accum, 0);
        ASSERT_TRUE(WaitForProbe());
        // Exactly one result is expected although PingProbe was called twice.
        EXPECT_EQ(results, (std::vector<bool>{c.connected}));
        EXPECT_EQ(NetworkConnectivityPinger::Connected(), c.connected);
        // Successful and failed probes are both announced, once each, so the count runs 1, 2, 3,
        // 4.
        EXPECT_EQ(listener.heard, ++heard);
    }
}

TEST_F(NetworkedTest, SecondButtonDoesNothingWhileTheFirstCheckRuns) {
    // The delay keeps the first check open while the second button is pressed.
    Fault(R"({"path": "/ping", "delay_ms": 300})");
    Parts first = Make("First");
    Parts second = Make("Second");
    first.button->Press();
    EXPECT_TRUE(first.button->awaitingPing);
    ExpectWaiting(first, true);
    second.button->Press();
    EXPECT_FALSE(second.button->awaitingPing);
    ExpectWaiting(second, false);
    ASSERT_TRUE(WaitForProbe());
    EXPECT_EQ(answers, (std::vector<std::string>{"First:on"}));
    ExpectWaiting(first, false);
    EXPECT_FALSE(first.button->awaitingPing);
    EXPECT_FALSE(pinger->OnPingDone) << "the answer clears the pinger's callback";
}

TEST_F(NetworkedTest, DisabledDuringTheCheckComesBackNormalAndTheLateAnswerCallsNothing) {
    Fault(R"({"path": "/ping", "delay_ms": 300})");
    Parts p = Make("Button");
    p.button->Press();
    ExpectWaiting(p, true);
    p.button->gameObject().SetActive(false);
    // Disabling drops the wait and the callback but not the probe, which is still waited for below
    // to show that its late result reaches nobody.
    EXPECT_FALSE(p.button->awaitingPing);
    EXPECT_FALSE(pinger->OnPingDone);
    p.button->gameObject().SetActive(true);
    ExpectWaiting(p, false);
    ASSERT_TRUE(WaitForProbe());
    EXPECT_TRUE(answers.empty());
}

TEST_F(NetworkedTest, AnswerForADestroyedButtonLogsAndCrashesNothing) {
    Fault(R"({"path": "/ping", "hang": true})");
    Parts p = Make("Gone");
    // The path is copied because the button is gone by the time the log message is compared.
    const std::string name = p.button->myName;
    EXPECT_EQ(name, "Canvas/Gone");
    p.button->Press();
    // This copy outlives the pinger's own callback, so the answer can be delivered by hand after
    // the destruction, without waiting out the hang.
    std::function<void(bool)> answer = pinger->OnPingDone;
    ASSERT_TRUE(answer);
    engine::Object::DestroyImmediate(&p.button->gameObject());
    answer(true);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               name + " is trying to act upon network connectivity response but is already destroyed"));
    EXPECT_FALSE(pinger->OnPingDone);
    EXPECT_TRUE(answers.empty());
}

TEST_F(NetworkedTest, NormalButtonsAndWaitingStatusSkipTheCheck) {
    Parts p = Make("Plain");
    // WaitingStatus only switches the display and the buttons; it starts no probe.
    p.button->WaitingStatus(true);
    ExpectWaiting(p, true);
    EXPECT_FALSE(pinger->alreadyPinging);
    p.button->WaitingStatus(false);
    ExpectWaiting(p, false);

    engine::GameObject& go = Box("Normal", {100, 100});
    go.SetActive(false);
    auto& normal = go.AddComponent<UGUINetworkedButton>();
    // The flag is set before activation, and a press then leaves the pinger idle.
    normal.behaveAsNormalButton = true;
    go.SetActive(true);
    Step(1);
    normal.Press();
    EXPECT_FALSE(pinger->alreadyPinging);
}

}  // namespace
}  // namespace buttons_test
