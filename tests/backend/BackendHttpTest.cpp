// The built back-end program, spoken to over loopback HTTP.
#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using hbtest::BackendProcess;

// Broken text gives a discarded value instead of an exception. The malformed-answer fault is
// recognised by exactly that.
Json Parse(const std::string& text) { return Json::parse(text, nullptr, false); }

// The body that creates a player. It has no "user" object, so a player made with it starts without
// fields such as "level", and a later test relies on that.
Json NewPlayer(const std::string& device) {
    return Json{{"versions", {{"knobs", "1"}}}, {"device", device}, {"bucket", "A"},
                {"device_properties", {{"model", "desk"}}}, {"ps_knobs", true}};
}

// The update of a known player. "_method" lets the same body go out as a PUT or as a POST that
// stands for one. The device must be the one the player was created with, or the answer is 403.
Json Sync(const std::string& device, Json user) {
    return Json{{"versions", {{"knobs", "1"}}}, {"device", device}, {"user", std::move(user)}, {"bucket", "A"},
                {"device_properties", Json::object()}, {"ps_knobs", true}, {"_method", "PUT"}};
}

// Binary mode keeps picture bytes as they are on every platform. A file that cannot be opened
// gives an empty string, so callers notice it only through their own checks.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class BackendHttp : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    // The default wait is generous for ordinary requests. The fault tests pass 1000 ms instead, so
    // that an answer held back turns into a read error quickly.
    httplib::Client Client(int readTimeoutMs = 20000) {
        httplib::Client c(backend.Host(), backend.Port());
        c.set_read_timeout(std::chrono::milliseconds(readTimeoutMs));
        return c;
    }

    // Returns the new id and, as a side effect, files the session cookie under it in cookies. With
    // no answer it returns an empty id, since ASSERT cannot be used in a function that returns a
    // value.
    std::string CreatePlayer(const std::string& device) {
        auto res = Client().Post("/api/users", NewPlayer(device).dump(), "application/json");
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << res->body;
        std::string id = Parse(res->body)["user"]["id"].get<std::string>();
        cookies[id] = BackendProcess::SessionCookie(res->get_header_value("Set-Cookie"));
        return id;
    }
    // The session cookie each created player's answer set.
    std::map<std::string, std::string> cookies;

    // Sends a test-control request that must succeed. A failed ASSERT in here leaves only this
    // helper, so the calling test is marked as failed but carries on. Any method other than PUT
    // and POST is sent as DELETE, without the body.
    void Control(const char* method, const std::string& path, const std::string& body = {}) {
        auto c = Client();
        httplib::Result res = std::string(method) == "PUT"    ? c.Put(path, body, "application/json")
                              : std::string(method) == "POST" ? c.Post(path, body, "application/json")
                                                              : c.Delete(path);
        ASSERT_TRUE(res) << method << " " << path;
        ASSERT_EQ(res->status, 200) << method << " " << path << ": " << res->body;
    }

    // A plain member, so a new back-end process is running before SetUp is called, one for each
    // test. Knobs and faults set by one test therefore do not reach the next.
    BackendProcess backend;
};

TEST_F(BackendHttp, CreateThenUpdateAPlayer) {
    // The charset suffix is deliberate: the content type must be accepted with its parameter as
    // well as without it.
    auto created = Client().Post("/api/users", NewPlayer("an-http-1").dump(), "application/json; charset=utf-8");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200) << created->body;
    EXPECT_NE(created->get_header_value("Content-Type").find("application/json"), std::string::npos);
    Json a = Parse(created->body);
    std::string id = a["user"]["id"];
    EXPECT_TRUE(a["meta"]["versions"].is_object());
    EXPECT_TRUE(a["data"]["knobs"]["zezi_daraplay"].is_object());
    EXPECT_TRUE(a["srv_time"].is_number());

    auto put = Client().Put("/api/users/" + id, Sync("an-http-1", {{"level", "4"}}).dump(), "application/json");
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200) << put->body;
    EXPECT_EQ(Parse(put->body)["user"]["level"], "4");

    // The game's form: POST with "_method": "PUT".
    auto post = Client().Post("/api/users/" + id, Sync("an-http-1", {{"level", "5"}}).dump(), "application/json");
    ASSERT_TRUE(post);
    ASSERT_EQ(post->status, 200) << post->body;
    EXPECT_EQ(Parse(post->body)["user"]["level"], "5");

    // Reads the player back through the test route, so the level is seen in the stored record and
    // not merely repeated in the answer to the update.
    auto stored = Client().Get("/test/players/" + id);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 200);
    EXPECT_EQ(Parse(stored->body)["player"]["user"]["level"], "5");

    // Taken from the last sync, not from the creation: each sync answer is expected to carry a
    // usable session.
    const std::string cookie = BackendProcess::SessionCookie(post->get_header_value("Set-Cookie"));
    ASSERT_FALSE(cookie.empty()) << "a sync answer sets the session";
    auto settings = Client().Get("/api/settings/" + id + "?d=q7v", {{"Cookie", cookie}});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->status, 200);
    EXPECT_TRUE(Parse(settings->body)["video_ads"].is_object());

    auto gdpr = Client().Get("/api/gdpr");
    ASSERT_TRUE(gdpr);
    EXPECT_EQ(Parse(gdpr->body)["success"], true);
}

TEST_F(BackendHttp, RefusalsAnswerJson) {
    std::string id = CreatePlayer("an-owner");
    // Each row expects one status. The intruder's row uses a real player's path with a foreign
    // device and gets 403, while a well-formed id that nobody has gets 404. A known path with the
    // wrong verb also counts as not found, and two MiB of spaces fail on size (413) before they
    // can fail as JSON.
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        std::string body;
        int status;
    } cases[] = {
        {"another device", "PUT", "/api/users/" + id, Sync("an-intruder", {{"level", "99"}}).dump(), 403},
        {"malformed JSON", "POST", "/api/users", "{\"device\": ", 400},
        {"wrong type", "PUT", "/api/users/" + id, R"({"device": "an-owner", "user": 5})", 400},
        {"unknown player", "PUT", "/api/users/ffffffffffffffffffffffff", Sync("an-owner", Json::object()).dump(), 404},
        {"unknown route", "GET", "/api/nothing-here", "", 404},
        {"unknown verb on a route", "DELETE", "/api/users/" + id, "", 404},
        {"body over the limit", "POST", "/api/users", std::string(2 << 20, ' '), 413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cli = Client();
        std::string m = c.method;
        auto res = m == "PUT"    ? cli.Put(c.path, c.body, "application/json")
                   : m == "POST" ? cli.Post(c.path, c.body, "application/json")
                   : m == "GET"  ? cli.Get(c.path)
                                 : cli.Delete(c.path);
        // Even the body over the limit needs a complete answer here; a connection cut short would
        // fail the test.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        Json e = Parse(res->body);
        EXPECT_EQ(e["success"], false) << res->body;
        EXPECT_TRUE(e["error"].is_string());
    }
    auto stored = Client().Get("/test/players/" + id);
    ASSERT_TRUE(stored);
    // The intruder's update carried level 99. The owner was created without a level, so the field
    // being there at all would mean that the refused update was stored.
    EXPECT_FALSE(Parse(stored->body)["player"]["user"].contains("level"));
}

TEST_F(BackendHttp, KnobChangesThroughTestControlReachTheNextSync) {
    std::string id = CreatePlayer("an-knobs");
    Control("PUT", "/test/knobs", R"({"update_prompt": {"android_version_code": "2.0force", "android_url": "x"}})");
    // The sync still claims knobs version "1", as a game would that has not yet seen the change.
    auto res = Client().Put("/api/users/" + id, Sync("an-knobs", Json::object()).dump(), "application/json");
    ASSERT_TRUE(res);
    Json a = Parse(res->body);
    EXPECT_EQ(a["data"]["knobs"]["update_prompt"]["android_version_code"], "2.0force");
    // One change through test control moves the version from "1" to "2", which is how a client can
    // tell that its knobs are old.
    EXPECT_EQ(a["meta"]["versions"]["knobs"], "2");
}

// A new player's first sync, as the given title sends it.
Json CreateAs(BackendProcess& backend, const std::string& device, const std::string& title, int status = 200) {
    httplib::Client c(backend.Host(), backend.Port());
    httplib::Headers headers;
    if (!title.empty()) headers.emplace("X-Game-Title", title);
    auto res = c.Post("/api/users", headers, NewPlayer(device).dump(), "application/json");
    EXPECT_TRUE(res);
    if (!res) return Json();
    EXPECT_EQ(res->status, status) << res->body;
    return Parse(res->body);
}

// The shipped knob files: each title's syncs carry its own file's sections.
TEST_F(BackendHttp, EachTitleGetsTheKnobsOfItsOwnFile) {
    const Json main = Parse(ReadFile(BackendProcess::KnobsFileOf("Zorbalee")));
    const Json phrase = Parse(ReadFile(BackendProcess::KnobsFileOf("Ombrisa")));
    // A file that could not be read parses to a discarded value and stops the test here, with a
    // clearer cause than a later mismatch.
    ASSERT_TRUE(main.is_object() && phrase.is_object());
    // The knob the two titles' files set apart: where the update prompt sends the player.
    ASSERT_NE(main["update_prompt"]["android_url"], phrase["update_prompt"]["android_url"]);

    // The file is held by reference, so both parsed files have to outlive the table. The first row
    // has no title and expects the main title's file.
    struct Case {
        const char* title;
        const Json& file;
    } cases[] = {{"", main}, {"Zorbalee", main}, {"Ombrisa", phrase}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The counter gives each round a device of its own. The sync further down builds the same
        // name from the same number, because a different device would be refused.
        Json answer = CreateAs(backend, "an-title-" + std::to_string(++n), c.title);
        EXPECT_EQ(answer["data"]["knobs"], c.file);
        // The known player's sync picks the same way.
        const std::string id = answer["user"]["id"].get<std::string>();
        httplib::Headers headers;
        if (*c.title) headers.emplace("X-Game-Title", c.title);
        auto res = Client().Put("/api/users/" + id, headers, Sync("an-title-" + std::to_string(n), Json::object()).dump(),
                                "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(Parse(res->body)["data"]["knobs"]["update_prompt"], c.file["update_prompt"]);
    }
    // A title name that is not one is refused, not served the main title's knobs.
    EXPECT_EQ(CreateAs(backend, "an-title-bad", "Zor/balee", 400)["success"], false);
}

// A folder without a title's file: that title gets the main title's sections,
// and the log says so once.
TEST(BackendProgram, ATitleWithoutAKnobFileGetsTheMainOnesWithAWarning) {
    engine::Log::SetEcho(false);
    const std::string dir = ::testing::TempDir() + "/hb-knobs-main-only";
    // Clears what an interrupted earlier run may have left; a leftover file for the third title
    // would spoil the test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the process starts and reads it.
    std::ofstream(dir + "/Zorbalee.json") << R"({"gameplay": {"c_m": {"c_s": 42}}})";
    std::ofstream(dir + "/Ombrisa.json") << R"({"gameplay": {"c_m": {"c_s": 9}}})";
    BackendProcess::Options options;
    options.knobsFile = dir;
    BackendProcess backend(options);

    // The values tell the source: 42 is the main title's and 9 the other one's. Two players of the
    // title without a file are made so that a warning given on every request would show up twice
    // in the log.
    EXPECT_EQ(CreateAs(backend, "an-corvane-1", "Corvane")["data"]["knobs"]["gameplay"]["c_m"]["c_s"], 42);
    EXPECT_EQ(CreateAs(backend, "an-corvane-2", "Corvane")["data"]["knobs"]["gameplay"]["c_m"]["c_s"], 42);
    EXPECT_EQ(CreateAs(backend, "an-ombrisa", "Ombrisa")["data"]["knobs"]["gameplay"]["c_m"]["c_s"], 9);
    const std::string log = backend.ReadLog();
    const std::string warning = "no knob file for the title Corvane";
    const size_t first = log.find(warning);
    EXPECT_NE(first, std::string::npos) << log;
    // Searches again from one past the first hit. If there was no first hit, the position wraps
    // round to 0 and nothing is found again, so only the check above fails.
    EXPECT_EQ(log.find(warning, first + 1), std::string::npos) << "warned more than once:\n" << log;
    EXPECT_EQ(log.find("no knob file for the title Ombrisa"), std::string::npos);
    // The process is stopped before its knob folder is deleted from under it.
    backend.Stop();
    std::filesystem::remove_all(dir);
}

// The name serves three purposes: it ends the test's name, it is printed for the parameter, and
// the test body branches on it. A new kind needs a branch there, or it is treated as a cut-off
// answer.
struct FaultCase {
    const char* name;
    const char* desc;  // the fault's fields besides "path"
};

// GoogleTest finds this by its argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the ordinary fixture, so each kind of fault runs against a back-end
// process of its own.
class BackendFaults : public BackendHttp, public ::testing::WithParamInterface<FaultCase> {};

// The faulted path misbehaves as asked; its neighbours do not; clearing heals it.
TEST_P(BackendFaults, AffectOnlyTheirPath) {
    std::string id = CreatePlayer("an-faults");
    Json desc = Json::parse(GetParam().desc);
    // The parameter holds only the kind of fault; the path is the same for all and is filled in
    // here.
    desc["path"] = "/api/gdpr";
    Control("POST", "/test/faults", desc.dump());

    // The short wait is what makes the delay case end: 60000 ms held against 1000 ms of patience.
    auto faulted = Client(1000).Get("/api/gdpr");
    std::string kind = GetParam().name;
    if (kind == "status") {
        ASSERT_TRUE(faulted);
        EXPECT_EQ(faulted->status, 503);
        EXPECT_EQ(Parse(faulted->body)["success"], false);
    } else if (kind == "malformed") {
        ASSERT_TRUE(faulted);
        EXPECT_EQ(faulted->status, 200);
        // The status is a normal 200, so only parsing the body reveals this fault.
        EXPECT_TRUE(Parse(faulted->body).is_discarded()) << faulted->body;
    } else {
        // Cut off mid-answer, or held past the client's patience.
        EXPECT_FALSE(faulted);
        // The client sees both as a failed read: the connection was made and the request sent, but
        // no complete answer came.
        EXPECT_EQ(faulted.error(), httplib::Error::Read);
    }

    // In the delay case the held answer's minute is far from over at this point. The neighbour
    // must still answer within one second, so a held request may not block the others.
    auto neighbour = Client(1000).Get("/api/settings/" + id, {{"Cookie", cookies[id]}});
    ASSERT_TRUE(neighbour);
    EXPECT_EQ(neighbour->status, 200);
    auto sync = Client(1000).Put("/api/users/" + id, Sync("an-faults", Json::object()).dump(), "application/json");
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->status, 200);

    Control("DELETE", "/test/faults");
    // The short wait applies here too, so a delay that was still in force would show as a missing
    // answer.
    auto healed = Client(1000).Get("/api/gdpr");
    ASSERT_TRUE(healed);
    EXPECT_EQ(healed->status, 200);
    EXPECT_EQ(Parse(healed->body)["success"], true);
}

// The last argument turns the parameter's name into the test's suffix. GoogleTest takes only
// letters, digits and underscores there, and each name may occur once.
INSTANTIATE_TEST_SUITE_P(Kinds, BackendFaults,
                         ::testing::Values(FaultCase{"status", R"({"status": 503})"},
                                           FaultCase{"malformed", R"({"malformed": true})"},
                                           FaultCase{"drop", R"({"drop": true})"},
                                           FaultCase{"delay", R"({"delay_ms": 60000})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendHttp, PrefixFaultCoversThePathsBelowIt) {
    std::string id = CreatePlayer("an-prefix");
    // The star stands for what follows the last slash. The path of one player matches, while
    // "/api/users" itself, used for creating players, does not and must go on working.
    Control("POST", "/test/faults", R"({"path": "/api/users/*", "status": 500})");
    auto under = Client().Put("/api/users/" + id, Sync("an-prefix", Json::object()).dump(), "application/json");
    ASSERT_TRUE(under);
    EXPECT_EQ(under->status, 500);
    auto beside = Client().Post("/api/users", NewPlayer("an-prefix-2").dump(), "application/json");
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->status, 200);

    // A fault is of one kind only, so a status together with a drop is refused. Control cannot be
    // used for this request, because it insists on 200.
    auto bad = Client().Post("/test/faults", R"({"path": "/api/gdpr", "status": 503, "drop": true})", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);

    // Even a fault on every path leaves the way to clear it open.
    Control("POST", "/test/faults", R"({"path": "/*", "status": 500})");
    auto echo = Client().Get("/test/echo");
    ASSERT_TRUE(echo);
    // The pattern reaches the test routes as well, echo among them. Removing faults is the
    // exception, which the next line depends on.
    EXPECT_EQ(echo->status, 500);
    Control("DELETE", "/test/faults");
    auto healed = Client().Get("/test/echo");
    ASSERT_TRUE(healed);
    EXPECT_EQ(healed->status, 200);
}

TEST_F(BackendHttp, EchoShowsTheRequestAsReceived) {
    auto c = Client();
    // Without this the client would encode the target again, and the server would not receive the
    // text that the comparison below expects.
    c.set_url_encode(false);
    auto get = c.Get("/test/echo?a=x+y&b=%26&list=%5B1%2C2%5D", {{"User-Agent", "hb-test/1"}, {"X-User-Agent", "x"}});
    ASSERT_TRUE(get);
    ASSERT_EQ(get->status, 200);
    Json e = Parse(get->body);
    EXPECT_EQ(e["method"], "GET");
    // The target is repeated exactly as sent, while the query values are decoded: "+" becomes a
    // space, "%26" an ampersand that does not split the query, and "%5B1%2C2%5D" the text "[1,2]".
    EXPECT_EQ(e["target"], "/test/echo?a=x+y&b=%26&list=%5B1%2C2%5D");
    EXPECT_EQ(e["query"]["a"], "x y");
    EXPECT_EQ(e["query"]["b"], "&");
    EXPECT_EQ(e["query"]["list"], "[1,2]");
    EXPECT_EQ(e["headers"]["User-Agent"], "hb-test/1");
    EXPECT_EQ(e["headers"]["X-User-Agent"], "x");

    auto put = Client().Put("/test/echo", R"({"k": "v"})", "application/json; charset=utf-8");
    ASSERT_TRUE(put);
    Json p = Parse(put->body);
    EXPECT_EQ(p["method"], "PUT");
    // The body comes back as one text with its spacing kept, not as parsed JSON.
    EXPECT_EQ(p["body"], R"({"k": "v"})");
    EXPECT_EQ(p["headers"]["Content-Type"], "application/json; charset=utf-8");
}

TEST_F(BackendHttp, CookieRouteSetsPlainCookiesOnly) {
    auto set = Client().Get("/test/cookie?session=abc123&theme=dark");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->status, 200);
    ASSERT_EQ(set->get_header_value_count("Set-Cookie"), 2u);
    // Each cookie has a header of its own, read by index. They are sorted because the test
    // promises nothing about their order. This local list hides the fixture's map of the same
    // name.
    std::vector<std::string> cookies{set->get_header_value("Set-Cookie", 0), set->get_header_value("Set-Cookie", 1)};
    std::sort(cookies.begin(), cookies.end());
    EXPECT_EQ(cookies, (std::vector<std::string>{"session=abc123; Path=/", "theme=dark; Path=/"}));

    // No cookie at all, then a value that decodes to "b; Domain=evil" and would add an attribute,
    // then one that decodes to a line break and "X:1" and would begin a header of its own.
    for (const char* target : {"/test/cookie", "/test/cookie?a=b%3B%20Domain%3Devil", "/test/cookie?a=b%0D%0AX%3A1"}) {
        SCOPED_TRACE(target);
        auto c = Client();
        c.set_url_encode(false);
        auto bad = c.Get(target);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 400);
        EXPECT_FALSE(bad->has_header("Set-Cookie"));
    }
}

TEST_F(BackendHttp, StaticContentIsServedAndCannotBeLeft) {
    auto readme = Client().Get("/content/README.txt");
    ASSERT_TRUE(readme);
    EXPECT_EQ(readme->status, 200);
    // Compared with the file on disk, so the whole content has to match and not only the status.
    EXPECT_EQ(readme->body, ReadFile(BackendProcess::DefaultContentDir() + "/README.txt"));

    auto png = Client().Get("/content/sample.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(png->body, ReadFile(BackendProcess::DefaultContentDir() + "/sample.png"));

    // The parent folder written plainly, with encoded dots and with an encoded slash; a double
    // slash that could be taken for an absolute path; a file that does not exist; and the folder
    // itself. All get the same 404, so the answer does not tell whether a file lies outside.
    for (const char* path : {"/content/../settings.json", "/content/%2e%2e/settings.json", "/content/..%2fsettings.json",
                             "/content//etc/passwd", "/content/missing.png", "/content/"}) {
        SCOPED_TRACE(path);
        auto c = Client();
        c.set_url_encode(false);  // send the name exactly as written
        auto res = c.Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
        EXPECT_EQ(Parse(res->body)["success"], false);
    }
}

TEST_F(BackendHttp, StopsCleanlyAndKeepsItsData) {
    std::string id = CreatePlayer("an-stop");
    auto res = Client().Put("/api/users/" + id, Sync("an-stop", {{"level", "9"}}).dump(), "application/json");
    ASSERT_TRUE(res);
    // An exit status of 0 means that the process ended by itself in good order. It also has to be
    // gone before its database is opened below.
    ASSERT_EQ(backend.Stop(), 0) << backend.ReadLog();

    // Opens the same database file directly, in the test's own process, so the level can only come
    // from what was written to disk. Before "::" the compiler looks for namespaces and types only,
    // so backend is the namespace here and not the fixture's member.
    backend::Service reopened(backend.DbPath());
    Json player = Parse(reopened.ReadPlayer(id).body)["player"];
    EXPECT_EQ(player["user"]["level"], "9");
}

TEST(BackendProgram, TestControlIsAbsentWithoutTheFlag) {
    engine::Log::SetEcho(false);
    BackendProcess::Options options;
    options.testControl = false;
    BackendProcess plain(options);
    httplib::Client c(plain.Host(), plain.Port());
    auto created = c.Post("/api/users", NewPlayer("an-plain").dump(), "application/json");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200);
    // A real player's id is needed for the route table: the 404 must mean that the route is
    // absent, not that the player is unknown.
    std::string id = Parse(created->body)["user"]["id"];

    struct {
        const char* method;
        std::string path;
    } routes[] = {{"PUT", "/test/knobs"}, {"POST", "/test/faults"}, {"DELETE", "/test/faults"},
                  {"GET", "/test/players/" + id}, {"PUT", "/test/gdpr"}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.path);
        std::string m = r.method;
        auto res = m == "PUT"    ? c.Put(r.path, R"({"gameplay": {}})", "application/json")
                   : m == "POST" ? c.Post(r.path, R"({"path": "/api/gdpr", "status": 500})", "application/json")
                   : m == "GET"  ? c.Get(r.path)
                                 : c.Delete(r.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
    }
    // The loop has just tried to set a status 500 fault on this very path. The 200 shows that the
    // attempt had no effect and that the ordinary routes are still served.
    auto gdpr = c.Get("/api/gdpr");
    ASSERT_TRUE(gdpr);
    EXPECT_EQ(gdpr->status, 200);
}

TEST(BackendProgram, RefusesToStartWithUnusableFiles) {
    engine::Log::SetEcho(false);
    std::string badKnobs = ::testing::TempDir() + "/hb-bad-knobs.json";
    // A section has to be an object, and this one is a list, although the file as a whole is valid
    // JSON.
    std::ofstream(badKnobs) << R"({"zezi_daraplay": [1, 2]})";
    // Knob folders: one without the main title's file, one with a file that
    // names no title, one with a broken title file.
    auto folder = [](const std::string& name, std::vector<std::pair<std::string, std::string>> files) {
        const std::string dir = ::testing::TempDir() + "/" + name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& [file, text] : files) std::ofstream(dir + "/" + file) << text;
        return dir;
    };
    // Each folder has a single thing wrong with it. A title without a file is tolerated and gets
    // the main title's knobs, but a file that is present and broken stops the start, even when the
    // main title's file is in order.
    const std::string noMain = folder("hb-knobs-no-main", {{"Ombrisa.json", "{}"}});
    const std::string badName = folder("hb-knobs-bad-name", {{"Zorbalee.json", "{}"}, {"Ombrisa copy.json", "{}"}});
    const std::string badTitle = folder("hb-knobs-bad-title", {{"Zorbalee.json", "{}"}, {"Ombrisa.json", "[1]"}});
    struct Case {
        const char* what;
        std::string knobs;
        std::vector<std::string> extra;
    } cases[] = {
        {"missing knob file", "/nonexistent/knobs.json", {}},
        {"knob section not an object", badKnobs, {}},
        {"knob folder without the main title", noMain, {}},
        {"knob file naming no title", badName, {}},
        {"broken title knob file", badTitle, {}},
        {"database folder missing", "", {"--db", "/nonexistent/folder/backend.sqlite"}},
        {"unknown option", "", {"--verbose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackendProcess::Options options;
        options.knobsFile = c.knobs;
        options.extraArgs = c.extra;
        // The constructor throws when the program does not come up. The braces matter: with round
        // brackets the statement would declare a new variable named options instead of starting a
        // process with these options.
        EXPECT_THROW(BackendProcess{options}, std::runtime_error);
    }
    // A failed EXPECT_THROW does not end the test, so the files are removed after a failing case
    // too.
    std::remove(badKnobs.c_str());
    for (const auto& dir : {noMain, badName, badTitle}) std::filesystem::remove_all(dir);
}

}  // namespace
