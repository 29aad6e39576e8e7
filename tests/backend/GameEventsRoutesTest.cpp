// The live-event schedule of the back-end: the listing relative to the server
// clock, the player-scoped progress PUT and its refusals, the test clock that
// shifts every server time, and the test-control routes over HTTP.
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

// The clock's starting point in the fixture. It is a whole number, and the fractions added to it
// are halves, which a double holds exactly at this size.
constexpr double kStart = 1'800'000'000.0;

// Parsing is told not to throw, so a reply that is not JSON yields a discarded value and shows up
// as a failed check instead of an exception.
Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

// Runs the service in the test's own process, with an in-memory database and a clock that moves
// only when a test changes the fixture's time or the service's own offset. The helpers wrap the
// service calls in the protocol fields that the routes demand, so a test spells out just what it
// is about.
class GameEventsRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The lambda reads the member at the time of the call, so assigning to it moves the server
        // time at once, with no second SetClock.
        service.SetClock([this] { return now; });
    }
    struct Player {
        std::string id, session;
    };
    // The level travels as text in the user object. The session comes from the reply's own field,
    // not from its body. The status check is non-fatal because GoogleTest's fatal checks need a
    // function that returns void.
    Player Create(const std::string& device, int level) {
        Reply r = service.CreateUser(Json{{"device", device}, {"user", {{"level", std::to_string(level)}}}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), r.session};
    }
    // Replaces the whole schedule. Times in the definitions are offsets from the server's now at
    // this call, so the position of the clock beforehand matters. A failed fatal check leaves just
    // this helper; the calling test runs on.
    void Schedule(const Json& events) {
        Reply r = service.SetGameEvents(Json{{"events", events}}.dump());
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // The service takes the query parameters as one JSON object in text form. An empty user id
    // asks for the schedule without a player.
    static std::string Query(const std::string& userId) {
        return Json{{"p", "a"}, {"v", "9"}, {"client_version", "1.0"}, {"bucket", "A"}, {"user_id", userId}}.dump();
    }
    // Returns a copy, so the result stays valid when the answer passed in is a temporary. An id
    // that is not listed gives a null value, which the tests use to tell that a record was
    // dropped.
    static Json Listed(const Json& answer, int id) {
        for (const auto& e : answer["game_events"])
            if (e["id"] == id) return e;
        return Json();
    }
    // The body is taken by value and the three protocol fields are written over it, so the player
    // in the body and the session belong together. Tests of a mismatch have to call PutGameEvent
    // themselves.
    Reply Put(const Player& p, const std::string& id, Json body) {
        body["p"] = "a";
        body["v"] = "9";
        body["user_id"] = p.id;
        return service.PutGameEvent(p.session, id, body.dump());
    }

    // Declared before the service on purpose: members are destroyed in reverse order, so the value
    // that the service's clock reads outlives the service.
    double now = kStart;
    Service service{":memory:"};
};

TEST_F(GameEventsRoutesTest, ListingCountsFromTheServerNowAndDropsExpiredRecords) {
    // One record gives its data as an object and leaves out dlc, the other gives data as text and
    // sets dlc, so both forms are seen in the listing.
    Schedule(Json::array({Json{{"id", 4711}, {"type", "Leaderboard"}, {"name", "Apples"}, {"timestamp", 2},
                               {"start", -60}, {"end", 600}, {"expire", 1200}, {"data", {{"goal", 5}}},
                               {"unlock_level", 6}},
                          Json{{"id", 4712}, {"type", "BigQuiz"}, {"start", -60}, {"end", 3600}, {"expire", 7200},
                               {"data", "{\"x\":1}"}, {"dlc", "bundle"}}}));
    // The half second shows how fractions are handled. The start is -60 - 700.5 = -760.5 and is
    // listed as -760, the end 600 - 700.5 = -100.5 as -100, and the expiry 1200 - 700.5 = 499.5 as
    // 500, while srv_time keeps its fraction.
    now += 700.5;
    Reply r = service.GameEvents("", Query(""));
    ASSERT_EQ(r.status, 200) << r.body;
    const Json answer = Body(r);
    EXPECT_EQ(answer["success"], true);
    EXPECT_DOUBLE_EQ(answer["srv_time"].get<double>(), kStart + 700.5);
    const Json lb = Listed(answer, 4711);
    // The ordered JSON type keeps keys as they were written, so this comparison pins their order
    // as well as their presence. Keys the definition left out, such as enable and dlc, must be
    // there too.
    std::vector<std::string> keys;
    for (auto it = lb.begin(); it != lb.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "timestamp", "start", "end", "expire", "type", "name", "enable",
                                              "dlc", "in_expire_interval", "data", "unlock_level"}));
    EXPECT_EQ(lb["start"], -760);
    EXPECT_EQ(lb["end"], -100);
    EXPECT_EQ(lb["expire"], 500);
    // The flag holds between end and expiry: this record ended 100 seconds ago and has 500 left.
    // The other one ends at 3600, still ahead of 700.5, so its flag is false.
    EXPECT_EQ(lb["in_expire_interval"], true);
    // Data given as an object is served as compact JSON text; data that was already text passes
    // through unchanged and is not quoted a second time.
    EXPECT_EQ(lb["data"], "{\"goal\":5}");
    EXPECT_EQ(lb["dlc"], nullptr);
    EXPECT_EQ(lb["unlock_level"], 6);
    EXPECT_EQ(Listed(answer, 4712)["in_expire_interval"], false);
    EXPECT_EQ(Listed(answer, 4712)["data"], "{\"x\":1}");
    EXPECT_EQ(Listed(answer, 4712)["dlc"], "bundle");

    now += 500;  // 4711's expiry is now: no longer after the server's now
    // The clock has moved 1200.5 seconds in all, against an expiry at 1200 here and at 7200 for
    // the other record, so just one of them disappears.
    EXPECT_TRUE(Listed(Body(service.GameEvents("", Query(""))), 4711).is_null());
    EXPECT_FALSE(Listed(Body(service.GameEvents("", Query(""))), 4712).is_null());
}

TEST_F(GameEventsRoutesTest, TestClockShiftsTheListingAndEverySrvTime) {
    // Scheduled before the shift, so the stored times rest on the unshifted start and the later
    // offset shows in full.
    Schedule(Json::array({Json{{"id", 1}, {"start", 0}, {"end", 100}, {"expire", 200}}}));
    Reply set = service.SetTestClock(R"({"offset_seconds": 100})");
    ASSERT_EQ(set.status, 200);
    EXPECT_EQ(Body(set)["offset_seconds"], 100.0);
    // An advance adds to the present shift, 100 + 50.5 = 150.5, whereas an offset replaces it. The
    // record's end thus lies at 100 - 150.5 = -50.5, listed as -50, with 49.5 seconds left before
    // it expires.
    Reply added = service.SetTestClock(R"({"advance_seconds": 50.5})");
    EXPECT_EQ(Body(added)["offset_seconds"], 150.5);

    const Json listing = Body(service.GameEvents("", Query("")));
    EXPECT_DOUBLE_EQ(listing["srv_time"].get<double>(), kStart + 150.5);
    EXPECT_EQ(Listed(listing, 1)["end"], -50);
    EXPECT_EQ(Listed(listing, 1)["in_expire_interval"], true);
    // The user sync's clock follows too.
    Reply sync = service.CreateUser(R"({"device": "clock-device"})");
    EXPECT_DOUBLE_EQ(Body(sync)["srv_time"].get<double>(), kStart + 150.5);
    // Setting again replaces the shift.
    EXPECT_EQ(Body(service.SetTestClock(R"({"offset_seconds": -10})"))["offset_seconds"], -10.0);

    // A request must carry exactly one of the two keys, and its value must be a number: neither
    // key, both keys, text, null and a list are all refused.
    for (const char* bad : {"{}", R"({"offset_seconds": 1, "advance_seconds": 1})", R"({"advance_seconds": "5"})",
                            R"({"offset_seconds": null})", "[]"})
        EXPECT_EQ(service.SetTestClock(bad).status, 400) << bad;
}

TEST_F(GameEventsRoutesTest, ListingRefusesAWrongProtocolAndChecksThePlayersSession) {
    const Player a = Create("device-a", 10), b = Create("device-b", 10);
    // The rows separate three kinds of refusal: 400 for a wrong or absent protocol, 401 when a
    // player is named without a session, and 403 when the session belongs to someone else. Without
    // a player no session is needed.
    struct Case {
        const char* name;
        std::string session, query;
        int status;
    } cases[] = {
        {"no player: the schedule alone", "", Query(""), 200},
        {"the player's own session", a.session, Query(a.id), 200},
        {"no session for a player", "", Query(a.id), 401},
        {"another player's session", b.session, Query(a.id), 403},
        {"wrong platform", a.session, Json{{"p", "i"}, {"v", "9"}, {"user_id", a.id}}.dump(), 400},
        {"wrong version", a.session, Json{{"p", "a"}, {"v", "8"}, {"user_id", a.id}}.dump(), 400},
        {"no protocol", "", "{}", 400},
    };
    for (const auto& c : cases) EXPECT_EQ(service.GameEvents(c.session, c.query).status, c.status) << c.name;
}

TEST_F(GameEventsRoutesTest, ProgressPutAddsApplesKeepsTheRewardAndAnswersTheRecord) {
    Schedule(Json::array({Json{{"id", 4711}, {"type", "Leaderboard"}, {"start", -60}, {"end", 600}, {"expire", 1200},
                               {"unlock_level", 6}}}));
    const Player p = Create("device-p", 8);
    // Keys the route doesn't use, like the last one here, are ignored and don't cause a refusal.
    Reply first = Put(p, "4711", Json{{"apples", 5}, {"client_version", "1.0"}, {"other", "ignored"}});
    ASSERT_EQ(first.status, 200) << first.body;
    const Json answer = Body(first);
    EXPECT_EQ(answer["success"], true);
    EXPECT_EQ(answer["id"], 4711);
    EXPECT_EQ(answer["type"], "Leaderboard");
    EXPECT_EQ(answer["start"], -60);
    // Apples are added, 5 + 2 = 7, and a body without them leaves the total alone. The false sent
    // afterwards must not clear the reward recorded here.
    EXPECT_TRUE(Put(p, "4711", Json{{"apples", 2}, {"rewarded", true}}).status == 200);
    EXPECT_TRUE(Put(p, "4711", Json{{"rewarded", false}}).status == 200);
    const Json progress = Body(service.ReadEventProgress("4711", p.id))["progress"];
    EXPECT_EQ(progress["apples"], 7);
    EXPECT_EQ(progress["rewarded"], true) << "a reward is recorded once and kept";
    EXPECT_EQ(progress["stored"], true);
}

TEST_F(GameEventsRoutesTest, ProgressPutRefusals) {
    // The unlock levels lie on either side of the player's level 8: event 1 opens at 6, event 2 at
    // 20. The other player is at level 30, so the 403 for that session can't be due to a level
    // that is too low.
    Schedule(Json::array({Json{{"id", 1}, {"unlock_level", 6}}, Json{{"id", 2}, {"unlock_level", 20}}}));
    const Player p = Create("device-p", 8), other = Create("device-o", 30);
    // Starts from a valid body for the player and lays the extra keys over it, so a refused row
    // differs from an accepted request in one thing.
    auto body = [&](Json extra) {
        Json b{{"p", "a"}, {"v", "9"}, {"user_id", p.id}};
        for (auto it = extra.begin(); it != extra.end(); ++it) b[it.key()] = it.value();
        return b.dump();
    };
    struct Case {
        const char* name;
        std::string session, id, body;
        int status;
    } cases[] = {
        {"not JSON", p.session, "1", "apples=5", 400},
        {"no protocol", p.session, "1", Json{{"user_id", p.id}}.dump(), 400},
        {"empty player", p.session, "1", Json{{"p", "a"}, {"v", "9"}, {"user_id", ""}}.dump(), 400},
        {"player not a text", p.session, "1", Json{{"p", "a"}, {"v", "9"}, {"user_id", 5}}.dump(), 400},
        {"negative apples", p.session, "1", body({{"apples", -1}}), 400},
        {"fractional apples", p.session, "1", body({{"apples", 1.5}}), 400},
        {"apples as text", p.session, "1", body({{"apples", "5"}}), 400},
        {"reward not a flag", p.session, "1", body({{"rewarded", "yes"}}), 400},
        {"no session", "", "1", body({{"apples", 1}}), 401},
        {"another player's session", other.session, "1", body({{"apples", 1}}), 403},
        {"unknown event", p.session, "99", body({{"apples", 1}}), 404},
        {"above the player's level", p.session, "2", body({{"apples", 1}}), 403},
        {"open to the player", p.session, "1", body({{"apples", 1}}), 200},
    };
    // The accepted row comes last and uses the same player and event as most of the refused ones,
    // which lets the totals below reveal any refused row that was still counted.
    for (const auto& c : cases) EXPECT_EQ(service.PutGameEvent(c.session, c.id, c.body).status, c.status) << c.name;
    // A total of 1 comes from the accepted row alone. Reading progress also works where nothing
    // was written, and stored then tells such an answer from a saved record.
    EXPECT_EQ(Body(service.ReadEventProgress("1", p.id))["progress"]["apples"], 1);
    EXPECT_EQ(Body(service.ReadEventProgress("2", p.id))["progress"]["stored"], false);
    EXPECT_EQ(Body(service.ReadEventProgress("1", other.id))["progress"]["stored"], false);
}

TEST_F(GameEventsRoutesTest, ScheduleDefinitionsAreCheckedAndAFailedReplaceKeepsTheOld) {
    Schedule(Json::array({Json{{"id", 1}}}));
    // The refusals cover an event without an id, a fractional start, data that is neither object
    // nor text, a repeated id, events or raw in the wrong shape, and a body with neither key. None
    // of them may touch the schedule set before.
    for (const char* bad : {R"({"events": [{"type": "x"}]})", R"({"events": [{"id": 2, "start": 1.5}]})",
                            R"({"events": [{"id": 2, "data": 5}]})", R"({"events": [{"id": 2}, {"id": 2}]})",
                            R"({"events": {"id": 2}})", R"({"raw": {}})", R"({})"})
        EXPECT_EQ(service.SetGameEvents(bad).status, 400) << bad;
    const Json listing = Body(service.GameEvents("", Query("")));
    // The size is checked fatally because the lines below index the first record. It is the one
    // from before the refused calls.
    ASSERT_EQ(listing["game_events"].size(), 1u);
    // Defaults: a week from the start, a day more to expire, enabled.
    EXPECT_EQ(listing["game_events"][0]["end"], 7 * 86400);
    EXPECT_EQ(listing["game_events"][0]["expire"], 8 * 86400);
    EXPECT_EQ(listing["game_events"][0]["enable"], true);

    // Raw records are served as they stand, until a schedule replaces them.
    ASSERT_EQ(service.SetGameEvents(R"({"raw": [{"id": "7", "start": 1.5}, "junk"]})").status, 200);
    // Neither the text id, the fractional start nor the entry that is no object is checked or
    // converted, so a client can be fed records that the normal schedule would refuse.
    EXPECT_EQ(Body(service.GameEvents("", Query("")))["game_events"], Json::parse(R"([{"id": "7", "start": 1.5}, "junk"])"));
    // An empty schedule is a valid replacement, and it also removes the raw records instead of
    // letting them show through.
    Schedule(Json::array());
    EXPECT_EQ(Body(service.GameEvents("", Query("")))["game_events"], Json::array());
}

TEST_F(GameEventsRoutesTest, TestControlMergesProgressKeys) {
    Schedule(Json::array({Json{{"id", 5}}}));
    // Apples and the reward flag are fields of their own; other keys are gathered under data. The
    // player was never created, so this control route works without a user record.
    Reply r = service.EditEventProgress("5", "someone", R"({"apples": 40, "rewarded": true, "rank": 3})");
    ASSERT_EQ(r.status, 200) << r.body;
    // Naming one new key must leave the rest as it was: apples, the flag and the rank from the
    // first call all survive, and the streak joins the rank.
    r = service.EditEventProgress("5", "someone", R"({"streak": 2})");
    const Json progress = Body(r)["progress"];
    EXPECT_EQ(progress["apples"], 40);
    EXPECT_EQ(progress["rewarded"], true);
    EXPECT_EQ(progress["data"], Json::parse(R"({"rank": 3, "streak": 2})"));
    // An event that is not in the schedule is refused even with an empty edit, and a negative
    // count is refused here just as in the player's own PUT.
    EXPECT_EQ(service.EditEventProgress("6", "someone", "{}").status, 404);
    EXPECT_EQ(service.EditEventProgress("5", "someone", R"({"apples": -3})").status, 400);
}

// A board of two listed entries, the economy's three tiers, ending in an hour.
Json BoardRecord(std::int64_t end) {
    // The record is built to test reading as well as ranking. The middle tier gives its numbers as
    // text, a max of -1 leaves the last tier without an upper limit, and the entries are stored
    // lowest first, so the service has to sort them. Expiry follows an hour after the end, which
    // leaves room to look at results.
    return Json{{"id", 4711},
                {"type", "Leaderboard"},
                {"start", -60},
                {"end", end},
                {"expire", end + 3600},
                {"unlock_level", 6},
                {"data",
                 {{"economy",
                   {{"value", Json::array({Json{{"min", 1}, {"max", 1}, {"rew", 100}},
                                           Json{{"min", "2"}, {"max", "10"}, {"rew", "50"}},
                                           Json{{"min", 11}, {"max", -1}, {"rew", 10}}})}}},
                  {"leaderboard", Json::array({Json{{"stats", 10}, {"membership", {{"name", "Low"}}}},
                                               Json{{"stats", 5000}, {"membership", {{"name", "High"}, {"avatar", 3}}}}})}}}};
}

TEST_F(GameEventsRoutesTest, LeaderboardDataCarriesThePlayersOverlay) {
    Schedule(Json::array({BoardRecord(3600)}));
    const Player p = Create("device-p", 8);
    // Fetches the listing anew each time, since the overlay depends on the apples stored so far.
    // The data field is JSON inside a string and needs a second parse.
    auto board = [&] {
        const Json listed = Listed(Body(service.GameEvents(p.session, Query(p.id))), 4711);
        return Json::parse(listed["data"].get<std::string>());
    };
    // The stored entries have 10 and 5000. With 10 apples the player ties with the lower one and
    // stays behind it at rank 3; 11 moves ahead of it to rank 2, and 6000 passes both. The player
    // has no profile name, so the entry is called "Player".
    struct Case {
        std::int64_t apples;
        std::vector<std::string> order;
        int rank;
    } cases[] = {
        {0, {"High", "Low", "Player"}, 3},
        {10, {"High", "Low", "Player"}, 3},  // after an equal entry
        {11, {"High", "Player", "Low"}, 2},
        {6000, {"Player", "High", "Low"}, 1},
    };
    std::int64_t stored = 0;
    for (const auto& c : cases) {
        // The PUT adds to the total, so the difference is sent: 0, then 10, then 1, then 5989. The
        // rows must therefore stay in rising order, as a negative difference would be refused.
        ASSERT_EQ(Put(p, "4711", Json{{"apples", c.apples - stored}}).status, 200);
        stored = c.apples;
        const Json data = board();
        EXPECT_EQ(data["apples"], c.apples);
        EXPECT_EQ(data["rank"], c.rank) << c.apples;
        EXPECT_EQ(data["index"], c.rank) << c.apples;
        EXPECT_EQ(data["rewarded"], false);
        EXPECT_FALSE(data.contains("final_rank")) << "no result before the end";
        std::vector<std::string> names;
        for (std::size_t i = 0; i < data["leaderboard"].size(); ++i) {
            const Json& e = data["leaderboard"][i];
            names.push_back(e["membership"]["name"]);
            // Ranks are numbered from 1 in the order served, also for the stored entries, which
            // carry no rank in the schedule.
            EXPECT_EQ(e["rank"], static_cast<int>(i) + 1);
            EXPECT_TRUE(e.contains("stats"));
        }
        EXPECT_EQ(names, c.order) << c.apples;
        EXPECT_EQ(data["economy"]["value"].size(), 3u) << "the record's own keys stay";
    }
    // The listed entries keep their membership.
    EXPECT_EQ(board()["leaderboard"][1]["membership"]["avatar"], 3);

    // Without a player the data is served as stored.
    const Json anonymous = Listed(Body(service.GameEvents("", Query(""))), 4711);
    EXPECT_FALSE(Json::parse(anonymous["data"].get<std::string>()).contains("rank"));
}

TEST_F(GameEventsRoutesTest, StarChampionshipDataCarriesThePlayersRewardFlag) {
    // This economy is a list, while the second event below has an object, so the overlay must
    // leave both shapes alone.
    const Json ladder = Json::array({Json{{"rew", 10}, {"req", 2000}}, Json{{"rew", 75}, {"req", 25000}}});
    Schedule(Json::array({Json{{"id", 106}, {"type", "StarChampionship"}, {"start", -60}, {"end", 600},
                               {"data", {{"economy", ladder}}}},
                          Json{{"id", 107}, {"type", "TriviaPursuit"}, {"start", -60}, {"end", 600},
                               {"data", {{"economy", {{"req", 1}}}}}}}));
    const Player p = Create("device-p", 8);
    const Player other = Create("device-q", 8);
    auto data = [&](const Player& who, int id) {
        const Json listed = Listed(Body(service.GameEvents(who.session, Query(who.id))), id);
        return Json::parse(listed["data"].get<std::string>());
    };
    // A player who has reported nothing gets the flag as false, not a missing key.
    EXPECT_EQ(data(p, 106)["progress"], Json::parse(R"({"rewarded": false})"));
    EXPECT_EQ(data(p, 106)["economy"], ladder) << "the record's own keys stay";
    ASSERT_EQ(Put(p, "106", Json{{"rewarded", true}}).status, 200);
    EXPECT_EQ(data(p, 106)["progress"]["rewarded"], true);
    // The PUT's answer carries the same overlay.
    const Json answered = Json::parse(Body(Put(p, "106", Json::object()))["data"].get<std::string>());
    // That PUT carried no reward key, so the true value comes from the stored progress and not
    // from an echo of the request.
    EXPECT_EQ(answered["progress"]["rewarded"], true);
    EXPECT_EQ(data(other, 106)["progress"]["rewarded"], false) << "another player's flag";
    EXPECT_FALSE(data(p, 107).contains("progress")) << "only the ladder event reads the flag";
    const Json anonymous = Listed(Body(service.GameEvents("", Query(""))), 106);
    EXPECT_FALSE(Json::parse(anonymous["data"].get<std::string>()).contains("progress"));
}

TEST_F(GameEventsRoutesTest, LeaderboardResultAfterTheEndUsesTheTierRewardAndTheProfileName) {
    Schedule(Json::array({BoardRecord(3600)}));
    Reply created = service.CreateUser(
        Json{{"device", "device-p"}, {"user", {{"level", "8"}, {"profile_name", "Quizzer"}}}}.dump());
    ASSERT_EQ(created.status, 200) << created.body;
    const Player p{Body(created)["user"]["id"].get<std::string>(), created.session};
    // With entries of 5000 and 10, 6000 apples give rank 1 and the first tier's 100. 20 apples
    // give rank 2 and 0 give rank 3, both inside the tier from 2 to 10, whose reward of "50" is
    // text in the record but must come out as a number.
    struct Case {
        std::int64_t apples;
        int rank, reward;
    } cases[] = {{6000, 1, 100}, {20, 2, 50}, {0, 3, 50}};
    for (const auto& c : cases) {
        // The control route sets the count where a PUT would add to it, so the rows may go down
        // from 6000 to 0.
        ASSERT_EQ(service.EditEventProgress("4711", p.id, Json{{"apples", c.apples}}.dump()).status, 200);
        // Zero seconds remain at this point, and that already counts as ended. The record is still
        // listed because it expires an hour later.
        now = kStart + 3600;  // the end has just passed
        const Json listed = Listed(Body(service.GameEvents(p.session, Query(p.id))), 4711);
        ASSERT_FALSE(listed.is_null());
        const Json data = Json::parse(listed["data"].get<std::string>());
        EXPECT_EQ(data["final_rank"], c.rank) << c.apples;
        EXPECT_EQ(data["final_reward"], c.reward) << c.apples;
        bool named = false;
        // The player's position changes from row to row, so the whole board is searched for the
        // name.
        for (const auto& e : data["leaderboard"]) named |= e["membership"]["name"] == "Quizzer";
        EXPECT_TRUE(named) << "the player's entry carries the profile name";
        // Turned back so that the next edit, and the new schedule after the loop, start from the
        // original time.
        now = kStart;
    }
    // Rank 11 and beyond falls in the open tier.
    Json crowd = Json::array();
    // Twelve entries with 100 to 111 all beat the player's 5 apples, which puts the player at rank
    // 13. That lies in the tier from 11 upwards, where the reward is 10.
    for (int i = 0; i < 12; ++i) crowd.push_back(Json{{"stats", 100 + i}});
    Json record = BoardRecord(60);
    record["data"]["leaderboard"] = crowd;
    // Replaces the earlier record under the same id. The end is now 60 seconds off, so moving the
    // clock to 61 below puts it in the past, long before the expiry at 3660.
    Schedule(Json::array({record}));
    ASSERT_EQ(service.EditEventProgress("4711", p.id, R"({"apples": 5, "rewarded": true})").status, 200);
    now = kStart + 61;
    // Adding zero apples changes nothing but still returns the record. This shows that a PUT is
    // accepted between end and expiry and that its answer carries the final result.
    const Json put = Body(Put(p, "4711", Json{{"apples", 0}}));
    const Json data = Json::parse(put["data"].get<std::string>());
    EXPECT_EQ(data["final_rank"], 13);
    EXPECT_EQ(data["final_reward"], 10);
    EXPECT_EQ(data["rewarded"], true);
}

TEST_F(GameEventsRoutesTest, AReportIdIsAppliedOncePerPlayerAndEvent) {
    // Two events are needed because a report id is remembered for the pair of player and event,
    // not across the whole server.
    Schedule(Json::array({BoardRecord(3600), Json{{"id", 4712}, {"type", "WildWordWeekend"}}}));
    const Player p = Create("device-p", 8), q = Create("device-q", 8);
    EXPECT_EQ(Put(p, "4711", Json{{"apples", 5}, {"report_id", 1}}).status, 200);
    // Same player, event and id as the line before, so the 5 apples must not be added again. The
    // sender can't tell this from a first delivery, which makes resending after a lost answer
    // harmless.
    Reply repeat = Put(p, "4711", Json{{"apples", 5}, {"report_id", 1}});
    EXPECT_EQ(repeat.status, 200) << "a resent report answers success";
    EXPECT_EQ(Body(repeat)["success"], true);
    EXPECT_EQ(Put(p, "4711", Json{{"apples", 3}, {"report_id", 2}}).status, 200);
    // The same id counts for another player and for another event.
    EXPECT_EQ(Put(q, "4711", Json{{"apples", 4}, {"report_id", 1}}).status, 200);
    EXPECT_EQ(Put(p, "4712", Json{{"apples", 2}, {"report_id", 1}}).status, 200);
    // Reports without an id always count.
    EXPECT_EQ(Put(p, "4711", Json{{"apples", 1}}).status, 200);
    EXPECT_EQ(Put(p, "4711", Json{{"apples", 1}}).status, 200);
    // An id must be a whole number. Text and fractions are refused outright instead of being
    // counted as reports without an id, so their apples don't reach the total.
    EXPECT_EQ(Put(p, "4711", Json{{"apples", 1}, {"report_id", "3"}}).status, 400);
    EXPECT_EQ(Put(p, "4711", Json{{"apples", 1}, {"report_id", 1.5}}).status, 400);

    // The total is 5 + 3 + 1 + 1 = 10: the resent 5 and the two refused reports add nothing. The
    // other player's 4 and the other event's 2 stay separate.
    EXPECT_EQ(Body(service.ReadEventProgress("4711", p.id))["progress"]["apples"], 10);
    EXPECT_EQ(Body(service.ReadEventProgress("4711", q.id))["progress"]["apples"], 4);
    EXPECT_EQ(Body(service.ReadEventProgress("4712", p.id))["progress"]["apples"], 2);
}

TEST_F(GameEventsRoutesTest, LevelGoalDataCarriesEachPlayersRewardFlag) {
    // Three events of one type that differ in their data: an object, text that is not JSON, and
    // none at all. The overlay has to cope with each.
    Schedule(Json::array({Json{{"id", 104}, {"type", "BigQuiz"}, {"start", -60}, {"end", 3600}, {"expire", 7200},
                               {"data", {{"economy", {{"g_rew", 60}, {"lvls", 10}}}}}, {"unlock_level", 6}},
                          Json{{"id", 105}, {"type", "BigQuiz"}, {"start", -60}, {"end", 3600}, {"expire", 7200},
                               {"data", "not an object"}, {"unlock_level", 6}},
                          Json{{"id", 106}, {"type", "BigQuiz"}, {"start", -60}, {"end", 3600}, {"expire", 7200},
                               {"unlock_level", 6}}}));
    const Player p = Create("device-p", 8), q = Create("device-q", 8);
    // The inner parse doesn't throw either; text that is no JSON would come back as a discarded
    // value.
    auto data = [&](const Player& who, int id) {
        const Json listed = Listed(Body(service.GameEvents(who.session, Query(who.id))), id);
        return Json::parse(listed["data"].get<std::string>(), nullptr, false);
    };
    // Comparison with the ordered type takes key order into account, so the flag must follow the
    // record's own keys and nothing else may be added.
    EXPECT_EQ(data(p, 104), Json::parse(R"({"economy": {"g_rew": 60, "lvls": 10}, "progress": {"rewarded": false}})"));
    const Reply put = Put(p, "104", Json{{"rewarded", true}});
    ASSERT_EQ(put.status, 200) << put.body;
    // The PUT's answer carries the flag already, so the device refreshes to it.
    EXPECT_EQ(Json::parse(Body(put)["data"].get<std::string>())["progress"]["rewarded"], true);
    EXPECT_EQ(data(p, 104)["progress"]["rewarded"], true);
    EXPECT_EQ(data(q, 104)["progress"]["rewarded"], false) << "another player's flag leaked";
    EXPECT_EQ(data(p, 104)["economy"]["lvls"], 10);
    // Text that is no object is served as it stands; no data becomes the flag alone.
    const Json listed = Listed(Body(service.GameEvents(p.session, Query(p.id))), 105);
    // Read from the listing directly, because the helper above would try to parse this text.
    EXPECT_EQ(listed["data"], "not an object");
    EXPECT_EQ(data(p, 106), Json::parse(R"({"progress": {"rewarded": false}})"));
    // The schedule alone, without a player, carries no flag.
    const Json bare = Listed(Body(service.GameEvents("", Query(""))), 104);
    EXPECT_FALSE(Json::parse(bare["data"].get<std::string>()).contains("progress"));
}

TEST_F(GameEventsRoutesTest, WeekendWorshipRewardIsKeptOnceAndARepeatAnswersTheSame) {
    // Kept in a variable so that the same value builds the schedule and the expected data, which
    // shows that the overlay leaves it as it was.
    const Json economy{{"ul", 10}, {"g_rew", 120}, {"lvls", 3}};
    Schedule(Json::array({Json{{"id", 300}, {"type", "WeekendWorship"}, {"start", -60}, {"end", 3600},
                               {"expire", 7200}, {"data", {{"economy", economy}}}}}));
    const Player p = Create("device-p", 12), q = Create("device-q", 12);
    auto data = [&](const Player& who) {
        const Json listed = Listed(Body(service.GameEvents(who.session, Query(who.id))), 300);
        return Json::parse(listed["data"].get<std::string>(), nullptr, false);
    };
    EXPECT_EQ(data(p), (Json{{"economy", economy}, {"progress", {{"rewarded", false}}}}));

    // This reply is kept whole, as the resent report is compared with it below.
    const Reply first = Put(p, "300", Json{{"rewarded", true}, {"client_version", "1.0"}});
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(Json::parse(Body(first)["data"].get<std::string>())["progress"]["rewarded"], true);
    // A resent report (the device did not hear the first answer) changes nothing.
    const Json before = Body(service.ReadEventProgress("300", p.id))["progress"];
    const Reply again = Put(p, "300", Json{{"rewarded", true}, {"client_version", "1.0"}});
    ASSERT_EQ(again.status, 200) << again.body;
    // The full text can be compared because the clock stands still between the two calls, so times
    // counted from the server's now come out the same.
    EXPECT_EQ(again.body, first.body);
    // The stored record is compared as well, since equal answers alone would not show that nothing
    // was written.
    EXPECT_EQ(Body(service.ReadEventProgress("300", p.id))["progress"], before);
    // A later false does not take the payment back.
    ASSERT_EQ(Put(p, "300", Json{{"rewarded", false}}).status, 200);
    EXPECT_EQ(data(p)["progress"]["rewarded"], true);
    EXPECT_EQ(data(q)["progress"]["rewarded"], false) << "another player's flag";

    // The rows run as the second player, who has no reward yet, so a flag that is still false
    // afterwards proves that no refused body got through. The first two are valid JSON but not
    // objects, and text or a number in place of the flag is not converted.
    struct Case {
        const char* name;
        std::string id, body;
        int status;
    } cases[] = {
        {"a list, not an object", "300", "[true]", 400},
        {"a bare flag", "300", "true", 400},
        {"reward as text", "300", Json{{"p", "a"}, {"v", "9"}, {"user_id", q.id}, {"rewarded", "true"}}.dump(), 400},
        {"reward as number", "300", Json{{"p", "a"}, {"v", "9"}, {"user_id", q.id}, {"rewarded", 1}}.dump(), 400},
        {"unknown event", "301", Json{{"p", "a"}, {"v", "9"}, {"user_id", q.id}, {"rewarded", true}}.dump(), 404},
    };
    for (const auto& c : cases) {
        const Reply r = service.PutGameEvent(q.session, c.id, c.body);
        EXPECT_EQ(r.status, c.status) << c.name;
        // A refusal must also be readable by the client: the body is JSON with an error key,
        // whichever status it has.
        EXPECT_TRUE(Body(r).contains("error")) << c.name << ": " << r.body;
    }
    EXPECT_EQ(data(q)["progress"]["rewarded"], false) << "no refused body changed the record";
}

TEST(GameEventsHttpTest, RoutesJournalAndFaultsOverHttp) {
    // Unlike the fixture's tests, this one talks to a running back-end through its host and port.
    // The steps share that one server and the order matters: the journal is read right after the
    // listing, and the fault comes last because it breaks the listing route.
    hbtest::BackendProcess::Options options;
    options.sampleEvents = true;
    hbtest::BackendProcess backend(options);
    httplib::Client client(backend.Host(), backend.Port());
    auto listed = client.Get("/api/game_events?p=a&v=9&client_version=1.0&bucket=B&user_id=");
    // A result from httplib is true when a response arrived, whatever its status, so the status is
    // checked on its own before the body is used.
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->status, 200) << listed->body;
    const Json answer = Json::parse(listed->body);
    // Fatal, because the checks below reach into the list by position, up to index 10.
    ASSERT_EQ(answer["game_events"].size(), 12u);
    std::vector<std::string> types;
    for (const auto& e : answer["game_events"]) {
        types.push_back(e["type"]);
        EXPECT_EQ(e["unlock_level"], 6);
        // Free Friday is one free day, not a free week.
        const long days = e["type"] == "FreeFriday" ? 1 : 7;
        // Start and end are both counted from the same server now, so their difference is the
        // event's length however long the server has been up.
        EXPECT_EQ(e["end"].get<long>() - e["start"].get<long>(), days * 86400) << e["type"];
        EXPECT_EQ(e["expire"].get<long>() - e["end"].get<long>(), 86400);
    }
    // The order is fixed here too, and the positions used below rely on it: 0 is the board, 1 the
    // weekend, 5 the ladder, 6 the three-category event and 10 the piggy bank.
    EXPECT_EQ(types, (std::vector<std::string>{"Leaderboard", "WildWordWeekend", "TriviaMasters", "BigQuiz",
                                               "CrazyCategories", "StarChampionship", "TriviaPursuit", "YouBetcha",
                                               "FlashSale", "FreeFriday", "PiggyBank", "ProgressiveIapSale"}));
    // The sample board carries its tiers and two listed entries; the wild weekend its economy.
    const Json board = Json::parse(answer["game_events"][0]["data"].get<std::string>());
    ASSERT_EQ(board["economy"]["value"].size(), 3u);
    EXPECT_EQ(board["economy"]["value"][1], Json::parse(R"({"min": 2, "max": 10, "rew": 50})"));
    ASSERT_EQ(board["leaderboard"].size(), 2u);
    EXPECT_EQ(board["leaderboard"][0]["stats"], 5000);
    EXPECT_EQ(board["leaderboard"][1]["stats"], 10);
    EXPECT_EQ(Json::parse(answer["game_events"][1]["data"].get<std::string>()),
              Json::parse(R"({"economy": {"levels": 3, "award": 200}})"));
    // The ladder and the three-category event carry their default economies.
    const Json ladder = Json::parse(answer["game_events"][5]["data"].get<std::string>());
    EXPECT_EQ(ladder["economy"], Json::parse(R"([{"rew": 10, "req": 2000}, {"rew": 30, "req": 6000},
                                                  {"rew": 50, "req": 13000}, {"rew": 75, "req": 25000}])"));
    EXPECT_EQ(Json::parse(answer["game_events"][6]["data"].get<std::string>())["economy"],
              Json::parse(R"({"req": 3, "rew": 120, "reroll": 25, "min": 2, "max": 6})"));
    // The piggy bank's economy in its second form, with the handler's defaults.
    const Json bank = Json::parse(answer["game_events"][10]["data"].get<std::string>())["economy"];
    EXPECT_EQ(bank["objective_golden"], Json::parse(R"({"low": 100, "mid": 230, "high": 450})"));
    EXPECT_EQ(bank["spend_cents"], Json::parse(R"({"low": 399, "high": 899})"));
    EXPECT_EQ(bank["bundle_expire_minutes"], 240);
    EXPECT_EQ(bank["feature_cool_days"], 7);

    auto journal = client.Get("/test/requests");
    ASSERT_TRUE(journal);
    const Json requests = Json::parse(journal->body)["requests"];
    ASSERT_FALSE(requests.empty());
    // The last entry is the listing and not the journal request itself.
    EXPECT_EQ(requests.back()["path"], "/api/game_events");
    // The query is recorded as it was sent, with the empty user id at its end.
    EXPECT_EQ(requests.back()["query"], "p=a&v=9&client_version=1.0&bucket=B&user_id=");

    // The custom-data paths are unknown routes.
    auto custom = client.Get("/api/game_events/101/board");
    ASSERT_TRUE(custom);
    // An unknown route still answers with JSON that says success is false, so a client can parse
    // this reply like the others.
    EXPECT_EQ(custom->status, 404);
    EXPECT_EQ(Json::parse(custom->body, nullptr, false)["success"], false);

    auto clockSet = client.Put("/test/clock", R"({"advance_seconds": 600})", "application/json");
    ASSERT_TRUE(clockSet);
    // The server is fresh and its shift starts at zero, so the advance gives 600 itself.
    EXPECT_EQ(Json::parse(clockSet->body)["offset_seconds"], 600.0);

    // The trailing star makes this a prefix, which covers the listing path that answered 200
    // earlier; the fault must now take over that answer.
    ASSERT_TRUE(client.Post("/test/faults", R"({"path": "/api/game_events*", "status": 500})", "application/json"));
    auto failed = client.Get("/api/game_events?p=a&v=9");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
}

}  // namespace
