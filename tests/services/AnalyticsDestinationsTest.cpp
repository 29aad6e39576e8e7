// The product-analytics user properties and the three analytics destinations
// against the platform's service stand-ins: what each service records, the
// knob switch, the tokens, revenue, the install attribution and the
// mobile-analytics start-up check.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/PluginObserverManager.h"
#include "core/app/TrackerManager.h"
#include "core/app/WordTrackingComponent.h"
#include "core/persistence/Player.h"
#include "engagement/KVInviteManager.h"
#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/device/DeviceInfo.h"
#include "services/AdSegmentation.h"
#include "services/AdjustPlugin.h"
#include "services/AdjustTracking.h"
#include "services/AmplitudeConfig.h"
#include "services/AmplitudePlugin.h"
#include "services/AmplitudePluginHelper.h"
#include "services/FirebasePlugin.h"
#include "social/competition/TournamentsManager.h"
#include "store/purchases/NativePurchase.h"
#include "store/purchases/TrackingHandler.h"
#include "engine/object/TypeRegistry.h"
#include "tests/support/GameFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"

namespace {

using engine::Json;
using Access = AmplitudePluginHelper::FeatureAccessPoints;

const engine::DateTime kNow(2026, 4, 14, 10, 0, 0, engine::DateTimeKind::Utc);

// The main title's behaviour whose tournament check fails.
class TournamentsUnreadable : public ZBLMetaGameBehavior {
public:
    // Thrown from the middle of the feature table, so the failure test can tell the steps before
    // it from those after. The text comes back in the InjectFeatureGlobalsError log line.
    bool supportsTournaments() const override { throw std::runtime_error("tournament table unreadable"); }
};

// The main title's behaviour whose user properties fail.
class UserPropertiesUnreadable : public ZBLMetaGameBehavior {
public:
    // This failure is not caught where the tables are filled: InjectMetaBehaviorProperties lets it
    // through, and the tracker then drops the whole event.
    void AppendUserProperties(const std::string&, engine::Json&) override {
        throw std::runtime_error("experts unreadable");
    }
};

// Gives each test the main title, a fixed clock and a player with known coins, level and age.
// Tests change the player or the preferences, build a table with Regular or Feature, and compare
// it key by key. The destination tests derive from this and reuse the same player.
class AnalyticsProperties : public hbtest::GameTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        GameTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        UseTitle(Kavelin::GameNames::Zorbalee);
        CompanyDevices::Instance()->ReturnType(false);
        App::player = std::make_shared<Player>();
        // An age of 10 days and 17 hours is 10 when truncated and 11 when rounded, so the odd
        // hours let the age check tell the two apart.
        player().created_at = kNow.AddDays(-10).AddHours(-17);
        player().credits = engine::Decimal(1250);
        player()._level = 14;
    }
    // The player goes while the base fixture still stands. The clock is released last, since a
    // time left fixed would carry over into whatever test runs next in the process.
    void TearDown() override {
        App::player.reset();
        GameTest::TearDown();
        engine::WallClock::Reset();
    }
    // Dereferences App::player unchecked, so it must not be called once a test has reset the
    // player.
    static Player& player() { return *App::player; }

    static Json Regular() {
        Json globals = Json::object();
        AmplitudePluginHelper::InjectRegularGlobals("Level Complete", globals);
        return globals;
    }
    // Building this table has a side effect: it uses up the access point set last, so two calls in
    // a row can give different values.
    static Json Feature(const std::string& event = "Level Complete") {
        Json globals = Json::object();
        AmplitudePluginHelper::InjectFeatureGlobals(event, globals);
        return globals;
    }
    // Counts entries whose whole text is equal, each match adding 1. Tests clear the log first
    // where earlier entries would spoil the count.
    int Logged(const std::string& text) {
        int n = 0;
        for (const auto& e : log().Entries()) n += e.message == text;
        return n;
    }
    // Lists the keys in the order the object yields them. The order checks need engine::Json to
    // keep insertion order, which plain nlohmann::json does not, as it sorts its keys.
    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }
};

TEST_F(AnalyticsProperties, RegularTableKeepsItsOrderAndValueTypes) {
    player().num_ad_clicks = 30;
    player().num_purchase = 0;
    player().total_purchased = 0;
    player().lft_rv_rev = 0.125;
    player().total_revenue_sub = 3;
    // 0.125 is a power of two, so it is exact in binary and survives any change between float and
    // double for the equality check below.
    player().Properties().LifetimeHints = 2;
    player().Properties().LifetimeDCHints = 3;
    player().Properties().MGHintsCount = 4;
    const Json g = Regular();

    const std::vector<std::string> keys = Keys(g);
    ASSERT_GE(keys.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 8),
              (std::vector<std::string>{"google_ad_id", "fbauid", "alt_payer", "zarvo_crashed", "recommender",
                                        "Current Language", "imported_user", "imported_old_support_id"}));
    EXPECT_EQ(keys.back(), "total_purchase_sub");
    // Texts where the table says "True"/"False", booleans elsewhere.
    EXPECT_EQ(g["purchaser"], "False");
    EXPECT_EQ(g["repeat_purchaser"], false);
    EXPECT_EQ(g["super_whale"], false);
    EXPECT_EQ(g["ad_whale"], "True");  // 30 clicks: above 29
    EXPECT_EQ(g["Network Purchaser"], "False");
    EXPECT_EQ(g["alt_payer"], false);
    EXPECT_EQ(g["imported_user"], 0);
    EXPECT_EQ(g["coin_balance"], "1250");
    EXPECT_EQ(g["Level"], 14);
    EXPECT_EQ(g["User Age"], 10);  // 10 days 17 hours, truncated
    // The table adds three counters, 2 + 3 + 4, while the next key reports the first of them
    // alone.
    EXPECT_EQ(g["Lifetime Hint Usage"], 9);
    EXPECT_EQ(g["Lifetime Original Hints"], 2);
    EXPECT_EQ(g["video_ad_revenue"], 0.125);
    EXPECT_EQ(g["total_purchase_sub"], 3);
    EXPECT_TRUE(g["total_purchase"].is_number());
    // Absent rather than empty.
    EXPECT_FALSE(g.contains("user_email"));
    EXPECT_FALSE(g.contains("Adjust Segment"));
    EXPECT_FALSE(g.contains("Install Params"));
    EXPECT_FALSE(g.contains("connected_to_fb"));  // the title has no social connect
    // No audio controller in the scene: neither switch is reported.
    EXPECT_FALSE(g.contains("Music On"));
    EXPECT_FALSE(g.contains("Sound On"));
    // Attribution keys follow the other rule: with nothing stored they are sent as "unset" instead
    // of being left out.
    for (const char* key : {"AdAttr_Network", "AdAttr_AdGroup", "AdAttr_Campaign", "AdAttr_TrackerName",
                            "AdAttr_TrackerToken"})
        EXPECT_EQ(g[key], "unset") << key;
}

TEST_F(AnalyticsProperties, PayingPlayerWithMailAndAttribution) {
    player().email = "reader@harbrook-games.example";
    player().total_purchased = 4.99f;
    player().num_purchase = 2;
    // Three states of a stored attribution value are covered: filled, stored as empty text, and
    // never stored, which is AdAttr_AdGroup here.
    engine::PlayerPrefs::SetString("AdAttr_Campaign", "autumn");
    engine::PlayerPrefs::SetString("AdAttr_Network", "");
    engine::PlayerPrefs::SetInt("altPayer", 1);
    const Json g = Regular();
    EXPECT_EQ(g["user_email"], "reader@harbrook-games.example");
    EXPECT_EQ(g["purchaser"], "True");
    EXPECT_EQ(g["repeat_purchaser"], true);
    EXPECT_EQ(g["total_purchase"], 4.99);  // the float as it reads, not 4.98999...
    EXPECT_EQ(g["Adjust Segment"], "highval");  // any purchase makes the segment
    EXPECT_EQ(g["AdAttr_Campaign"], "autumn");
    EXPECT_EQ(g["AdAttr_Network"], "");  // stored empty is not missing
    EXPECT_EQ(g["AdAttr_AdGroup"], "unset");
    EXPECT_EQ(g["alt_payer"], true);
}

TEST_F(AnalyticsProperties, UserTypeFollowsTheConsecutiveThenTheLapsedDays) {
    // A consecutive count wins over a lapsed one, so 2 and 5 give C2. The lapsed count gets its
    // turn when the first is 0, so 0 and 4 give L4. The float counts are written without decimals.
    const struct {
        float continued, beforeYesterday;
        const char* type;  // null: absent
    } cases[] = {{3, 0, "C3"}, {2, 5, "C2"}, {0, 4, "L4"}, {0, 0, nullptr}, {12, 0, "C12"}};
    for (const auto& c : cases) {
        player()._continue_played_days = c.continued;
        player()._before_yesterday_played_days = c.beforeYesterday;
        const Json g = Regular();
        if (c.type) {
            EXPECT_EQ(g["User Type"], c.type) << c.continued << "/" << c.beforeYesterday;
        } else {
            EXPECT_FALSE(g.contains("User Type"));
        }
    }
}

TEST_F(AnalyticsProperties, MusicOnReadsTheSoundSwitchAndSoundOnTheMusicSwitch) {
    KVAudioController& audio = KVAudioController::BuildSceneContent();
    ASSERT_TRUE(audio.sound && audio.music);
    // The two switches differ in both cases, because equal values would pass whichever switch each
    // key is read from.
    const struct {
        bool sound, music;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        audio.sound->SetEnabled(c.sound, false);
        audio.music->SetEnabled(c.music, false);
        ASSERT_EQ(audio.IsSoundEnabled(), c.sound);
        const Json g = Regular();
        EXPECT_EQ(g["Music On"], c.sound);
        EXPECT_EQ(g["Sound On"], c.music);
    }
}

TEST_F(AnalyticsProperties, CorrectAnswerPercentageRoundsHalvesToEven) {
    ZBLDataParser& parser = engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
    Step(1);
    ASSERT_TRUE(parser.playerPersistance);
    // Eighths give exact halves: 5 of 8 is 62.5 and goes down to 62, 7 of 8 is 87.5 and goes up to
    // 88, both even. 1 of 3 is an ordinary 33.3, and 0 seen must give 0 rather than a division by
    // zero.
    const struct {
        int correct, seen;
        double percent;
    } cases[] = {{5, 8, 62}, {7, 8, 88}, {3, 8, 38}, {1, 8, 12}, {1, 3, 33}, {0, 0, 0}, {8, 8, 100}};
    for (const auto& c : cases) {
        parser.playerPersistance->totalCorrectQuestions = c.correct;
        parser.playerPersistance->totalSeenQuestions = c.seen;
        const Json g = Feature();
        // get<double> would convert a stored integer as well, so the floating-point type has to be
        // checked by itself.
        ASSERT_TRUE(g["Correct Answer Percentage"].is_number_float());
        EXPECT_EQ(g["Correct Answer Percentage"].get<double>(), c.percent) << c.correct << " of " << c.seen;
    }
}

TEST_F(AnalyticsProperties, AccessPointGoesWithTheNextEventOnly) {
    AmplitudePluginHelper::LastFeatureAccessPoint(Access::lb_lobby_event_button);
    log().Clear();
    EXPECT_EQ(Feature("ZBL Level Start")["Access Point"], "lb_lobby_event_button");
    EXPECT_EQ(Logged("ZBL Level Start is using up Access Point: lb_lobby_event_button"), 1);
    EXPECT_EQ(AmplitudePluginHelper::LastFeatureAccessPoint(), Access::EMPTY);
    EXPECT_EQ(Feature("ZBL Level Complete")["Access Point"], "EMPTY");
    int warnings = 0;
    for (const auto& e : log().Entries()) warnings += e.message.find("is using up Access Point") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "an empty access point is sent without a warning";

    // A table that already names its access point keeps it, and the set one waits.
    AmplitudePluginHelper::LastFeatureAccessPoint(Access::bal_gameplay_event_button);
    Json own = Json{{"Access Point", "from the caller"}};
    AmplitudePluginHelper::InjectFeatureGlobals("Level Start", own);
    EXPECT_EQ(own["Access Point"], "from the caller");
    EXPECT_EQ(AmplitudePluginHelper::LastFeatureAccessPoint(), Access::bal_gameplay_event_button);
    EXPECT_EQ(Feature()["Access Point"], "bal_gameplay_event_button");
    EXPECT_EQ(AmplitudePluginHelper::AccessPointName(Access::game_lobby_play_button), "game_lobby_play_button");
}

TEST_F(AnalyticsProperties, FeatureTableOfTheMainTitle) {
    // The invite values come from two places: the sent count and the invited flag from
    // preferences, the valid invites from the manager's list, where the number of entries counts
    // and not the ids, so 1001 and 1002 give 2.
    engine::PlayerPrefs::SetInt(KVInviteManager::kInvitesSendPref, 4);
    engine::PlayerPrefs::SetInt(KVInviteManager::kIsInvitedPref, 1);
    engine::GameObject::Create("KVInviteManager")->AddComponent<KVInviteManager>().coinedFriendIDs = {1001, 1002};
    player().levelsRemoved = 6;
    player().Properties().SkippedTutorial = true;
    player().Properties().story_mode_vote = "Mystery";
    TournamentsManager& tournaments = engine::GameObject::Create("TournamentsManager")->AddComponent<TournamentsManager>();
    tournaments.currentTournamentInfo = std::make_shared<TournamentInfo>();
    // The rank goes into the table unchanged, while the tier index is turned into a name, 2 giving
    // Diamond II.
    tournaments.currentTournamentInfo->myRank = 5;
    tournaments.currentTournamentInfo->tierIndex = 2;
    Step(1);
    const Json g = Feature();
    EXPECT_EQ(g["Skip Tutorial"], true);
    EXPECT_FALSE(g.contains("Skip Advanced Used"));  // the title's gameplay has no advanced-player popup
    EXPECT_FALSE(g.contains("Lifetime DC Stars"));   // nor a daily challenge
    EXPECT_EQ(g["Number Friends Invited"], 4);
    EXPECT_EQ(g["Was Invited"], true);
    EXPECT_EQ(g["Lifetime Total Number of Valid Invites"], 2);
    EXPECT_EQ(g["Friend Code Redeemed Manually"], false);
    EXPECT_EQ(g["Levels Removed"], 6);
    EXPECT_EQ(g["Story Mode Vote"], "Mystery");
    EXPECT_EQ(g["Current Tournament Rank"], 5);  // counted from 1
    EXPECT_EQ(g["Current Tournament Tier"], "Diamond II");
    // No subscription handler: not active, and no trial state.
    EXPECT_EQ(g["Vavede Zarade Sub Active"], false);
    EXPECT_EQ(g["Silver Ticket Sub Active"], false);
    EXPECT_FALSE(g.contains("Vavede Zarade Trial"));
    // The live-event flags come before the leagues and the invites.
    const std::vector<std::string> keys = Keys(g);
    // Gives a key's position in the table. An absent key yields keys.size(), which places it after
    // all present ones.
    auto at = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
    // The order matters beyond looks: when a step throws, what stands before it is kept and the
    // rest is missing, and the failure test builds on that.
    EXPECT_LT(at("Skip Tutorial"), at("Number Friends Invited"));
    EXPECT_LT(at("Has Piggy Bank"), at("Access Point"));
    EXPECT_LT(at("Access Point"), at("Vavede Zarade Sub Active"));
    EXPECT_LT(at("Vavede Zarade Sub Active"), at("Current Tournament Rank"));
}

TEST_F(AnalyticsProperties, FailuresAreLoggedAndKeepWhatWasAdded) {
    // A missing table.
    log().Clear();
    // Each of the three entry points meets null with the same log line and returns, hence a count
    // of 3.
    AmplitudePluginHelper::InjectRegularGlobals("Level Up", nullptr);
    AmplitudePluginHelper::InjectFeatureGlobals("Level Up", nullptr);
    AmplitudePluginHelper::InjectMetaData("Level Up", nullptr);
    EXPECT_EQ(Logged("Trying to inject tracking data on null data"), 3);

    // A feature step that throws: the steps before it stay, the later ones are not run.
    EXPECT_TRUE(Feature().contains("Install Referrer")) << "the title's own, added last";
    // Replaced after the intact behaviour has shown Install Referrer in the table, so its absence
    // further down can be put down to the exception.
    App::getBehavior()->metaGameBehavior = std::make_shared<TournamentsUnreadable>();
    // Access points are handled before the tournament step, so this one is already in the table
    // when the step throws.
    AmplitudePluginHelper::LastFeatureAccessPoint(Access::lb_lobby_event_button);
    const Json g = Feature();
    EXPECT_EQ(Logged("InjectFeatureGlobalsError: tournament table unreadable"), 1);
    EXPECT_TRUE(g.contains("Skip Tutorial"));
    EXPECT_TRUE(g.contains("Number Friends Invited"));
    EXPECT_EQ(g["Access Point"], "lb_lobby_event_button");
    EXPECT_TRUE(g.contains("Vavede Zarade Sub Active"));
    EXPECT_FALSE(g.contains("Install Referrer"));
    EXPECT_FALSE(g.contains("Ad Cap Reached"));

    // Meta data: the event's own values stay; without a player nothing is added.
    Json data = Json{{"level", "7"}};
    // The event brings no coins, so they are filled from the player's credits, written as text.
    AmplitudePluginHelper::InjectMetaData("Level Up", data);
    EXPECT_EQ(data["level"], "7");
    EXPECT_EQ(data["coins"], "1250");
    // player() cannot be used from here on. TearDown resets the pointer again, which does nothing
    // to an empty one.
    App::player.reset();
    Json none = Json::object();
    log().Clear();
    AmplitudePluginHelper::InjectMetaData("Level Up", none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(Logged("trying to get tracking data with no Player"), 1);
}

TEST_F(AnalyticsProperties, ConfigComponentIsRegisteredByName) {
    ASSERT_TRUE(engine::TypeRegistry::Has("AmplitudeConfig"));
    // Creating it by name checks the registered factory too: a null result and an object of
    // another type both fail the cast.
    auto made = engine::TypeRegistry::Create("AmplitudeConfig");
    EXPECT_NE(dynamic_cast<AmplitudeConfig*>(made.get()), nullptr);
}

// ---- the destinations ----

class AnalyticsDestinations : public AnalyticsProperties {
protected:
    void SetUp() override {
        AnalyticsProperties::SetUp();
        component = new WordTrackingComponent("Zorbalee", "NativeCallbacks");  // the app's component list owns it
    }
    // Left out of SetUp, because some tests first have to change the mobile check or the
    // company-device answer, which take effect at the start.
    void Start() { component->initializeOnMainThread(); }
    static platform::Platform& Device() { return *platform::Platform::Current(); }
    // Reads a service's whole log back and keeps the records of one call, in the order written.
    // Records without a call field count as having an empty one.
    static std::vector<nlohmann::json> Records(platform::EventLog& log, const std::string& call) {
        std::vector<nlohmann::json> out;
        for (auto& r : log.ReadAll())
            if (r.value("call", "") == call) out.push_back(r);
        return out;
    }
    static std::vector<nlohmann::json> ProductEvents(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (auto& r : Records(Device().Product()->log(), "event"))
            if (r.value("name", "") == name) out.push_back(r);
        return out;
    }
    // Stores the section as JSON text in the preferences. A change counts from the next tracked
    // event without starting the component again, as the knob test shows by switching between
    // events.
    static void Knob(const Json& section) { engine::PlayerPrefs::SetString("amplitude", engine::Dump(section)); }
    // Reads the token from the configuration, so the tests need no copy of it. The result is
    // dereferenced unchecked: the event must have an entry in Free_Android.
    static std::string TokenOf(const std::string& event) {
        return *App::config->adjustConfig->Free_Android.Get(event);
    }
    TrackerManager& manager() { return *TrackerManager::Instance(); }
    WordTrackingComponent* component = nullptr;
};

TEST_F(AnalyticsDestinations, KnobSwitchesProductEventsByTheirKey) {
    Start();
    // Sending is the default, both without a section and for a key the section does not name. A
    // false enabled stops the event even where its own key is true, and a false key stops its own
    // event alone: level_up does not touch Level Complete.
    const struct {
        const char* section;  // null: no section stored
        const char* event;
        bool sent;
    } cases[] = {
        {nullptr, "Level Up", true},
        {R"({"enabled": false})", "Level Up", false},
        {R"({"enabled": false, "level_up": true})", "Level Up", false},
        {R"({"enabled": true, "level_up": false})", "Level Up", false},
        {R"({"enabled": true, "level_up": false})", "Level Complete", true},
        {R"({"enabled": true})", "Level Up", true},
        {R"({"enabled": true, "coins_spent": false})", "Coins Spent", false},
        {R"({"enabled": true, "coins_spent": true})", "Coins Spent", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "no section") + " " + c.event);
        if (c.section)
            Knob(engine::ParseJson(c.section));
        else
            engine::PlayerPrefs::DeleteKey("amplitude");
        // Earlier rounds have left events of the same name in the log, so each case is judged by
        // the increase, 0 or 1.
        const size_t before = ProductEvents(c.event).size();
        manager().track(c.event, Json{{"Source", "test"}});
        EXPECT_EQ(ProductEvents(c.event).size(), before + (c.sent ? 1 : 0));
    }
    // Checked by its key, sent by its own name.
    log().Clear();
    Knob(Json{{"enabled", true}});
    manager().track("Coins Spent", Json{{"Amount", 40}});
    EXPECT_EQ(Logged("check tracking on: coins_spent"), 1);
    EXPECT_EQ(ProductEvents("Coins Spent").back()["properties"]["Amount"], 40);
    EXPECT_TRUE(ProductEvents("coins_spent").empty());
}

TEST_F(AnalyticsDestinations, EachProductEventFollowsItsUserProperties) {
    Start();
    AmplitudePluginHelper::LastFeatureAccessPoint(Access::lb_lobby_event_button);
    manager().track("ZBL Level Start", Json{{"Category", "Rivers"}});
    manager().track("ZBL Level Complete", Json{{"Category", "Rivers"}, {"coins", "77"}});
    const auto records = Device().Product()->log().ReadAll();
    std::vector<std::string> points;
    // The claim is about neighbours, so the raw log is walked by index: the record just before
    // each of the two events must hold its user properties.
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].value("call", "") != "event") continue;
        const std::string name = records[i]["name"];
        if (name != "ZBL Level Start" && name != "ZBL Level Complete") continue;
        // records[i - 1] needs this: with an unsigned index, 0 - 1 would wrap to a huge position.
        ASSERT_GT(i, 0u);
        const auto& user = records[i - 1];
        ASSERT_EQ(user["call"], "user_properties") << name;
        EXPECT_EQ(user["properties"]["Level"], 14);
        EXPECT_EQ(user["properties"]["purchaser"], "False");
        points.push_back(user["properties"]["Access Point"]);
        const auto& props = records[i]["properties"];
        EXPECT_EQ(props["Category"], "Rivers");
        EXPECT_EQ(props["level"], player().GetLevelForTracking());
        EXPECT_EQ(props["coins"], name == "ZBL Level Complete" ? "77" : "1250") << "the caller's value stays";
    }
    EXPECT_EQ(points, (std::vector<std::string>{"lb_lobby_event_button", "EMPTY"}));
    // A super or people property is one user property of the service, not merged into events.
    manager().superProperty("Bucket", "B");
    const auto user = Records(Device().Product()->log(), "user_properties").back();
    EXPECT_EQ(user["properties"], (nlohmann::json{{"Bucket", "B"}}));
    manager().track("Level Complete", Json::object());
    EXPECT_FALSE(ProductEvents("Level Complete").back()["properties"].contains("Bucket"));

    // A missing table is logged and sent as an empty one, with level and coins.
    log().Clear();
    // Json() is a null value, unlike Json::object(). The call goes straight to this destination,
    // so the others do not hear the event.
    component->amplitude->trackEvent("Level Complete", Json());
    EXPECT_EQ(Logged("trying to track event of Level Complete with no tracking data"), 1);
    const auto last = ProductEvents("Level Complete").back();
    EXPECT_EQ(last["properties"], (nlohmann::json{{"level", player().GetLevelForTracking()}, {"coins", "1250"}}));
}

TEST_F(AnalyticsDestinations, BehaviourFailureReachesTheTrackerWhichDropsTheEvent) {
    Start();
    App::getBehavior()->metaGameBehavior = std::make_shared<UserPropertiesUnreadable>();
    Json globals = Json::object(), data = Json::object();
    // Called directly, the helper lets the exception out. The tracked event below takes the same
    // failure but must not pass it on to the caller.
    EXPECT_THROW(AmplitudePluginHelper::InjectMetaBehaviorProperties("Level Complete", globals, data),
                 std::runtime_error);
    const size_t before = ProductEvents("Level Complete").size();
    log().Clear();
    EXPECT_NO_THROW(manager().track("Level Complete", Json{{"Stars", 1}}));
    EXPECT_EQ(ProductEvents("Level Complete").size(), before);
    EXPECT_TRUE(log().Contains("AmplitudePlugin: Level Complete not sent: experts unreadable"));
}

TEST_F(AnalyticsDestinations, RevenueNeedsTheStoreSignatureForProductAnalyticsOnly) {
    Start();
    TrackingHandler& handler = *TrackingHandler::Instance();
    // The purchase has an id and a receipt but no signature yet. Without one, product analytics
    // logs the lack and records nothing, while attribution still books the revenue.
    handler.currentNativePurchase = NativePurchase("com.harbrook.zorbalee.credits3");
    handler.currentNativePurchase.TransactionId = "GPA.0042";
    handler.currentNativePurchase.OriginalJson = R"({"orderId":"GPA.0042"})";
    const Json charge{{"Item Purchased", "com.harbrook.zorbalee.credits3"},
                      {"Purchase_Info", TrackingHandler::PurchaseInfo(handler.currentNativePurchase)}};

    log().Clear();
    manager().trackCharge(4.99, charge);
    EXPECT_TRUE(Records(Device().Product()->log(), "revenue").empty());
    EXPECT_EQ(Logged(AmplitudePlugin::kMissingSignature), 1);
    auto revenue = Records(Device().AttributionService()->log(), "revenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["token"], TokenOf("revenue_iap"));
    EXPECT_EQ(revenue[0]["amount"], 4.99);
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_EQ(AdjustPlugin::REVENUE_TOKEN, TokenOf("revenue_iap"));

    // The signature is set on the handler's current purchase alone; charge was built earlier and
    // does not hold it. Product analytics therefore has to fetch it from the handler.
    handler.currentNativePurchase.Signature = "c2lnbmVk";
    manager().trackCharge(4.99, charge);
    auto product = Records(Device().Product()->log(), "revenue");
    ASSERT_EQ(product.size(), 1u);
    EXPECT_EQ(product[0]["product_id"], "com.harbrook.zorbalee.credits3");
    EXPECT_EQ(product[0]["quantity"], 1);
    EXPECT_EQ(product[0]["price"], 4.99);
    EXPECT_EQ(product[0]["has_signature"], true);
    EXPECT_EQ(product[0]["has_receipt"], true);

    // A charge naming another purchase is not credited with this one's signature.
    Json other = charge;
    // The id no longer equals the current purchase's GPA.0042, so this charge counts as unsigned
    // for product analytics.
    other["Purchase_Info"]["TransactionId"] = "GPA.0043";
    manager().trackCharge(1.99, other);
    EXPECT_EQ(Records(Device().Product()->log(), "revenue").size(), 1u);
    // All three charges, 4.99 twice and 1.99 once, reach attribution, signed or not.
    EXPECT_EQ(Records(Device().AttributionService()->log(), "revenue").size(), 3u);
}

TEST_F(AnalyticsDestinations, AttributionTokensKeysAndPartnerParameters) {
    Device().Device()->SetModel("Pixel 8 Pro");
    Start();
    AdjustTracking& adjust = *component->adjustTracking;
    EXPECT_EQ(Records(Device().AttributionService()->log(), "start")[0]["environment"], "production");

    // The placeholder and a second token are refused.
    log().Clear();
    // Registered names are checked before the placeholder, so a name that already has a token does
    // not get as far as the default-token message.
    adjust.AddEventToken("sound_off", "token");
    EXPECT_EQ(Logged("Token for sound_off is the default one. Not Adding."), 0) << "sound_off was registered at start";
    adjust.eventTokens.erase("sound_off");
    adjust.AddEventToken("sound_off", "token");
    EXPECT_EQ(Logged("Token for sound_off is the default one. Not Adding."), 1);
    EXPECT_EQ(adjust.eventTokens.count("sound_off"), 0u);
    adjust.AddEventToken("sound_off", "");
    EXPECT_EQ(adjust.eventTokens.count("sound_off"), 0u) << "an unset field registers nothing";
    adjust.AddEventToken("level_10", "other1");
    EXPECT_EQ(Logged("level_10's token was already added before!"), 1);
    EXPECT_EQ(adjust.eventTokens.at("level_10"), TokenOf("level_10"));

    manager().track("level_10");
    manager().track("sound_off");
    auto events = Records(Device().AttributionService()->log(), "event");
    ASSERT_EQ(events.size(), 1u) << "sound_off has no token";
    EXPECT_EQ(events[0]["token"], TokenOf("level_10"));
    // The brand is the model's first word, and the model is sent percent-encoded, each space
    // becoming %20.
    EXPECT_EQ(events[0]["partner_parameters"], (nlohmann::json{{"brand", "Pixel"}, {"model", "Pixel%208%20Pro"}}));
    EXPECT_EQ(Logged("sound_off has no token for Adjust, not tracking."), 1);

    // The one-property form normalises the name the same way.
    adjust.trackEvent("Level 10", "p", "v");
    EXPECT_EQ(Records(Device().AttributionService()->log(), "event").size(), 2u);

    Device().Device()->SetModel("");
    // The model is read at the time of the call. Without one the brand falls back to mobile and
    // the model stays empty.
    EXPECT_EQ(AdjustTracking::PartnerParameters(), (Json{{"brand", "mobile"}, {"model", ""}}));
}

TEST_F(AnalyticsDestinations, TestDeviceStartsAttributionInSandbox) {
    // Both settings come before Start, since the environment is already part of the start record.
    CompanyDevices::Instance()->ReturnType(true);
    CompanyDevices::TrackingAllowed = true;
    Start();
    const auto start = Records(Device().AttributionService()->log(), "start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["environment"], "sandbox");
    EXPECT_EQ(start[0]["log_level"], "verbose");
    EXPECT_EQ(start[0]["launch_deferred_deeplink"], true);
    EXPECT_FALSE(AdjustPlugin::Attribution_latestMessage.empty());
    // Static, so it would stay set for later tests.
    CompanyDevices::TrackingAllowed = false;
}

TEST_F(AnalyticsDestinations, InstallAttributionIsStoredAndSegmentsThePlayer) {
    Start();
    // The fields stand in the order network, ad group, campaign, tracker name, tracker token,
    // click label, as the checks below show.
    Device().AttributionService()->DeliverAttribution(
        {"paid_social", "group_b", "spring_highval", "spring tracker", "trk42", "INV-7Q"});
    const std::map<std::string, std::string> stored{{"AdAttr_Network", "paid_social"},
                                                    {"AdAttr_AdGroup", "group_b"},
                                                    {"AdAttr_Campaign", "spring_highval"},
                                                    {"AdAttr_TrackerName", "spring tracker"},
                                                    {"AdAttr_TrackerToken", "trk42"}};
    for (const auto& [key, value] : stored) EXPECT_EQ(engine::PlayerPrefs::GetString(key, ""), value) << key;
    EXPECT_EQ(AdjustPlugin::Attribution_campaign, "spring_highval");
    EXPECT_EQ(AdjustPlugin::Attribution_trackerToken, "trk42");
    EXPECT_EQ(AdjustPlugin::clickLabelInstall, "INV-7Q");
    // This player has bought nothing, so the segment comes from the attribution here and not from
    // a purchase as in the paying-player test.
    EXPECT_EQ(AdSegmentation::Segment(), "highval");
    const Json g = Regular();
    EXPECT_EQ(g["Adjust Segment"], "highval");
    EXPECT_EQ(g["AdAttr_Campaign"], "spring_highval");

    // A later attribution without a click label keeps the install's.
    Device().AttributionService()->DeliverAttribution({"organic", "", "", "", "", ""});
    EXPECT_EQ(AdjustPlugin::clickLabelInstall, "INV-7Q");
    EXPECT_EQ(AdSegmentation::Segment(), "highval") << "the first source decides";
}

TEST_F(AnalyticsDestinations, MobileAnalyticsWaitsForItsCheckAndKeepsParameterTypes) {
    // Has to come before Start, which begins the check.
    Device().Mobile()->SetCompletion(platform::Completion::Held);
    Start();
    FirebasePlugin& firebase = *component->firebase;
    // Events before the answer are dropped, not queued: the three records counted below all come
    // from calls made after the release.
    manager().track("ad_clicked_10", Json{{"n", 1}});
    EXPECT_TRUE(Device().Mobile()->log().ReadAll().empty()) << "nothing before the check answered";
    EXPECT_EQ(firebase.errorMessage(), "Not initialized!");
    // The answer arrives on another thread, yet initialized() is read straight after, so this call
    // must not return before the answer has been handled.
    Device().Mobile()->ReleaseOnOtherThread();
    EXPECT_TRUE(firebase.initialized());
    EXPECT_TRUE(log().Contains("FirebasePlugin : Plugin is initialized"));

    Json data = Json::object();
    data["double"] = 2.5;
    data["whole"] = 7;
    data["negative"] = -3;
    // Half of the unsigned maximum is 9223372036854775807, the largest signed 64-bit value, so
    // this unsigned number still has to arrive without loss.
    data["huge"] = std::numeric_limits<std::uint64_t>::max() / 2;
    data["flag"] = true;
    data["text"] = "cobalt";
    data["nothing"] = nullptr;
    data["nested"] = Json{{"a", 1}};
    manager().track("ad_clicked_10", data);
    firebase.trackEvent("Ad Clicked Banner", Json::object());
    firebase.trackEvent("Ad Clicked Banner", "p", "v");
    auto events = Records(Device().Mobile()->log(), "event");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "ad_clicked_10");
    const auto& p = events[0]["parameters"];
    EXPECT_TRUE(p["double"].is_number_float());
    EXPECT_EQ(p["double"], 2.5);
    EXPECT_TRUE(p["whole"].is_number_integer());
    EXPECT_EQ(p["whole"], 7);
    EXPECT_EQ(p["negative"], -3);
    EXPECT_EQ(p["huge"].get<std::int64_t>(), std::int64_t(std::numeric_limits<std::uint64_t>::max() / 2));
    // Numbers keep their kind; the other values become text: true as True, null as an empty text,
    // and a nested table as its JSON.
    EXPECT_EQ(p["flag"], "True");
    EXPECT_EQ(p["text"], "cobalt");
    EXPECT_EQ(p["nothing"], "");
    EXPECT_EQ(p["nested"], R"({"a":1})");
    // An empty table and the one-property form send the normalised name alone.
    EXPECT_EQ(events[1]["name"], "ad_clicked_banner");
    EXPECT_TRUE(events[1]["parameters"].empty());
    EXPECT_EQ(events[2]["name"], "ad_clicked_banner");
    EXPECT_TRUE(events[2]["parameters"].empty());
    // Its status: initialised, and never marked working.
    EXPECT_EQ(firebase.errorMessage(), "Plugin initialized. Event Tracking is not being used. ");
    EXPECT_FALSE(firebase.isWorking());
}

TEST_F(AnalyticsDestinations, FailedMobileCheckIsLoggedOnceAndDropsEverything) {
    Device().Mobile()->SetDependencyStatus("missing_dependency");
    Start();
    // Three events against one log line show that the failure is reported by the check itself and
    // not again for each event.
    for (int i = 0; i < 3; ++i) manager().track("ad_clicked_10", Json{{"n", i}});
    EXPECT_EQ(Logged("Could not resolve all Firebase dependencies: missing_dependency"), 1);
    EXPECT_TRUE(Records(Device().Mobile()->log(), "event").empty());
    EXPECT_FALSE(component->firebase->initialized());
    // The attribution destination heard the same event.
    int heard = 0;
    // Picks out the one event by its token; each match adds 1. A failed mobile check leaves
    // attribution untouched, so all three are heard.
    for (const auto& r : Records(Device().AttributionService()->log(), "event")) heard += r["token"] == TokenOf("ad_clicked_10");
    EXPECT_EQ(heard, 3);
}

TEST_F(AnalyticsDestinations, StatusTextsAndNoSecretInAnyRecord) {
    Start();
    AmplitudePlugin& amplitude = *component->amplitude;
    AdjustTracking& adjust = *component->adjustTracking;
    EXPECT_EQ(amplitude.errorMessage(), "Plugin initialized. Event Tracking is not being used. ");
    EXPECT_EQ(adjust.errorMessage(), "Plugin initialized. Event Tracking is not being used. ");
    // Being initialised is not yet working: the text and the flag change once an event has gone
    // out.
    EXPECT_FALSE(amplitude.isWorking());
    manager().track("Level Complete", Json::object());
    manager().track("level_20");
    EXPECT_EQ(amplitude.errorMessage(), "Plugin initialized. Event Tracking is working correctly. ");
    EXPECT_EQ(adjust.errorMessage(), "Plugin initialized. Event Tracking is working correctly. ");
    EXPECT_TRUE(amplitude.isWorking());
    // The observer manager reports the same texts by destination name. Mobile analytics still
    // reads as not used, although events were tracked, because sending does not mark it as
    // working.
    const auto status = PluginObserverManager::Instance()->Status(ObserverType::Tracker);
    EXPECT_EQ(status.at("Amplitude"), amplitude.errorMessage());
    EXPECT_EQ(status.at("Firebase"), "Plugin initialized. Event Tracking is not being used. ");

    // The access token and the link are in place before one more event is tracked, so a leak would
    // be written by the time the texts are collected.
    player().Properties().SetFbAccessToken("EAAB-social-token-9921");
    Device().AttributionService()->DeliverDeferredLink("zorbalee://e30");
    manager().track("ad_clicked_10");
    const std::string key = App::config->appConfig->amplitudeApiKey;
    const std::string appToken = App::config->appConfig->Key("adjustAppToken").value_or("");
    // An empty string is found at position 0 of any text, so without these two checks the searches
    // below would fail for a misleading reason.
    ASSERT_FALSE(key.empty());
    ASSERT_FALSE(appToken.empty());
    std::vector<std::string> texts;
    // Searches the raw file text and not the parsed records, so a secret is found under whatever
    // field it was written.
    for (const char* file : {"product_analytics.jsonl", "attribution.jsonl", "mobile_analytics.jsonl"})
        texts.push_back(engine::Files::ReadText(dataDir / file).value_or(""));
    for (const auto& e : log().Entries()) texts.push_back(e.message);
    texts.push_back(AdjustPlugin::Attribution_latestMessage);
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find(key), std::string::npos) << text;
        EXPECT_EQ(text.find(appToken), std::string::npos) << text;
        EXPECT_EQ(text.find("EAAB-social-token-9921"), std::string::npos) << text;
    }
}

}  // namespace
