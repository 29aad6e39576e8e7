// Friend invites on the back-end: member ids in order of first use, the
// recruits listed with their stored level, the link clicks claimed once by
// matching device facts, the recruit refusals, and the player-scoped checks.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// Text that is not JSON gives a discarded value rather than a parser exception. Key order counts
// when whole objects are compared, since this Json type keeps its objects as sequences.
Json Body(const Reply& r) { return Json::parse(r.body, nullptr, false); }

class InviteRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    struct Player {
        std::string id, session;
    };
    Player Create(const std::string& device) {
        Reply r = service.CreateUser(Json{{"device", device}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"], r.session};
    }
    Reply Profile(const Player& p) { return service.InviteProfile(p.session, Json{{"id", p.id}}.dump()); }
    // Takes the body by copy and adds the three facts that a link click is matched by, so the
    // caller's object is unchanged. Clicks and lookups must use the same values to meet.
    static Json Facts(Json body) {
        body["platform"] = "android";
        body["os"] = "14";
        body["device_model"] = "Pixel";
        return body;
    }
    // The code is passed as JSON and not as text, so tests can send numbers, fractions and lists
    // as well.
    Reply Recruit(const Player& p, const Json& code) {
        return service.Recruit(p.session, Facts(Json{{"id", p.id}, {"amb_code", code}}).dump());
    }
    // Built in the order success, then error_status, because the comparison with the reply depends
    // on it.
    static Json Refusal(const char* why) { return Json{{"success", false}, {"error_status", why}}; }

    // Each test gets its own service, which is why the first member id can be expected to be 1000
    // in each.
    Service service{":memory:"};
};

// Ids go out in order of first use, not of sign-up: a asks for its profile and gets 1000, then b
// and c get 1001 and 1002 by being recruited, before either has asked for a profile.
TEST_F(InviteRoutesTest, MembersAreNumberedFromAThousandAndListTheirRecruits) {
    const Player a = Create("device-a"), b = Create("device-b"), c = Create("device-c");
    EXPECT_EQ(Body(Profile(a)), (Json{{"profile", {{"m_id", 1000}}}, {"invites", Json::array()}}));
    EXPECT_EQ(Body(Profile(a))["profile"]["m_id"], 1000) << "kept";
    EXPECT_EQ(Body(Recruit(b, "1000")), (Json{{"success", true}}));
    EXPECT_EQ(Body(Recruit(c, 1000)), (Json{{"success", true}})) << "a typed code is a whole number";
    // One level is stored as text and the other as a number; the list must give both as whole
    // numbers, 11 and 7.
    ASSERT_EQ(service.EditPlayer(b.id, Json{{"user", {{"level", "11"}}}}.dump()).status, 200);
    ASSERT_EQ(service.EditPlayer(c.id, Json{{"user", {{"level", 7}}}}.dump()).status, 200);
    EXPECT_EQ(Body(Profile(a)),
              (Json{{"profile", {{"m_id", 1000}}},
                    {"invites", {{{"m_id", 1001}, {"level", 11}}, {{"m_id", 1002}, {"level", 7}}}}}));
    // The id b shows in a's list is the one b sees itself, so its first own profile call does not
    // draw a new one.
    EXPECT_EQ(Body(Profile(b))["profile"]["m_id"], 1001);
}

TEST_F(InviteRoutesTest, RecruitRefusalsSayWhy) {
    const Player a = Create("device-a"), b = Create("device-b");
    // Gives a the member id 1000. Without this call no member would have that code, and the rows
    // that use it would fail.
    ASSERT_EQ(Profile(a).status, 200);
    const struct {
        const char* name;
        Json code;
        Json answer;
    } cases[] = {
        {"not digits", "10a0", Refusal("invalid code")},
        {"a fraction", 1000.5, Refusal("invalid code")},
        {"a list", Json::array({1000}), Refusal("invalid code")},
        {"no such member", "4242", Refusal("invalid code")},
        {"a negative number", -1000, Refusal("invalid code")},
        {"the member", "1000", Json{{"success", true}}},
        {"a second code", "1000", Refusal("code already exists")},
    };
    // The rows depend on their order, as all act on the same player. The five bad codes must leave
    // b without a recruiter, so that the sixth row can succeed and the seventh is refused for
    // being a second code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r = Recruit(b, c.code);
        // A refused code is still an answered request: the status stays 200 and the reason is in
        // the body.
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(Body(r), c.answer);
    }
    EXPECT_EQ(Body(Recruit(a, "1000")), Refusal("own code"));
}

// Three clicks are queued, two of them from the model that asks. The lookups return 1000 and then
// 1001, oldest first, and pass over the 1500 of the other model. Each claim removes its click, so
// the third lookup finds nothing.
TEST_F(InviteRoutesTest, ALinkClickIsClaimedOnceByTheSameDeviceFacts) {
    const Player a = Create("device-a");
    auto click = [&](const char* model, const char* code) {
        return service.QueueAmbassadorClick(
            Json{{"platform", "android"}, {"os", "14"}, {"device_model", model}, {"amb_code", code}}.dump());
    };
    ASSERT_EQ(click("Pixel", "1000").status, 200);
    ASSERT_EQ(click("Other", "1500").status, 200);
    ASSERT_EQ(click("Pixel", "1001").status, 200);
    const std::string query = Facts(Json::object()).dump();
    EXPECT_EQ(Body(service.AmbassadorQueue(a.session, query)), (Json{{"success", true}, {"amb_code", "1000"}}));
    EXPECT_EQ(Body(service.AmbassadorQueue(a.session, query)), (Json{{"success", true}, {"amb_code", "1001"}}));
    EXPECT_EQ(Body(service.AmbassadorQueue(a.session, query)), (Json{{"success", false}}));
    EXPECT_EQ(click("Pixel", "").status, 400);
}

TEST_F(InviteRoutesTest, EveryRouteChecksTheSessionThePlayerAndTheBody) {
    const Player a = Create("device-a"), b = Create("device-b");
    const std::string facts = Facts(Json::object()).dump();
    // The replies are produced while the table is built; the loop only checks them. Most rows name
    // a real player or session, so that one fault at a time decides the status.
    const struct {
        const char* name;
        Reply reply;
        int status;
    } cases[] = {
        {"profile without a session", service.InviteProfile("", Json{{"id", a.id}}.dump()), 401},
        {"profile of an unknown player", service.InviteProfile(a.session, Json{{"id", "nobody"}}.dump()), 404},
        {"profile of another player", service.InviteProfile(a.session, Json{{"id", b.id}}.dump()), 403},
        {"profile with a numeric id", service.InviteProfile(a.session, Json{{"id", 5}}.dump()), 400},
        {"profile with a broken body", service.InviteProfile(a.session, "{\"id\":"), 400},
        {"lookup without a session", service.AmbassadorQueue("", facts), 401},
        {"lookup without its facts", service.AmbassadorQueue(a.session, Json{{"platform", "android"}}.dump()), 400},
        {"recruit without a session",
         service.Recruit("", Facts(Json{{"id", a.id}, {"amb_code", "1000"}}).dump()), 401},
        {"recruit for another player",
         service.Recruit(a.session, Facts(Json{{"id", b.id}, {"amb_code", "1000"}}).dump()), 403},
        {"recruit of an unknown player",
         service.Recruit(a.session, Facts(Json{{"id", "nobody"}, {"amb_code", "1000"}}).dump()), 404},
        {"recruit without a code", service.Recruit(a.session, Facts(Json{{"id", a.id}}).dump()), 400},
        {"recruit with a numeric os",
         service.Recruit(a.session, Json{{"id", a.id}, {"amb_code", "1"}, {"platform", "a"}, {"os", 14},
                                          {"device_model", "P"}}.dump()),
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reply.status, c.status) << c.reply.body;
        // Refusals by status carry an "error" key, unlike the refused codes above, which answer
        // 200 with "error_status".
        if (c.reply.status != 200) { EXPECT_TRUE(Body(c.reply).contains("error")) << c.reply.body; }
    }
}

}  // namespace
