// The live-event schedule against the stand-in back-end: the manager's first
// request 2.4 s after it is made, the scene-load requests, the stored list
// across a restart, the progress PUT and the purge after the clocks move.
// Time moves only through the event clock, the device's and the server's at once.
#include <httplib.h>
#include <algorithm>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "events/framework/GameEventsManager.h"
#include "framework/behaviour/SceneType.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"

namespace e2e {
namespace {

using engine::Json;
using Phase = GameEventV2::Phase;

// Keeps the data of each progress-reply message.
class PutListener : public engine::Behaviour {
public:
    // The payloads are shared pointers and may be null, so a test checks the pointer before it
    // reads through it.
    std::vector<std::shared_ptr<Json>> heard;
    void Heard(const Notification& n) { heard.push_back(n.data); }
    // Handler first, observer second: RegisterHandler ties the notification's name to Heard for
    // this type, and AddObserver then subscribes one component. The GameObject holds that
    // component; the caller gets only a reference to it.
    static PutListener& Watch() {
        NotificationCenter::RegisterHandler<PutListener>(GameEventsManager::Notification_OnGameEventPutResponse,
                                                         &PutListener::Heard);
        auto& l = engine::GameObject::Create("PutListener")->AddComponent<PutListener>();
        NotificationCenter::DefaultCenter()->AddObserver(&l, GameEventsManager::Notification_OnGameEventPutResponse);
        return l;
    }
};

// Adds a movable clock and schedule helpers to the device fixture. The tests read two things that
// can differ: the manager's live list through Record, and the saved list through StoredIds.
class EventSchedule : public DeviceTest {
protected:
    // The clock is given the address of the fixture's back-end, so it is made after the base
    // set-up.
    void SetUp() override {
        road = "event-schedule";
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    // The reverse of SetUp: the device is torn down first, while the clock it runs on still
    // exists.
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }

    // Posts one fault rule, which answers matching paths with a hang or a set status. A failed
    // ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void Fault(const std::string& json) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Post("/test/faults", json, "application/json");
        ASSERT_TRUE(res && res->status == 200);
    }
    // Times are seconds from the server's now. With the server 100 s ahead, 4711 starts at -60 +
    // 100 = 40 s on the device, ends at 700 and expires at 1300; 4712 ends at 3700, so it outlives
    // every jump made here.
    static Json TwoRecords() {
        return Json{{"events",
                     {{{"id", 4711}, {"type", "Leaderboard"}, {"name", "Apple Harvest"}, {"start", -60}, {"end", 600},
                       {"expire", 1200}, {"data", {{"economy", {{"goal", "50"}}}}}},
                      {{"id", 4712}, {"type", "BigQuiz"}, {"name", "The Big Quiz"}, {"start", -60}, {"end", 3600},
                       {"expire", 7200}}}}};
    }
    static GameEventsManager* Manager() { return GameEventsManager::Instance(); }
    // Looks the id up afresh on each call and gives null both for an unknown id and while there is
    // no manager, so it can be polled during a boot.
    static std::shared_ptr<GameEventV2> Record(int id) {
        if (!Manager()) return nullptr;
        for (auto& e : Manager()->getGameEvents())
            if (e->id == id) return e;
        return nullptr;
    }
    // Reads the saved text, not the manager's list. Text that is not an array gives an empty list,
    // and a record with no id counts as 0.
    static std::vector<int> StoredIds() {
        std::vector<int> ids;
        const Json stored = engine::ParseJson(engine::PlayerPrefs::GetString("GameEventsDataV2"));
        if (stored.is_array())
            for (const auto& e : stored) ids.push_back(e.value("id", 0));
        return ids;
    }
    // Seconds on the device's time line from the clock's base, the same scale as the 40 and 1300
    // worked out for the records.
    double SinceBase(engine::DateTime t) const { return (t - clock->Base()).TotalSeconds(); }
    // A returning player, the server clock 100 s ahead, the two records, then the lobby.
    void BootWithSchedule() {
        PreparedPlayer player;
        player.level = 12;
        player.device = "an-e2e-event-schedule";
        ASSERT_NO_FATAL_FAILURE(Prepare(player));
        // The offset and the records go in before Boot, so the first schedule request already
        // finds them.
        Control("PUT", "/test/clock", Json{{"offset_seconds", 100}});
        Control("PUT", "/test/game_events", TwoRecords());
        ASSERT_TRUE(Boot());
        // Record is null without a manager, so the && chain reaches synching only once a manager
        // exists. Waiting for synching to clear keeps the tests from starting in the middle of a
        // request.
        ASSERT_TRUE(RunUntil([] { return Record(4711) && Record(4712) && !Manager()->synching; }, 20.0))
            << "the schedule did not arrive";
    }

    std::unique_ptr<hbtest::EventClock> clock;
};

// Walks one schedule along a single time line: request, Advertised, Running, a progress PUT, then
// expiry. Each stage starts from the time the one before it left, so the order of the blocks
// matters.
TEST_F(EventSchedule, FetchesMergesStoresAndPurgesTheBackendSchedule) {
    ASSERT_NO_FATAL_FAILURE(BootWithSchedule());

    // The request and its query, in order.
    const auto gets = Requests("GET", "/api/game_events");
    ASSERT_FALSE(gets.empty());
    const std::string query = gets.front()["query"];
    // The whole string is compared, so the order of the parameters counts as well as their values.
    const std::string expected = "p=a&v=9&client_version=" + DeviceIdPlugin::GetClientVersion() +
                                 "&bucket=" + App::Player()->playerBucket + "&user_id=" + playerId;
    EXPECT_EQ(query, expected);

    // The server is 100 s ahead and the records started 60 s before its now:
    // they start about 40 s after the device's now, as the schedule was set. The
    // server offset is measured over real time while the device runs on simulated
    // frames, so a slow reply on a loaded machine moves the start by a second or two.
    double firstStart = 1e9;
    for (int id : {4711, 4712}) {
        const double start = SinceBase(Record(id)->timeStart);
        EXPECT_GE(start, 37.0) << id;
        EXPECT_LE(start, 46.0) << id;
        // Keeps the earlier of the two starts, so that the wait below ends before either record is
        // running.
        firstStart = std::min(firstStart, start);
    }
    EXPECT_NEAR(Manager()->_serverOffsetTime.TotalSeconds(), 100.0, 6.0);
    // More than a second must be left, or the next wait would have no room to stop half a second
    // short of the start.
    ASSERT_LT(SinceBase(clock->UtcNow()), firstStart - 1.0);
    EXPECT_EQ(Record(4711)->GetPhase(), Phase::Advertised);
    EXPECT_EQ(Record(4712)->GetPhase(), Phase::Advertised);
    // With a start at 40 and the clock at 10, this runs 40 - 0.5 - 10 = 29.5 s and stops at 39.5,
    // still Advertised.
    RunWithIo(firstStart - 0.5 - SinceBase(clock->UtcNow()));
    EXPECT_EQ(Record(4711)->GetPhase(), Phase::Advertised);
    // From 39.5 this reaches 47.5, which leaves 7.5 s after the first start for the second record
    // to start too.
    RunWithIo(8.0);
    EXPECT_EQ(Record(4711)->GetPhase(), Phase::Running);
    EXPECT_EQ(Record(4712)->GetPhase(), Phase::Running);
    ASSERT_TRUE(Record(4711)->eventData);
    EXPECT_EQ((*Record(4711)->eventData)["economy"]["goal"], "50");

    // The stored list, in its key order.
    const Json stored = engine::ParseJson(engine::PlayerPrefs::GetString("GameEventsDataV2"));
    ASSERT_TRUE(stored.is_array());
    ASSERT_EQ(stored.size(), 2u);
    std::vector<std::string> keys;
    // Collected into a vector, so a changed order, an extra key or a lost one each fails the
    // comparison.
    for (auto it = stored[0].begin(); it != stored[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"sts", "lt", "ts", "te", "tx", "id", "n", "t", "me", "dlc", "dat", "mpl"}));

    // Progress lands in the back-end's record of this player.
    std::optional<bool> heard;
    // The optional tells "no reply yet" from a reply of false; a plain bool could not.
    Manager()->PutUpdate(4711, Json{{"apples", 5}}, [&heard](bool ok) { heard = ok; });
    ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }, 20.0));
    EXPECT_TRUE(*heard);
    const Json progress = Control("GET", "/test/game_events/4711/players/" + playerId)["progress"];
    EXPECT_EQ(progress["apples"], 5);

    // Past 4711's expiry: gone within a second of game time; 4712 stays.
    clock->Advance(1301);
    const double before = Now();
    // On the device 4711 expires 1300 s after the base, so a jump of 1301 passes it wherever the
    // clock stood. The 1.05 is the one second plus a small margin for the frame that notices.
    ASSERT_TRUE(RunUntil([] { return !Record(4711); }, 1.05));
    EXPECT_LE(Now() - before, 1.05);
    EXPECT_TRUE(Record(4712));
    // The clock is now some 1350 s past the base, well short of 4712's end at 3700.
    EXPECT_EQ(Record(4712)->GetPhase(), Phase::Running);
    EXPECT_TRUE(Shot("after-the-purge"));
}

// Loads the first scene itself instead of calling Boot, so that it can catch the frame on which
// the manager appears.
TEST_F(EventSchedule, FirstRequestLeavesTwoPointFourSecondsAfterTheManagerIsMade) {
    PreparedPlayer player;
    player.device = "an-e2e-event-first-request";
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    AppLoader::SetTitleOverride(title);
    engine::SceneManager::LoadScene("Bootstrap");
    ASSERT_TRUE(RunUntil([] { return Manager() != nullptr; }, 20.0));
    // Taken once the poll has seen the manager, so it can trail the real moment slightly; the 0.05
    // tolerance below covers that.
    const double made = Now();
    ASSERT_TRUE(RunUntil([] { return Manager()->initialized; }, 5.0));
    EXPECT_NEAR(Now() - made, 2.4, 0.05);
    // This text is the value held until the first reply, so any other value means that one has
    // arrived.
    ASSERT_TRUE(RunUntil([] { return Manager()->lastEventsResponse != "no response ever"; }, 20.0));
    const auto gets = Requests("GET", "/api/game_events");
    ASSERT_FALSE(gets.empty());
    EXPECT_EQ(gets[0]["query"].get<std::string>().rfind("p=a&v=9&client_version=", 0), 0u);
    EXPECT_FALSE(Manager()->synching);
}

// The rows run in order on one clock and build on each other; moving or dropping a row changes
// what the later ones should expect.
TEST_F(EventSchedule, LobbyOrGameLoadRequestsAgainOnceTwentySecondsHavePassed) {
    ASSERT_NO_FATAL_FAILURE(BootWithSchedule());
    const size_t first = Requests("GET", "/api/game_events").size();
    SceneDictator* dictator = SceneDictator::Instance();
    ASSERT_NE(dictator, nullptr);
    const double since = (engine::DateTime::UtcNow() - GameEventsManager::lastServerUpdate).TotalSeconds();
    // The first row needs the last update to be under 20 s old even after its own short run, hence
    // the limit of 19.
    ASSERT_LT(since, 19.0);
    struct Case {
        const char* name;
        double advance;
        SceneType scene;
        // Requests since the boot in total, not for this row alone: the fourth row's 1 is the
        // third row's request, with none added.
        size_t more;
    } cases[] = {
        {"within 20 s", 0.0, SceneType::Lobby, 0},
        {"a scene that is neither lobby nor game", 21.0, SceneType::Leagues, 0},
        {"the lobby after 20 s", 0.0, SceneType::Lobby, 1},
        {"the game scene right after", 0.0, SceneType::Game, 1},
        {"the game scene 20 s later", 21.0, SceneType::Game, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->Advance(c.advance);
        // Raises the scene-loaded event directly; no scene is really loaded, so only the event's
        // listeners are exercised.
        dictator->OnSceneLoaded.Invoke(c.scene);
        // Gives a request time to start. Without it the wait below could find everything idle and
        // count too early.
        RunWithIo(0.3);
        ASSERT_TRUE(RunUntil([] { return !Manager()->synching && engine::HttpClient::InFlightInProcess() == 0; }, 10.0));
        EXPECT_EQ(Requests("GET", "/api/game_events").size(), first + c.more);
    }
}

TEST_F(EventSchedule, RestartReadsTheStoredRecordsWhileTheScheduleHangs) {
    ASSERT_NO_FATAL_FAILURE(BootWithSchedule());
    ASSERT_EQ(StoredIds(), (std::vector<int>{4711, 4712}));
    const engine::DateTime before = clock->UtcNow();
    // Set before the restart, so the new run's request hangs and the records can only come from
    // the saved list.
    Fault(R"({"path": "/api/game_events*", "hang": true})");
    ASSERT_TRUE(Restart());
    EXPECT_GE(clock->UtcNow(), before) << "a restart does not move the clock back";
    ASSERT_TRUE(RunUntil([] { return Manager() && Manager()->initialized; }, 10.0));
    RunWithIo(1.0);
    EXPECT_TRUE(Manager()->synching) << "the schedule request has no answer";
    ASSERT_TRUE(Record(4711));
    ASSERT_TRUE(Record(4712));
    EXPECT_EQ(Record(4711)->name, "Apple Harvest");
    EXPECT_EQ(Record(4712)->type, "BigQuiz");
    // Still the starting value, which shows that no reply supplied the records checked above.
    EXPECT_EQ(Manager()->lastEventsResponse, "no response ever");
    // Stopping the back-end releases the held request before the device stops.
    backend.Restart();
}

// Follows a PUT both ways: what the client adds to the body, and what the reply changes in the
// record already held. A failed PUT then has to leave all of it alone.
TEST_F(EventSchedule, ProgressPutCarriesTheClientFieldsAndUpdatesTheRecordInPlace) {
    ASSERT_NO_FATAL_FAILURE(BootWithSchedule());
    PutListener& listener = PutListener::Watch();
    // Kept to compare object identity later; an equal copy put in its place would not pass.
    const std::shared_ptr<GameEventV2> held = Record(4711);
    Control("PUT", "/test/game_events", Json{{"events", {{{"id", 4711}, {"type", "Leaderboard"}, {"name", "Renamed"},
                                                          {"start", -60}, {"end", 600}, {"expire", 1200}}}}});
    std::optional<bool> heard;
    Json table{{"apples", 5}};
    Manager()->PutUpdate(4711, table, [&heard](bool ok) { heard = ok; });
    // Checked before any reply is awaited: PutUpdate writes its four fields into the caller's own
    // table during the call.
    EXPECT_EQ(table, (Json{{"apples", 5}, {"p", "a"}, {"v", "9"}, {"client_version", DeviceIdPlugin::GetClientVersion()},
                           {"user_id", playerId}}));
    ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }, 20.0));
    EXPECT_TRUE(*heard);
    const auto puts = Requests("PUT", "/api/game_events/4711");
    ASSERT_EQ(puts.size(), 1u);
    const Json body = engine::ParseJson(puts[0]["body"].get<std::string>());
    EXPECT_EQ(body, table);
    EXPECT_FALSE(body.contains("bucket"));
    // The reply's record updates the one the handlers hold.
    EXPECT_EQ(Record(4711), held);
    EXPECT_EQ(held->name, "Renamed");
    ASSERT_EQ(listener.heard.size(), 1u);
    ASSERT_TRUE(listener.heard[0]);
    EXPECT_EQ((*listener.heard[0])["id"], 4711);
    EXPECT_EQ((*listener.heard[0])["name"], "Renamed");

    // An injected 500: nothing merged, the completion hears false.
    Fault(R"({"path": "/api/game_events/4711", "status": 500})");
    Control("PUT", "/test/game_events", Json{{"events", {{{"id", 4711}, {"name", "Not taken"}}}}});
    // Without the reset the next wait would end at once on the first PUT's true.
    heard.reset();
    Manager()->PutUpdate(4711, Json{{"apples", 1}}, [&heard](bool ok) { heard = ok; });
    ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }, 20.0));
    EXPECT_FALSE(*heard);
    EXPECT_EQ(held->name, "Renamed");
    EXPECT_EQ(listener.heard.size(), 1u) << "a failed reply posts nothing";
    // Still the 5 from the first PUT; the refused 1 never reached the player's progress.
    EXPECT_EQ(Control("GET", "/test/game_events/4711/players/" + playerId)["progress"]["apples"], 5);
}

// Jumps 600 s and then 701 s, and compares the live list with the saved one after the purge.
TEST_F(EventSchedule, AdvanceMovesBothClocksAndThePurgeStoresNothingByItself) {
    ASSERT_NO_FATAL_FAILURE(BootWithSchedule());
    const double offset = Manager()->_serverOffsetTime.TotalSeconds();
    const engine::DateTime game = DateTimeCheat::UtcNow();
    const engine::DateTime server = Manager()->ServerTime();
    clock->Advance(600);
    EXPECT_NEAR((DateTimeCheat::UtcNow() - game).TotalSeconds(), 600.0, 0.1);
    EXPECT_NEAR((Manager()->ServerTime() - server).TotalSeconds(), 600.0, 0.1);
    // The offset is server time less device time; both moved by 600, so it has to stay exactly as
    // it was.
    EXPECT_DOUBLE_EQ(Manager()->_serverOffsetTime.TotalSeconds(), offset);
    // The back-end's next srv_time moved by the same 600 s.
    const Json listing = Control("GET", "/api/game_events?p=a&v=9&user_id=");
    const double srv = listing["srv_time"].get<double>();
    // ServerTime is turned from milliseconds into seconds to match srv_time.
    EXPECT_NEAR(srv - static_cast<double>(server.ToUnixTimeMilliseconds()) / 1000.0, 600.0, 10.0);

    // Past 4711's expiry: purged, but still stored until the next merge.
    clock->Advance(701);
    // The two jumps add up to 600 + 701 = 1301 s, just beyond 4711's expiry at 1300.
    ASSERT_TRUE(RunUntil([] { return !Record(4711); }, 1.05));
    EXPECT_EQ(StoredIds(), (std::vector<int>{4711, 4712}));
    std::optional<bool> heard;
    // Any successful PUT will do here: its reply is merged, and the merge writes the saved list
    // again without 4711.
    Manager()->PutUpdate(4712, Json{{"apples", 1}}, [&heard](bool ok) { heard = ok; });
    ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }, 20.0));
    EXPECT_TRUE(*heard);
    // The merge stores the client's own record with the rest: the FOMO pack's (id 0) follows 4712.
    EXPECT_EQ(StoredIds(), (std::vector<int>{4712, 0}));
    const Json stored = engine::ParseJson(engine::PlayerPrefs::GetString("GameEventsDataV2"));
    ASSERT_TRUE(stored.is_array() && stored.size() == 2u);
    EXPECT_EQ(stored[1].value("t", std::string()), "FOMO pack");
}

}  // namespace
}  // namespace e2e
