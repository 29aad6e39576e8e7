// The request layer against the scripted loopback server: queries, headers,
// bodies, cookies, failure answers, main-thread delivery, abandonment on scene
// change and the connection switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/net/JsonRequest.h"
#include "core/net/ServerHandler.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "tests/core/net/NetFixture.h"

namespace nettest {
namespace {

using engine::Json;
using harbrook::net::JsonApiRequester;
using harbrook::net::ServerType;

// ---------------------------------------------------------------- queries

struct QueryCase {
    // Raw, before encoding. The "k=v" row shows that keys are encoded too: its "=" goes out as %3D
    // and so does not split the pair early.
    const char* key;
    // Text goes out without quotes, a list as compact JSON, and true as "True" with a capital.
    Json value;
    const char* encodedPair;  // as it must appear on the wire
    const char* decodedValue;  // what the server reads back
};

// The same map is checked twice, as the string from ToGetParams and as what the server received.
// In "R&D" the ampersand becomes %26; left bare it would end the pair and the server would read
// "R".
TEST_F(NetTest, QueryComponentsAreFormEncodedAndDecodeBack) {
    const std::vector<QueryCase> cases = {
        {"a", "x y", "a=x+y", "x y"},
        {"b", 7, "b=7", "7"},
        {"list", Json::array({1, 2}), "list=%5B1%2C2%5D", "[1,2]"},
        {"company", "R&D", "company=R%26D", "R&D"},
        {"sum", "1+1=2", "sum=1%2B1%3D2", "1+1=2"},
        {"accent", "\xC3\xA9", "accent=%C3%A9", "\xC3\xA9"},
        {"k=v", "plain", "k%3Dv=plain", "plain"},
        {"odd", "/?#%", "odd=%2F%3F%23%25", "/?#%"},
        {"flag", true, "flag=True", "True"},
    };
    Json params = Json::object();
    std::string expectedQuery;
    for (const auto& c : cases) {
        // Json keeps the order of insertion, so the expected query can be built in step with the
        // map. A sorting map would move "accent" ahead of "b" and fail the comparison.
        params[c.key] = c.value;
        if (!expectedQuery.empty()) expectedQuery += "&";
        expectedQuery += c.encodedPair;
    }
    EXPECT_EQ(JsonApiRequester::ToGetParams(params), expectedQuery);

    requester->DoGet("/p", Record(), false, false, &params, 20);
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));
    ASSERT_EQ(server.ReceivedCount(), 1u);
    const ReceivedRequest got = server.Received()[0];
    EXPECT_EQ(got.path, "/p");
    EXPECT_EQ(got.rawQuery, expectedQuery);
    // Fatal on a mismatch, because the loop below indexes both lists by the same position.
    ASSERT_EQ(got.params.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].key);
        EXPECT_EQ(got.params[i].first, cases[i].key);
        EXPECT_EQ(got.params[i].second, cases[i].decodedValue);
    }
    ASSERT_TRUE(answers[0].answer);
    // The callback gets the full address with the encoded query, not the path that was passed in.
    EXPECT_EQ(answers[0].url, server.BaseUrl() + "/p?" + expectedQuery);
}

TEST_F(NetTest, TwoParametersGiveTheDocumentedPathAndNoMapLeavesThePathAlone) {
    Json params = {{"a", "x y"}, {"b", 7}};
    requester->DoGet("/p", Record(), false, false, &params, 20);
    // A null map adds nothing: the query already in the path stays as it is, with no second "?" or
    // trailing "&".
    requester->DoDelete("/d?keep=1", Record(), 20, false, false, nullptr);
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(2); }));
    // Collected in a set because the two requests can overlap and may answer in either order.
    std::set<std::string> urls;
    for (const auto& a : answers) urls.insert(a.url);
    EXPECT_TRUE(urls.count(server.BaseUrl() + "/p?a=x+y&b=7"));
    EXPECT_TRUE(urls.count(server.BaseUrl() + "/d?keep=1"));
}

// ---------------------------------------------------------------- GetHashFromQuery

TEST_F(NetTest, GetHashFromQueryKeepsFirstValuesAndSkipsEmptyKeys) {
    // Four pieces: the first "a" wins over the second, "=3" has an empty key and is skipped
    // without an error, and "b=x=y" splits at its first "=" only, leaving "x=y" as the value.
    const Json parsed = JsonApiRequester::GetHashFromQuery("a=1&a=2&=3&b=x=y");
    EXPECT_EQ(parsed, Json({{"a", "1"}, {"b", "x=y"}}));
    EXPECT_FALSE(log().Contains("Error trying to parse parameters"));
}

TEST_F(NetTest, GetHashFromQueryFailsWholeOnAPieceWithoutEquals) {
    // "b" has no "=", which discards the whole result, including the "a=1" before it. The caller
    // gets an empty map rather than null, and the log holds the full query.
    const Json parsed = JsonApiRequester::GetHashFromQuery("a=1&b");
    EXPECT_TRUE(parsed.is_object());
    EXPECT_TRUE(parsed.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "JsonApiRequest: Error trying to parse parameters from query string:a=1&b"));
}

// ---------------------------------------------------------------- headers and bodies

TEST_F(NetTest, HeadersCarryTheUserAgentAndTheFixedContentType) {
    const std::string agent =
        "Tallowmere/" + DeviceIdPlugin::GetClientVersion() + " (" + DeviceProperties::Platform() + ")";
    requester->UserAgent = agent;
    requester->ContentType = "text/plain";  // kept, but never what is sent
    requester->DoGet("/h", Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));

    const ReceivedRequest got = server.Received().at(0);
    EXPECT_EQ(got.Header("user-agent"), agent);
    // The literal is needed because agent is itself built from Platform() and would match whatever
    // that returned.
    EXPECT_TRUE(got.Header("user-agent").ends_with(" (android)"));
    EXPECT_FALSE(got.HasHeader("x-user-agent"));
    // Sent even on a GET, which has no body.
    EXPECT_EQ(got.Header("content-type"), "application/json; charset=utf-8");

    // The optional headers go out only once their field is set: the first request had no
    // x-user-agent, and with GameTitle untouched there is no x-game-title either.
    requester->XuserAgent = "extra";
    requester->DoGet("/h2", Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(2); }));
    EXPECT_EQ(server.Received().at(1).Header("x-user-agent"), "extra");
    EXPECT_FALSE(server.Received().at(1).HasHeader("x-game-title"));
}

// The one back-end here serves every title: each request names the running one.
TEST_F(NetTest, RequestsNameTheTitleTheRequesterRunsFor) {
    // Set after the requester was made, so the title is taken from the field when a request is
    // built, for all three verbs below.
    requester->GameTitle = "Ombrisa";
    const Json body = Json::object();
    requester->DoGet("/t", Record());
    requester->DoPost("/t", body, Record());
    requester->DoPut("/t", body, Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(3); }));
    ASSERT_EQ(server.ReceivedCount(), 3u);
    for (const ReceivedRequest& got : server.Received()) {
        SCOPED_TRACE(got.method);
        EXPECT_EQ(got.Header("x-game-title"), "Ombrisa");
    }
}

TEST_F(NetTest, PostAndPutSendTheCompactJsonOfTheOrderedMap) {
    // The keys are out of alphabetical order at both levels (z before a, y before b), so a sorted
    // body would not match.
    Json body = Json::object();
    body["z"] = 1;
    body["a"] = "\xC3\xA9t\xC3\xA9";
    body["list"] = Json::array({1, 2.5, "x"});
    body["nested"] = Json::object();
    body["nested"]["y"] = true;
    body["nested"]["b"] = nullptr;
    const std::string expected = "{\"z\":1,\"a\":\"\xC3\xA9t\xC3\xA9\",\"list\":[1,2.5,\"x\"],\"nested\":{\"y\":true,\"b\":null}}";

    requester->DoPost("/post", body, Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));
    requester->DoPut("/put", body, Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(2); }));
    requester->DoGet("/get", Record());
    requester->DoDelete("/delete", Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(4); }));

    struct Expect {
        const char* path;
        const char* method;
        std::string body;
    };
    const std::vector<Expect> table = {
        {"/post", "POST", expected}, {"/put", "PUT", expected}, {"/get", "GET", ""}, {"/delete", "DELETE", ""}};
    const auto received = server.Received();
    for (const auto& e : table) {
        SCOPED_TRACE(e.path);
        // Looked up by path, since the GET and the DELETE are started together and may arrive in
        // either order.
        auto it = std::find_if(received.begin(), received.end(), [&](const auto& r) { return r.path == e.path; });
        ASSERT_NE(it, received.end());
        EXPECT_EQ(it->method, e.method);
        EXPECT_EQ(it->body, e.body);
    }
    // The echo comes back as the answer object.
    for (const auto& a : answers) {
        ASSERT_TRUE(a.answer);
        // With the base address cut off, the callback's url is the path again, such as "/post",
        // and must equal the path the server echoed. This ties an answer to its own request.
        EXPECT_EQ(a.answer->value("path", ""), a.url.substr(server.BaseUrl().size()));
    }
}

TEST_F(NetTest, CookieSetByOneAnswerGoesWithALaterRequestWhileAnotherRuns) {
    ScriptedReply held;
    // A held reply keeps its request open until server.Release().
    held.hold = true;
    held.body = "{\"held\":true}";
    server.Script("/held", held);
    ScriptedReply login;
    login.body = "{\"ok\":true}";
    login.setCookies = {"session=abc123; Path=/"};
    server.Script("/login", login);

    requester->DoGet("/held", Record());
    // Waiting for the server to have the request ensures that it is really under way when the
    // login answer brings the cookie.
    ASSERT_TRUE(StepUntil([&] { return server.ReceivedCount() == 1; }));
    requester->DoGet("/login", Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));
    requester->DoGet("/echo", Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(2); }));

    // The held request is still open: only /login and /echo have answered.
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[1].answer);
    EXPECT_EQ(answers[1].url, server.BaseUrl() + "/echo");
    // Only the name and value go back to the server; the Path attribute stays with the client.
    EXPECT_EQ(answers[1].answer->value("cookies", ""), "session=abc123");

    server.Release();
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(3); }));
    ASSERT_TRUE(answers[2].answer);
    EXPECT_TRUE(answers[2].answer->value("held", false));
}

// ---------------------------------------------------------------- failures

TEST_F(NetTest, TimeoutGivesOneFailureAnswerAndNeverTheLateRealAnswer) {
    ScriptedReply held;
    held.hold = true;
    held.body = "{\"late\":true}";
    server.Script("/slow", held);
    // The trailing 1 is the timeout, kept short because the held reply cannot arrive before it.
    requester->DoPost("/slow", Json::object(), Record(), 1);
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));

    ASSERT_TRUE(answers[0].answer);
    const Json& a = *answers[0].answer;
    // The default passed to value() is the opposite of what is expected, so an answer without
    // "success" fails here as well.
    EXPECT_EQ(a.value("success", true), false);
    const int status = a.value("error_status", 0);
    // Either of the two categories is accepted for a request cut off by its limit.
    EXPECT_TRUE(status == 6 || status == 14) << status;

    // Let the server answer after all: nothing more reaches the callback.
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return server.AnsweredCount() == 1; }));
    // Allows time for a late callback; without it the count below could be checked too early to
    // notice one.
    Settle();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "DoPost(). url:" + server.BaseUrl() + "/slow WebException: "));
}

// One expected failure. httpStatus may be left out of a row, and the 0 it then takes also means
// that the answer must not have the "http_status" key.
struct FailureCase {
    const char* name;
    const char* verb;  // "GET" or "POST"
    int expectedStatus;
    int httpStatus = 0;  // the answer's "http_status"; 0: none (no status line arrived)
};

TEST_F(NetTest, TransportFailuresBecomeFailureAnswersWithTheirCategory) {
    ScriptedReply missing;
    missing.status = 404;
    // The body of a failed reply must not reach the callback; the loop checks that "secret" is
    // absent from the answer.
    missing.body = "{\"secret\":\"do not deliver\"}";
    server.Script("/missing", missing);
    RefusingPort refusing;

    // Adds the address to a case, since two of the rows need a base other than the scripted
    // server.
    struct Row {
        FailureCase c;
        std::string base;
        std::string path;
    };
    const std::vector<Row> rows = {
        {{"http status 404", "GET", 7, 404}, server.BaseUrl(), "/missing"},
        {{"http status 404 on post", "POST", 7, 404}, server.BaseUrl(), "/missing"},
        {{"refused", "GET", 2}, "http://127.0.0.1:" + std::to_string(refusing.port()), "/r"},
        {{"unresolvable", "POST", 1}, "http://no-such-host.invalid", "/u"},
    };
    // Keeps the requesters alive through the loop. The dequeueHandler set by MakeRequester holds a
    // raw pointer to its requester, and a runner may still finish its work some frames after the
    // callback has run.
    std::vector<std::unique_ptr<JsonApiRequester>> keep;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.c.name);
        answers.clear();
        log().Clear();
        keep.push_back(MakeRequester(row.base));
        JsonApiRequester& r = *keep.back();
        if (std::string(row.c.verb) == "GET")
            r.DoGet(row.path, Record());
        else
            r.DoPost(row.path, Json::object(), Record());
        ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));
        // Leaves room for a second, unwanted answer before the count is checked.
        Settle(10);
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_TRUE(answers[0].answer);
        const Json& a = *answers[0].answer;
        EXPECT_EQ(a.value("success", true), false);
        EXPECT_EQ(a.value("errors", Json()), Json::array({"WebException"}));
        EXPECT_EQ(a.value("error_status", 0), row.c.expectedStatus);
        EXPECT_EQ(a.value("http_status", 0), row.c.httpStatus);
        // Checked apart from the value, because the default of 0 above cannot tell a missing key
        // from a stored 0.
        EXPECT_EQ(a.contains("http_status"), row.c.httpStatus != 0);
        EXPECT_FALSE(a.value("error_message", "").empty());
        EXPECT_FALSE(a.contains("secret"));
        const std::string op = std::string(row.c.verb) == "GET" ? "DoGet" : "DoPost";
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                   "default : " + op + "(). url:" + row.base + row.path + " WebException: "));
    }
}

TEST_F(NetTest, AnswersThatAreNotObjectsArriveAsNoAnswer) {
    // Valid JSON that is not a map, an empty body and malformed text all end alike: the callback
    // still runs once for the request, with a null answer. Callers therefore have to tell null
    // from a failure map.
    const std::vector<std::string> bodies = {"[]", "7", "", "not json", "\"text\""};
    for (size_t i = 0; i < bodies.size(); ++i) {
        ScriptedReply reply;
        reply.body = bodies[i];
        reply.echo = false;
        server.Script("/b" + std::to_string(i), reply);
        requester->DoGet("/b" + std::to_string(i), Record());
    }
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(bodies.size()); }));
    Settle(10);
    ASSERT_EQ(answers.size(), bodies.size());
    for (const auto& a : answers) {
        SCOPED_TRACE(a.url);
        EXPECT_EQ(a.answer, nullptr);
    }
    // Not a transport failure: nothing is logged as one.
    EXPECT_FALSE(log().Contains("WebException"));
}

// ---------------------------------------------------------------- delivery

TEST_F(NetTest, CallbacksRunOnTheMainThreadInALaterFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // The answers must carry a higher frame number than this, which rules out a callback from
    // inside DoGet or later in the same frame.
    const int calledAt = engine::Time::frameCount();
    requester->DoGet("/a", Record());
    requester->DoPost("/b", Json::object(), Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(2); }));
    for (const auto& a : answers) {
        EXPECT_EQ(a.thread, mainThread);
        EXPECT_GT(a.frame, calledAt);
    }
    // The runners are gone and the line is idle again.
    Step(2);
    EXPECT_EQ(Runner("/a"), nullptr);
    EXPECT_EQ(Runner("/b"), nullptr);
    EXPECT_FALSE(requester->executing);
}

TEST_F(NetTest, AbandonedRequestNeverCallsBackAfterItsSceneIsLeft) {
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    ScriptedReply held;
    held.hold = true;
    server.Script("/abandon", held);
    server.Script("/survive", held);

    std::vector<std::string> fired;
    std::string sceneAtCallback;
    // The last argument decides the outcome: true ties the request to the current scene, false
    // lets it outlive the change. Otherwise the two requests are scripted alike.
    requester->DoGet(
        "/abandon", [&](const std::string& url, const auto&) { fired.push_back(url); }, true);
    requester->DoGet(
        "/survive",
        [&](const std::string& url, const auto&) {
            fired.push_back(url);
            sceneAtCallback = engine::SceneManager::GetActiveScene()->name();
        },
        false);
    // Both requests must have reached the server before the scene changes; otherwise the test
    // could pass merely because "/abandon" had not been sent yet.
    ASSERT_TRUE(StepUntil([&] { return server.ReceivedCount() == 2; }));

    engine::SceneManager::LoadScene("Elsewhere");
    Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Elsewhere");
    EXPECT_EQ(Runner("/abandon"), nullptr);
    EXPECT_NE(Runner("/survive"), nullptr);

    server.Release();
    ASSERT_TRUE(StepUntil([&] { return fired.size() == 1; }));
    // A count of two means the server has dealt with the abandoned request too, so the missing
    // callback is not just a reply still being held.
    ASSERT_TRUE(StepUntil([&] { return server.AnsweredCount() == 2; }));
    Settle();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], server.BaseUrl() + "/survive");
    EXPECT_EQ(sceneAtCallback, "Elsewhere");
}

TEST_F(NetTest, SlowInternetSwitchDelaysSendingAndDeliveryBy3Seconds) {
    // A static switch, so it outlasts this test's objects; the fixture's SetUp turns it off again
    // for the next test.
    NetworkThreadingHandler::HackThrottle = true;
    const double startedAt = engine::Time::timeAsDouble();
    requester->DoGet("/slowly", Record());
    // Game time runs; the request stays unsent for 3 s of it.
    while (engine::Time::timeAsDouble() - startedAt < 2.9) Step();
    Settle(5);
    EXPECT_EQ(server.ReceivedCount(), 0u);

    NetworkThreadingHandler* runner = Runner("/slowly");
    ASSERT_NE(runner, nullptr);
    // A shared pointer of its own, so IsCompleted() can still be asked if the runner goes away
    // first.
    std::shared_ptr<harbrook::net::JsonRequest> request = runner->Request;
    ASSERT_TRUE(StepUntil([&] { return request->IsCompleted(); }));
    const double completedBy = engine::Time::timeAsDouble();
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));
    // The second delay runs from completion to callback. Completion is noticed only between
    // frames, so two frames of slack are allowed: with steps of 1/60 s the floor is 3 - 2/60,
    // about 2.97 s.
    EXPECT_GE(engine::Time::timeAsDouble() - completedBy, 3.0 - 2 * engine::Time::deltaTime());
    EXPECT_TRUE(answers[0].answer);
}

TEST_F(NetTest, EnqueuedRequestRunsOnDequeueAndTheLineGoesIdle) {
    // Built by hand because DoGet would start it; this way queueing and starting can be watched
    // apart.
    auto request = std::make_shared<harbrook::net::JsonRequest>(server.BaseUrl() + "/queued", "/queued", "GET",
                                                                nullptr, Record(), 20, false, false);
    // Queueing alone sends nothing: the request waits, and executing stays false until Dequeue()
    // is called.
    requester->EnqueueRequest(request);
    EXPECT_EQ(requester->QueuedCount(), 1u);
    EXPECT_FALSE(requester->executing);
    Settle(5);
    EXPECT_EQ(server.ReceivedCount(), 0u);

    requester->Dequeue();
    // Both change within the call itself, before a frame has run. The line only goes idle some
    // frames after the answer.
    EXPECT_TRUE(requester->executing);
    EXPECT_EQ(requester->QueuedCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(1); }));
    Step(2);
    EXPECT_FALSE(requester->executing);
    ASSERT_TRUE(answers[0].answer);
    EXPECT_EQ(answers[0].answer->value("path", ""), "/queued");
}

// ---------------------------------------------------------------- switches and admin calls

// The sync's switch, turned off as a "no_server_data" answer would.
class SilencedServerHandler : public ServerHandler {
public:
    // Reaches the inherited flag directly, so no sync has to run first.
    void Silence() { _allowServerConnect = false; }
};

TEST_F(NetTest, NothingLeavesWhileServerConnectionIsOff) {
    // Its admin address lies on the same server, so an admin call that slipped through would show
    // up in the same count.
    auto adminRequester = MakeRequester(server.BaseUrl(), server.BaseUrl() + "/admin");
    auto* object = engine::GameObject::Create("ServerHandler");
    auto& handler = object->AddComponent<SilencedServerHandler>();
    Step();
    // Makes sure the handler silenced below is the one that ServerHandler::Existing() returns;
    // silencing another would prove nothing.
    ASSERT_EQ(ServerHandler::Existing(), &handler);
    handler.Silence();

    Json params = {{"a", 1}};
    requester->DoGet("/g", Record(), false, true, &params);
    requester->DoPost("/p", Json::object(), Record());
    requester->DoPut("/u", Json::object(), Record());
    requester->DoDelete("/d", Record());
    adminRequester->DoPost("/a", Json::object(), Record(), 20, false, true, ServerType::ADMIN_SERVER);
    Settle();
    EXPECT_EQ(server.ReceivedCount(), 0u);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(requester->executing);
    // With no runner made and the line idle, the calls were dropped at once, not kept for later.
    // The callbacks do not run either, not even with a failure answer, so a caller cannot wait on
    // one.
    EXPECT_TRUE(engine::Object::FindObjectsOfType<NetworkThreadingHandler>(true).empty());
}

TEST_F(NetTest, AdminCallsUseTheAdminAddressOrWarnWithoutOne) {
    // The fixture's requester has no admin address. The call ends in a warning, without falling
    // back to the game address and without a callback.
    requester->DoPost("/api/x", Json::object(), Record(), 20, false, false, ServerType::ADMIN_SERVER);
    Settle(10);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Trying to make an admin API call but admin URL is null"));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(server.ReceivedCount(), 0u);

    // Different prefixes on one server show which address was used: the admin call for "/api/x"
    // arrives as "/admin/api/x", the plain one for "/api/y" as "/game/api/y".
    auto adminRequester = MakeRequester(server.BaseUrl() + "/game", server.BaseUrl() + "/admin");
    adminRequester->DoPost("/api/x", Json::object(), Record(), 20, false, false, ServerType::ADMIN_SERVER);
    adminRequester->DoPost("/api/y", Json::object(), Record());
    ASSERT_TRUE(StepUntil([&] { return AnswersAtLeast(2); }));
    std::set<std::string> paths;
    for (const auto& r : server.Received()) paths.insert(r.path);
    EXPECT_EQ(paths, (std::set<std::string>{"/admin/api/x", "/game/api/y"}));
}

// ---------------------------------------------------------------- reachability

TEST_F(NetTest, ReachableLooksUpTheConfiguredHost) {
    // Taken from the base address without its port. The field can be changed afterwards, and
    // Reachable() uses its current value.
    EXPECT_EQ(requester->reachabilityHost, "127.0.0.1");
    EXPECT_TRUE(requester->Reachable());
    requester->reachabilityHost = "localhost";
    EXPECT_TRUE(requester->Reachable());
    // The .invalid domain is reserved and has no hosts, so the lookup fails on any network.
    requester->reachabilityHost = "no-such-host.invalid";
    EXPECT_FALSE(requester->Reachable());
}

TEST(HostOf, TakesTheHostOutOfAnAddress) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"https://api.example.org/x", "api.example.org"},
        {"http://127.0.0.1:8080", "127.0.0.1"},
        {"http://user:pw@host.test:1/p?q", "host.test"},
        {"http://[::1]:9000/api", "::1"},
        {"localhost:5", "localhost"},
    };
    for (const auto& [url, host] : table) EXPECT_EQ(harbrook::net::HostOf(url), host) << url;
}

}  // namespace
}  // namespace nettest
