// The leagues routes of the back-end, called through the service: who may act,
// what input is refused, one club per player, the once-only grants and the
// weekly season.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

constexpr double kStart = 1'700'000'000.0;  // 2023-11-14 22:13:20 UTC

// Parsing with exceptions off turns a malformed body into a discarded value instead of a parse
// exception. The ordered JSON type keeps keys in insertion order and compares them in that order,
// so a test that compares whole objects also pins the order of the keys.
Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

class LeaguesRoutes : public ::testing::Test {
protected:
    // What a call needs to act as someone: the user id goes into the parameters, the session goes
    // beside them. The membership id is a separate number that the club routes use, and it stays 0
    // until a first leagues request has reported it.
    struct Player {
        std::string id, session;
        int membership = 0;
    };

    // Runs before each test on a fresh fixture. The service gets a clock that reads the fixture's
    // field at call time, so a test moves time simply by adding seconds to it. A failed load is a
    // fatal failure here, and gtest then skips the test body.
    void SetUp() override {
        engine::Log::SetEcho(false);
        service.SetClock([this] { return now; });
        std::ifstream in(hbtest::BackendProcess::DefaultLeaguesFile());
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        ASSERT_TRUE(service.LoadLeagues(text, error)) << error;
    }

    // A synced player with its leagues membership.
    Player Join(const std::string& device, int stars = 0) {
        // Three steps in a fixed order: create the user, set the stars if there are any, then make
        // the first leagues request, whose reply names the membership. Failures are reported with
        // EXPECT because the ASSERT macros need a function that returns void.
        Reply r = service.CreateUser(Json{{"device", device}, {"user", {{"level", "2"}}}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        Player p{Body(r)["user"]["id"].get<std::string>(), r.session};
        if (stars) service.EditPlayer(p.id, Json{{"user", {{"stars", stars}}}}.dump());
        Reply first = Call(p, "GET", "/clubs/", {{"user_id", p.id}});
        EXPECT_EQ(first.status, 200) << first.body;
        p.membership = Body(first)["myself"]["id"].get<int>();
        return p;
    }

    // Hands back the raw reply without judging it, so tests of refusals use this one. The
    // parameters travel as one JSON text whatever the method is, GET and DELETE included.
    Reply Call(const Player& p, const char* method, const std::string& path, const Json& params) {
        return service.League(method, path, params.dump(), p.session);
    }
    // For calls that have to succeed. The status alone does not prove it, since refusals such as
    // "Club is full" come back with success false in the body, and the name refusals do so under
    // status 200; hence both are checked. The checks are not fatal, so the body is returned even
    // after a failure.
    Json Ok(const Player& p, const char* method, const std::string& path, const Json& params) {
        Reply r = Call(p, method, path, params);
        EXPECT_EQ(r.status, 200) << method << " " << path << ": " << r.body;
        Json body = Body(r);
        EXPECT_EQ(body.value("success", false), true) << method << " " << path << ": " << r.body;
        return body;
    }

    // The caller becomes the leader of the new club. By default the club is public and asks for no
    // stars, so that other players can join directly; pass priv to force the way through requests.
    int CreateClub(const Player& p, const std::string& name, bool priv = false, int vip = 0) {
        Json body = Ok(p, "POST", "/clubs/",
                       {{"user_id", p.id},
                        {"guild", {{"name", name}, {"avatar", 2}, {"motto", "We read"}, {"private", priv},
                                   {"vip_req", vip}}}});
        return body["guild"]["id"].get<int>();
    }
    std::string Club(int id) { return "/clubs/" + std::to_string(id); }
    // Reads the club through the service directly, with no session and no caller. Tests use it to
    // look at the stored state without acting as a player, which matters where a player's own
    // request would hand over a season result.
    Json ReadClub(int id) { return Body(service.ReadLeagueClub(std::to_string(id))); }

    // Declared before the service, so it is constructed first and destroyed last: the clock
    // callback reads it for as long as the service lives.
    double now = kStart;
    Service service{":memory:"};
};

TEST_F(LeaguesRoutes, TheFirstRequestMakesTheMembershipAndCarriesTheEconomy) {
    // No user block is sent, so the membership has to fall back on the default name that is
    // expected below.
    Reply r = service.CreateUser(Json{{"device", "d1"}}.dump());
    Player p{Body(r)["user"]["id"].get<std::string>(), r.session};
    Json body = Ok(p, "GET", "/clubs/", {{"user_id", p.id}});
    EXPECT_EQ(body["myself"]["name"], "Player");
    // -1 is how a membership says that it belongs to no club; the reply then has no guild object
    // either.
    EXPECT_EQ(body["myself"]["guild_id"], -1);
    // Pins the number of fields in the reply. Adding or dropping a membership field means changing
    // this count too.
    EXPECT_EQ(body["myself"].size(), 26u);
    EXPECT_FALSE(body.contains("guild"));
    EXPECT_EQ(body["economy"]["contribution_opts"]["cooldown_min"], 1440);
    EXPECT_EQ(body["economy"]["season_rewards"].size(), 15u);
    EXPECT_TRUE(body["economy"]["season_rewards"].contains("Bronze VI"));
    // The clock has not moved since the first request, so the whole week of 604800 seconds is
    // still left.
    EXPECT_EQ(body["season_remaining"], 7 * 86400);
    EXPECT_EQ(body["clubs_counts"].size(), 15u);
    EXPECT_EQ(body["refresh_intervals"], (Json{{"normal", 30}, {"slow", 50}}));
    // The same membership on the next run.
    EXPECT_EQ(Ok(p, "GET", "/clubs/", {{"user_id", p.id}})["myself"]["id"], body["myself"]["id"]);
}

// Separates two refusals: 401 when the session identifies nobody, 403 when it belongs to a real
// player who may not do what is asked.
TEST_F(LeaguesRoutes, OnlyTheSessionsPlayerActsAndOnlyOnItsOwnMembership) {
    Player a = Join("da"), b = Join("db");
    const int club = CreateClub(a, "Owls");
    // The second player has to be an ordinary member, so that the last three cases are refused for
    // its role and not for being outside the club.
    Ok(b, "POST", Club(club) + "/join/", {{"user_id", b.id}});
    struct Case {
        const char* name;
        Player caller;
        const char* method;
        std::string path;
        Json params;
        int status;
    } cases[] = {
        {"no session", Player{a.id, "", a.membership}, "GET", "/clubs/", {{"user_id", a.id}}, 401},
        {"forged session", Player{a.id, std::string(32, 'f'), a.membership}, "GET", "/clubs/", {{"user_id", a.id}}, 401},
        {"another user_id", b, "GET", "/clubs/", {{"user_id", a.id}}, 403},
        {"another membership_id", b, "POST", Club(club) + "/points/",
         {{"points", 5}, {"membership_id", a.membership}, {"version", 2}}, 403},
        {"another profile path", b, "PUT", "/memberships/" + std::to_string(a.membership),
         {{"user_id", b.id}, {"name", "Mallory"}}, 403},
        {"member edits the club", b, "PUT", Club(club), {{"membership_id", b.membership}, {"guild", {{"name", "Mine"}}}},
         403},
        {"member promotes", b, "POST", Club(club) + "/co_leaders/",
         {{"membership_id", b.membership}, {"co_leader_membership_id", b.membership}}, 403},
        {"member kicks the leader", b, "DELETE", Club(club) + "/members/",
         {{"membership_id", b.membership}, {"membership_id_to_remove", a.membership}}, 403},
    };
    for (const auto& c : cases) {
        Reply r = Call(c.caller, c.method, c.path, c.params);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
    }
    // A right status could still hide a change made before the refusal. The old name, 0 points
    // instead of 5, and two members show that none of the cases left a trace.
    Json state = ReadClub(club);
    EXPECT_EQ(state["guild"]["name"], "Owls");
    EXPECT_EQ(state["guild"]["points"], 0);
    EXPECT_EQ(state["memberships"].size(), 2u);
}

TEST_F(LeaguesRoutes, ParametersOfTheWrongTypeAreABadRequest) {
    // The caller leads the club, so a lack of rights cannot be the reason for a refusal and each
    // case turns on the parameter it names.
    Player a = Join("da");
    const int club = CreateClub(a, "Owls");
    // Ids may be sent as decimal strings as well as numbers. A whole number in quotes is taken,
    // while "1.5" is refused below.
    const std::string m = std::to_string(a.membership);
    struct Case {
        const char* name;
        const char* method;
        std::string path;
        Json params;
    } cases[] = {
        {"points as words", "POST", Club(club) + "/points/", {{"points", "lots"}, {"membership_id", m}, {"version", 2}}},
        {"no version", "POST", Club(club) + "/points/", {{"points", 5}, {"membership_id", m}}},
        {"version 1", "POST", Club(club) + "/points/", {{"points", 5}, {"membership_id", m}, {"version", "1"}}},
        {"coins with a comma", "POST", Club(club) + "/coins/",
         {{"coins", "1,50"}, {"membership_id", m}, {"request_id", "r1"}}},
        {"coins off the options", "POST", Club(club) + "/coins/",
         {{"coins", "77"}, {"membership_id", m}, {"request_id", "r1"}}},
        {"coins without request id", "POST", Club(club) + "/coins/", {{"coins", "50"}, {"membership_id", m}}},
        {"multiplier as words", "POST", Club(club) + "/points_multiplier/",
         {{"multiplier", "half"}, {"membership_id", m}, {"request_id", "r2"}}},
        {"membership as a fraction", "GET", Club(club) + "/chat/", {{"membership_id", "1.5"}}},
        {"avatar out of range", "PUT", "/memberships/" + m, {{"user_id", a.id}, {"avatar", 99}}},
        {"use_fb_pic 2", "PUT", "/memberships/" + m, {{"user_id", a.id}, {"use_fb_pic", 2}}},
        {"requirement off the options", "PUT", Club(club),
         {{"membership_id", m}, {"guild", {{"vip_req", 700}}}}},
        {"guild as text", "POST", "/clubs/", {{"user_id", a.id}, {"guild", "{}"}}},
    };
    for (const auto& c : cases) {
        Reply r = Call(a, c.method, c.path, c.params);
        // A bad request differs from a refusal by the game's rules: it has status 400 and a fixed
        // text in the errors list, plus a separate error string. Only the type of that string is
        // checked, so its wording can change freely.
        EXPECT_EQ(r.status, 400) << c.name << ": " << r.body;
        EXPECT_EQ(Body(r)["errors"], Json::array({"Bad request"})) << c.name;
        EXPECT_TRUE(Body(r)["error"].is_string()) << c.name;
    }
    // The refused payments must not have been booked in part. Coins are reported as a string and
    // points as a number, hence the two kinds of zero.
    EXPECT_EQ(ReadClub(club)["guild"]["points"], 0);
    EXPECT_EQ(ReadClub(club)["guild"]["coins"], "0");
}

TEST_F(LeaguesRoutes, TextsAreCheckedAndStoredAsReceived) {
    Player a = Join("da");
    const std::string m = std::to_string(a.membership);
    // Either refusal is set and the stored text is ignored, or refusal is null and the stored text
    // is what must come back. The two differ only in the first case, where the outer spaces are
    // trimmed.
    struct Case {
        std::string name;
        const char* refusal;  // null: taken
        std::string stored;
    } cases[] = {
        {"  Keen Swan  ", nullptr, "Keen Swan"},
        {"x'); DROP TABLE t;--", nullptr, "x'); DROP TABLE t;--"},
        {"<b>Bold</b>", nullptr, "<b>Bold</b>"},
        {"", "Name required", ""},
        {"   ", "Name required", ""},
        {std::string(25, 'x'), "Name too long", ""},
        {"Ünïcödé Näme Of 24 Chars", nullptr, "Ünïcödé Näme Of 24 Chars"},
        {"tab\there", "Text not allowed", ""},
        {"pipe|name", "Text not allowed", ""},
        {"colon: name", "Text not allowed", ""},
    };
    // The order of the cases matters. Every accepted name replaces the one before, and the refused
    // ones after the accented name must leave it in place, because the chat check further down
    // expects it as the sender.
    for (const auto& c : cases) {
        Reply r = Call(a, "PUT", "/memberships/" + m, {{"user_id", a.id}, {"name", c.name}});
        ASSERT_EQ(r.status, 200) << c.name << ": " << r.body;
        if (c.refusal) {
            EXPECT_EQ(Body(r)["errors"], Json::array({c.refusal})) << c.name;
        } else {
            EXPECT_EQ(Body(r)["myself"]["name"], c.stored) << c.name;
        }
    }
    const int club = CreateClub(a, "Owls");
    Json said = Ok(a, "POST", Club(club) + "/chat/", {{"membership_id", m}, {"message", "hi <i>all</i>: '%_"}});
    // A chat line is the sender's name, a colon and a space, then the message. That is why a name
    // may not contain a colon while a message may: the first colon is still the one that ends the
    // name. Markup, quotes and SQL wildcards come back unchanged.
    EXPECT_EQ(said["chat"].back(), "Ünïcödé Näme Of 24 Chars: hi <i>all</i>: '%_");
    // The pipe is refused in messages as it is in names. Notices in the same chat list begin with
    // "notice|", so a player's text cannot pass for one.
    for (const char* bad : {"a|b", "line\nbreak"})
        EXPECT_EQ(Body(Call(a, "POST", Club(club) + "/chat/", {{"membership_id", m}, {"message", bad}}))["errors"],
                  Json::array({"Text not allowed"}));
    // An overlong message gets the same error text as an overlong name, even though no name is
    // involved.
    EXPECT_EQ(Body(Call(a, "POST", Club(club) + "/chat/", {{"membership_id", m}, {"message", std::string(201, 'y')}}))
                  ["errors"],
              Json::array({"Name too long"}));
    // The player already leads a club, and this is the refusal it gets, whatever the length of the
    // new name.
    EXPECT_EQ(Body(Call(a, "POST", "/clubs/", {{"user_id", a.id}, {"guild", {{"name", std::string(21, 'c')}}}}))["errors"],
              Json::array({"Already in a club"}));
}

TEST_F(LeaguesRoutes, JoinRefusalsAFairClientCanMeet) {
    // The star counts lie on either side of the requirement of 500 set below: 600 is enough, 100
    // is not.
    Player a = Join("da"), rich = Join("dr", 600), poor = Join("dp", 100);
    const int open = CreateClub(a, "Open", false, 500);
    Player b = Join("db");
    const int closed = CreateClub(b, "Closed", true, 0);
    // The whole body is compared, so an additional field would fail here as well. The guild field
    // of a refusal holds only the club's id, not a club object.
    EXPECT_EQ(Body(Call(poor, "POST", Club(open) + "/join/", {{"user_id", poor.id}})),
              (Json{{"success", false}, {"errors", {"Vip level required"}}, {"guild", open}}));
    // The rich player meets the requirement of 0, so only the private flag can be what stops it.
    EXPECT_EQ(Body(Call(rich, "POST", Club(closed) + "/join/", {{"user_id", rich.id}})),
              (Json{{"success", false}, {"errors", {"Private club"}}, {"guild", closed}}));
    Ok(rich, "POST", Club(open) + "/join/", {{"user_id", rich.id}});
    // Joining the club one is already in is refused as well, and the wording does not tell the
    // same club from another.
    EXPECT_EQ(Body(Call(rich, "POST", Club(open) + "/join/", {{"user_id", rich.id}}))["errors"],
              Json::array({"Already in a club"}));
}

TEST_F(LeaguesRoutes, AFullClubTakesNoOneMore) {
    Player leader = Join("dl");
    const int club = CreateClub(leader, "Ten");
    // Nine joins and the leader make ten members, which is the room of a new club.
    for (int i = 0; i < 9; ++i) {
        Player p = Join("m" + std::to_string(i));
        Ok(p, "POST", Club(club) + "/join/", {{"user_id", p.id}});
    }
    Player late = Join("late");
    EXPECT_EQ(Body(Call(late, "POST", Club(club) + "/join/", {{"user_id", late.id}}))["errors"],
              Json::array({"Club is full"}));
    // The request route checks the room too, so a player cannot queue for a full club. The list of
    // open clubs leaves it out as well, and as it is the only club, the list is empty.
    EXPECT_EQ(Body(Call(late, "POST", "/invites/", {{"user_id", late.id}, {"guild_id", club}}))["errors"],
              Json::array({"Club is full"}));
    Json open = Ok(late, "GET", "/clubs/open/", {{"user_id", late.id}});
    EXPECT_TRUE(open["guilds"].empty());
}

TEST_F(LeaguesRoutes, RolesDecideWhoPromotesAcceptsAndRemoves) {
    Player leader = Join("dl"), co = Join("dc"), plain = Join("dp"), asker = Join("da"), other = Join("do");
    // A private club cannot be joined directly, so each member here comes in by a request that a
    // leader accepts.
    const int club = CreateClub(leader, "Owls", true);
    for (Player* p : {&co, &plain}) {
        // The id of the new request is returned as the pending field of the player's own
        // membership, and the accept route takes it in its path.
        const int request = Ok(*p, "POST", "/invites/", {{"user_id", p->id}, {"guild_id", club}})["myself"]["pending"];
        Json accepted = Ok(leader, "POST", "/invites/" + std::to_string(request) + "/accept/",
                           {{"membership_id", leader.membership}});
        EXPECT_EQ(accepted["membership"]["guild_id"], club);
        EXPECT_TRUE(accepted["invites"].empty());
    }
    Json promoted = Ok(leader, "POST", Club(club) + "/co_leaders/",
                       {{"membership_id", leader.membership}, {"co_leader_membership_id", co.membership}});
    // Members are listed in the order in which they came in: the leader at 0, the co-leader at 1,
    // the plain member at 2.
    EXPECT_EQ(promoted["memberships"][1]["co_leader"], true);

    const int request = Ok(asker, "POST", "/invites/", {{"user_id", asker.id}, {"guild_id", club}})["myself"]["pending"];
    const std::string accept = "/invites/" + std::to_string(request) + "/accept/";
    // Neither a plain member nor a player without a club may accept. The refused tries must also
    // leave the request open, since the co-leader accepts the same one a few lines later.
    EXPECT_EQ(Call(plain, "POST", accept, {{"membership_id", plain.membership}}).status, 403);
    EXPECT_EQ(Call(other, "POST", accept, {{"membership_id", other.membership}}).status, 403);
    // Only leaders see the requests of their club.
    EXPECT_FALSE(Ok(plain, "GET", Club(club), {{"user_id", plain.id}, {"membership_id", plain.membership}})
                     .contains("invites"));
    EXPECT_EQ(Ok(co, "GET", Club(club), {{"user_id", co.id}, {"membership_id", co.membership}})["invites"].size(), 1u);
    Ok(co, "POST", accept, {{"membership_id", co.membership}});

    // Returns the raw reply, because some removals are meant to be refused and others to succeed.
    const auto kick = [&](const Player& by, const Player& whom) {
        return Call(by, "DELETE", Club(club) + "/members/",
                    {{"membership_id", by.membership}, {"membership_id_to_remove", whom.membership}});
    };
    // Removal follows rank: a co-leader cannot remove the leader, and a plain member cannot remove
    // another plain member.
    EXPECT_EQ(kick(co, leader).status, 403);
    EXPECT_EQ(kick(plain, asker).status, 403);
    Json kicked = Body(kick(co, asker));
    // The accepted asker made four members; its removal leaves three, in the list as well as in
    // the club's own counter.
    EXPECT_EQ(kicked["memberships"].size(), 3u);
    EXPECT_EQ(kicked["guild"]["member_count"], 3);
    EXPECT_EQ(kick(leader, co).status, 200);
    // The removed co-leader still has a valid session but no place in the club, so its message
    // gets 403 and not 401.
    EXPECT_EQ(Call(co, "POST", Club(club) + "/chat/", {{"membership_id", co.membership}, {"message", "hey"}}).status, 403);
    Json chat = ReadClub(club)["chat"];
    // A removal leaves a notice in the chat. It says "Player" because these users were created
    // without a name and carry the default one.
    EXPECT_NE(std::find(chat.begin(), chat.end(), Json("notice|Player was removed from the club")), chat.end());
}

TEST_F(LeaguesRoutes, ALeavingLeaderHandsOverAndAnEmptyClubGoes) {
    Player leader = Join("dl"), first = Join("d1"), second = Join("d2");
    const int club = CreateClub(leader, "Owls");
    Ok(first, "POST", Club(club) + "/join/", {{"user_id", first.id}});
    // Puts a minute between the two joins, so that the order of joining is certain when the leader
    // leaves.
    now += 60;
    Ok(second, "POST", Club(club) + "/join/", {{"user_id", second.id}});
    Ok(leader, "POST", Club(club) + "/co_leaders/",
       {{"membership_id", leader.membership}, {"co_leader_membership_id", second.membership}});
    // Leaving uses the same route as removing somebody else, with the player's own membership as
    // both the actor and the target.
    const auto leave = [&](const Player& p) {
        return Ok(p, "DELETE", Club(club) + "/members/",
                  {{"membership_id", p.membership}, {"membership_id_to_remove", p.membership}});
    };
    EXPECT_EQ(leave(leader)["myself"]["guild_id"], -1);
    // The co-leader leads although the plain member joined before.
    Json members = ReadClub(club)["memberships"];
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1]["id"], second.membership);
    EXPECT_EQ(members[1]["leader"], true);
    // With the co-leader gone as well, the one plain member left inherits the club. When that
    // member leaves too, nobody remains and reading the club gives 404.
    leave(second);
    EXPECT_EQ(ReadClub(club)["memberships"][0]["leader"], true);
    leave(first);
    EXPECT_EQ(service.ReadLeagueClub(std::to_string(club)).status, 404);

    // Joining another club leaves the old one, and a new request replaces the old.
    const int a = CreateClub(leader, "A"), b = CreateClub(second, "B", true);
    // The player is a member of one club while asking to join the other. The requests do not end
    // the old membership; only the acceptance moves it, which leaves one member there and makes
    // two in the private club.
    Ok(first, "POST", Club(a) + "/join/", {{"user_id", first.id}});
    const int r1 = Ok(first, "POST", "/invites/", {{"user_id", first.id}, {"guild_id", b}})["myself"]["pending"];
    const int r2 = Ok(first, "POST", "/invites/", {{"user_id", first.id}, {"guild_id", b}})["myself"]["pending"];
    // The second request gets an id of its own and the first one is dropped, so only the newer id
    // can be accepted.
    EXPECT_NE(r1, r2);
    EXPECT_EQ(ReadClub(b)["requests"].size(), 1u);
    Ok(second, "POST", "/invites/" + std::to_string(r2) + "/accept/", {{"membership_id", second.membership}});
    EXPECT_EQ(ReadClub(a)["memberships"].size(), 1u);
    EXPECT_EQ(ReadClub(b)["memberships"].size(), 2u);
}

TEST_F(LeaguesRoutes, GrantsHappenOncePerDayCooldownAndRequestId) {
    Player a = Join("da");
    const int club = CreateClub(a, "Owls");
    const Json points{{"points", 40}, {"membership_id", a.membership}, {"version", 2}};
    Json first = Ok(a, "POST", Club(club) + "/points/", points);
    EXPECT_EQ(first["reward"], "25");
    EXPECT_EQ(first["guild"]["points"], 40);
    // The same request on the same day still succeeds but brings no reward. A day later the reward
    // of 25 is paid again.
    EXPECT_FALSE(Ok(a, "POST", Club(club) + "/points/", points).contains("reward"));
    now += 86400;
    EXPECT_EQ(Ok(a, "POST", Club(club) + "/points/", points)["reward"], "25");

    // The request id marks one tap of the player. Sending it again repeats the stored answer,
    // while a new id counts as a new contribution and has to pass the cooldown.
    const Json coins{{"coins", "150"}, {"membership_id", a.membership}, {"request_id", "tap-1"}};
    Reply paid = Call(a, "POST", Club(club) + "/coins/", coins);
    Json paidBody = Body(paid);
    EXPECT_EQ(paidBody["guild"]["coins"], "150");
    EXPECT_EQ(paidBody["myself"]["contributed_at"], static_cast<long long>(now));
    // The same tap again: the first answer, nothing more paid in.
    EXPECT_EQ(Call(a, "POST", Club(club) + "/coins/", coins).body, paid.body);
    Json other = Body(Call(a, "POST", Club(club) + "/coins/",
                           {{"coins", "150"}, {"membership_id", a.membership}, {"request_id", "tap-2"}}));
    EXPECT_EQ(other["errors"], Json::array({"Contribution cooldown"}));
    EXPECT_EQ(ReadClub(club)["guild"]["coins"], "150");
    // Exactly 1440 minutes after the payment the next one is accepted, so the cooldown is over at
    // the limit itself and not a second later. 150 and 250 then make 400.
    now += 1440 * 60;
    EXPECT_EQ(Ok(a, "POST", Club(club) + "/coins/",
                 {{"coins", "250"}, {"membership_id", a.membership}, {"request_id", "tap-3"}})["guild"]["coins"],
              "400");

    // Purchases add to the multiplier, which starts at 1.0: 0.5 makes 1.5, the repeated m1 changes
    // nothing, 1.0 more makes 2.5. Another 1.0 would make 3.5 and is refused, but 0.5 reaches 3.0
    // exactly and is taken, so the cap itself is allowed.
    const auto buy = [&](const char* id, const char* amount) {
        return Body(Call(a, "POST", Club(club) + "/points_multiplier/",
                         {{"multiplier", amount}, {"membership_id", a.membership}, {"request_id", id}}));
    };
    EXPECT_EQ(buy("m1", "0.5")["points_multiplier"], "1.5");
    EXPECT_EQ(buy("m1", "0.5")["points_multiplier"], "1.5");
    EXPECT_EQ(buy("m2", "1.0")["points_multiplier"], "2.5");
    EXPECT_EQ(buy("m3", "1.0")["errors"], Json::array({"Max multiplier"}));
    EXPECT_EQ(buy("m4", "0.5")["guild"]["points_multiplier"], "3.0");
}

TEST_F(LeaguesRoutes, CoinsRaiseTheClubLevelAndItsRoom) {
    Player a = Join("da");
    const int club = CreateClub(a, "Owls");
    Json body;
    for (int i = 0; i < 4; ++i) {
        // Four payments of 250 reach 1000 coins, which is level 2 with room for 15 instead of 10.
        // The clock moves a day after each one to get past the cooldown, and the four days stay
        // within one season.
        body = Ok(a, "POST", Club(club) + "/coins/",
                  {{"coins", "250"}, {"membership_id", a.membership}, {"request_id", "c" + std::to_string(i)}});
        now += 86400;
    }
    EXPECT_EQ(body["guild"]["coins"], "1000");
    EXPECT_EQ(body["guild"]["level"], 2);
    EXPECT_EQ(body["guild"]["max_members"], 15);
}

TEST_F(LeaguesRoutes, SearchMatchesNamePrefixesLiterally) {
    Player a = Join("da"), b = Join("db"), c = Join("dc"), d = Join("dd");
    CreateClub(a, "50% Off");
    CreateClub(b, "500 Club");
    CreateClub(c, "a_b");
    CreateClub(d, "Night Owls");
    Player q = Join("dq");
    struct Case {
        const char* query;
        std::vector<std::string> names;
    } cases[] = {{"50%", {"50% Off"}}, {"50", {"50% Off", "500 Club"}}, {"a_", {"a_b"}}, {"%", {}},
                 {"night+ow", {"Night Owls"}}, {"NIGHT", {"Night Owls"}}, {"'", {}}};
    for (const auto& c2 : cases) {
        Json found = Ok(q, "GET", "/clubs/search/", {{"user_id", q.id}, {"q", c2.query}});
        std::vector<std::string> names;
        for (const auto& g : found["guilds"]) names.push_back(g["name"]);
        // Comparing the vectors also checks the order of the results, so "50% Off" has to come
        // before "500 Club".
        EXPECT_EQ(names, c2.names) << c2.query;
    }
}

TEST_F(LeaguesRoutes, TheSeasonRollsOverOnceWithRanksMovesAndRewards) {
    std::vector<Player> leaders;
    std::vector<int> clubs;
    for (int i = 0; i < 16; ++i) {
        leaders.push_back(Join("l" + std::to_string(i)));
        clubs.push_back(CreateClub(leaders.back(), "Club " + std::to_string(i)));
    }
    // Fifteen to a group: the sixteenth club opens group 2.
    EXPECT_EQ(ReadClub(clubs[14])["guild"]["group"], 1);
    EXPECT_EQ(ReadClub(clubs[15])["guild"]["group"], 2);
    // Group 1: club i scores 100 * i; club 0 doubles its 1450 by the multiplier.
    for (int i = 0; i < 15; ++i)
        service.EditLeagueClub(std::to_string(clubs[i]), Json{{"points", i == 0 ? 1450 : 100 * i}}.dump());
    Ok(leaders[0], "POST", Club(clubs[0]) + "/points_multiplier/",
       {{"multiplier", "1.0"}, {"membership_id", leaders[0].membership}, {"request_id", "x"}});
    // Takes club 5 out of the starting tier, 15. Group 1 is left with 14 clubs, which is the size
    // expected of the ranking below, and club 5 is ranked on its own.
    service.EditLeagueClub(std::to_string(clubs[5]), R"({"tier": 3})");

    // No parameters are needed here, because the session already tells who is asking.
    Json ranks = Ok(leaders[1], "GET", Club(clubs[1]) + "/ranks/", Json::object())["guilds"];
    ASSERT_EQ(ranks.size(), 14u);
    // Club 0 leads and club 14 follows with 1400 points. After them come 13, 12 and so on down to
    // 1, without 5.
    EXPECT_EQ(ranks[0]["id"], clubs[0]);
    EXPECT_EQ(ranks[0]["rank"], 1);
    EXPECT_EQ(ranks[1]["id"], clubs[14]);

    // The clock lands exactly on the end of the season, and that already counts as over. A full
    // week is left again afterwards.
    now += 7 * 86400;  // the first request after the end rolls the season over
    Json after = Ok(leaders[0], "GET", "/clubs/", {{"user_id", leaders[0].id}});
    EXPECT_EQ(after["season_rewards"]["reward"], "240");  // Bronze VI, places 1-2
    EXPECT_EQ(after["season_rewards"]["promoted"], true);
    EXPECT_EQ(after["season_rewards"]["last_rank"], "1");
    EXPECT_EQ(after["season_rewards"]["last_points_multiplier"], "2.0");
    EXPECT_EQ(after["season_ranks"].size(), 14u);
    EXPECT_EQ(after["mvp_ranks"].size(), 1u);
    // Tiers count downwards: a promotion from the starting tier 15 leads to 14. Points and
    // multiplier start afresh, while the result above still reports the old multiplier of 2.0.
    EXPECT_EQ(after["guild"]["tier"], 14);
    EXPECT_EQ(after["guild"]["points"], 0);
    EXPECT_EQ(after["guild"]["points_multiplier"], "1.0");
    EXPECT_EQ(after["guild"]["total_leagues"], 1);
    EXPECT_EQ(after["season_remaining"], 7 * 86400);
    // Once per member per rollover.
    EXPECT_FALSE(Ok(leaders[0], "GET", "/clubs/", {{"user_id", leaders[0].id}}).contains("season_rewards"));

    struct Case {
        int club;
        int tier;
        const char* reward;
    } cases[] = {{14, 14, "240"}, {13, 15, "140"}, {9, 15, "70"}, {3, 15, "20"}, {1, 15, "20"}, {15, 14, "240"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReadClub(clubs[c.club])["guild"]["tier"], c.tier) << "club " << c.club;
        // Each leader has a result of its own waiting, so the one already handed to the first
        // leader takes nothing from the others.
        Json seen = Ok(leaders[c.club], "GET", "/clubs/", {{"user_id", leaders[c.club].id}});
        EXPECT_EQ(seen["season_rewards"]["reward"], c.reward) << "club " << c.club;
    }
    // Alone in its tier-3 group, the club ranks first and moves up.
    EXPECT_EQ(ReadClub(clubs[5])["guild"]["tier"], 2);

    // Forces a second rollover without moving the clock. No points have been scored since the
    // first one, yet club 14 climbs from tier 14 to 13, so a club does not need points to be
    // promoted.
    Json rolled = Body(service.LeagueRollover());
    EXPECT_EQ(rolled["success"], true);
    EXPECT_EQ(ReadClub(clubs[14])["guild"]["tier"], 13);
}

TEST_F(LeaguesRoutes, ARunningGameHearsTheSeasonResultOnceFromItsOwnClubsRead) {
    Player owner = Join("owner");
    Player other = Join("other");
    const int mine = CreateClub(owner, "Owls");
    const int theirs = CreateClub(other, "Otters");
    // 300 points against 0 puts the owner's club first of the two, so the rank expected below is
    // certain.
    service.EditLeagueClub(std::to_string(mine), R"({"points": 300})");
    Json rolled = Body(service.LeagueRollover());
    ASSERT_EQ(rolled["success"], true) << rolled.dump();
    // Another club's read hands nothing over.
    Json elsewhere = Ok(owner, "GET", Club(theirs), {{"user_id", owner.id}, {"membership_id", owner.membership}});
    // The result must also stay waiting after this read, since the next one, of the player's own
    // club, has to deliver it.
    EXPECT_FALSE(elsewhere.contains("season_rewards"));
    // My own club's read carries it, once.
    Json first = Ok(owner, "GET", Club(mine), {{"user_id", owner.id}, {"membership_id", owner.membership}});
    ASSERT_TRUE(first.contains("season_rewards")) << first.dump();
    EXPECT_EQ(first["season_rewards"]["last_rank"], "1");
    EXPECT_EQ(first["season_ranks"].size(), 2u);
    EXPECT_TRUE(first.contains("guild"));
    EXPECT_FALSE(Ok(owner, "GET", Club(mine), {{"user_id", owner.id}, {"membership_id", owner.membership}}).contains("season_rewards"));
    // Both routes draw on the same waiting result: once the club read has delivered it, the
    // general request does not bring it again.
    EXPECT_FALSE(Ok(owner, "GET", "/clubs/", {{"user_id", owner.id}}).contains("season_rewards")) << "already handed over";
    // The other member still gets its own, with the first reply it makes.
    EXPECT_TRUE(Ok(other, "GET", "/clubs/", {{"user_id", other.id}}).contains("season_rewards"));
}

}  // namespace
