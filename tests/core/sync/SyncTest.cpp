// User sync end to end: the game boots headless against the back-end, and the
// tests watch what the back-end received and what the game did with the answers.
#include <optional>

#include "core/app/App.h"
#include "core/net/StorageManager.h"
#include "engine/runtime/Time.h"
#include "tests/core/sync/SyncFixture.h"

namespace {

using sync_test::Json;

// Tests of the game's user sync, each on a freshly booted game with its own back-end process. A
// test triggers a sync through the fixture, then compares two records: the requests journalled by
// the back-end and the messages heard on the bus. Boot has to come first, since it registers the
// recorder and waits for the first answer, which gives the player an id. Clearing the journal
// after Boot makes exact request counts possible; tests that leave it alone read the first or last
// entry instead.
class UserSyncTest : public sync_test::SyncTest {};

// The order matters as well as the names, because the tests compare whole key lists. A known
// player's body adds "user" after "device" and closes with "_method".
const std::vector<std::string> kNewPlayerKeys{"versions", "device", "bucket", "device_properties", "ps_knobs"};
const std::vector<std::string> kKnownPlayerKeys{"versions",          "device",   "user",   "bucket",
                                                "device_properties", "ps_knobs", "_method"};

TEST_F(UserSyncTest, NewPlayerPostsThenPutsUnderTheIdTheAnswerGave) {
    Boot();
    auto requests = Requests();
    // front() on an empty vector is undefined, so the test stops here if nothing was journalled.
    // Boot leaves the journal uncleared, which makes the first entry the very first user request
    // of the run.
    ASSERT_FALSE(requests.empty());
    const auto& first = requests.front();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/api/users");
    EXPECT_EQ(Keys(first.body), kNewPlayerKeys);
    EXPECT_EQ(first.body["versions"], (Json{{"knobs", "1"}}));
    EXPECT_EQ(first.body["device"], Me().uuid);
    EXPECT_EQ(first.body["bucket"], Me().playerBucket);
    EXPECT_TRUE(first.body["device_properties"].is_object());
    EXPECT_EQ(first.body["ps_knobs"], true);
    EXPECT_FALSE(first.body.contains("user"));

    // The answer named the player, and the root followed the answer with its own message.
    ASSERT_NE(Me().id, " ");
    // Last returns a pointer into the heard vector. It is read only before the next sync, whose
    // messages are appended and could move the elements.
    const sync_test::Heard* responded = Last("OnServerResponded");
    ASSERT_NE(responded, nullptr);
    ASSERT_TRUE(responded->data);
    EXPECT_EQ((*responded->data)["response"]["user"]["id"], Me().id);
    EXPECT_TRUE((*responded->data)["response"]["meta"]["versions"].is_object());
    // Guards the two index reads below. Position is checked, not just presence: these must be the
    // first two of the six messages the recorder listens to.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "OnServerResponded");
    EXPECT_EQ(heard[1].name, "OnServerSync");

    // The id from the first answer is now known, so this sync takes the update form. Reassigning
    // the list below invalidates the earlier reference to its first entry.
    SyncNow();
    requests = Requests();
    const auto& next = requests.back();
    EXPECT_EQ(next.method, "PUT");
    EXPECT_EQ(next.path, "/api/users/" + Me().id);
    EXPECT_EQ(Keys(next.body), kKnownPlayerKeys);
    const Json& user = next.body["user"];
    ASSERT_TRUE(user.is_object());
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(Keys(user).back(), "deviceId");
    EXPECT_EQ(user["deviceId"], Me().uuid);
    EXPECT_EQ(next.body["_method"], "PUT");
    EXPECT_EQ(next.body["device"], Me().uuid);
    EXPECT_EQ(Count("OnServerFailed"), 0);
}

TEST_F(UserSyncTest, SecondTriggerInAFrameIsDroppedAndAnImmediateOneGoesBeside) {
    Boot();
    Control("DELETE", "/test/requests");
    const int responded = Count("OnServerResponded");
    // The first call puts a sync in flight, the second is dropped because of that, and the third
    // passes since it is immediate. Three triggers therefore make two requests.
    Sync()->RequestDataFlush(false, false);
    Sync()->RequestDataFlush(false, false);
    EXPECT_TRUE(Sync()->InRequesting());
    Sync()->RequestDataFlush(true, false);
    // The immediate request announces no message when it is answered, so the wait also asks the
    // journal. Waiting for the message alone could end before both requests had arrived.
    ASSERT_TRUE(StepUntil([&] { return Count("OnServerResponded") > responded && Requests().size() >= 2; }));
    // Extra frames give a wrongly sent third request time to show up before the exact count is
    // taken.
    Settle();

    auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    int immediate = 0;
    for (const auto& r : requests) {
        if (r.body.contains("no_update")) {
            ++immediate;
            EXPECT_EQ(Keys(r.body).front(), "no_update");
            EXPECT_EQ(r.body["no_update"], true);
        }
    }
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(Count("OnServerResponded"), responded + 1);  // the immediate answer is not applied
    EXPECT_FALSE(Sync()->InRequesting());
}

TEST_F(UserSyncTest, ImmediateAnswerIsIgnored) {
    Boot();
    Control("DELETE", "/test/requests");
    // The queued answer is used up by the next update, here the immediate one, so the SyncNow at
    // the end of the test gets an ordinary answer.
    QueueForMe({{"no_server_data", true}});  // would switch the connection off if it were applied
    const size_t before = heard.size();
    Sync()->RequestDataFlush(true, false);
    EXPECT_FALSE(Sync()->InRequesting());
    // The journal shows that the request arrived, not that its answer came back. The Settle after
    // it leaves time for the answer, so the unchanged message count means something.
    ASSERT_TRUE(StepUntil([&] { return Requests().size() == 1; }));
    Settle();
    EXPECT_EQ(heard.size(), before);
    EXPECT_TRUE(Sync()->AllowServerConnection());
    SyncNow();
    EXPECT_EQ(Count("OnServerFailed"), 0);
}

TEST_F(UserSyncTest, ResetAddsHardReset) {
    Boot();
    SyncNow(true);
    const auto requests = Requests();
    const Json& body = requests.back().body;
    // The flag goes in front of the usual keys: hard_reset first, then the known-player list
    // unchanged.
    std::vector<std::string> expected{"hard_reset"};
    expected.insert(expected.end(), kKnownPlayerKeys.begin(), kKnownPlayerKeys.end());
    EXPECT_EQ(Keys(body), expected);
    EXPECT_EQ(body["hard_reset"], true);
}

TEST_F(UserSyncTest, UnreachableHostSendsNothingAndTheNextTriggerTriesAgain) {
    Boot();
    Control("DELETE", "/test/requests");
    const size_t before = heard.size();
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    ASSERT_NE(requester, nullptr);
    const std::string host = requester->reachabilityHost;
    // Names under .invalid are reserved and do not resolve, so the reachability check fails while
    // the back-end itself keeps running. The real host is saved above and put back for the second
    // half.
    requester->reachabilityHost = "no-such-host.invalid";
    Sync()->RequestDataFlush(false, false);
    // The refused trigger must not leave a flight marked, or the SyncNow below would be dropped
    // and wait for an answer that cannot come.
    EXPECT_FALSE(Sync()->InRequesting());
    Settle();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(heard.size(), before);  // no message either

    requester->reachabilityHost = host;
    SyncNow();
    // Exactly one request also shows that the refused trigger was not kept and sent later.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Count("OnServerFailed"), 0);
}

// Feeds answers straight into the handler, so the addresses are only read as text and nothing is
// sent to them. A row ends in one of three ways: applied, failed, or ignored with both counts at 0
// because the address is not a users one.
TEST_F(UserSyncTest, AnswersByKindAndAddress) {
    Boot();
    struct Case {
        const char* name;
        const char* url;
        std::optional<const char*> answer;  // JSON text; none: no answer object
        int responded;
        int failed;
    } cases[] = {
        {"users answer", "http://127.0.0.1:1/api/users", R"({"meta": {"versions": {"knobs": "1"}}})", 1, 0},
        {"users answer for a known player", "http://127.0.0.1:1/api/users/abc", R"({"meta": {"versions": {}}})", 1, 0},
        {"another resource", "http://127.0.0.1:1/api/settings/abc", R"({"meta": {"versions": {}}})", 0, 0},
        {"too few pieces", "http://127.0.0.1:1/api", R"({"meta": {"versions": {}}})", 0, 0},
        {"no meta", "http://127.0.0.1:1/api/users", R"({"user": {"level": 3}})", 0, 1},
        {"meta without versions", "http://127.0.0.1:1/api/users", R"({"meta": {}})", 0, 1},
        {"meta not a map", "http://127.0.0.1:1/api/users", R"({"meta": "versions"})", 0, 1},
        {"transport failure", "http://127.0.0.1:1/api/users",
         R"({"success": false, "errors": ["WebException"], "error_status": 7, "error_message": "503"})", 0, 1},
        {"no answer object", "http://127.0.0.1:1/api/users", std::nullopt, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int responded = Count("OnServerResponded"), failed = Count("OnServerFailed");
        const int synced = Count("OnServerSync");
        std::shared_ptr<Json> answer;
        // With no text in the row the pointer stays null, which must count as a failure and not be
        // dereferenced.
        if (c.answer) answer = std::make_shared<Json>(Json::parse(*c.answer));
        Sync()->OnRequestResponse(c.url, answer);
        EXPECT_FALSE(Sync()->InRequesting());
        // The counts are read without stepping a frame, so the handler has to post its messages
        // before it returns.
        EXPECT_EQ(Count("OnServerResponded") - responded, c.responded);
        EXPECT_EQ(Count("OnServerSync") - synced, c.responded);
        EXPECT_EQ(Count("OnServerFailed") - failed, c.failed);
        if (c.responded) {
            EXPECT_EQ((*Last("OnServerResponded")->data)["response"], *answer);
        }
    }
}

TEST_F(UserSyncTest, FailedAnswerClearsTheFlightSoTheNextTriggerSyncs) {
    Boot();
    QueueForMe({{"status", 503}});
    // SyncNow accepts a failure as an answer, so it returns here. If the flight stayed marked, the
    // second SyncNow would hang until its limit.
    SyncNow();
    EXPECT_EQ(Count("OnServerFailed"), 1);
    EXPECT_FALSE(Sync()->InRequesting());
    const int responded = Count("OnServerResponded");
    SyncNow();
    EXPECT_EQ(Count("OnServerResponded"), responded + 1);
}

TEST_F(UserSyncTest, NoServerDataAppliesTheAnswerThenSilencesTheRun) {
    Boot();
    const int level = Me().level();
    // A player at level 1 gets 3 on the server, sent as text. Seeing 3 in the game afterwards
    // shows that the answer was merged before the connection went off.
    ServerValues({{"level", std::to_string(level + 2)}});  // the server ahead: the answer is merged
    QueueForMe({{"no_server_data", true}});
    const int responded = Count("OnServerResponded");
    SyncNow();
    EXPECT_EQ(Count("OnServerResponded"), responded + 1);
    EXPECT_EQ(Me().level(), level + 2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "NO SERVER DATA ALLOWED RESPONSE RECEIVED"));
    EXPECT_FALSE(Sync()->AllowServerConnection());

    // Requests sent before the silencing answer may still be on their way.
    Settle();
    Control("DELETE", "/test/requests");
    Sync()->RequestDataFlush(false, false);
    Sync()->RequestDataFlush(true, true);
    // This call goes to the requester directly, past the sync handler, so the silence must hold
    // there too.
    App::ApiRequester()->DoGet("/api/gdpr", nullptr);
    Settle();
    std::string sent;
    for (const auto& r : Requests("/api/")) sent += " " + r.method + " " + r.path;
    EXPECT_TRUE(sent.empty()) << "sent while silenced:" << sent;
}

TEST_F(UserSyncTest, ServerClockFollowsTheAnswerAndUnscaledTime) {
    Boot();
    const std::string url = "http://127.0.0.1:1/api/users";
    Sync()->OnRequestResponse(url, std::make_shared<Json>(Json::parse(R"({"meta": {"versions": {}}, "srv_time": 100.75})")));
    // The whole-second clock drops the fraction, while ServerTime keeps it: 100.75 reads 100. Two
    // seconds later it is 102.75 and reads 102, and three more give 105.
    EXPECT_EQ(ServerHandler::UnixServerTime(), 100);
    EXPECT_EQ(ServerHandler::ServerTime(), engine::DateTime::UnixEpoch.AddSeconds(100.75));
    RunFor(2.0);
    EXPECT_EQ(ServerHandler::UnixServerTime(), 102);
    engine::Time::SetTimeScale(0.0f);  // paused game time does not stop the server clock
    RunFor(3.0);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(ServerHandler::UnixServerTime(), 105);

    // A clock value that is no number keeps the clock; the rest of the answer still applies.
    const engine::DateTime before = ServerHandler::ServerTime();
    const int responded = Count("OnServerResponded");
    Sync()->OnRequestResponse(url, std::make_shared<Json>(Json::parse(
                                       R"({"meta": {"versions": {}}, "srv_time": "soon",
                                           "data": {"knobs": {"gameplay": {"probe": 7}}}})")));
    EXPECT_EQ(ServerHandler::ServerTime(), before);
    // The knob group is stored under its own name as compact JSON, which shows that the bad clock
    // value did not stop the rest.
    EXPECT_EQ(engine::PlayerPrefs::GetString("gameplay"), R"({"probe":7})");
    EXPECT_EQ(Count("OnServerResponded"), responded + 1);

    // A real answer carries the back-end's own clock.
    SyncNow();
    // The bound lies in 2020, far above the 105 set by hand, so passing means the real answer
    // replaced the clock.
    EXPECT_GT(ServerHandler::UnixServerTime(), 1600000000);
}

TEST_F(UserSyncTest, SocialNetworkIdGoesOutWithOneAcceptedSync) {
    Boot();
    struct Case {
        const char* name;
        const char* storedId;      // "facebook_app_user_id"; null: none stored
        const char* sentMarker;    // "sent_facebook_app_user_id"; null: none stored
        bool firstFails;           // the back-end fails the first of the three syncs
        // Whether each of the three syncs carried the id. In the second row, sync 1 carries it and
        // fails, sync 2 carries it again and is accepted, and sync 3 leaves it out.
        std::vector<bool> carried;
    } cases[] = {
        {"stored and never sent", "7700", nullptr, false, {true, false, false}},
        {"the sync that carried it failed", "7700", nullptr, true, {true, true, false}},
        {"nothing stored", nullptr, nullptr, false, {false, false, false}},
        {"the id itself reads sent", "sent", nullptr, false, {false, false, false}},
        {"marked sent", "7700", "sent", false, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one booted game. Without clearing both keys, the sent marker left by one
        // row would suppress the id in the next.
        engine::PlayerPrefs::DeleteKey(ServerHandler::kFacebookIdKey);
        engine::PlayerPrefs::DeleteKey(ServerHandler::kFacebookSentKey);
        if (c.storedId) engine::PlayerPrefs::SetString(ServerHandler::kFacebookIdKey, c.storedId);
        if (c.sentMarker) engine::PlayerPrefs::SetString(ServerHandler::kFacebookSentKey, c.sentMarker);
        if (c.firstFails) QueueForMe({{"status", 503}});
        std::vector<bool> carried;
        for (int i = 0; i < 3; ++i) {
            SyncNow();
            const Json body = Requests().back().body;
            carried.push_back(body.contains("fb_auid"));
            if (body.contains("fb_auid")) {
                EXPECT_EQ(body["fb_auid"], c.storedId);
            }
        }
        EXPECT_EQ(carried, c.carried);
    }
}

}  // namespace
