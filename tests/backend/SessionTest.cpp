// The session that tells the back-end who calls: set by every answered user
// sync, checked by player-scoped routes (settings here), refused when missing,
// forged, expired or another player's.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "backend/Sessions.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// Session ages below are counted from this instant, so a test reaches an exact age by setting the
// clock to kStart plus that many seconds, without waiting in real time.
constexpr double kStart = 1'700'000'000.0;

// The false turns parse exceptions off: a body that is not JSON becomes a discarded value here,
// and the first keyed read of it throws in the test instead.
Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

std::string SyncBody(const std::string& device) {
    return Json{{"device", device}, {"user", {{"level", "2"}}}, {"ps_knobs", true}}.dump();
}

// GoogleTest builds a new fixture for each test, so players and sessions do not carry over. The
// clock given to the service reads `now` whenever it is called, so assigning `now` is enough to
// move the server's time.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        service.SetClock([this] { return now; });
    }
    struct Player {
        std::string id, device, session;
    };
    // Keeps the device next to the id because later updates must name the same one: an update of
    // this player with another device is answered 403. EXPECT is used since ASSERT cannot return
    // from a function that returns a value.
    Player Create(const std::string& device) {
        Reply r = service.CreateUser(SyncBody(device));
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), device, r.session};
    }

    // Declared before the service, so it is initialised first and destroyed last; the clock lambda
    // reads it through `this`.
    double now = kStart;
    Service service{":memory:"};
};

// Both sessions are made at kStart and the clock is set afresh for each row, at times backwards.
// The 200 rows come after the expired ones, so they also need a refused look-up to leave the
// stored session in place.
TEST_F(SessionTest, SettingsRouteAnswersOnlyTheCallersOwnLiveSession) {
    const Player a = Create("device-a"), b = Create("device-b");
    ASSERT_EQ(a.session.size(), 32u);
    ASSERT_NE(a.session, b.session);
    // 401 means the token names no live session, 403 that it names a live one of another player.
    // The other player's expired cookie gives 401, so expiry wins over ownership.
    struct Case {
        const char* name;
        std::string token;
        // The lifetime is exclusive at its end: at exactly kSessionLifetimeSeconds the session is
        // refused, one second earlier it still works.
        double age;  // seconds after the session was made
        int status;
    } cases[] = {
        {"no cookie", "", 0, 401},
        {"another player's cookie", b.session, 0, 403},
        {"forged cookie", "0123456789abcdef0123456789abcdef", 0, 401},
        {"malformed cookie", "not-a-session", 0, 401},
        {"the right one, upper-cased", [&] {
             std::string t = a.session;
             // The cast to unsigned char is needed because toupper is undefined for a negative
             // char value. The changed token must be refused, so tokens are compared with their
             // case.
             for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return t;
         }(), 0, 401},
        {"expired cookie", a.session, backend::kSessionLifetimeSeconds, 401},
        {"another player's expired cookie", b.session, backend::kSessionLifetimeSeconds + 5, 401},
        {"the right one, just before it expires", a.session, backend::kSessionLifetimeSeconds - 1, 200},
        {"the right one", a.session, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = kStart + c.age;
        const Reply reply = service.Settings(c.token, a.id);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        const Json body = Body(reply);
        if (c.status == 200) {
            EXPECT_TRUE(body["video_ads"].is_object());
        } else {
            EXPECT_EQ(body["success"], false);
            EXPECT_TRUE(body["error"].is_string());
            EXPECT_FALSE(body.contains("video_ads"));
        }
        EXPECT_TRUE(reply.session.empty()) << "only a sync hands out a session";
    }
}

// The last argument of UpdateUser is the session the caller already holds. It comes back unchanged
// when it is live and belongs to this player; otherwise a successful sync answers with a new one.
TEST_F(SessionTest, SyncsKeepALiveSessionAndReplaceAnExpiredOne) {
    const Player a = Create("device-a");
    // With its live session the sync keeps it; without one it gets a new one and the old stays valid.
    Reply kept = service.UpdateUser(a.id, SyncBody(a.device), false, {}, a.session);
    ASSERT_EQ(kept.status, 200) << kept.body;
    EXPECT_EQ(kept.session, a.session);
    Reply fresh = service.UpdateUser(a.id, SyncBody(a.device), false, {});
    ASSERT_EQ(fresh.status, 200);
    EXPECT_NE(fresh.session, a.session);
    EXPECT_EQ(service.Settings(a.session, a.id).status, 200);
    EXPECT_EQ(service.Settings(fresh.session, a.id).status, 200);
    // Another player's session is not kept by this player's sync.
    const Player b = Create("device-b");
    Reply mine = service.UpdateUser(a.id, SyncBody(a.device), false, {}, b.session);
    EXPECT_NE(mine.session, b.session);
    // 403 rather than 401 shows that the new token is live and belongs to the first player,
    // although the second player's token was sent with the sync.
    EXPECT_EQ(service.Settings(mine.session, b.id).status, 403);
    // Once expired, the next sync hands out a working one.
    now = kStart + backend::kSessionLifetimeSeconds + 10;
    // The clock stood at kStart until now, so the sessions made above are ten seconds past their
    // lifetime.
    EXPECT_EQ(service.Settings(a.session, a.id).status, 401);
    Reply renewed = service.UpdateUser(a.id, SyncBody(a.device), false, {}, a.session);
    ASSERT_EQ(renewed.status, 200);
    EXPECT_NE(renewed.session, a.session);
    EXPECT_EQ(service.Settings(renewed.session, a.id).status, 200);
    // Refused syncs hand out nothing.
    Reply intruder = service.UpdateUser(a.id, SyncBody("device-x"), false, {});
    EXPECT_EQ(intruder.status, 403);
    EXPECT_TRUE(intruder.session.empty());
    EXPECT_TRUE(service.UpdateUser(a.id, "{", false, {}).session.empty());
}

// Uses a database file instead of :memory: so that a second, plain SQLite connection can read what
// the service stored.
TEST(SessionStore, TokensAreKeptOnlyAsDigests) {
    engine::Log::SetEcho(false);
    std::string dir = (std::filesystem::temp_directory_path() / "hb-sessions-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters in place, which is why the path is a
    // mutable string and is extended only afterwards.
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string db = dir + "/backend.sqlite";
    std::string token;
    {
        // The block destroys the service, and with it its hold on the database, before the file is
        // opened again below.
        Service service(db);
        token = service.CreateUser(SyncBody("device-a")).session;
        ASSERT_EQ(token.size(), 32u);
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT token_digest, created_at FROM sessions", -1, &st, nullptr), SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        // SQLite's text pointer is valid only until the next step or finalize, so the value is
        // copied into a string at once.
        const std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        EXPECT_EQ(stored.find(token), std::string::npos);
        EXPECT_EQ(stored.size(), 64u);
        EXPECT_GT(sqlite3_column_int64(st, 1), 0);
    }
    // The statement must go first: sqlite3_close refuses to close a connection that still has an
    // open statement.
    sqlite3_finalize(st);
    sqlite3_close(raw);
    // Without this count an empty table would pass, since the checks in the loop would never run.
    EXPECT_EQ(rows, 1);
    std::filesystem::remove_all(dir);
}

// The name must match exactly, blanks and quotes around the value are dropped, and the first of
// two cookies wins. The value must be 32 hex digits: substr(1) leaves 31, an added 0 makes 33, and
// the "g" case has 32 characters but one is no hex digit. What fails gives an empty string.
TEST(SessionCookie, ReadFromTheCookieHeader) {
    const std::string t = "00112233445566778899aabbccddeeff";
    struct Case {
        std::string header;
        std::string token;
    } cases[] = {
        {"hb_session=" + t, t},
        {"a=1; hb_session=" + t + "; b=2", t},
        {"  hb_session = \"" + t + "\" ", t},
        {"hb_session=" + t + "; hb_session=ffffffffffffffffffffffffffffffff", t},
        {"hb_sessions=" + t, ""},
        {"xhb_session=" + t, ""},
        {"hb_session=" + t.substr(1), ""},
        {"hb_session=" + t + "0", ""},
        {"hb_session=" + t.substr(0, 31) + "g", ""},
        {"hb_session", ""},
        {"", ""},
        {";;;=;", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(backend::SessionTokenFromCookies(c.header), c.token) << c.header;
    const std::string set = backend::SessionSetCookie(t);
    // A search with rfind from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(set.rfind("hb_session=" + t + ";", 0), 0u) << set;
    EXPECT_NE(set.find("; HttpOnly"), std::string::npos) << set;
    EXPECT_NE(set.find("; Path=/"), std::string::npos) << set;
}

// The built back-end: the cookie arrives HttpOnly with each sync answer and is
// what the settings route checks.
TEST(SessionHttp, SyncAnswersSetTheCookieTheSettingsRouteChecks) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    std::set<std::string> seen;
    auto create = [&](const std::string& device) {
        auto res = client.Post("/api/users", SyncBody(device), "application/json");
        EXPECT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        const std::string setCookie = res->get_header_value("Set-Cookie");
        EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos) << setCookie;
        // SessionCookie returns the name=value pair without the attributes, ready to be sent back
        // in a Cookie header as the cases below do.
        const std::string cookie = hbtest::BackendProcess::SessionCookie(setCookie);
        EXPECT_TRUE(seen.insert(cookie).second) << "sessions are random";
        return std::make_pair(Json::parse(res->body)["user"]["id"].get<std::string>(), cookie);
    };
    const auto [a, cookieA] = create("http-device-a");
    const auto [b, cookieB] = create("http-device-b");
    struct Case {
        const char* name;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"no cookie", {}, 401},
        {"another player's cookie", {{"Cookie", cookieB}}, 403},
        {"forged cookie", {{"Cookie", "hb_session=ffffffffffffffffffffffffffffffff"}}, 401},
        {"the right one among others", {{"Cookie", "theme=dark; " + cookieA}}, 200},
    };
    for (const Case& c : cases) {
        auto res = client.Get("/api/settings/" + a, c.headers);
        // The result is empty when no answer arrived, so this must stop the test before the result
        // is dereferenced.
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
        EXPECT_FALSE(Json::parse(res->body, nullptr, false).is_discarded()) << c.name;
    }
    // The settings answer names the installation's reward-link key.
    auto settings = client.Get("/api/settings/" + a, {{"Cookie", cookieA}});
    ASSERT_TRUE(settings);
    EXPECT_EQ(Json::parse(settings->body)["deeplink_signing_key"].get<std::string>().size(), 44u);
    // An update sent with its session keeps it.
    auto put = client.Put("/api/users/" + a, {{"Cookie", cookieA}}, SyncBody("http-device-a"), "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    // The answer sets the cookie again even though the session is unchanged, so the same pair is
    // expected and not a missing header.
    EXPECT_EQ(hbtest::BackendProcess::SessionCookie(put->get_header_value("Set-Cookie")), cookieA);
}

}  // namespace
