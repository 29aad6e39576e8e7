// The requester's response hook and its one-at-a-time mode.
#include <string>
#include <vector>

#include "core/net/JsonRequest.h"
#include "tests/core/net/NetFixture.h"

namespace nettest {
namespace {

using engine::Json;
using harbrook::net::JsonRequestStats;

struct Seen {
    JsonRequestStats stats;
    std::shared_ptr<Json> answer;
    size_t answersBefore = 0;  // callbacks already run when the hook was told
};

TEST_F(NetTest, TheHookHearsEveryFinishedRequestBeforeItsCallback) {
    ScriptedReply refused;
    refused.status = 503;
    refused.body = R"({"success": false})";
    server.Script("/refused", refused);
    ScriptedReply text;
    text.body = "not json";
    text.contentType = "text/plain";
    server.Script("/text", text);

    std::vector<Seen> seen;
    requester->responseTracker = [&](const JsonRequestStats& stats, const std::shared_ptr<Json>& answer) {
        seen.push_back({stats, answer, answers.size()});
    };
    requester->DoPost("/post?x=1", Json{{"a", 1}}, Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));
    requester->DoGet("/get", Record(), false, false, nullptr);
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(2); }));
    requester->DoPut("/refused", Json{{"b", "c"}}, Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(3); }));
    requester->DoDelete("/text", Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(4); }));

    struct Want {
        const char* method;
        std::string url;
        int code;
        const char* params;
        bool answered;  // an answer object arrived
    } want[] = {
        {"POST", server.BaseUrl() + "/post?x=1", 200, R"({"a":1})", true},
        {"GET", server.BaseUrl() + "/get", 200, "", true},
        {"PUT", server.BaseUrl() + "/refused", 503, R"({"b":"c"})", true},
        {"DELETE", server.BaseUrl() + "/text", 200, "", false},
    };
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].method);
        EXPECT_EQ(seen[i].stats.method, want[i].method);
        EXPECT_EQ(seen[i].stats.url, want[i].url);
        EXPECT_EQ(seen[i].stats.responseCode, want[i].code);
        EXPECT_EQ(seen[i].stats.jsonParams, want[i].params);
        EXPECT_GE(seen[i].stats.duration, 0);
        EXPECT_EQ(seen[i].answer != nullptr, want[i].answered);
        EXPECT_EQ(seen[i].answersBefore, i) << "the callback ran before the hook";
    }
    EXPECT_EQ(seen[2].answer->value("success", true), false);
}

TEST_F(NetTest, OneAtATimeEachRequestWaitsForTheOneBefore) {
    ScriptedReply held;
    held.hold = true;
    server.Script("/first", held);
    requester->oneAtATime = true;
    requester->DoPut("/first", Json{{"n", 1}}, Record());
    requester->DoPut("/second", Json{{"n", 2}}, Record());
    requester->DoGet("/third", Record());
    EXPECT_EQ(requester->QueuedCount(), 2u);
    ASSERT_TRUE(StepUntil([&] { return server.ReceivedCount() >= 1; }));
    Settle(20);
    EXPECT_EQ(server.ReceivedCount(), 1u) << "a later request went out while the first was open";

    server.Release();
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(3); }));
    std::vector<std::string> order;
    for (const auto& r : server.Received()) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/first", "/second", "/third"}));
    EXPECT_EQ(requester->QueuedCount(), 0u);
    EXPECT_FALSE(requester->executing);

    // Side by side again once switched off.
    requester->oneAtATime = false;
    requester->DoPut("/fifth", Json{{"n", 5}}, Record());
    requester->DoGet("/sixth", Record());
    EXPECT_EQ(requester->QueuedCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(5); }));
}

}  // namespace
}  // namespace nettest
