// Every answer of the request layer passes the error tracker before its
// caller: an answer carrying "error_message" posts "UpdateDynamicLog" with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "services/ServerRequestTracker.h"
#include "tests/core/net/NetFixture.h"

namespace nettest {
namespace {

// Checks that an "error_message" in a server answer is posted as "UpdateDynamicLog" before the
// request's own callback runs. A scripted server gives the answers, an ErrorLines component
// listens for the message, and its static sink carries each text into the fixture's list, where
// the tests compare it.
class ErrorLines : public engine::Behaviour {
public:
    // The engine creates the component, so the fixture hands over its list through this static
    // pointer. The fixture owns the list.
    static inline std::vector<std::string>* sink = nullptr;
    void Heard(const Notification& n) {
        // A message without an "e" value is recorded as "<no e>", so it fails the comparison
        // instead of going unnoticed.
        if (sink) sink->push_back(n.data && n.data->contains("e") ? (*n.data)["e"].get<std::string>() : "<no e>");
    }
};

ScriptedReply Reply(int status, std::string body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

class ErrorTrackerTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ErrorLines::sink = &lines;
        NotificationCenter::RegisterHandler<ErrorLines>("UpdateDynamicLog", &ErrorLines::Heard);
        auto& listener = engine::GameObject::Create("ErrorLines")->AddComponent<ErrorLines>();
        NotificationCenter::DefaultCenter()->AddObserver(&listener, "UpdateDynamicLog");
    }
    void TearDown() override {
        // The list dies with the fixture but the pointer is static, so it is cleared here.
        ErrorLines::sink = nullptr;
        NetTest::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(ErrorTrackerTest, AnswersWithAnErrorMessageReachTheBannerBeforeTheCaller) {
    // An object is passed on as compact JSON text. A failed status replaces the body's message
    // with its own, and an unreadable body posts nothing.
    const struct {
        const char* path;
        ScriptedReply reply;
        std::vector<std::string> expected;
    } cases[] = {
        {"/plain", Reply(200, R"({"success": true})"), {}},
        {"/told", Reply(200, R"({"success": false, "error_message": "player not found"})"), {"player not found"}},
        {"/shaped", Reply(200, R"({"error_message": {"code": 7}})"), {R"({"code":7})"}},
        {"/down", Reply(503, R"({"error_message": "the body of a failure is not passed on"})"),
         {"the server answered with HTTP status 503"}},
        {"/garbled", Reply(200, "not json"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.Script(c.path, c.reply);
        lines.clear();
        // Copied inside the callback, which proves the order: a line posted later would appear in
        // the list but not here.
        std::vector<std::string> atCallback;
        bool answered = false;
        requester->DoGet(c.path, [&](const std::string&, const std::shared_ptr<engine::Json>&) {
            atCallback = lines;
            answered = true;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        EXPECT_EQ(atCallback, c.expected) << "the tracker runs before the caller";
        EXPECT_EQ(lines, c.expected);
    }
    // A request without a callback still passes the tracker.
    lines.clear();
    server.Script("/quiet", Reply(200, R"({"error_message": "nobody waits for this"})"));
    requester->DoGet("/quiet", nullptr);
    // With no callback to wait for, the posted line itself ends the wait.
    ASSERT_TRUE(StepUntil([&] { return !lines.empty(); }));
    EXPECT_EQ(lines, (std::vector<std::string>{"nobody waits for this"}));
}

}  // namespace
}  // namespace nettest
