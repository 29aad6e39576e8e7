// The expert records routes: who may call them, what they store, how a
// change merges, what they refuse; and, over HTTP, test control and the
// fault injection on the three paths.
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

// A reply that is not JSON is reported with its text and returned as a discarded value, without an
// exception.
Json Body(const Reply& reply) {
    Json j = Json::parse(reply.body, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << reply.body;
    return j;
}

// Builds a record with all five keys, in which only "co" varies. Tests write one number and later
// look for it, so a value read back tells which write it came from.
Json Wren(int cards) {
    return Json::parse(R"({"n": "Wren Halloway", "ul": true, "co": )" + std::to_string(cards) +
                       R"(, "lh": "01/01/0001 00:00:00", "pf": [{"c": "1", "sc": "Animals", "mp": "3"}, {"c": "1", "sc": "Birds", "mp": "3"}]})");
}

// Every test runs on its own Service, because the test framework constructs a new fixture each
// time. SetUp then creates two players with a session each, so a test can use one player's session
// with the other's id.
class ExpertCardsRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        for (auto* p : {&a, &b}) {
            // The comparison turns into 1 for a and 0 for b, giving the devices "an-experts-1" and
            // "an-experts-0", so the two calls do not name the same device.
            Reply created = service.CreateUser(Json{{"device", "an-experts-" + std::to_string(p == &a)}}.dump());
            ASSERT_EQ(created.status, 200) << created.body;
            p->id = Body(created)["user"]["id"].get<std::string>();
            p->session = created.session;
        }
    }
    // The id and the session are kept apart on purpose: the access test pairs them wrongly to
    // provoke refusals.
    struct Caller {
        std::string id, session;
    };
    // Builds the body that both SaveExperts and UpdateExperts take. The id is the one claimed in
    // the request, which the service compares with the session it receives separately.
    std::string Request(const Caller& c, const Json& experts) const {
        return Json{{"user_id", c.id}, {"experts", experts}}.dump();
    }
    Json Collection(const Caller& c) { return Body(service.ExpertCollection(c.session, c.id)); }

    Service service{":memory:"};
    Caller a, b;
};

TEST_F(ExpertCardsRoutesTest, OnlyThePlayersOwnSessionReachesItsRecords) {
    // Stores a count of 2 first, so that a refused write, which carries 9, would show up in the
    // read at the end.
    ASSERT_EQ(service.SaveExperts(a.session, Request(a, Json::array({Wren(2)}))).status, 200);
    struct Case {
        const char* what;
        std::string session, userId;
        int status;
    } cases[] = {
        {"no session", "", a.id, 401},
        {"an unknown session", std::string(32, 'f'), a.id, 401},
        {"another player's session", b.session, a.id, 403},
        {"an id nobody has", a.session, "nobody", 403},
    };
    // A session nobody holds gives 401, while a valid session used for an id that is not its own
    // gives 403. An id that does not exist gets the same 403 as another player's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Caller caller{c.userId, c.session};
        // One read and both kinds of write are made for each row, since all three calls have to
        // refuse alike.
        for (const Reply& r : {service.ExpertCollection(c.session, c.userId),
                               service.SaveExperts(c.session, Request(caller, Json::array({Wren(9)}))),
                               service.UpdateExperts(c.session, Request(caller, Json::array({{{"n", "Wren Halloway"}, {"co", 9}}})))}) {
            EXPECT_EQ(r.status, c.status) << r.body;
            EXPECT_EQ(Body(r)["success"], false);
        }
    }
    EXPECT_EQ(Collection(a)["experts"]["Wren Halloway"]["co"], 2) << "a refused request changed the record";
    EXPECT_TRUE(Collection(b)["experts"].empty());
}

TEST_F(ExpertCardsRoutesTest, PostReplacesWholeRecordsInStoredOrderAndRepeatsChangeNothing) {
    // With nothing stored, "experts" is an empty object, not a list or null: records are sent as a
    // list but read back keyed by their "n".
    EXPECT_EQ(Collection(a), Json::parse(R"({"success": true, "experts": {}})"));
    Json lulu = Wren(0);
    lulu["n"] = "Lulu Marquee";
    Reply saved = service.SaveExperts(a.session, Request(a, Json::array({Wren(1), lulu})));
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(Body(saved), Json::parse(R"({"success": true})")) << "the POST answer carries no collection";
    // Replacing Wren keeps its place ahead of Lulu; a repeat leaves it as it is.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(service.SaveExperts(a.session, Request(a, Json::array({Wren(5)}))).status, 200);
    // Two records remain after four writes in total: the later posts replaced Wren by name, and
    // Lulu stayed although those posts left her out.
    const Json experts = Collection(a)["experts"];
    ASSERT_EQ(experts.size(), 2u);
    EXPECT_EQ(experts.begin().key(), "Wren Halloway");
    EXPECT_EQ(experts["Wren Halloway"], Wren(5));
    EXPECT_EQ(experts["Lulu Marquee"], lulu);
}

TEST_F(ExpertCardsRoutesTest, PutMergesChangesIntoTheStoredRecordOrStartsOne) {
    ASSERT_EQ(service.SaveExperts(a.session, Request(a, Json::array({Wren(2)}))).status, 200);
    // The first change has a count of 0, which must be stored and not be taken for an absent
    // value. Its "pf" entries name one subject already stored and one new one; the second change
    // names an expert with no record yet.
    const Json changes = Json::parse(R"([
        {"co": 0, "pf": [{"c": "2", "sc": "Birds"}, {"c": "1", "sc": "Owls"}], "n": "Wren Halloway"},
        {"ul": true, "co": 1, "n": "Otto Brambleton"}])");
    // The same request is sent twice, so the result below holds only if merging sets values and
    // finds "pf" entries by their "sc".
    for (int i = 0; i < 2; ++i) {
        Reply put = service.UpdateExperts(a.session, Request(a, changes));
        ASSERT_EQ(put.status, 200) << put.body;
        EXPECT_EQ(Body(put), Json::parse(R"({"success": true})"));
    }
    const Json experts = Collection(a)["experts"];
    // Birds goes from "1" to "2" and keeps its "mp", Animals stays although the change does not
    // mention it, and Owls is appended without an "mp". The keys "ul" and "lh" keep their stored
    // values.
    EXPECT_EQ(experts["Wren Halloway"], Json::parse(R"({"n": "Wren Halloway", "ul": true, "co": 0,
        "lh": "01/01/0001 00:00:00", "pf": [{"c": "1", "sc": "Animals", "mp": "3"}, {"c": "2", "sc": "Birds", "mp": "3"},
        {"c": "1", "sc": "Owls"}]})"))
        << "a repeated change must not add up or append twice";
    // The new record holds just the keys that were sent, with no defaults filled in. Comparing
    // ordered JSON includes the key order, so "n" has to come first although the request sent it
    // last.
    EXPECT_EQ(experts["Otto Brambleton"], Json::parse(R"({"n": "Otto Brambleton", "co": 1, "ul": true})"));
}

TEST_F(ExpertCardsRoutesTest, MalformedRecordsAreRefusedWithoutStoringAnything) {
    // The names E0 to E100 all differ, so the list cannot be refused for a repeated name, only for
    // its length or content.
    Json tooMany = Json::array();
    for (int i = 0; i < 101; ++i) tooMany.push_back(Json{{"n", "E" + std::to_string(i)}});
    Json elevenProfs = Json::array();
    for (int i = 0; i < 11; ++i) elevenProfs.push_back(Json{{"c", "1"}, {"sc", "S" + std::to_string(i)}});
    struct Case {
        const char* what;
        Json experts;
    } cases[] = {
        {"no list", Json::object()},
        {"a record that is no object", Json::array({"Wren"})},
        {"no name", Json::array({{{"co", 1}}})},
        {"an empty name", Json::array({{{"n", ""}}})},
        {"a name of 65 characters", Json::array({{{"n", std::string(65, 'a')}}})},
        {"a name with a quote", Json::array({{{"n", "Wren'); DROP TABLE expert_cards;--"}}})},
        {"ul as text", Json::array({{{"n", "Wren"}, {"ul", "true"}}})},
        {"co as text", Json::array({{{"n", "Wren"}, {"co", "2"}}})},
        {"co below 0", Json::array({{{"n", "Wren"}, {"co", -1}}})},
        {"co above a million", Json::array({{{"n", "Wren"}, {"co", 1000001}}})},
        {"co a fraction", Json::array({{{"n", "Wren"}, {"co", 1.5}}})},
        {"lh of 65 characters", Json::array({{{"n", "Wren"}, {"lh", std::string(65, '1')}}})},
        {"pf no list", Json::array({{{"n", "Wren"}, {"pf", Json::object()}}})},
        {"pf of 11 entries", Json::array({{{"n", "Wren"}, {"pf", elevenProfs}}})},
        {"pf c a number", Json::array({{{"n", "Wren"}, {"pf", {{{"c", 1}, {"sc", "Birds"}}}}}})},
        {"pf c with a sign", Json::array({{{"n", "Wren"}, {"pf", {{{"c", "-1"}, {"sc", "Birds"}}}}}})},
        {"pf mp not digits", Json::array({{{"n", "Wren"}, {"pf", {{{"c", "1"}, {"mp", "x"}, {"sc", "Birds"}}}}}})},
        {"pf sc too long", Json::array({{{"n", "Wren"}, {"pf", {{{"c", "1"}, {"sc", std::string(65, 'b')}}}}}})},
        {"pf without sc", Json::array({{{"n", "Wren"}, {"pf", {{{"c", "1"}}}}}})},
        {"an unknown key", Json::array({{{"n", "Wren"}, {"gems", 5}}})},
        {"101 records", tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row "no list" is marked by an object in place of an array; for it the body leaves
        // "experts" out altogether.
        const std::string body = c.experts.is_object() ? Json{{"user_id", a.id}}.dump() : Request(a, c.experts);
        // Each row goes through both POST and PUT, so a limit added to one of them has to hold for
        // the other too.
        for (const Reply& r : {service.SaveExperts(a.session, body), service.UpdateExperts(a.session, body)}) {
            EXPECT_EQ(r.status, 400) << r.body;
            EXPECT_EQ(Body(r)["success"], false);
        }
    }
    // These bodies fail before any record is looked at: text that is not JSON, a list at the top,
    // a missing "user_id", and one that is a number.
    for (const char* body : {"not json", "[]", R"({"experts": []})", R"({"user_id": 5, "experts": []})"})
        EXPECT_EQ(service.SaveExperts(a.session, body).status, 400) << body;
    // An empty id counts as a malformed request and gives 400, unlike a wrong id, which gives 403.
    EXPECT_EQ(service.ExpertCollection(a.session, "").status, 400);
    EXPECT_TRUE(Collection(a)["experts"].empty());
    // The edges themselves are accepted.
    const Json edge = Json::array({{{"n", std::string(64, 'a')}, {"co", 1000000}, {"lh", std::string(64, '1')}}});
    // Names and "lh" of 64 characters and a count of 1000000 pass, while 65 and 1000001 are
    // refused above, which fixes each limit to the exact value.
    EXPECT_EQ(service.SaveExperts(a.session, Request(a, edge)).status, 200);
}

TEST_F(ExpertCardsRoutesTest, TestControlReadsAndReplacesAPlayersRecords) {
    ASSERT_EQ(service.SaveExperts(a.session, Request(a, Json::array({Wren(2)}))).status, 200);
    Json lulu = Wren(4);
    lulu["n"] = "Lulu Marquee";
    // Test control names the player directly and needs no session. Unlike SaveExperts, which
    // leaves unnamed records alone, this write drops them, so Wren is gone afterwards.
    Reply written = service.WriteExperts(a.id, Json{{"experts", Json::array({lulu})}}.dump());
    ASSERT_EQ(written.status, 200) << written.body;
    const Json read = Body(service.ReadExperts(a.id));
    EXPECT_EQ(read["experts"].size(), 1u) << "the write replaces every stored record";
    EXPECT_EQ(read["experts"]["Lulu Marquee"], lulu);
    EXPECT_EQ(read, Collection(a));
    // Test control reports an unknown player as 404, where the player's own routes answer 403.
    EXPECT_EQ(service.ReadExperts("nobody").status, 404);
    EXPECT_EQ(service.WriteExperts("nobody", R"({"experts": []})").status, 404);
    // The records are still validated on this path: one without "n" is refused.
    EXPECT_EQ(service.WriteExperts(a.id, R"({"experts": [{"co": 1}]})").status, 400);
}

// Over HTTP: the session cookie, the query, test control and injected faults.
TEST(ExpertCardsHttpTest, TheRoutesAnswerOverHttpAndHonourInjectedFaults) {
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    auto created = client.Post("/api/users", R"({"device": "an-experts-http"})", "application/json");
    // The result is empty when no answer arrived, so it has to be tested before it is
    // dereferenced, here and after the other requests.
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200) << created->body;
    const std::string id = Json::parse(created->body)["user"]["id"].get<std::string>();
    // The client does not carry cookies over by itself, so the session from Set-Cookie is passed
    // by hand to each request that needs it.
    const httplib::Headers cookie{
        {"Cookie", hbtest::BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"))}};

    const std::string body = Json{{"user_id", id}, {"experts", Json::array({Wren(2)})}}.dump();
    auto posted = client.Post("/api/words/expert_cards", cookie, body, "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200) << posted->body;
    auto got = client.Get("/api/words/expert_cards?user_id=" + id, cookie);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->status, 200) << got->body;
    EXPECT_EQ(Json::parse(got->body)["experts"]["Wren Halloway"], Wren(2));
    auto anonymous = client.Get("/api/words/expert_cards?user_id=" + id);
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);

    auto control = client.Get("/test/players/" + id + "/experts");
    ASSERT_TRUE(control);
    // The whole body is compared as text, so test control must give the same answer as the
    // player's route down to the key order.
    EXPECT_EQ(control->body, got->body);
    // Changes the count from 2 to 7, the value that the last read of this test looks for.
    auto replaced = client.Put("/test/players/" + id + "/experts", Json{{"experts", Json::array({Wren(7)})}}.dump(),
                               "application/json");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->status, 200) << replaced->body;

    for (const char* path : {"/api/words/expert_cards", "/api/words/expert_cards/update"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(client.Post("/test/faults", Json{{"path", path}, {"status", 503}}.dump(), "application/json"));
        // The update path is called with PUT and the other with GET; the path text decides which
        // request is sent.
        auto r = std::string(path).find("update") != std::string::npos
                     ? client.Put(path, cookie, body, "application/json")
                     : client.Get(std::string(path) + "?user_id=" + id, cookie);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 503);
        // Faults are removed after each path, or the next round and the final read could still get
        // the injected 503.
        ASSERT_TRUE(client.Delete("/test/faults"));
    }
    auto after = client.Get("/api/words/expert_cards?user_id=" + id, cookie);
    ASSERT_TRUE(after);
    // The PUT that met the fault carried a count of 2, so finding 7 here shows that an injected
    // fault answers without storing the request.
    EXPECT_EQ(Json::parse(after->body)["experts"]["Wren Halloway"]["co"], 7);
}

}  // namespace
