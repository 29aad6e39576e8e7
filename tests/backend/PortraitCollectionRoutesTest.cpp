// The back-end's portrait collections: a player's map of collection numbers to
// portrait numbers, read and replaced whole, kept in its normal form, refused
// for callers without the player's own session and for malformed maps; and
// the routes over HTTP, faults included.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "backend/PortraitCollections.h"
#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::PortraitCollectionStore;
using backend::Reply;
using backend::Service;

// Exercises the portrait collection map at three levels: the Service methods with a session passed
// in, the HTTP routes with a session cookie, and the Normalise function alone. Players are created
// first, since reading or writing needs the session that creation hands out. A map that is sent
// gets checked and put into normal form, then answered and stored in that form, so the tests
// compare both the write's answer and a later read. Refused or faulted writes are followed by a
// read that shows the earlier map still in place.
Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

class PortraitCollectionRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    // The id and session are held side by side but used separately: the session says who is
    // calling, the id whose map is meant. Tests can therefore pair one player's session with
    // another's id.
    struct Player {
        std::string id, session;
    };
    // The session is taken from the reply's own field and not from its JSON body, where the id is
    // found.
    Player Create(const std::string& device) {
        Reply r = service.CreateUser(Json{{"device", device}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), r.session};
    }
    Reply Get(const Player& caller, const std::string& id) {
        return service.ReadPortraitCollections(caller.session, Json{{"id", id}}.dump());
    }
    Reply Put(const Player& caller, const std::string& id, const Json& collections) {
        return service.WritePortraitCollections(caller.session, id, Json{{"portrait_collections", collections}}.dump());
    }

    Service service{":memory:"};
};

TEST_F(PortraitCollectionRoutesTest, APlayerWithoutAMapReadsAnEmptyOneAndAnUploadReplacesIt) {
    const Player p = Create("dev-a");
    Reply first = Get(p, p.id);
    ASSERT_EQ(first.status, 200) << first.body;
    // The empty map is sent as an object, not left out or null. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(Body(first), (Json{{"success", true}, {"portrait_collections", Json::object()}}));

    // The keys are sent as 1 then 0 and expected back as 0 then 1. The empty list for 0 is a real
    // entry and must not be dropped.
    Reply put = Put(p, p.id, {{"1", {0, 2}}, {"0", Json::array()}});
    ASSERT_EQ(put.status, 200) << put.body;
    const Json stored{{"0", Json::array()}, {"1", {0, 2}}};
    EXPECT_EQ(Body(put), (Json{{"success", true}, {"portrait_collections", stored}})) << "answered in its stored form";
    EXPECT_EQ(Body(Get(p, p.id))["portrait_collections"], stored);

    // A second upload replaces the map: a collection left out is gone.
    ASSERT_EQ(Put(p, p.id, {{"2", {5}}}).status, 200);
    EXPECT_EQ(Body(Get(p, p.id))["portrait_collections"], (Json{{"2", {5}}}));

    // Another player's map is its own.
    const Player q = Create("dev-b");
    EXPECT_EQ(Body(Get(q, q.id))["portrait_collections"], Json::object());
}

TEST_F(PortraitCollectionRoutesTest, MapsAreKeptSortedWithoutDuplicatesInCollectionOrder) {
    // Each row pairs what is sent with the form expected back. In the first, 3, 1, 3, 0, 1 becomes
    // 0, 1, 3. In the second, sorting by text would put "10" before "9", so the order 0, 9, 10
    // shows that keys are compared as numbers. The bounds row holds the highest collection, 31,
    // and the highest portrait, 63, and also keeps an empty list.
    const struct {
        const char* name;
        Json sent;
        Json stored;
    } cases[] = {
        {"unsorted with repeats", {{"0", {3, 1, 3, 0, 1}}}, {{"0", {0, 1, 3}}}},
        {"keys by number, not by text", {{"10", {1}}, {"9", {2}}, {"0", {0}}}, {{"0", {0}}, {"9", {2}}, {"10", {1}}}},
        {"the bounds", {{"0", {0, 63}}, {"31", Json::array()}}, {{"0", {0, 63}}, {"31", Json::array()}}},
        {"nothing at all", Json::object(), Json::object()},
    };
    const Player p = Create("dev-a");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply put = Put(p, p.id, c.sent);
        ASSERT_EQ(put.status, 200) << put.body;
        // Comparing the dumped text pins the order of the keys as well as the values. The next
        // line repeats it for a read, so the normal form is what was stored and not just what was
        // answered.
        EXPECT_EQ(Body(put)["portrait_collections"].dump(), c.stored.dump());
        EXPECT_EQ(Body(Get(p, p.id))["portrait_collections"].dump(), c.stored.dump());
    }
}

TEST_F(PortraitCollectionRoutesTest, MalformedMapsGetA400AndLeaveTheStoredOne) {
    const Player p = Create("dev-a");
    const Json kept{{"0", {1}}};
    // A map that is not empty has to be in place first, or the read after the loop could not tell
    // an untouched map from a wiped one.
    ASSERT_EQ(Put(p, p.id, kept).status, 200);
    // Keys 32 and 64 stand one past the highest collection and portrait. "01" is refused although
    // it reads as 1, so a collection has a single spelling and cannot appear twice under two keys.
    // The huge number does not fit in 32 bits and must be refused, not cut down to something in
    // range.
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"not JSON", "{"},
        {"no map", R"({"collections": {}})"},
        {"map is a list", R"({"portrait_collections": [[0]]})"},
        {"key 32", R"({"portrait_collections": {"32": [0]}})"},
        {"negative key", R"({"portrait_collections": {"-1": [0]}})"},
        {"leading zero", R"({"portrait_collections": {"01": [0]}})"},
        {"a name as key", R"({"portrait_collections": {"Safari": [0]}})"},
        {"empty key", R"({"portrait_collections": {"": [0]}})"},
        {"value not a list", R"({"portrait_collections": {"0": 1}})"},
        {"portrait 64", R"({"portrait_collections": {"0": [64]}})"},
        {"negative portrait", R"({"portrait_collections": {"0": [-1]}})"},
        {"fraction", R"({"portrait_collections": {"0": [1.5]}})"},
        {"text number", R"({"portrait_collections": {"0": ["1"]}})"},
        {"a name as portrait", R"({"portrait_collections": {"0": ["ZBL_Safari_01"]}})"},
        {"huge number", R"({"portrait_collections": {"0": [99999999999999]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r = service.WritePortraitCollections(p.session, p.id, c.body);
        EXPECT_EQ(r.status, 400) << r.body;
        EXPECT_EQ(Body(r)["success"], false);
        EXPECT_TRUE(Body(r)["error"].is_string());
    }
    EXPECT_EQ(Body(Get(p, p.id))["portrait_collections"], kept);
    // The read route checks its own input: with a valid session, a missing id and an empty one are
    // both a 400.
    EXPECT_EQ(service.ReadPortraitCollections(p.session, "{}").status, 400) << "no id";
    EXPECT_EQ(service.ReadPortraitCollections(p.session, R"({"id": ""})").status, 400);
}

TEST_F(PortraitCollectionRoutesTest, OnlyThePlayersOwnSessionReadsOrWrites) {
    const Player p = Create("dev-a");
    const Player other = Create("dev-b");
    ASSERT_EQ(Put(p, p.id, {{"0", {1}}}).status, 200);
    // Both callers carry a real player id, so their refusal can only be due to the session.
    const Player noSession{p.id, ""};
    const Player forged{p.id, "not-a-session"};
    // The statuses tell the cases apart: 401 when the session is missing or unknown, 403 when it
    // is live but belongs to someone else, and 404 when the target does not exist. The last row
    // uses a live session, so an unknown target is reported as such and not as another player's.
    const struct {
        const char* name;
        Player caller;
        std::string target;
        int status;
    } cases[] = {
        {"no session", noSession, p.id, 401},
        {"unknown session", forged, p.id, 401},
        {"another player's session", other, p.id, 403},
        {"an unknown player", p, "nobody-here", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get(c.caller, c.target).status, c.status);
        // The map sent here differs from the stored one, so a refused write that still took effect
        // would show in the read after the loop.
        EXPECT_EQ(Put(c.caller, c.target, {{"0", Json::array()}}).status, c.status);
    }
    EXPECT_EQ(Body(Get(p, p.id))["portrait_collections"], (Json{{"0", {1}}})) << "no refused call changed it";
}

TEST(PortraitCollectionsHttp, RoutesAnswerThroughTheServerAndFaultsReachThem) {
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    auto created = client.Post("/api/users", R"({"device": "dev-http"})", "application/json");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200) << created->body;
    const std::string id = Json::parse(created->body)["user"]["id"].get<std::string>();
    // The server's Set-Cookie value is turned into the Cookie header that the client sends back.
    // Without it the calls below would be answered like the anonymous one, with a 401.
    httplib::Headers headers{{"Cookie", hbtest::BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"))}};

    auto put = client.Put("/api/portrait_collections/" + id, headers, R"({"portrait_collections": {"1": [2, 0]}})",
                          "application/json");
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200) << put->body;
    auto got = client.Get("/api/portrait_collections?id=" + id, headers);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->status, 200) << got->body;
    // The list went out as 2, 0 and comes back as 0, 2, so the normal form holds across the HTTP
    // routes too.
    EXPECT_EQ(Json::parse(got->body), (Json{{"success", true}, {"portrait_collections", {{"1", {0, 2}}}}}));
    auto anonymous = client.Get("/api/portrait_collections?id=" + id);
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);

    // The pattern ends in a star because the two routes differ after the common part: the read
    // continues with a query, the write with a slash and the id. One fault covers both.
    auto fault = client.Post("/test/faults", R"({"path": "/api/portrait_collections*", "status": 503})",
                             "application/json");
    ASSERT_TRUE(fault);
    ASSERT_EQ(fault->status, 200) << fault->body;
    auto failed = client.Get("/api/portrait_collections?id=" + id, headers);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    // An empty map is valid and would wipe the stored one if it got through, which makes the final
    // read a real test of the fault.
    auto failedPut = client.Put("/api/portrait_collections/" + id, headers, R"({"portrait_collections": {}})",
                                "application/json");
    ASSERT_TRUE(failedPut);
    EXPECT_EQ(failedPut->status, 503);
    // The fault has to be lifted before the last read, which would otherwise be answered 503 as
    // well.
    ASSERT_TRUE(client.Delete("/test/faults"));
    auto again = client.Get("/api/portrait_collections?id=" + id, headers);
    ASSERT_TRUE(again);
    EXPECT_EQ(Json::parse(again->body)["portrait_collections"], (Json{{"1", {0, 2}}})) << "the faulted PUT stored nothing";
}

// On a bad map Normalise gives a false result and fills in the error text. Each text must point to
// the broken rule: the object that was expected, the portrait limit 63 for the value 70, or the
// collection limit 31 for the key "x". Clearing the text between calls keeps an earlier message
// from satisfying a later check.
TEST(PortraitCollectionStoreForm, NormaliseNamesWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(PortraitCollectionStore::Normalise(Json::array(), error));
    EXPECT_NE(error.find("object"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(PortraitCollectionStore::Normalise(Json{{"0", {70}}}, error));
    EXPECT_NE(error.find("63"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(PortraitCollectionStore::Normalise(Json{{"x", Json::array()}}, error));
    EXPECT_NE(error.find("31"), std::string::npos) << error;
}

}  // namespace
