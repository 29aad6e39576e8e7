// Tracker manager routing and gating, the tracking component's start work,
// sessions and launch triggers.
#include <nlohmann/json.hpp>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/PluginObserverManager.h"
#include "core/app/TrackerManager.h"
#include "core/app/WordTrackingComponent.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/LogStash.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/device/DeviceInfo.h"
#include "platform/links/DeepLinkSource.h"
#include "services/AdjustTracking.h"
#include "services/AmplitudePlugin.h"
#include "services/DeviceIdPlugin.h"
#include "services/FirebasePlugin.h"
#include "services/HelpshiftPlugin.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DateTime;

// Listens to whatever it is told and keeps every event.
class Probe : public Tracker {
public:
    // Reached only for names the probe was told to listen to, and with the data already cut down
    // to the registered property. In the listening test at the end, five track calls leave four
    // events here.
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.emplace_back(eventName, data);
    }
    // Properties are kept by name, so a repeated name holds its latest value. Unlike events, they
    // need no registration on the probe.
    void superProperty(const std::string& n, const std::string& v) override { supers[n] = v; }
    void peopleProperty(const std::string& n, const std::string& v) override { people[n] = v; }
    void trackCharge(double q, const engine::Json&) override { charges.push_back(q); }
    // Compares the full name, so an event matched by a pattern is counted under the name it was
    // tracked with, not under the pattern.
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.first == name;
        return n;
    }
    // Kept in order of arrival with duplicates, because several tests depend on an event being
    // offered twice.
    std::vector<std::pair<std::string, engine::Json>> events;
    std::map<std::string, std::string> supers, people;
    std::vector<double> charges;
};

// A user-sync handler whose server connection is off for the run.
class OfflineSync : public ServerHandler {
public:
    // Sets the inherited flag directly, which spares the tests a back-end answer that would switch
    // the connection off. There is no way back on through this class.
    void Off() { _allowServerConnect = false; }
};

// Fixture for the tracking tests. SetUp builds the component but does not start it, so a test can
// act before start work or call initializeOnMainThread itself. Results are read from three places:
// the probe, the product-analytics log and the trackers' own counters.
class TrackingTest : public engine::testing::EngineTest {
protected:
    // The order counts: the clock is fixed, the platform installed and the stored preferences
    // wiped before the game is registered and the component built. The device begins as an
    // ordinary one, so a test that reads counters has to call AsTestDevice first.
    void SetUp() override {
        EngineTest::SetUp();
        engine::WallClock::SetFixed(DateTime(2026, 3, 2, 9, 0, 0, engine::DateTimeKind::Utc));
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        CompanyDevices::Instance()->ReturnType(false);
        App::config = std::make_shared<AppConfigs>();
        component = new WordTrackingComponent("Zorbalee", "NativeCallbacks");
    }
    // The engine goes down while the platform is still installed. The culture is put back because
    // the session test switches it, and the setting is static and would reach later tests.
    void TearDown() override {
        EngineTest::TearDown();
        platform::Platform::Uninstall();
        engine::WallClock::Reset();
        engine::Culture::SetCurrent(engine::Culture::Invariant());
    }
    TrackerManager& manager() { return *TrackerManager::Instance(); }
    // Counters count on the maker's test devices only; their events go out
    // while the debug switch is on.
    static void AsTestDevice() {
        // Neither SetUp nor TearDown assigns TrackingAllowed directly, so a test that turns it off
        // should turn it on again, as the gating test does.
        CompanyDevices::Instance()->ReturnType(true);
        CompanyDevices::TrackingAllowed = true;
    }
    // Events the product-analytics service received, by name.
    std::vector<nlohmann::json> ProductEvents(const std::string& name) {
        // Reads the whole log afresh on each call, so results pile up over a test and callers take
        // the last entry or an exact total. A record lacking either key falls back to empty text
        // and is skipped.
        std::vector<nlohmann::json> out;
        for (auto& r : platform::Platform::Current()->Product()->log().ReadAll())
            if (r.value("call", "") == "event" && r.value("name", "") == name) out.push_back(r);
        return out;
    }
    // Which trackers counted the event, as a bit set: 1 product, 2 attribution, 4 mobile.
    int Reached(const std::string& name) {
        // The presence check comes first because at() throws for an unknown key. A counter that
        // exists but stands at zero counts as not reached.
        auto count = [&](Tracker* t) { return t->EventCounter.count(name) ? t->EventCounter.at(name) : 0; };
        // Attribution and mobile together give 2 + 4 = 6, the value expected for "ad_clicked_10".
        // How often an event was counted does not change the bit.
        return (count(component->amplitude.get()) ? 1 : 0) | (count(component->adjustTracking.get()) ? 2 : 0) |
               (count(component->firebase.get()) ? 4 : 0);
    }
    WordTrackingComponent* component = nullptr;
    Probe probe;
};

// Reached looks up the tracked name itself, while a pattern counts under its own text. A non-zero
// value in this table therefore stands for an event listed by its exact name: "level_1250" gives
// 2, its neighbour "level_11" gives 0.
TEST_F(TrackingTest, RoutingTable) {
    AsTestDevice();
    component->initializeOnMainThread();
    struct Case {
        const char* name;
        int reached;
    } cases[] = {{"Start Session", 1}, {"purchase_499", 2}, {"ad_clicked_10", 6}, {"ad_impression", 4},
                 {"app_launched", 0},  {"level_1250", 2},   {"level_11", 0},      {"Notification Opened lobby", 0}};
    for (const auto& c : cases) {
        // Start work has already tracked this event, so the loop only checks that no tracker
        // counted it.
        if (std::string(c.name) != "app_launched") manager().track(c.name);
        EXPECT_EQ(Reached(c.name), c.reached) << c.name;
    }
    // These sizes pin the event lists; adding or removing an entry means changing the number here
    // too.
    EXPECT_EQ(TrackingComponent::AttributionEvents().size(), 129u);
    EXPECT_EQ(TrackingComponent::ProductAnalyticsEvents().size(), 51u);
    EXPECT_EQ(TrackingComponent::MobileAnalyticsEvents().size(), 2u);
}

TEST_F(TrackingTest, StartWorkOrderIdentityPropertiesAndSupport) {
    component->initializeOnMainThread();
    // Stops the test before the index reads if a tracker is missing. The order checked below is
    // the order in which the trackers were added.
    ASSERT_EQ(manager().trackers.size(), 3u);
    EXPECT_EQ(manager().trackers[0], component->amplitude.get());
    EXPECT_EQ(manager().trackers[1], component->adjustTracking.get());
    EXPECT_EQ(manager().trackers[2], component->firebase.get());
    auto records = platform::Platform::Current()->Product()->log().ReadAll();
    bool identified = false;
    // The identity call may stand anywhere in the log, so every record is scanned, and one with
    // the right device id is enough.
    for (auto& r : records) identified = identified || (r.value("call", "") == "user_id" && r.value("user_id", "") == DeviceIdPlugin::GetDeviceId());
    EXPECT_TRUE(identified);
    EXPECT_TRUE(ProductEvents("app_launched").empty());  // in no tracker's list
    // Each device property is one user property of the product-analytics service.
    std::map<std::string, nlohmann::json> userProperties;
    // Only records holding a single property are taken, which is how device properties are sent.
    // If a name comes twice, the later value wins.
    for (auto& r : records)
        if (r.value("call", "") == "user_properties" && r["properties"].size() == 1)
            for (auto& [k, v] : r["properties"].items()) userProperties[k] = v;
    EXPECT_EQ(userProperties.count("Bucket"), 1u);
    // The count is sent as text, so the number has to be converted before comparing.
    EXPECT_EQ(userProperties["Processor Count"],
              std::to_string(platform::Platform::Current()->Device()->ProcessorCount()));
    EXPECT_TRUE(HelpshiftPlugin::Instance()->initialized);
    EXPECT_TRUE(TrackingComponent::wasInit());
    EXPECT_EQ(PluginObserverManager::Instance()->Status(ObserverType::Tracker).size(), 3u);
}

TEST_F(TrackingTest, AppLaunchedCarriesCountAndEarlyEventsAreOfferedAgain) {
    // Registering and adding the probe before start work is the point of this test: it sees both
    // the early offer and the repeat.
    probe.AddEvent("app_launched");
    probe.AddEvent("Level Complete");
    manager().addTracker(&probe);
    // Empties the log so that a warning found below can only come from the track call that
    // follows.
    log().Clear();
    manager().track("Level Complete", "Level", "3");
    EXPECT_EQ(probe.Count("Level Complete"), 1);  // offered at once
    bool warned = false;
    for (auto& e : log().Entries())
        warned = warned || e.message == "Level Complete Attempted to be Tracked before TrackingComponent Init!";
    EXPECT_TRUE(warned);
    component->initializeOnMainThread();
    EXPECT_EQ(probe.Count("Level Complete"), 2);  // and again after start work
    // Tracked during start work itself, so offered at once and again at its end.
    ASSERT_EQ(probe.Count("app_launched"), 2);
    // Both offers must carry the same data. The count stays "1" the second time, so the repeat
    // does not raise it.
    for (auto& e : probe.events) {
        if (e.first == "app_launched") {
            EXPECT_EQ(e.second, engine::Json({{"Count", "1"}}));
        }
    }
    EXPECT_EQ(manager().trackers[0], &probe);  // added before; the three follow in order
    EXPECT_EQ(manager().trackers[1], component->amplitude.get());
    // Properties set during start work reach the probe as well, since it was already in the
    // manager's list.
    EXPECT_EQ(probe.supers.count("Bucket"), 1u);
    EXPECT_EQ(probe.people.count("Graphics Device Vendor"), 1u);
    // The manager holds a bare pointer to the probe, which is a member of the fixture. Taking it
    // out here keeps the manager from pointing at a destroyed object.
    manager().removeTracker(&probe);
}

TEST_F(TrackingTest, GatingByServerSwitchAndTestDevice) {
    // Start work is done before the probe is added, so the counts below come from this test's own
    // calls and not from events offered again.
    component->initializeOnMainThread();
    probe.AddEvent("Level Complete");
    manager().addTracker(&probe);

    // A test device with tracking off: stashed under "Tracker", nothing sent, no charges.
    CompanyDevices::Instance()->ReturnType(true);
    CompanyDevices::TrackingAllowed = false;
    manager().track("Level Complete");
    manager().trackCharge(4.99, engine::Json::object());
    EXPECT_EQ(probe.Count("Level Complete"), 0);
    EXPECT_TRUE(probe.charges.empty());
    // front() needs a non-empty stash. The blocked event must be the one found there; the blocked
    // charge only has to stay away from the probe.
    ASSERT_FALSE(LogStash::GetStash("Tracker").empty());
    EXPECT_EQ(LogStash::GetStash("Tracker").front().eventName, "Level Complete");
    CompanyDevices::TrackingAllowed = true;
    manager().track("Level Complete");
    manager().trackCharge(4.99, engine::Json::object());
    EXPECT_EQ(probe.Count("Level Complete"), 1);
    EXPECT_EQ(probe.charges.size(), 1u);
    // As an ordinary device again, the game is no longer subject to the test-device switch, so the
    // drop checked next can only come from the server connection.
    CompanyDevices::Instance()->ReturnType(false);

    // Server connection off: nothing tracked, properties still reach everyone.
    auto& sync = engine::GameObject::Create("ServerHandler")->AddComponent<OfflineSync>();
    sync.Off();
    // The switch works only if this object is the handler the rest of the game finds. Were it
    // another one, Off would change an object nobody asks.
    ASSERT_EQ(ServerHandler::Existing(), &sync);
    // Drops the event recorded above, so that a count of 0 can stand for nothing new.
    probe.events.clear();
    manager().track("Level Complete");
    EXPECT_EQ(probe.Count("Level Complete"), 0);
    // Properties skip the gate that stops events, so both must arrive although the connection is
    // still off.
    manager().superProperty("S", "1");
    manager().peopleProperty("P", "2");
    EXPECT_EQ(probe.supers.at("S"), "1");
    EXPECT_EQ(probe.people.at("P"), "2");
    manager().removeTracker(&probe);
}

TEST_F(TrackingTest, TrackOnceSendsOncePerRun) {
    AsTestDevice();
    component->initializeOnMainThread();
    probe.AddEvent("x");
    manager().addTracker(&probe);
    manager().trackOnce("x");
    // The same name with other parameters is still a repeat: the name alone decides, so this call
    // sends nothing.
    manager().trackOnce("x", "p", "v");
    EXPECT_EQ(probe.Count("x"), 1);
    EXPECT_TRUE(manager().find("x"));
    EXPECT_FALSE(manager().find("never"));
    manager().removeTracker(&probe);
}

TEST_F(TrackingTest, SessionEndReportsDurationIntentAndRotates) {
    // The duration is formatted as text with the culture's group separator, so the comma in the
    // expected value depends on this line.
    engine::Culture::SetCurrent("en-US");
    component->initializeOnMainThread();
    TrackingComponent::TrackSession(false, false);
    // The intent is set after the session starts and before the pause. Ending the session reports
    // it, moves it to the last intent and sets the current one to None.
    TrackingComponent::currentIntent = AppPauseIntent::Share;
    // 1,234,600 ms are 1234.6 seconds, which round to 1235 and print as "1,235". Cutting the
    // fraction off would give 1,234.
    engine::WallClock::Advance(engine::TimeSpan::FromMilliseconds(1234600));
    component->onApplicationPause(true);
    auto ends = ProductEvents("End Session");
    ASSERT_EQ(ends.size(), 1u);
    const auto& props = ends[0]["properties"];
    EXPECT_EQ(props["Session Duration"], "1,235");
    EXPECT_EQ(props["Minimize App"], true);
    EXPECT_EQ(props["Intent"], "Share");
    EXPECT_EQ(TrackingComponent::LastIntent(), AppPauseIntent::Share);
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::None);
    // The default passed in is true, so a missing key would fail the check: the session must
    // really have stored false.
    EXPECT_FALSE(CPlayerPrefs::GetBool("first_load_pref", true));

    App::Quit();  // the quit button
    // The list now holds both session ends, the pause first. Reassigning it invalidates the
    // reference to the first one's properties, which is not used again.
    ends = ProductEvents("End Session");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1]["properties"]["Quit Button"], true);
}

TEST_F(TrackingTest, FirstLoadPreferences) {
    // A fresh install: the first session stores its time and is the first load.
    TrackingComponent::TrackSession(false, false);
    EXPECT_TRUE(TrackingComponent::IsFirstLoad());
    // Kept as a copy, to compare with what later sessions leave in the preferences.
    const std::string first = TrackingComponent::FirstLoadTime();
    EXPECT_FALSE(first.empty());
    // A later session keeps the stored time and is no first load.
    engine::WallClock::Advance(engine::TimeSpan::FromDays(2));
    // The clock has moved on two days, so a session that rewrote the time would leave a different
    // text and the comparison below would notice.
    TrackingComponent::TrackSession(false, false);
    EXPECT_FALSE(TrackingComponent::IsFirstLoad());
    EXPECT_EQ(TrackingComponent::FirstLoadTime(), first);
    // A stored date in the future (clock moved back) starts over.
    CPlayerPrefs::SetString("first_load_time_pref", DateTime(2030, 1, 1).ToString());
    // The clock stands in March 2026 and the stored date in 2030. The session must treat that as a
    // first load and replace the date.
    TrackingComponent::TrackSession(false, false);
    EXPECT_TRUE(TrackingComponent::IsFirstLoad());
    EXPECT_NE(TrackingComponent::FirstLoadTime(), DateTime(2030, 1, 1).ToString());
}

TEST_F(TrackingTest, LaunchTriggers) {
    component->initializeOnMainThread();
    probe.AddEvent("Notification Opened lobby");
    // A trigger's value is the text behind its marker: "utm_networkbonusX" gives "X". If a marker
    // comes twice, the last one counts, so "a_gameoftheweek1_gameoftheweek2" gives "2". A referral
    // with no known marker falls back to Organic with an empty value.
    struct Case {
        const char* notification;
        const char* deeplink;
        const char* referral;
        const char* trigger;
        const char* value;
    } cases[] = {
        {"lobby", "", "", "Push_Notification", "lobby"},
        {"", "Load_Scene", "", "Deeplink", "Load_Scene"},
        {"", "", "utm_networkbonusX", "MoreGames", "X"},
        {"", "", "a_gameoftheweek1_gameoftheweek2", "GameOfTheWeek", "2"},
        {"", "", "", "Organic", ""},
        {"", "", "somethingelse", "Organic", ""},
    };
    auto* links = platform::Platform::Current()->DeepLinks();
    for (const auto& c : cases) {
        // Set for each row, even to empty text, so that one row's referral does not decide the
        // next row's trigger.
        links->SetReferral(c.referral);
        // The deeplink is the first argument and the notification the second, the reverse of the
        // table's columns.
        TrackingComponent::TrackLogin(c.deeplink, c.notification);
        auto starts = ProductEvents("Start Session");
        ASSERT_FALSE(starts.empty());
        // Each login adds another start event to the log, so the last one belongs to this row.
        EXPECT_EQ(starts.back()["properties"]["login_trigger"], c.trigger) << c.referral;
        EXPECT_EQ(starts.back()["properties"]["login_trigger_value"], c.value) << c.referral;
    }
    // The notification event is tracked but in no tracker's list.
    EXPECT_TRUE(ProductEvents("Notification Opened lobby").empty());
    EXPECT_EQ(Reached("Notification Opened lobby"), 0);
}

// Needs no fixture, since it only formats text. The index, given last to the constructor, is
// printed first, and the JSON gets a space after each comma but none after a colon.
TEST(TrackedEventText, IndexNameAndSpacedJson) {
    TrackedEvent e("Level Complete", engine::Json({{"a", "1"}, {"b", "2"}}), 4);
    EXPECT_EQ(e.ToString(), "4) Level Complete with: {\"a\":\"1\", \"b\":\"2\"}");
}

TEST_F(TrackingTest, SessionEndSettlesAndFlushesTheDeeplinkState) {
    component->initializeOnMainThread();
    auto* links = new DeeplinkComponent("Zorbalee", "NativeCallbacks");  // the app's component list owns it
    DeeplinkComponentHelper& state = links->helper;
    // Marks the state as not yet performed. The fields below are given values that differ from
    // their reset ones, so the checks can tell a reset from an untouched field.
    state.consumed = false;
    state.scene = "game";
    state.notificationType = "lobby";
    state.hints = 2;
    state.NoAds = 1;
    state.inviteCode = "FRIEND7";
    state.OpenUrl = "https://harbrook-games.example/";
    // A login alone does not reset a state that is still being performed.
    TrackingComponent::TrackLogin("", "");
    EXPECT_EQ(state.scene, "game");
    // The pause ends the session, and that is the step that clears the state.
    component->onApplicationPause(true);
    EXPECT_TRUE(state.consumed);
    EXPECT_TRUE(state.scene.empty());
    EXPECT_TRUE(state.notificationType.empty());
    // The reset values differ by field: hints go back to -1, so 0 would not pass as reset, while
    // NoAds goes back to 0.
    EXPECT_EQ(state.hints, -1);
    EXPECT_EQ(state.NoAds, 0);
    // Kept until the next run.
    EXPECT_EQ(state.inviteCode, "FRIEND7");
    EXPECT_EQ(state.OpenUrl, "https://harbrook-games.example/");
}

// Counters count on test devices only, and the device list is a packaged file.
class TrackerListening : public engine::testing::EngineTest {};

TEST_F(TrackerListening, NamesPatternsAndTheirProperties) {
    CompanyDevices::Instance()->ReturnType(true);
    Probe t;
    t.AddEvent("Level Complete", "Level");
    t.AddEvent("Level Complete", "Other");  // the first property stays
    ASSERT_TRUE(t.AddEventPattern("level_[0-9]+", "n"));
    // Registered without a property, which later lets the event's data through whole.
    ASSERT_TRUE(t.AddEventPattern("Notification Opened .*"));
    EXPECT_FALSE(t.AddEventPattern("level_[", "x"));  // a bad pattern is refused
    struct Case {
        const char* name;
        bool listens;
        const char* pattern;
    } cases[] = {
        {"Level Complete", true, nullptr},   {"level_42", true, "level_[0-9]+"},
        {"level_42x", false, nullptr},       {"xlevel_42", false, nullptr},
        {"Notification Opened lobby", true, "Notification Opened .*"},
        {"", false, nullptr},                {"Level", false, nullptr},
    };
    for (const auto& c : cases) {
        // A pattern has to match the whole name: "level_42" is heard, while "level_42x" and
        // "xlevel_42" are not, though both contain a match.
        EXPECT_EQ(t.listens(c.name), c.listens) << c.name;
        const auto regex = t.getRegex(c.name);
        // A name registered exactly is listened to but has no pattern, so listens and getRegex can
        // differ. "Level Complete" shows it: true, yet no value.
        EXPECT_EQ(regex.has_value(), c.pattern != nullptr) << c.name;
        // Tests both sides before dereferencing, so a wrong result is reported by the check above
        // and does not crash the loop.
        if (c.pattern && regex) {
            EXPECT_EQ(*regex, c.pattern) << c.name;
        }
    }
    // "Other" is dropped because the second AddEvent for this name did not replace "Level" as its
    // property.
    t.track("Level Complete", engine::Json({{"Level", "3"}, {"Other", "9"}}));
    t.track("level_7", engine::Json({{"n", 7}, {"m", 1}}));
    t.track("level_8", engine::Json({{"n", 8}}));
    t.track("Notification Opened lobby", engine::Json({{"Count", 1}}));
    // Letters do not match the digits in the pattern, so this fifth call must leave no event.
    t.track("level_x", engine::Json::object());
    ASSERT_EQ(t.events.size(), 4u);
    EXPECT_EQ(t.events[0].second, engine::Json({{"Level", "3"}}));
    EXPECT_EQ(t.events[1].first, "level_7");
    // The registered property arrives as text, the number 7 as "7", and "m" is left out.
    EXPECT_EQ(t.events[1].second, engine::Json({{"n", "7"}}));
    // With no property registered the data passes unchanged, so the 1 stays a number.
    EXPECT_EQ(t.events[3].second, engine::Json({{"Count", 1}}));
    // A pattern counts under its own text.
    EXPECT_EQ(t.EventCounter.at("level_[0-9]+"), 2);
    EXPECT_EQ(t.EventCounter.at("Level Complete"), 1);
    EXPECT_EQ(t.EventCounter.count("level_7"), 0u);
}

}  // namespace
