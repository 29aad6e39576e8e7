// Test control of one player's next answers, and the journal of what the game
// sent, over the service and over HTTP.
#include <httplib.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// Checks how a test can shape one player's next update answers, first on an in-memory Service and
// then, for the request journal, over HTTP. The fixture creates one player. A test queues an
// effect for that player, sends updates through Put, and looks at the reply and at the stored
// record. An effect is used up by the update that shows it, so most tests send a second update to
// see the normal answer return. The journal test starts its own server and compares what it
// recorded with the text that was sent.
Json Body(const Reply& reply) {
    Json j = Json::parse(reply.body, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << reply.body;
    return j;
}

// Builds a complete update body in which just the device and the user record vary, so that a
// difference between two answers comes from the record or from what was queued.
Json Sync(const std::string& device, Json user) {
    return Json{{"versions", {{"knobs", "1"}}}, {"device", device}, {"user", std::move(user)}, {"bucket", "C"},
                {"device_properties", Json::object()}, {"ps_knobs", true}, {"_method", "PUT"}};
}

class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A fixed clock keeps the time the service sees the same in each run.
        service.SetClock([] { return 1700000000.5; });
        // The player must exist before a test starts, since both the updates and the queue calls
        // address it by the id taken from this answer.
        Json created = Body(service.CreateUser(
            Json{{"device", kDevice}, {"bucket", "C"}, {"device_properties", {{"model", "m"}}}}.dump()));
        id = created["user"]["id"].get<std::string>();
    }

    // The no_update key is added only on request, so ordinary updates go out without it instead of
    // with false.
    Reply Put(Json user, bool noUpdate = false) {
        Json body = Sync(kDevice, std::move(user));
        if (noUpdate) body["no_update"] = true;
        return service.UpdateUser(id, body.dump(), false);
    }

    // Reads the record without sending an update, so it does not use up a queued effect. The
    // failure test relies on this between its two updates.
    Json Stored() { return Body(service.ReadPlayer(id))["player"]["user"]; }

    static constexpr const char* kDevice = "an-control";
    Service service{":memory:"};
    std::string id;
};

TEST_F(PlayerControlTest, AnAnswerTheClientIgnoresDoesNotStoreItsRecord) {
    ASSERT_EQ(Put({{"level", "4"}}).status, 200);
    // The answer is still 200. The record carries one changed key and one new key, so both
    // overwriting and adding would be noticed below.
    ASSERT_EQ(Put({{"level", "9"}, {"email", "x@example.org"}}, true).status, 200);
    EXPECT_EQ(Stored()["level"], "4");
    EXPECT_FALSE(Stored().contains("email"));
}

TEST_F(PlayerControlTest, NoServerDataMarksTheNextUpdateAnswerOnly) {
    ASSERT_EQ(service.QueueForPlayer(id, R"({"no_server_data": true})").status, 200);
    Json first = Body(Put(Json::object()));
    EXPECT_EQ(first["no_server_data"], true);
    EXPECT_TRUE(first["meta"]["versions"].is_object());
    EXPECT_FALSE(Body(Put(Json::object())).contains("no_server_data"));
}

TEST_F(PlayerControlTest, FailureStatusAnswersOnceAndKeepsTheAwardsWaiting) {
    // Two effects are queued together but end at different times: the 503 is spent on the first
    // update, while the awards wait for the first one that succeeds.
    ASSERT_EQ(service.QueueForPlayer(id, R"({"awards": [{"kind": "gems", "amount": 3}], "status": 503})").status,
              200);
    Reply failed = Put({{"level", "7"}});
    EXPECT_EQ(failed.status, 503);
    EXPECT_EQ(Body(failed)["success"], false);
    EXPECT_FALSE(Stored().contains("level"));  // the failed update stored nothing

    Reply next = Put({{"level", "7"}});
    ASSERT_EQ(next.status, 200);
    EXPECT_EQ(Body(next)["user"]["awards"][0]["kind"], "gems");
    EXPECT_EQ(Stored()["level"], "7");
}

TEST_F(PlayerControlTest, DelayIsHandedToTheServerForTheNextAnswer) {
    ASSERT_EQ(service.QueueForPlayer(id, R"({"delay_ms": 250})").status, 200);
    // The service reports the delay in the reply instead of in the body. The second update gives
    // 0, so the wait applies once.
    EXPECT_EQ(Put(Json::object()).delayMs, 250);
    EXPECT_EQ(Put(Json::object()).delayMs, 0);
}

TEST_F(PlayerControlTest, OverrideIsStoredAndSendsTheServerCopyOnce) {
    // The order matters. The client's values are stored, the server's copy is then edited to
    // differ, and only then is the override queued. The next update again sends 900 credits but is
    // answered with the edited 10.
    ASSERT_EQ(Put({{"level", "20"}, {"credits", "900"}}).status, 200);
    ASSERT_EQ(service.EditPlayer(id, R"({"user": {"level": "2", "credits": "10"}})").status, 200);
    ASSERT_EQ(service.QueueForPlayer(id, R"({"override_user_data": true})").status, 200);
    Json forced = Body(Put({{"level", "20"}, {"credits", "900"}}));
    EXPECT_EQ(forced["user"]["override_user_data"], true);
    EXPECT_EQ(forced["user"]["credits"], "10");
    EXPECT_FALSE(Body(Put({{"level", "2"}}))["user"].contains("override_user_data"));
}

TEST_F(PlayerControlTest, BadQueueBodiesAre400) {
    // A body must ask for something, and with the right type. The delay rows reject a negative, a
    // fraction and 600000, while 250 is accepted in the test above.
    const char* bodies[] = {
        R"({})",
        R"({"no_server_data": "yes"})",
        R"({"override_user_data": 1})",
        R"({"status": 200})",
        R"({"status": "503"})",
        R"({"delay_ms": -5})",
        R"({"delay_ms": 1.5})",
        R"({"delay_ms": 600000})",
    };
    for (const char* body : bodies) EXPECT_EQ(service.QueueForPlayer(id, body).status, 400) << body;
    // This body is valid, so the 404 can only come from the unknown player.
    EXPECT_EQ(service.QueueForPlayer("nobody", R"({"no_server_data": true})").status, 404);
}

TEST(BackendJournal, KeepsTheGamesRequestsAsSentInOrder) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    // Kept as literal text instead of a Json value, because the journal is compared with these
    // exact characters.
    const std::string body = R"({"versions":{"knobs":"1"},"device":"an-journal","bucket":"A","ps_knobs":true})";
    auto created = client.Post("/api/users", body, "application/json");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200);
    ASSERT_TRUE(client.Get("/api/gdpr"));

    auto journal = client.Get("/test/requests");
    ASSERT_TRUE(journal);
    Json list = Json::parse(journal->body)["requests"];
    // The user creation and the GDPR read make two. Reading the journal through its /test route
    // does not add an entry, which is also why it can be empty after the delete below.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["method"], "POST");
    EXPECT_EQ(list[0]["path"], "/api/users");
    EXPECT_EQ(list[0]["body"], body);  // the text itself, key order kept
    EXPECT_EQ(list[1]["path"], "/api/gdpr");

    ASSERT_TRUE(client.Delete("/test/requests"));
    EXPECT_TRUE(Json::parse(client.Get("/test/requests")->body)["requests"].empty());
}

}  // namespace
