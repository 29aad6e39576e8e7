// The request tracker: records from the request layer's hook, batches of five
// to the request-logging service, the knob, the saved records, and the
// secrets that must never leave the device in a record.
#include "services/ServerRequestTracker.h"

#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/net/StorageManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/DeviceIdPlugin.h"
#include "services/ServiceAddresses.h"
#include "tests/services/TrackersFixture.h"

namespace trackers_test {
namespace {

using harbrook::net::JsonApiRequester;
using harbrook::net::JsonRequestStats;

// The defaults describe a quick call that succeeded, so a test names just what it checks.
JsonRequestStats Stats(const std::string& method, const std::string& url, double ms = 12, int code = 200,
                       const std::string& params = {}) {
    JsonRequestStats s;
    s.method = method;
    s.url = url;
    s.duration = ms;
    s.responseCode = code;
    s.jsonParams = params;
    return s;
}

// Shared, because that is the form in which the request layer hands an answer to the tracker's
// hook.
std::shared_ptr<Json> Answer(const char* text) { return std::make_shared<Json>(engine::ParseJson(text)); }

// Hears "UpdateDynamicLog" on the bus.
class DynamicLogListener : public engine::Behaviour {
public:
    // A notification without data is written down as an entry too, so it fails a comparison
    // instead of crashing on a null pointer.
    void Hear(const Notification& n) { heard.push_back(n.data ? (*n.data)["e"].get<std::string>() : "<none>"); }
    std::vector<std::string> heard;
};

class RequestTrackerTest : public TrackersTest {
protected:
    void SetUp() override {
        TrackersTest::SetUp();
        tracker = &Make<ServerRequestTracker>("ServerRequestTracker");
    }
    // Records one GET of "/api/n<i>" through the tracker.
    void Record(int i) {
        // Nothing is sent to this address. The call hands over the figures as if the request had
        // been answered.
        tracker->TrackResponse(Stats("GET", backend.BaseUrl() + "/api/n" + std::to_string(i)),
                               Answer(R"({"success": true})"));
    }
    ServerRequestTracker* tracker = nullptr;
};

TEST_F(RequestTrackerTest, TheSixthRecordPostsTheFiveOldestAndOneStays) {
    for (int i = 1; i <= 5; ++i) Record(i);
    EXPECT_EQ(tracker->requestEvents.size(), 5u);
    // The requester is created for the first batch, so a null pointer here shows that five records
    // do not yet post. It takes a sixth to go over the limit.
    EXPECT_EQ(tracker->apiRequester, nullptr) << "five records posted something";

    Record(6);
    ASSERT_NE(tracker->apiRequester, nullptr);
    // The five posted records leave the list at once, before the service has answered, so a slow
    // answer cannot put them into a second batch.
    ASSERT_EQ(tracker->requestEvents.size(), 1u);
    EXPECT_EQ(tracker->requestEvents.front().url, backend.BaseUrl() + "/api/n6");
    ASSERT_TRUE(StepUntil([&] { return RequestLogBatches().size() == 1; }));

    Record(7);
    EXPECT_EQ(tracker->requestEvents.size(), 2u) << "the seventh record posted again";
    // Gives an unwanted second batch time to arrive before the count is read again.
    Settle(20);
    const Json batches = RequestLogBatches();
    ASSERT_EQ(batches.size(), 1u);
    const Json& batch = batches[0];
    EXPECT_EQ(Keys(batch), (std::vector<std::string>{"game", "events"}));
    EXPECT_EQ(batch["game"], "zorbalee") << "a numeric back-end host names the game by its path name";
    ASSERT_EQ(batch["events"].size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Json& e = batch["events"][i];
        SCOPED_TRACE(i);
        // The wire names differ from the record's own fields: params for jsonParams and
        // response_code for responseCode. The device id is added for the wire and is not part of a
        // saved record.
        EXPECT_EQ(Keys(e), (std::vector<std::string>{"method", "url", "params", "duration_ms", "response_code",
                                                     "success", "device_id"}));
        // The batch runs from oldest to newest, so entry 0 is "/api/n1" and entry 4 is "/api/n5".
        EXPECT_EQ(e["url"], backend.BaseUrl() + "/api/n" + std::to_string(i + 1));
        EXPECT_EQ(e["method"], "GET");
        EXPECT_EQ(e["params"], "{}");
        EXPECT_EQ(e["duration_ms"], 12);
        EXPECT_EQ(e["response_code"], 200);
        EXPECT_EQ(e["success"], true);
        EXPECT_EQ(e["device_id"], DeviceIdPlugin::GetDeviceId());
    }
}

TEST_F(RequestTrackerTest, RecordsTakeTheQueryTheDurationAndTheAnswersSuccess) {
    // GET and DELETE move the query into the params and leave a bare url. POST and PUT keep the
    // url as it is and take the body instead. All the cases pass the same body, so the GET rows
    // also show that it is ignored there.
    struct Case {
        const char* method;
        const char* url;
        double ms;
        const char* answer;  // null: not a JSON object
        const char* wantUrl;
        // Query values stay strings, so x=1 becomes "1", and a name without a value, as in "?b",
        // is left out. A body is written again without spaces.
        const char* wantParams;
        // Halves round to even: 1.5 and 2.5 both become 2, 10.5 becomes 10 and 11.5 becomes 12.
        int wantMs;
        // True takes a literal true in the answer. A missing field, the string "yes" and an answer
        // that is no JSON object all count as failure.
        bool wantSuccess;
    } cases[] = {
        {"GET", "http://h/api/a?", 1.5, R"({"success": true})", "http://h/api/a", "{}", 2, true},
        {"GET", "http://h/api/a", 2.5, R"({"success": true})", "http://h/api/a", "{}", 2, true},
        {"GET", "http://h/api/a?x=1&y=two", 3.49, R"({"data": 1})", "http://h/api/a", R"({"x":"1","y":"two"})", 3,
         false},
        {"DELETE", "http://h/api/a?id=7", 0, R"({"success": false})", "http://h/api/a", R"({"id":"7"})", 0, false},
        {"GET", "http://h/api/a?b", 1, R"({"success": "yes"})", "http://h/api/a", "{}", 1, false},
        {"POST", "http://h/api/p", 10.5, nullptr, "http://h/api/p", R"({"n":1})", 10, false},
        {"PUT", "http://h/api/p?x=1", 11.5, R"({"success": true})", "http://h/api/p?x=1", R"({"n":1})", 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.url);
        // Seven cases without clearing would pass the limit of five, and the sixth would post a
        // batch.
        tracker->requestEvents.clear();
        auto answer = c.answer ? Answer(c.answer) : nullptr;
        tracker->TrackResponse(Stats(c.method, c.url, c.ms, 200, R"({"n": 1})"), answer);
        ASSERT_EQ(tracker->requestEvents.size(), 1u);
        const RequestEvent& e = tracker->requestEvents.front();
        EXPECT_EQ(e.method, c.method);
        EXPECT_EQ(e.url, c.wantUrl);
        EXPECT_EQ(e.jsonParams, c.wantParams);
        EXPECT_EQ(e.duration_ms, c.wantMs);
        EXPECT_EQ(e.success, c.wantSuccess);
    }
}

TEST_F(RequestTrackerTest, SecretsNeverReachTheRecords) {
    // Query parameters of GET and of other methods.
    EXPECT_EQ(ServerRequestTracker::ParseGetParams("/x?access_token=abc&a=1&fb_access_token=d&my_secret=s"),
              R"({"access_token":"[removed]","a":"1","fb_access_token":"[removed]","my_secret":"[removed]"})");
    // The url keeps its query here, so values are replaced in place, and the order, the harmless
    // name and the fragment after # have to survive.
    EXPECT_EQ(ServerRequestTracker::WithoutQuerySecrets("http://h/x?token=abc&name=n&password=p#top"),
              "http://h/x?token=[removed]&name=n&password=[removed]#top");
    // The secret word must be the whole key or its last part after an underscore. So app_secret
    // and refresh_token are hidden, while tokens, secretary and token_type keep their values.
    struct Key {
        const char* key;
        bool secret;
    } keys[] = {{"access_token", true}, {"fb_access_token", true}, {"password", true}, {"secret", true},
                {"token", true},        {"refresh_token", true},   {"app_secret", true}, {"tokens", false},
                {"secretary", false},   {"user", false},           {"token_type", false}};
    for (const Key& k : keys) EXPECT_EQ(ServerRequestTracker::IsSecretKey(k.key), k.secret) << k.key;

    // The social sign-in body, as the request layer reports it.
    tracker->TrackResponse(
        Stats("POST", "http://h/facebook/credentials", 30, 200,
              R"({"fb_id": "1029", "access_token": "EAAB-very-secret", "profile": {"session_token": "tok-2"}})"),
        Answer(R"({"success": true})"));
    ASSERT_EQ(tracker->requestEvents.size(), 1u);
    const std::string params = tracker->requestEvents.front().jsonParams;
    // The replacement goes down into nested objects, as the session token inside the profile
    // shows, and leaves the other fields readable. It is done when the record is made, so the
    // saved and the posted copy both start from the cleaned text.
    EXPECT_EQ(params, R"({"fb_id":"1029","access_token":"[removed]","profile":{"session_token":"[removed]"}})");
    tracker->SaveData();
    const std::string stored = engine::PlayerPrefs::GetString(ServerRequestTracker::RequestEventsKey);
    // Searches the raw stored text rather than one field, so a secret kept under another name
    // would be found as well.
    EXPECT_EQ(stored.find("EAAB-very-secret"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("tok-2"), std::string::npos) << stored;
}

TEST_F(RequestTrackerTest, AttachedToARequesterItLogsTheCredentialsCallWithoutTheToken) {
    JsonApiRequester requester(backend.BaseUrl(), nullptr, false, std::nullopt, false);
    // The requester's hook may run after the tracker object is gone, so it holds a Ref and tests
    // it on each answer instead of keeping a bare pointer.
    engine::Ref<ServerRequestTracker> held = tracker;
    requester.responseTracker = [held](const JsonRequestStats& stats, const std::shared_ptr<Json>& answer) {
        if (held) held->TrackResponse(stats, answer);
    };
    int answered = 0;
    requester.DoPost("/facebook/credentials", Json{{"fb_id", "1029"}, {"access_token", "EAAB-very-secret"}},
                     [&](const std::string&, const std::shared_ptr<Json>&) { ++answered; });
    // Five pings and the credentials call make six records, just enough for one batch.
    for (int i = 0; i < 5; ++i) requester.DoGet("/ping", [&](const std::string&, const std::shared_ptr<Json>&) {
        ++answered;
    });
    ASSERT_TRUE(StepUntil([&] { return answered == 6; }));
    ASSERT_NE(tracker->apiRequester, nullptr) << "six answered requests posted no batch";
    ASSERT_TRUE(StepUntil([&] { return RequestLogBatches().size() == 1; }));

    const Json batches = RequestLogBatches();
    ASSERT_EQ(batches.size(), 1u);
    const std::string wire = engine::Dump(batches);
    EXPECT_EQ(wire.find("EAAB-very-secret"), std::string::npos) << wire;
    // The credentials call is among the five oldest, whichever answered first.
    bool found = false;
    for (const Json& e : batches[0]["events"]) {
        // The answers may come in any order, so the record is looked up by its url and not by its
        // position.
        if (e["url"] != backend.BaseUrl() + "/facebook/credentials") continue;
        found = true;
        EXPECT_EQ(e["method"], "POST");
        EXPECT_EQ(e["params"], R"({"fb_id":"1029","access_token":"[removed]"})");
    }
    // If the credentials call was answered last, it is the sixth record and still waits in the
    // list, so the same check is made there.
    if (!found) {
        ASSERT_EQ(tracker->requestEvents.size(), 1u);
        EXPECT_EQ(tracker->requestEvents.front().jsonParams, R"({"fb_id":"1029","access_token":"[removed]"})");
    }
}

TEST_F(RequestTrackerTest, TheKnobOffDropsRecordsAndStoresNothing) {
    App::storageManager = std::make_unique<harbrook::storage::StorageManager>("data/zorbalee");
    App::storageManager->initialize();
    // It takes an explicit false to switch the tracker off. A section that was never sent, or one
    // without the key, leaves it on.
    struct Case {
        const char* gameplay;  // null: the section was never sent
        bool enabled;
    } cases[] = {{nullptr, true}, {R"({"other": 1})", true}, {R"({"http_tracker": false})", false},
                 {R"({"http_tracker": true})", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameplay ? c.gameplay : "no section");
        // Each case starts switched on, with nothing pending and nothing saved, so the off case
        // cannot reach into the next one.
        tracker->trackerEnabled = true;
        tracker->requestEvents.clear();
        engine::PlayerPrefs::DeleteKey(ServerRequestTracker::RequestEventsKey);
        if (c.gameplay)
            engine::PlayerPrefs::SetString("gameplay", c.gameplay);
        else
            engine::PlayerPrefs::DeleteKey("gameplay");
        // The knob is read from the stored section at this call, so the section has to be in place
        // first.
        tracker->OnServerResponded();
        EXPECT_EQ(tracker->trackerEnabled, c.enabled);
        Record(1);
        tracker->SaveData();
        // With the knob off the record is refused on arrival, and the save that follows finds
        // nothing to write.
        EXPECT_EQ(tracker->requestEvents.size(), c.enabled ? 1u : 0u);
        EXPECT_EQ(engine::PlayerPrefs::HasKey(ServerRequestTracker::RequestEventsKey), c.enabled);
    }
}

TEST_F(RequestTrackerTest, SavedRecordsComeBackAndAnEmptyListDeletesTheKey) {
    // The two records differ in each field, so values swapped between records or between the two
    // numbers would show.
    tracker->TrackResponse(Stats("GET", "http://h/api/a?x=1", 4.5, 503), Answer(R"({"success": false})"));
    tracker->TrackResponse(Stats("PUT", "http://h/api/b", 7, 200, R"({"k":"v"})"), Answer(R"({"success": true})"));
    tracker->SaveData();
    const auto saved = tracker->requestEvents;

    auto& other = Make<ServerRequestTracker>("Later");
    // A load replaces the list: this record must be gone afterwards, leaving two entries and not
    // three.
    other.requestEvents.push_back(RequestEvent{"GET", "stale", "{}", 1, 1, true});
    other.LoadData();
    ASSERT_EQ(other.requestEvents.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(other.requestEvents[i].method, saved[i].method);
        EXPECT_EQ(other.requestEvents[i].url, saved[i].url);
        EXPECT_EQ(other.requestEvents[i].jsonParams, saved[i].jsonParams);
        EXPECT_EQ(other.requestEvents[i].duration_ms, saved[i].duration_ms);
        EXPECT_EQ(other.requestEvents[i].responseCode, saved[i].responseCode);
        EXPECT_EQ(other.requestEvents[i].success, saved[i].success);
    }
    EXPECT_EQ(other.requestEvents[0].responseCode, 503);
    EXPECT_EQ(other.requestEvents[1].jsonParams, R"({"k":"v"})");

    // The stored form names the record's fields.
    const Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(ServerRequestTracker::RequestEventsKey));
    EXPECT_EQ(Keys(stored[0]),
              (std::vector<std::string>{"method", "url", "jsonParams", "duration_ms", "responseCode", "success"}));

    other.requestEvents.clear();
    other.SaveData();
    // If the key stayed, the two records saved above would come back with the next load.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ServerRequestTracker::RequestEventsKey));
    // Without the key a load keeps what is pending.
    other.requestEvents.push_back(RequestEvent{"GET", "kept", "{}", 1, 1, true});
    other.LoadData();
    ASSERT_EQ(other.requestEvents.size(), 1u);
    EXPECT_EQ(other.requestEvents[0].url, "kept");
}

TEST_F(RequestTrackerTest, ErrorAnswersAreRelayedToTheDebugLog) {
    auto& listener = Make<DynamicLogListener>("Listener");
    // The two steps belong together: the first ties the message name to a method of the class, the
    // second signs up this one object.
    NotificationCenter::RegisterHandler<DynamicLogListener>(ServerRequestTracker::kEventsMessage,
                                                            &DynamicLogListener::Hear);
    NotificationCenter::DefaultCenter()->AddObserver(&listener, ServerRequestTracker::kEventsMessage);
    ServerRequestTracker::LogDynamicError(Answer(R"({"success": false, "error_message": "boom"})").get());
    ServerRequestTracker::LogDynamicError(Answer(R"({"success": true})").get());
    ServerRequestTracker::LogDynamicError(nullptr);
    // An answer that reports success and a null answer post nothing, so the one entry comes from
    // the first call and carries its error_message.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"boom"});
    // The request layer relays every answer; a record of one posts nothing more.
    tracker->TrackResponse(Stats("GET", "http://h/api/a"), Answer(R"({"success": false, "error_message": "x"})"));
    // If recording relayed the error as well, each failure would be heard twice.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"boom"});

    // This answer has an error_message but no success field, and it is still written to the error
    // log.
    ServerRequestTracker::responseComplete("http://h/api/a", Answer(R"({"error_message": "bad"})"));
    ServerRequestTracker::responseComplete("http://h/api/b", Answer(R"({"success": true})"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "url: http://h/api/a\nresp:"));
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "http://h/api/b"));
}

TEST(ServiceAddressNames, NamesAndLoggerAddressesFollowTheBackEndHost) {
    struct Case {
        const char* server;
        // The name is the first label of the host with hyphens turned into underscores, so
        // zor-balee becomes zor_balee. A numeric or local host names no game, and the given path
        // name is used instead, in lower case with the same replacement.
        const char* name;
        // On a named host the api label gives way to the one passed in, while port and path stay
        // and a lone closing slash goes. A numeric or local host has no label to swap, so the
        // logger is a path below the same host and port.
        const char* logger;
    } cases[] = {
        {"https://zor-balee.api.example.org", "zor_balee", "https://zor-balee.logs.example.org"},
        {"https://zorbalee.api.example.org/", "zorbalee", "https://zorbalee.logs.example.org"},
        {"https://zorbalee.api.example.org:8443/v1", "zorbalee", "https://zorbalee.logs.example.org:8443/v1"},
        {"http://127.0.0.1:8080", "word_path", "http://127.0.0.1:8080/reqlog"},
        {"http://127.0.0.1:8080/", "word_path", "http://127.0.0.1:8080/reqlog"},
        {"http://[::1]:9000", "word_path", "http://[::1]:9000/reqlog"},
        {"http://localhost:9000", "word_path", "http://localhost:9000/reqlog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(ServiceAddresses::GameServerNameOf(c.server, "Word-Path"), c.name);
        EXPECT_EQ(ServiceAddresses::RequestLoggerUrlOf(c.server, "logs"), c.logger);
    }
}

}  // namespace
}  // namespace trackers_test
