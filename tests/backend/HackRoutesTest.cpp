// The debug pages' server test calls on the back-end: only a tester's own
// player, never on the strength of the "valid" text; bodies of the wrong
// shape refused; the recruits reset forgets exactly that player's recruits;
// and test control lists the calls in the order they came.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// Parsing runs with exceptions off, so text that is not JSON becomes a discarded value and a
// comparison with an expected object fails instead of the parser throwing. Json is the ordered
// kind, whose objects compare as sequences, so the key order written in an expected object matters
// as well as its values.
Json Body(const Reply& r) { return Json::parse(r.body, nullptr, false); }

class HackRoutesTest : public ::testing::Test {
protected:
    // Both players are created the same way and just one is marked, so a different answer to the
    // two comes from the mark. The mark is set after the tester's session exists. A fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        engine::Log::SetEcho(false);
        tester = Create("hack-tester");
        other = Create("hack-other");
        ASSERT_EQ(service.SetTester(tester.id, R"({"tester": true})").status, 200);
    }
    // Filled by position in Create, so the order of these fields must match the braces there.
    struct Player {
        std::string id, support, session;
    };
    // The session is taken from the reply itself, not from its JSON body. The status check is the
    // non-fatal kind because a function that returns a value cannot use ASSERT.
    Player Create(const std::string& device) {
        Reply r = service.CreateUser(Json{{"device", device}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        const Json user = Body(r)["user"];
        return {user["id"], user["support"], r.session};
    }
    // Sends the player's session with whatever body the test gives, so the body may name a
    // different player or leave keys out.
    Reply Notify(const Player& p, const Json& body) { return service.RemoteNotificationsHack(p.session, body.dump()); }
    Json Hacks() { return Body(service.ReadHacks())["hacks"]; }

    // Google Test builds a new fixture for each test, so each has its own Service and the counts
    // of recorded calls start from nothing.
    Service service{":memory:"};
    Player tester, other;
};

// The key that names the player decides the recorded server: user_id gives "game" and support
// gives "admin". The cleared field is null in both entries, while a recruits reset records a
// number there.
TEST_F(HackRoutesTest, BothNotificationRequestsOfATesterAreAnsweredAndRecordedInOrder) {
    Reply game = Notify(tester, {{"valid", "q7v"}, {"user_id", tester.id}});
    ASSERT_EQ(game.status, 200) << game.body;
    EXPECT_EQ(Body(game), (Json{{"success", true}}));
    Reply admin = Notify(tester, {{"valid", "anything"}, {"support", tester.support}});
    ASSERT_EQ(admin.status, 200) << admin.body;
    EXPECT_EQ(Body(admin), (Json{{"success", true}}));
    EXPECT_EQ(Hacks(), (Json{{{"kind", "remote_notifications"}, {"server", "game"}, {"player_id", tester.id}, {"cleared", nullptr}},
                             {{"kind", "remote_notifications"}, {"server", "admin"}, {"player_id", tester.id}, {"cleared", nullptr}}}));
}

// Each row changes one thing about a good request, so its status can be put down to that. A
// missing or unknown session gives 401, a known caller who is no tester or names someone else 403,
// a player that does not exist 404, and a body of the wrong shape 400.
TEST_F(HackRoutesTest, WhoMayCallAndWhatABodyMustHold) {
    // Rows hold the inputs rather than the replies; the calls are made in the loop below. An empty
    // session stands for a caller who sends none.
    struct Case {
        const char* what;
        std::string session;
        std::string body;
        int status;
    } cases[] = {
        {"no session", "", Json{{"valid", "q7v"}, {"user_id", tester.id}}.dump(), 401},
        {"a made-up session", "not-a-session", Json{{"valid", "q7v"}, {"user_id", tester.id}}.dump(), 401},
        {"an ordinary player, right value", other.session, Json{{"valid", "q7v"}, {"user_id", other.id}}.dump(), 403},
        {"another player's id", tester.session, Json{{"valid", "q7v"}, {"user_id", other.id}}.dump(), 403},
        {"another player's code", tester.session, Json{{"valid", "q7v"}, {"support", other.support}}.dump(), 403},
        {"an unknown id", tester.session, Json{{"valid", "q7v"}, {"user_id", "nobody"}}.dump(), 404},
        {"an unknown code", tester.session, Json{{"valid", "q7v"}, {"support", "ZZ-ZZ-ZZ"}}.dump(), 404},
        {"no valid", tester.session, Json{{"user_id", tester.id}}.dump(), 400},
        {"valid not text", tester.session, Json{{"valid", 7}, {"user_id", tester.id}}.dump(), 400},
        {"user_id not text", tester.session, Json{{"valid", "q7v"}, {"user_id", 12}}.dump(), 400},
        {"neither key", tester.session, Json{{"valid", "q7v"}}.dump(), 400},
        {"both keys", tester.session, Json{{"valid", "q7v"}, {"user_id", tester.id}, {"support", tester.support}}.dump(), 400},
        {"a list", tester.session, "[1, 2]", 400},
        {"not JSON", tester.session, "{", 400},
    };
    for (const Case& c : cases) {
        Reply r = service.RemoteNotificationsHack(c.session, c.body);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        const Json body = Body(r);
        EXPECT_EQ(body["success"], false) << c.what;
        EXPECT_TRUE(body["error"].is_string()) << c.what;
    }
    EXPECT_EQ(Hacks(), Json::array()) << "refused calls are not recorded";
    // The text is not what lets a tester in: any value does.
    EXPECT_EQ(Notify(tester, {{"valid", ""}, {"user_id", tester.id}}).status, 200);
    // The session is the one that was just answered with 200, so the 403 that follows shows the
    // mark is looked up at each call and not fixed when the session began.
    ASSERT_EQ(service.SetTester(tester.id, R"({"tester": false})").status, 200);
    EXPECT_EQ(Notify(tester, {{"valid", "q7v"}, {"user_id", tester.id}}).status, 403) << "the mark decides";
}

// The tester gets two recruits and the other player one, so a reset that reached too far would
// show in the other player's list and in the cleared count.
TEST_F(HackRoutesTest, RecruitsResetForgetsOnlyTheCallersRecruits) {
    const Player a = Create("recruit-a"), b = Create("recruit-b"), c = Create("recruit-c");
    auto profile = [&](const Player& p) { return Body(service.InviteProfile(p.session, Json{{"id", p.id}}.dump())); };
    // The device facts are the same for each recruit, so the session, id and code are what tell
    // the calls apart.
    auto recruit = [&](const Player& p, const Json& code) {
        Json body{{"id", p.id}, {"amb_code", code}, {"platform", "android"}, {"os", "14"}, {"device_model", "Pixel"}};
        return Body(service.Recruit(p.session, body.dump()));
    };
    // Asking for the profile is what gives an inviter a member id, so it has to come before the
    // recruits can use that id as their code. The id arrives as a number, and dump() turns it into
    // the text that is sent.
    const Json testerMember = profile(tester)["profile"]["m_id"];
    const Json otherMember = profile(other)["profile"]["m_id"];
    ASSERT_EQ(recruit(a, testerMember.dump())["success"], true);
    ASSERT_EQ(recruit(b, testerMember.dump())["success"], true);
    ASSERT_EQ(recruit(c, otherMember.dump())["success"], true);
    ASSERT_EQ(profile(tester)["invites"].size(), 2u);

    // These four refused calls come before the real reset on purpose: had one of them cleared
    // anything, the count of 2 below would be wrong, and had one been recorded, the list at the
    // end would be longer.
    EXPECT_EQ(service.ResetRecruitsHack(tester.session, other.id).status, 403);
    EXPECT_EQ(service.ResetRecruitsHack(tester.session, "nobody").status, 404);
    EXPECT_EQ(service.ResetRecruitsHack(other.session, other.id).status, 403) << "not a tester";
    EXPECT_EQ(service.ResetRecruitsHack("", tester.id).status, 401);

    Reply reset = service.ResetRecruitsHack(tester.session, tester.id);
    ASSERT_EQ(reset.status, 200) << reset.body;
    EXPECT_EQ(Body(reset), (Json{{"success", true}, {"cleared", 2}}));
    EXPECT_EQ(profile(tester)["invites"], Json::array());
    EXPECT_EQ(profile(other)["invites"].size(), 1u) << "another inviter keeps its recruit";
    // While a player has a recruiter a second code is refused, so this success shows that the
    // reset removed the link itself and not just the row in the tester's list.
    EXPECT_EQ(recruit(a, otherMember.dump())["success"], true) << "a forgotten recruit may join again";
    // Recruit a now belongs to the other inviter and b was forgotten, so the tester has none left.
    // A reset with nothing to clear still succeeds and answers 0.
    EXPECT_EQ(Body(service.ResetRecruitsHack(tester.session, tester.id))["cleared"], 0);
    const Json hacks = Hacks();
    // Two entries for the two accepted resets, the one that cleared nothing included.
    ASSERT_EQ(hacks.size(), 2u);
    EXPECT_EQ(hacks[0], (Json{{"kind", "reset_recruits"}, {"server", "game"}, {"player_id", tester.id}, {"cleared", 2}}));
    EXPECT_EQ(hacks[1]["cleared"], 0);
}

// Over HTTP: the session cookie of a sync, the tester mark of test control,
// and the list test control reads; faults on the paths answer as injected.
TEST(HackRoutesHttp, ATestersCookieReachesTheCallsAndTestControlListsThem) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    auto created = client.Post("/api/users", R"({"device": "an-hacks-http"})", "application/json");
    // The result converts to true when a response arrived. It must be checked before the arrow is
    // used, since without a response there is nothing to point at.
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200) << created->body;
    const Json user = Json::parse(created->body)["user"];
    const std::string id = user["id"];
    // The cookie is cut out of the Set-Cookie header by hand and sent with chosen requests, which
    // lets the same client also make calls without a session.
    const httplib::Headers session{
        {"Cookie", hbtest::BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"))}};
    const std::string body = Json{{"valid", "q7v"}, {"user_id", id}}.dump();

    // The same session and body are sent again after the mark is set and then succeed, so this 403
    // is due to the missing mark alone.
    auto refused = client.Post("/api/hacks/remote_notifications", session, body, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    auto marked = client.Put("/test/players/" + id + "/tester", R"({"tester": true})", "application/json");
    ASSERT_TRUE(marked);
    ASSERT_EQ(marked->status, 200);
    // No headers are passed, so the call has no session although its body names a player who is
    // now a tester.
    auto anonymous = client.Post("/api/hacks/remote_notifications", body, "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    EXPECT_FALSE(Json::parse(anonymous->body)["error"].get<std::string>().empty());

    auto game = client.Post("/api/hacks/remote_notifications", session, body, "application/json");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->status, 200) << game->body;
    auto admin = client.Post("/api/hacks/remote_notifications", session,
                             Json{{"valid", "q7v"}, {"support", user["support"]}}.dump(), "application/json");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->status, 200) << admin->body;
    // The player is named in the path and the body is empty. This player has recruited no one,
    // hence the 0 below.
    auto reset = client.Post("/api/word/resets/" + id + "/recruits", session, "", "application/json");
    ASSERT_TRUE(reset);
    EXPECT_EQ(Json::parse(reset->body), (Json{{"success", true}, {"cleared", 0}}));

    auto listed = client.Get("/test/hacks");
    ASSERT_TRUE(listed);
    const Json hacks = Json::parse(listed->body)["hacks"];
    // Three calls were accepted. The earlier 403 and 401 left no entry, as with the direct calls
    // above.
    ASSERT_EQ(hacks.size(), 3u) << listed->body;
    EXPECT_EQ(hacks[0]["server"], "game");
    EXPECT_EQ(hacks[1]["server"], "admin");
    EXPECT_EQ(hacks[2]["kind"], "reset_recruits");
    for (const auto& h : hacks) EXPECT_EQ(h["player_id"], id);

    auto fault = client.Post("/test/faults", R"({"path": "/api/hacks/*", "status": 500})", "application/json");
    ASSERT_TRUE(fault);
    ASSERT_EQ(fault->status, 200);
    // This request was answered with 200 a moment ago, so the 500 comes from the injected fault.
    auto failed = client.Post("/api/hacks/remote_notifications", session, body, "application/json");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
}

}  // namespace
