// The back-end's stars leaderboards: registration, the all-time resync from the
// stored record, the month's gain on the server clock, the field of players and
// seeded rivals by scope, the top rows and the requester's own row, and the
// refusals of callers and malformed requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Leaderboards.h"
#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::LeaderboardStore;
using backend::Reply;
using backend::Service;

// 2027-01-15T08:00:00Z.
constexpr double kMidJanuary = 1'800'000'000.0;

// Gives a discarded value, not an exception, when the reply is not JSON. Expected objects must
// follow the reply's key order, because objects of this Json type compare as sequences.
Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

class LeaderboardRoutesTest : public ::testing::Test {
protected:
    // The clock looks at the member on each call, so setting now moves the server into another
    // month at once.
    void SetUp() override {
        engine::Log::SetEcho(false);
        service.SetClock([this] { return now; });
    }
    struct Player {
        std::string id, session;
    };
    // Creates the player without entering the leaderboards, which the refusal tests need for the
    // unregistered case.
    Player Create(const std::string& device, const Json& user = Json::object()) {
        Reply r = service.CreateUser(Json{{"device", device}, {"user", user}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), r.session};
    }
    // The order of these calls matters beyond the test's own reading: equal values are ranked by
    // who registered first.
    Player Registered(const std::string& device, const Json& user = Json::object()) {
        Player p = Create(device, user);
        Reply r = service.RegisterLeaderboard(p.session, Json{{"user_id", p.id}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return p;
    }
    // Changes the stored record only. The leaderboard sees the new stars at the next Resync, so
    // tests call the two in that order. A failed assertion here leaves this helper, not the
    // calling test.
    void SetStars(const Player& p, int stars) {
        Reply r = service.EditPlayer(p.id, Json{{"user", {{"stars", stars}}}}.dump());
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // The flag, sent as the text "true", makes the server take the stars from the stored record;
    // the value of 0 is not the total. Without the flag a value is added to the month instead.
    Reply Resync(const Player& p) {
        return service.SyncLeaderboard(p.session, p.id, R"({"value": 0, "update_lifetime": "true"})");
    }
    Json Ranking(const Player& p, const std::string& type, const std::string& interval) {
        Reply r = service.LeaderboardRanking(p.session, p.id, Json{{"type", type}, {"interval", interval}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return Body(r);
    }
    // Returns a pointer into the answer, or nullptr when no row has the name. The answer must be a
    // named object that outlives the pointer; a temporary would leave it dangling. With equal
    // names the first row is returned.
    static const Json* RowOf(const Json& answer, const std::string& name) {
        for (const auto& row : answer["rankings"])
            if (row["name"] == name) return &row;
        return nullptr;
    }

    // Comes before the service, whose clock reads it, so it is built earlier and destroyed later.
    double now = kMidJanuary;
    Service service{":memory:"};
};

// The stars are stored as the text "5000" and must come back as a number. The record names no
// country, and the answer then says "US".
TEST_F(LeaderboardRoutesTest, ResyncTakesTheStoredStarsAndTheRankingPlacesThePlayerAmongTheRivals) {
    const Player p = Registered("dev-a", {{"stars", "5000"}, {"profile_name", "Eager Owl"}});
    Reply synced = Resync(p);
    ASSERT_EQ(synced.status, 200) << synced.body;
    EXPECT_EQ(Body(synced), (Json{{"success", true}, {"lifetime_value", 5000}}));

    const Json all = Ranking(p, "global", "lifetime");
    EXPECT_EQ(all["success"], true);
    EXPECT_EQ(all["country"], "US");
    EXPECT_EQ(all["total"], 5000);
    EXPECT_EQ(all["lifetime_value"], 5000);
    // All seeded rivals and the one player come back. This holds only while the field is small
    // enough not to be cut at a hundred rows.
    ASSERT_EQ(all["rankings"].size(), static_cast<size_t>(LeaderboardStore::kRivalCount + 1));
    int mine = 0;
    for (size_t i = 0; i < all["rankings"].size(); ++i) {
        const Json& row = all["rankings"][i];
        // Ranks run 1, 2, 3 without gaps, also where neighbours have equal values; the check below
        // allows such ties.
        EXPECT_EQ(row["rank"], static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(all["rankings"][i - 1]["value"].get<int>(), row["value"].get<int>());
        }
        const int avatar = row["avatar_id"].get<int>();
        EXPECT_TRUE(avatar >= 0 && avatar <= 24) << row.dump();
        // The key is present on the requester's row alone, so its presence is tested before its
        // value.
        if (row.contains("is_me")) {
            ++mine;
            EXPECT_EQ(row["is_me"], true);
            EXPECT_EQ(row["name"], "Eager Owl");
            EXPECT_EQ(row["value"], 5000);
            EXPECT_EQ(row["rank"], all["rank"]);
        }
    }
    EXPECT_EQ(mine, 1) << "only the requester's row is marked";
}

// The month is the difference between the stars now and those at the month's first resync, plus
// plain values. In January that is 5600 - 5000 = 600, then 640 with the 40 added.
TEST_F(LeaderboardRoutesTest, TheMonthCountsTheStarsGainedSinceTheFirstResyncOfTheUtcMonth) {
    const Player p = Registered("dev-a", {{"stars", 5000}});
    // The record already holds 5000 stars, but they count for nothing until a resync has set the
    // month's starting point.
    EXPECT_EQ(Ranking(p, "global", "monthly")["total"], 0) << "never synced";
    ASSERT_EQ(Resync(p).status, 200);
    EXPECT_EQ(Ranking(p, "global", "monthly")["total"], 0) << "the month starts at its first resync";
    SetStars(p, 5600);
    ASSERT_EQ(Resync(p).status, 200);
    Json month = Ranking(p, "global", "monthly");
    EXPECT_EQ(month["total"], 600);
    EXPECT_EQ(month["lifetime_value"], 5600);

    // A plain value adds to the month only.
    ASSERT_EQ(service.SyncLeaderboard(p.session, p.id, R"({"value": 40})").status, 200);
    EXPECT_EQ(Ranking(p, "global", "monthly")["total"], 640);
    // The stored record still says 5600, and the plain value of 40 has not touched the all-time
    // total.
    EXPECT_EQ(Ranking(p, "global", "lifetime")["total"], 5600);

    // February on the server clock: nothing gained yet.
    now = 1'801'000'000.0;  // 2027-01-26
    EXPECT_EQ(Ranking(p, "global", "monthly")["total"], 640) << "still January";
    now = 1'802'000'000.0;  // 2027-02-07
    // Confirms that the chosen second does fall in February, so the zero that follows is due to
    // the new month.
    ASSERT_EQ(LeaderboardStore::MonthOf(static_cast<std::int64_t>(now)), "2027-02");
    EXPECT_EQ(Ranking(p, "global", "monthly")["total"], 0);
    // The first resync of February sets the new starting point at 5700. The 100 stars gained since
    // the last January resync therefore count for neither month.
    SetStars(p, 5700);
    ASSERT_EQ(Resync(p).status, 200);
    EXPECT_EQ(Ranking(p, "global", "monthly")["total"], 0);
    SetStars(p, 5750);
    ASSERT_EQ(Resync(p).status, 200);
    // 5750 - 5700 = 50.
    EXPECT_EQ(Ranking(p, "global", "monthly")["total"], 50);
}

// Three players share the value 9000 and differ in country and in time of registration, so one
// field serves to check both the scope and the order of ties.
TEST_F(LeaderboardRoutesTest, TheCountryScopeKeepsTheRequestersCountryAndTiesKeepRegistrationOrder) {
    const Player us = Registered("dev-us", {{"stars", 9000}, {"profile_name", "First Comer"}});
    const Player ca = Registered("dev-ca", {{"stars", 9000}, {"country", "CA"}, {"profile_name", "Maple Moose"}});
    const Player late = Registered("dev-late", {{"stars", 9000}, {"profile_name", "Late Comer"}});
    // Resyncs run in the reverse of registration order. If ties went by the time of the resync,
    // the ranks below would come out the other way round.
    for (const Player* p : {&late, &ca, &us}) ASSERT_EQ(Resync(*p).status, 200);

    const Json world = Ranking(us, "global", "lifetime");
    const Json* first = RowOf(world, "First Comer");
    const Json* moose = RowOf(world, "Maple Moose");
    const Json* second = RowOf(world, "Late Comer");
    ASSERT_TRUE(first && moose && second);
    // The ranks must be direct neighbours, so the test also relies on no rival standing between
    // players of equal value.
    EXPECT_EQ((*moose)["rank"].get<int>(), (*first)["rank"].get<int>() + 1) << "ties: earlier registration first";
    EXPECT_EQ((*second)["rank"].get<int>(), (*moose)["rank"].get<int>() + 1);

    const Json home = Ranking(us, "country", "lifetime");
    EXPECT_EQ(home["country"], "US");
    EXPECT_EQ(RowOf(home, "Maple Moose"), nullptr);
    EXPECT_NE(RowOf(home, "Late Comer"), nullptr);
    // The country board drops the Canadian rivals as well as the Canadian player.
    EXPECT_LT(home["rankings"].size(), world["rankings"].size());
    const Json canada = Ranking(ca, "country", "lifetime");
    EXPECT_EQ(canada["country"], "CA");
    for (const auto& row : canada["rankings"]) EXPECT_NE(row["name"], "First Comer");
    EXPECT_NE(RowOf(canada, "Maple Moose"), nullptr);
    EXPECT_EQ(RowOf(canada, "Tidy Heron"), nullptr) << "an American rival";
    EXPECT_NE(RowOf(canada, "Brisk Otter"), nullptr) << "a Canadian rival";
}

// A hundred players with 20000 to 20099 stars fill the top, and one with a single star falls below
// the cut. The answer then has 101 rows: the top hundred and the requester's own.
TEST_F(LeaderboardRoutesTest, BelowTheTopHundredTheRequestersRowFollowsThem) {
    std::vector<Player> field;
    for (int i = 0; i < 100; ++i) {
        field.push_back(Registered("dev-" + std::to_string(i), {{"stars", 20000 + i}}));
        ASSERT_EQ(Resync(field.back()).status, 200);
    }
    const Player last = Registered("dev-last", {{"stars", 1}});
    ASSERT_EQ(Resync(last).status, 200);
    const Json answer = Ranking(last, "global", "lifetime");
    // The hundred players, the seeded rivals and the last player. Being last needs every rival to
    // rank above one star, so a change to the rivals' values can upset this test.
    const int field_size = 100 + LeaderboardStore::kRivalCount + 1;
    ASSERT_EQ(answer["rankings"].size(), 101u);
    EXPECT_EQ(answer["rankings"][99]["rank"], 100);
    // The rank jumps from 100 to the size of the field between two adjacent rows, so a row's rank
    // cannot be worked out from its position here.
    EXPECT_EQ(answer["rankings"][100]["rank"], field_size);
    EXPECT_EQ(answer["rankings"][100]["is_me"], true);
    EXPECT_EQ(answer["rank"], field_size);
    // The last player added to the vector has the most stars, 20099. Rank 1 also relies on no
    // rival standing above that.
    const Json top = Ranking(field.back(), "global", "lifetime");
    EXPECT_EQ(top["rankings"].size(), 100u) << "a requester in the top rows gets no extra row";
    EXPECT_EQ(top["rank"], 1);
}

TEST_F(LeaderboardRoutesTest, RegistrationIsIdempotent) {
    const Player p = Registered("dev-a", {{"stars", 10}});
    Reply again = service.RegisterLeaderboard(p.session, Json{{"user_id", p.id}}.dump());
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(Body(again), (Json{{"success", true}}));
    ASSERT_EQ(Resync(p).status, 200);
    int mine = 0;
    const Json answer = Ranking(p, "global", "lifetime");
    // Each marked row adds one, so a second registration that made a second entry for the player
    // would give 2.
    for (const auto& row : answer["rankings"]) mine += row.contains("is_me");
    EXPECT_EQ(mine, 1);
}

// Player a is registered and b only created. That separates two refusals for b's session: 403 when
// it asks about a, and 404 when it asks about itself.
TEST_F(LeaderboardRoutesTest, CallersAndRequestsOfTheWrongShapeAreRefused) {
    const Player a = Registered("dev-a");
    const Player b = Create("dev-b");
    struct Case {
        const char* what;
        Reply reply;
        int status;
    };
    // The replies are made as the table is built, and the loop below compares them. The rows for
    // "odd flag" and "text value" show that types are strict: the flag must be text and the value
    // a number, not the reverse.
    const Case cases[] = {
        {"no session", service.LeaderboardRanking("", a.id, R"({"type":"global","interval":"monthly"})"), 401},
        {"unknown player", service.LeaderboardRanking(a.session, "nobody", R"({"type":"global","interval":"monthly"})"), 404},
        {"another's", service.LeaderboardRanking(b.session, a.id, R"({"type":"global","interval":"monthly"})"), 403},
        {"unregistered", service.LeaderboardRanking(b.session, b.id, R"({"type":"global","interval":"monthly"})"), 404},
        {"bad type", service.LeaderboardRanking(a.session, a.id, R"({"type":"galaxy","interval":"monthly"})"), 400},
        {"bad interval", service.LeaderboardRanking(a.session, a.id, R"({"type":"global","interval":"weekly"})"), 400},
        {"no interval", service.LeaderboardRanking(a.session, a.id, R"({"type":"global"})"), 400},
        {"register other", service.RegisterLeaderboard(b.session, Json{{"user_id", a.id}}.dump()), 403},
        {"register no id", service.RegisterLeaderboard(a.session, R"({"user_id": 5})"), 400},
        {"register array", service.RegisterLeaderboard(a.session, "[1]"), 400},
        {"register unknown", service.RegisterLeaderboard(a.session, R"({"user_id": "ghost"})"), 404},
        {"negative value", service.SyncLeaderboard(a.session, a.id, R"({"value": -1, "update_lifetime": "true"})"), 400},
        {"text value", service.SyncLeaderboard(a.session, a.id, R"({"value": "0", "update_lifetime": "true"})"), 400},
        {"odd flag", service.SyncLeaderboard(a.session, a.id, R"({"value": 0, "update_lifetime": 1})"), 400},
        {"not json", service.SyncLeaderboard(a.session, a.id, "value=0"), 400},
        {"resync other", service.SyncLeaderboard(b.session, a.id, R"({"value": 0, "update_lifetime": "true"})"), 403},
        {"resync unregistered", service.SyncLeaderboard(b.session, b.id, R"({"value": 0, "update_lifetime": "true"})"), 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reply.status, c.status) << c.reply.body;
        const Json body = Body(c.reply);
        EXPECT_EQ(body["success"], false);
        EXPECT_TRUE(body["error"].is_string());
    }
}

// Over HTTP: the routes, the session cookie and the fault table.
TEST(LeaderboardRoutesHttp, TheRoutesAnswerOverHttpAndFaultsReachThem) {
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    auto created = client.Post("/api/users", Json{{"device", "dev-http"}, {"user", {{"stars", 70}}}}.dump(),
                               "application/json");
    ASSERT_TRUE(created);
    const std::string id = Json::parse(created->body)["user"]["id"].get<std::string>();
    // The session travels as a cookie that is passed by hand, so a call without these headers is
    // anonymous.
    httplib::Headers headers{{"Cookie", hbtest::BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"))}};

    auto anonymous = client.Post("/api/leaderboards", Json{{"user_id", id}}.dump(), "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    auto registered = client.Post("/api/leaderboards", headers, Json{{"user_id", id}}.dump(), "application/json");
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 200) << registered->body;
    auto synced = client.Put("/api/leaderboards/" + id, headers, R"({"value": 0, "update_lifetime": "true"})",
                             "application/json");
    ASSERT_TRUE(synced);
    // The body sent 0, so the 70 can only come from the stored record.
    EXPECT_EQ(Json::parse(synced->body)["lifetime_value"], 70);
    // Over HTTP the type and interval are query parameters, while the direct calls above hand them
    // over as a JSON body.
    auto ranked = client.Get("/api/leaderboards/" + id + "?type=global&interval=lifetime", headers);
    ASSERT_TRUE(ranked);
    ASSERT_EQ(ranked->status, 200) << ranked->body;
    EXPECT_EQ(Json::parse(ranked->body)["total"], 70);
    auto bad = client.Get("/api/leaderboards/" + id + "?type=global&interval=daily", headers);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);

    // The pattern has no slash before the star, so it is written to cover the bare route as well
    // as those with an id.
    auto fault = client.Post("/test/faults", R"({"path": "/api/leaderboards*", "status": 503})", "application/json");
    ASSERT_TRUE(fault);
    ASSERT_EQ(fault->status, 200) << fault->body;
    auto refused = client.Get("/api/leaderboards/" + id + "?type=global&interval=lifetime", headers);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    ASSERT_TRUE(client.Delete("/test/faults"));
    // Once the faults are deleted, the request that got 503 is answered again with the same
    // session and registration.
    auto back = client.Get("/api/leaderboards/" + id + "?type=global&interval=lifetime", headers);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
}

}  // namespace
