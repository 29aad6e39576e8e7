// The back-end's tournaments: a first request starts a Bronze VII field of 49
// seeded rivals for 48 hours, points add to the player's score, rivals grow with
// the elapsed share, an ended tournament is frozen and sent until acknowledged
// while the tier moves and the next one starts, and callers and bodies of the
// wrong kind are refused.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "backend/Tournaments.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;
using backend::TournamentStore;

// 2027-01-15T08:00:00Z.
constexpr double kStart = 1'800'000'000.0;
constexpr double kHour = 3600.0;

Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

class TournamentRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        service.SetClock([this] { return now; });
    }
    struct Player {
        std::string id, session;
    };
    Player Create(const std::string& device, const Json& user = Json::object()) {
        Reply r = service.CreateUser(Json{{"device", device}, {"user", user}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), r.session};
    }
    Json Get(const Player& p) {
        Reply r = service.Tournament(p.session, p.id);
        EXPECT_EQ(r.status, 200) << r.body;
        Json body = Body(r);
        EXPECT_EQ(body["success"], true);
        return body["tournament_info"];
    }
    Json Put(const Player& p, int points) {
        Reply r = service.AddTournamentPoints(p.session, p.id, Json{{"points", points}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return Body(r)["tournament_info"];
    }
    Reply Rewarded(const Player& p) { return service.TournamentRewarded(p.session, p.id, R"({"rewarded": true})"); }
    void Arrange(const Player& p, const Json& body) {
        Reply r = service.ArrangeTournament(p.id, body.dump());
        ASSERT_EQ(r.status, 200) << r.body;
    }
    static const Json* Mine(const Json& rankings) {
        const Json* mine = nullptr;
        for (const Json& row : rankings)
            if (row.contains("is_me")) {
                EXPECT_EQ(mine, nullptr) << "one own row";
                EXPECT_EQ(row["is_me"], true);
                mine = &row;
            }
        return mine;
    }

    double now = kStart;
    Service service{":memory:"};
};

TEST_F(TournamentRoutesTest, AFirstRequestStartsBronzeSevenOfFiftyRowsWithTheOwnRowLast) {
    const Player p = Create("dev-a", {{"profile_name", "Eager Owl"}});
    const Json info = Get(p);
    EXPECT_EQ(info["tier_priority"], 20);
    EXPECT_EQ(info["ends_at"], TournamentStore::IsoTime(static_cast<std::int64_t>(kStart + 48 * kHour)));
    EXPECT_EQ(info["ends_at"], "2027-01-17T08:00:00Z");
    EXPECT_FALSE(info.contains("last_rank"));
    ASSERT_EQ(info["rankings"].size(), 50u);
    std::set<std::string> names;
    for (size_t i = 0; i < 50; ++i) {
        const Json& row = info["rankings"][i];
        EXPECT_EQ(row["rank"], int(i) + 1);
        EXPECT_EQ(row["score"], 0) << "nothing is earned at the start";
        EXPECT_GE(row["avatar_id"].get<int>(), 0);
        EXPECT_LE(row["avatar_id"].get<int>(), 24);
        EXPECT_EQ(row["use_fb_pic"], false);
        EXPECT_TRUE(row["portrait_id"].is_null());
        EXPECT_TRUE(row["fb_id"].is_null());
        names.insert(row["name"].get<std::string>());
    }
    EXPECT_EQ(names.size(), 50u) << "49 named rivals and the player";
    const Json* mine = Mine(info["rankings"]);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ((*mine)["name"], "Eager Owl");
    EXPECT_EQ((*mine)["rank"], 50) << "the player ranks below rivals of equal score";
}

TEST_F(TournamentRoutesTest, PointsAddUpAndRivalsGrowWithTheElapsedShare) {
    const Player p = Create("dev-a");
    Get(p);
    EXPECT_EQ((*Mine(Put(p, 30)["rankings"]))["score"], 30);
    const Json after = Put(p, 18);
    EXPECT_EQ((*Mine(after["rankings"]))["score"], 48);
    now += 24 * kHour;
    const Json half = Get(p);
    now += 24 * kHour - 1;
    const Json full = Get(p);
    int halfTotal = 0, fullTotal = 0;
    for (const Json& row : half["rankings"]) halfTotal += row.contains("is_me") ? 0 : row["score"].get<int>();
    for (const Json& row : full["rankings"]) fullTotal += row.contains("is_me") ? 0 : row["score"].get<int>();
    EXPECT_GT(halfTotal, 0);
    EXPECT_GT(fullTotal, halfTotal);
    for (size_t i = 1; i < full["rankings"].size(); ++i)
        EXPECT_GE(full["rankings"][i - 1]["score"], full["rankings"][i]["score"]) << "ranked by score";
    EXPECT_EQ(Get(p), full) << "the same moment gives the same ranking";
    const Player other = Create("dev-b");
    EXPECT_NE(Get(other)["rankings"], full["rankings"]) << "each player's rivals are seeded by the player";
}

TEST_F(TournamentRoutesTest, AnEndedTournamentIsFrozenSentUntilAcknowledgedAndTheTierMoves) {
    const Player p = Create("dev-a", {{"profile_name", "Eager Owl"}});
    Get(p);
    Put(p, 48);
    Arrange(p, {{"rank", 4}});
    EXPECT_EQ((*Mine(Get(p)["rankings"]))["rank"], 4);
    now += 48 * kHour + 5;
    const Json info = Get(p);
    EXPECT_EQ(info["last_tier_priority"], 20);
    EXPECT_EQ(info["last_rank"], 4);
    EXPECT_EQ(info["last_score"], 48);
    ASSERT_EQ(info["last_rankings"].size(), 50u);
    const Json* frozen = Mine(info["last_rankings"]);
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ((*frozen)["rank"], 4);
    EXPECT_EQ((*frozen)["name"], "Eager Owl");
    EXPECT_EQ(info["tier_priority"], 19) << "rank 4 moves up one tier";
    EXPECT_EQ(info["ends_at"], TournamentStore::IsoTime(static_cast<std::int64_t>(now + 48 * kHour)));
    EXPECT_EQ((*Mine(info["rankings"]))["score"], 0) << "the next tournament starts at once";

    EXPECT_EQ(Get(p)["last_rank"], 4) << "sent again until acknowledged";
    EXPECT_EQ(Put(p, 5)["last_rank"], 4);
    EXPECT_EQ(Body(service.TournamentRewarded(p.session, p.id, R"({"rewarded": false})"))["success"], false);
    Reply ack = Rewarded(p);
    ASSERT_EQ(ack.status, 200) << ack.body;
    EXPECT_EQ(Body(ack)["success"], true);
    EXPECT_FALSE(Body(ack)["tournament_info"].contains("last_rank")) << "the answer carries the current tournament";
    EXPECT_EQ(Body(ack)["tournament_info"]["tier_priority"], 19);
    const Json next = Get(p);
    EXPECT_FALSE(next.contains("last_rank"));
    EXPECT_FALSE(next.contains("last_rankings"));
    EXPECT_EQ(next["tier_priority"], 19);
    EXPECT_EQ((*Mine(next["rankings"]))["score"], 5);
    EXPECT_EQ(Rewarded(p).status, 200) << "a repeated acknowledgement succeeds";
}

TEST_F(TournamentRoutesTest, TheTopTenMoveUpAndTheLastTwentyDownWithinTheLadder) {
    const struct {
        int priority, rank, next;
    } cases[] = {{20, 1, 19}, {20, 10, 19}, {20, 11, 20}, {20, 45, 20}, {10, 30, 10},
                 {10, 31, 11}, {10, 50, 11}, {1, 1, 1},   {1, 12, 1},   {2, 3, 1}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "priority " << c.priority << " rank " << c.rank);
        const Player p = Create("dev-" + std::to_string(n++));
        Get(p);
        Put(p, 60);
        Arrange(p, {{"rank", c.rank}, {"tier_priority", c.priority}, {"ends_in_s", 0}});
        const Json info = Get(p);
        EXPECT_EQ(info["last_tier_priority"], c.priority);
        EXPECT_EQ(info["last_rank"], c.rank);
        EXPECT_EQ(info["tier_priority"], c.next);
    }
}

TEST_F(TournamentRoutesTest, CallersAndBodiesOfTheWrongKindAreRefused) {
    const Player p = Create("dev-a");
    const Player other = Create("dev-b");
    Put(p, 7);
    const struct {
        const char* what;
        std::string session, id;
        int status;
    } callers[] = {{"no session", "", p.id, 401},
                   {"a stale session", "no-such-session", p.id, 401},
                   {"another player's session", other.session, p.id, 403},
                   {"an unknown player", p.session, "nobody-at-all", 404}};
    for (const auto& c : callers) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(service.Tournament(c.session, c.id).status, c.status);
        Reply put = service.AddTournamentPoints(c.session, c.id, R"({"points": 5})");
        EXPECT_EQ(put.status, c.status);
        EXPECT_EQ(Body(put)["success"], false);
        EXPECT_TRUE(Body(put)["error"].is_string());
        EXPECT_EQ(service.TournamentRewarded(c.session, c.id, R"({"rewarded": true})").status, c.status);
    }
    const char* badPoints[] = {R"({"points": 0})",   R"({"points": 100001})", R"({"points": -3})",
                               R"({"points": "5"})", R"({"points": 1.5})",    R"({})",
                               R"([1])",             "not json",              R"({"points": null})"};
    for (const char* body : badPoints)
        EXPECT_EQ(service.AddTournamentPoints(p.session, p.id, body).status, 400) << body;
    EXPECT_EQ(service.AddTournamentPoints(p.session, p.id, R"({"points": 100000})").status, 200);
    for (const char* body : {R"({"rewarded": false})", R"({"rewarded": "true"})", R"({})", "[]"})
        EXPECT_EQ(service.TournamentRewarded(p.session, p.id, body).status, 400) << body;
    for (const char* body : {R"({"rank": 0})", R"({"rank": 51})", R"({"tier_priority": 21})", R"({"ends_in_s": -1})",
                             R"({"rank": "4"})", "[]"})
        EXPECT_EQ(service.ArrangeTournament(p.id, body).status, 400) << body;
    EXPECT_EQ(service.ArrangeTournament("nobody-at-all", R"({"rank": 3})").status, 404);
    EXPECT_EQ((*Mine(Get(p)["rankings"]))["score"], 100007) << "no refused call changed the score";
}

TEST_F(TournamentRoutesTest, StateIsKeptInTheDatabaseFile) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hb-tournaments-test.sqlite";
    std::filesystem::remove(file);
    std::string id, session;
    {
        Service first(file.string());
        first.SetClock([this] { return now; });
        Reply created = first.CreateUser(R"({"device": "dev-file"})");
        id = Body(created)["user"]["id"].get<std::string>();
        session = created.session;
        ASSERT_EQ(first.AddTournamentPoints(session, id, R"({"points": 12})").status, 200);
    }
    Service second(file.string());
    second.SetClock([this] { return now; });
    Reply again = second.Tournament(session, id);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ((*Mine(Body(again)["tournament_info"]["rankings"]))["score"], 12);
    std::filesystem::remove(file);
}

TEST(TournamentsHttp, RoutesTestControlAndFaultsAnswerThroughTheServer) {
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    auto created = client.Post("/api/users", R"({"device": "dev-http"})", "application/json");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200) << created->body;
    const std::string id = Json::parse(created->body)["user"]["id"].get<std::string>();
    httplib::Headers headers{{"Cookie", hbtest::BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"))}};
    const std::string path = "/api/tournaments/" + id;

    auto put = client.Put(path, headers, R"({"points": 9})", "application/json");
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200) << put->body;
    auto anonymous = client.Get(path);
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    auto arranged = client.Put("/test/tournaments/" + id, R"({"rank": 2, "ends_in_s": 60})", "application/json");
    ASSERT_TRUE(arranged);
    ASSERT_EQ(arranged->status, 200) << arranged->body;
    auto clock = client.Put("/test/clock", R"({"advance_seconds": 120})", "application/json");
    ASSERT_TRUE(clock);
    ASSERT_EQ(clock->status, 200) << clock->body;
    auto got = client.Get(path, headers);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->status, 200) << got->body;
    const Json info = Json::parse(got->body)["tournament_info"];
    EXPECT_EQ(info["last_rank"], 2);
    EXPECT_EQ(info["last_score"], 9);
    EXPECT_EQ(info["tier_priority"], 19);

    auto fault = client.Post("/test/faults", R"({"path": "/api/tournaments/*", "status": 503})", "application/json");
    ASSERT_TRUE(fault);
    ASSERT_EQ(fault->status, 200) << fault->body;
    auto failed = client.Post(path + "/rewarded", headers, R"({"rewarded": true})", "application/json");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    ASSERT_TRUE(client.Delete("/test/faults"));
    auto again = client.Get(path, headers);
    ASSERT_TRUE(again);
    EXPECT_EQ(Json::parse(again->body)["tournament_info"]["last_rank"], 2) << "the faulted acknowledgement did nothing";
    auto ack = client.Post(path + "/rewarded", headers, R"({"rewarded": true})", "application/json");
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->status, 200);
    auto after = client.Get(path, headers);
    ASSERT_TRUE(after);
    EXPECT_FALSE(Json::parse(after->body)["tournament_info"].contains("last_rank"));
}

}  // namespace
