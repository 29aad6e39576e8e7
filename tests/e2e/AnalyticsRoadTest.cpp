// The game's analytics reach the three services in each one's own shape: a
// returning player boots against the stand-in back-end, whose "amplitude"
// knob (set through test control) switches "Level Up" off. Product analytics
// gets the user properties before every event, attribution gets tokens with
// the device's brand and model and reports the install back, and mobile
// analytics sends nothing until its start-up check answers on another thread.
// The lobby is photographed under screenshots/analytics/.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "engine/crypto/Encoding.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "services/AdSegmentation.h"
#include "services/AmplitudePluginHelper.h"
#include "services/DeviceProperties.h"
#include "tests/e2e/MainRoadFixture.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

class AnalyticsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "analytics";
        DeviceTest::SetUp();
    }
    // The mobile-analytics service answers its start-up check only when told.
    void DeviceStarted() override { platform::Platform::Current()->Mobile()->SetCompletion(platform::Completion::Held); }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "analytics";
    }
    void PutKnobs(const Json& sections) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Put("/test/knobs", engine::Dump(sections), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    static platform::Platform& Device() { return *platform::Platform::Current(); }
    static std::vector<nlohmann::json> Calls(platform::EventLog& log, const std::string& call) {
        std::vector<nlohmann::json> out;
        for (auto& r : log.ReadAll())
            if (r.value("call", "") == call) out.push_back(r);
        return out;
    }
    // Each product event of that name with the record just before it.
    static std::vector<std::pair<nlohmann::json, nlohmann::json>> ProductEvents(const std::string& name) {
        std::vector<std::pair<nlohmann::json, nlohmann::json>> out;
        const auto records = Device().Product()->log().ReadAll();
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].value("call", "") == "event" && records[i].value("name", "") == name)
                out.emplace_back(i > 0 ? records[i - 1] : nlohmann::json(), records[i]);
        return out;
    }
    static std::string TokenOf(const std::string& event) { return *App::config->adjustConfig->Free_Android.Get(event); }
    static int AttributionEventsWith(const std::string& token) {
        int n = 0;
        for (const auto& r : Calls(Device().AttributionService()->log(), "event")) n += r["token"] == token;
        return n;
    }
};

TEST_F(AnalyticsRoad, EachDestinationGetsItsOwnShape) {
    ASSERT_NO_FATAL_FAILURE(PutKnobs(Json{{"amplitude", {{"enabled", true}, {"level_up", false}}}}));
    PreparedPlayer start;
    start.level = 12;
    start.coins = 2400;
    start.device = "an-e2e-analytics-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil([] { return engine::PlayerPrefs::HasKey("amplitude"); }, 10.0)) << "the knob section arrives";
    ASSERT_TRUE(Shot("01-lobby"));
    TrackerManager& manager = *TrackerManager::Instance();

    // Product analytics: user properties first, then the event with its level
    // and coins; the access point goes with the first event only.
    AmplitudePluginHelper::LastFeatureAccessPoint(AmplitudePluginHelper::FeatureAccessPoints::lb_lobby_event_button);
    manager.track("ZBL Level Start", Json{{"Category", "Tides"}});
    manager.track("ZBL Level Complete", Json{{"Category", "Tides"}, {"Stars", 3}});
    std::vector<std::string> points;
    for (const char* name : {"ZBL Level Start", "ZBL Level Complete"}) {
        SCOPED_TRACE(name);
        const auto events = ProductEvents(name);
        ASSERT_EQ(events.size(), 1u);
        const auto& [user, event] = events[0];
        ASSERT_EQ(user.value("call", ""), "user_properties");
        const auto& u = user["properties"];
        EXPECT_EQ(u["Level"], 12);
        EXPECT_EQ(u["coin_balance"], "2400");
        EXPECT_EQ(u["purchaser"], "False");
        EXPECT_TRUE(u["Notifications On"].is_boolean());
        points.push_back(u.value("Access Point", "?"));
        EXPECT_EQ(event["properties"]["level"], App::Player()->GetLevelForTracking());
        EXPECT_EQ(event["properties"]["coins"], "2400");
        EXPECT_EQ(event["properties"]["Category"], "Tides");
    }
    EXPECT_EQ(points, (std::vector<std::string>{"lb_lobby_event_button", "EMPTY"}));

    // The knob keeps "Level Up" away from product analytics, and from nowhere else.
    const int seenLevelUps = tracker.Count("Level Up");
    manager.track("Level Up", Json{{"Level", 13}});
    EXPECT_EQ(tracker.Count("Level Up"), seenLevelUps + 1);
    EXPECT_TRUE(ProductEvents("Level Up").empty());

    // Attribution: the milestone's own token, the brand and the escaped model.
    manager.track("level_10");
    const std::string model = DeviceProperties::DeviceModel();
    ASSERT_FALSE(model.empty());
    bool found = false;
    for (const auto& r : Calls(Device().AttributionService()->log(), "event")) {
        if (r["token"] != TokenOf("level_10")) continue;
        found = true;
        EXPECT_EQ(r["partner_parameters"],
                  (nlohmann::json{{"brand", model.substr(0, model.find(' '))}, {"model", engine::Encoding::UrlEscape(model)}}));
    }
    EXPECT_TRUE(found) << "level_10 reached attribution.jsonl";

    // The install attribution comes back: stored, segmented, and in the next user properties.
    Device().AttributionService()->DeliverAttribution(
        {"paid_video", "tide_group", "spring_highval", "spring video", "trk-sv", "INV-2B"});
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"AdAttr_Network", "paid_video"}, {"AdAttr_AdGroup", "tide_group"}, {"AdAttr_Campaign", "spring_highval"},
             {"AdAttr_TrackerName", "spring video"}, {"AdAttr_TrackerToken", "trk-sv"}})
        EXPECT_EQ(engine::PlayerPrefs::GetString(key, ""), value) << key;
    EXPECT_EQ(AdSegmentation::Segment(), "highval");
    manager.track("Level Complete", Json{{"Stars", 2}});
    const auto complete = ProductEvents("Level Complete");
    ASSERT_FALSE(complete.empty());
    EXPECT_EQ(complete.back().first["properties"]["Adjust Segment"], "highval");
    EXPECT_EQ(complete.back().first["properties"]["AdAttr_Campaign"], "spring_highval");

    // Mobile analytics: nothing while its check is held; once the service
    // answers on its own thread, the same event goes through.
    manager.track("ad_clicked_10");
    EXPECT_EQ(AttributionEventsWith(TokenOf("ad_clicked_10")), 1);
    EXPECT_TRUE(Device().Mobile()->log().ReadAll().empty()) << "nothing before the check";
    Device().Mobile()->ReleaseOnOtherThread();
    manager.track("ad_clicked_10");
    EXPECT_EQ(AttributionEventsWith(TokenOf("ad_clicked_10")), 2);
    const auto mobile = Calls(Device().Mobile()->log(), "event");
    ASSERT_EQ(mobile.size(), 1u);
    EXPECT_EQ(mobile[0]["name"], "ad_clicked_10");
    ASSERT_TRUE(Shot("02-lobby-after-events"));

    // No record of the services and no log line holds the analytics key or the app token.
    const std::string key = App::config->appConfig->amplitudeApiKey;
    const std::string appToken = App::config->appConfig->Key("adjustAppToken").value_or("");
    ASSERT_FALSE(key.empty());
    ASSERT_FALSE(appToken.empty());
    std::vector<std::string> texts;
    for (const char* file : {"product_analytics.jsonl", "attribution.jsonl", "mobile_analytics.jsonl"})
        texts.push_back(engine::Files::ReadText(DataFolder() / file).value_or(""));
    for (const auto& e : log().Entries()) texts.push_back(e.message);
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find(key), std::string::npos) << text.substr(0, 200);
        EXPECT_EQ(text.find(appToken), std::string::npos) << text.substr(0, 200);
    }
}

}  // namespace
}  // namespace e2e
