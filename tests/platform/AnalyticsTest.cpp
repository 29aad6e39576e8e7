#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

#include "PlatformTestSupport.h"
#include "engine/io/Files.h"
#include "platform/analytics/AnalyticsServices.h"

using namespace platform;
using nlohmann::json;
using AnalyticsTest = platformtest::PlatformTest;

TEST_F(AnalyticsTest, EachServiceRecordsToItsOwnFile) {
    ProductAnalytics product(dir_, Clock());
    Attribution attribution(dir_, Clock());
    MobileAnalytics mobile(dir_, Clock());

    product.Initialize("PRODUCT-KEY-123", "an-00ff");
    product.SetUserProperties({{"Bucket", 3}});
    product.LogEvent("Level Up", {{"level", 12}});
    product.LogRevenue("gems_499", 1, 4.99, "{receipt}", "");
    attribution.Start({"APP-TOKEN-XYZ", "sandbox", nullptr, nullptr, nullptr});
    attribution.TrackEvent("tok1", {{"brand", "maker"}, {"model", "maker%20X1"}});
    attribution.TrackRevenue("revtok", 4.99, "USD");
    mobile.LogEvent("ad_clicked_10", json::object());

    auto p = product.log().ReadAll();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0]["call"], "init");
    EXPECT_EQ(p[0]["user_id"], "an-00ff");
    EXPECT_EQ(p[1]["properties"]["Bucket"], 3);
    EXPECT_EQ(p[2]["name"], "Level Up");
    EXPECT_EQ(p[2]["properties"]["level"], 12);
    EXPECT_EQ(p[2]["time"], now_);
    EXPECT_EQ(p[3]["product_id"], "gems_499");
    EXPECT_EQ(p[3]["has_signature"], false);
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i]["seq"], i + 1);

    auto a = attribution.log().ReadAll();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0]["environment"], "sandbox");
    EXPECT_EQ(a[1]["token"], "tok1");
    EXPECT_EQ(a[1]["partner_parameters"]["brand"], "maker");
    EXPECT_EQ(a[2]["amount"], 4.99);
    EXPECT_EQ(a[2]["currency"], "USD");

    auto m = mobile.log().ReadAll();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["name"], "ad_clicked_10");

    EXPECT_EQ(engine::Files::List(dir_),
              (std::vector<std::string>{"attribution.jsonl", "mobile_analytics.jsonl", "product_analytics.jsonl"}));
    for (const auto& name : engine::Files::List(dir_)) {
        const std::string text = *engine::Files::ReadText(dir_ / name);
        EXPECT_EQ(text.find("PRODUCT-KEY-123"), std::string::npos) << name;
        EXPECT_EQ(text.find("APP-TOKEN-XYZ"), std::string::npos) << name;
    }
}

TEST_F(AnalyticsTest, LogSurvivesRestartAndSkipsATornLine) {
    {
        ProductAnalytics product(dir_, Clock());
        product.LogEvent("Login", json::object());
        product.LogEvent("Start Session", json::object());
    }
    {
        std::ofstream torn(dir_ / "product_analytics.jsonl", std::ios::app);
        torn << R"({"call":"event","na)";  // a crash mid-line
    }
    ProductAnalytics product(dir_, Clock());
    EXPECT_EQ(product.log().ReadAll().size(), 2u);
}

TEST_F(AnalyticsTest, AttributionCallsBackOnlyAfterStart) {
    Attribution attribution(dir_, Clock());
    std::vector<std::string> links, campaigns, logs;
    attribution.DeliverDeferredLink("harbrook://EARLY");
    EXPECT_TRUE(attribution.log().ReadAll().empty());
    attribution.TrackEvent("tok", json::object());
    EXPECT_TRUE(attribution.log().ReadAll().empty()) << "nothing is sent before start";

    AttributionConfig config;
    config.appToken = "t";
    config.environment = "production";
    config.onAttribution = [&](const AttributionData& d) { campaigns.push_back(d.campaign); };
    config.onDeferredLink = [&](const std::string& url) { links.push_back(url); };
    config.onLog = [&](const std::string& line) { logs.push_back(line); };
    attribution.Start(config);
    attribution.Start({"other", "sandbox", nullptr, nullptr, nullptr});  // a second start changes nothing
    EXPECT_EQ(attribution.Environment(), "production");

    attribution.DeliverAttribution({"organic", "group", "spring", "tracker", "tt", "label"});
    attribution.DeliverDeferredLink("harbrook://LATE");
    EXPECT_EQ(campaigns, (std::vector<std::string>{"spring"}));
    EXPECT_EQ(links, (std::vector<std::string>{"harbrook://LATE"}));
    EXPECT_FALSE(logs.empty());
}

TEST_F(AnalyticsTest, DependencyCheckCanBeHeldAndCanFail) {
    MobileAnalytics mobile(dir_, Clock());
    std::vector<std::string> got;
    mobile.CheckDependencies([&](const std::string& s) { got.push_back(s); });
    EXPECT_EQ(got, (std::vector<std::string>{"available"}));

    mobile.SetCompletion(Completion::Held);
    mobile.SetDependencyStatus("missing");
    mobile.CheckDependencies([&](const std::string& s) { got.push_back(s); });
    EXPECT_EQ(got.size(), 1u);
    mobile.Release();
    mobile.Release();
    EXPECT_EQ(got, (std::vector<std::string>{"available", "missing"}));
}

TEST_F(AnalyticsTest, HeldCheckAnswersOnAnotherThread) {
    MobileAnalytics mobile(dir_, Clock());
    mobile.SetCompletion(Completion::Held);
    std::thread::id answeredOn;
    int answers = 0;
    mobile.CheckDependencies([&](const std::string&) {
        answeredOn = std::this_thread::get_id();
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(mobile.log().ReadAll().empty());
    mobile.ReleaseOnOtherThread();
    EXPECT_EQ(answers, 1);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    mobile.ReleaseOnOtherThread();  // nothing held any more
    EXPECT_EQ(answers, 1);
    auto records = mobile.log().ReadAll();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["status"], "available");
}

TEST_F(AnalyticsTest, AttributionLogLevelAndDeferredLaunchAreRecorded) {
    const struct {
        const char* level;
        bool launch;
        size_t lines;  // after start, one event and one deferred link
    } cases[] = {{"verbose", true, 3}, {"info", false, 1}};
    for (const auto& c : cases) {
        std::filesystem::remove(dir_ / "attribution.jsonl");
        Attribution attribution(dir_, Clock());
        std::vector<std::string> lines;
        AttributionConfig config;
        config.appToken = "t";
        config.environment = "sandbox";
        config.logLevel = c.level;
        config.launchDeferredDeeplink = c.launch;
        config.onLog = [&](const std::string& line) { lines.push_back(line); };
        attribution.Start(config);
        attribution.TrackEvent("tok", json::object());
        attribution.DeliverDeferredLink("harbrook://x");
        EXPECT_EQ(lines.size(), c.lines) << c.level;
        auto records = attribution.log().ReadAll();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0]["log_level"], c.level);
        EXPECT_EQ(records[0]["launch_deferred_deeplink"], c.launch);
        EXPECT_EQ(records[2]["launched"], c.launch);
    }
}
