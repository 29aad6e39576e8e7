/*
 * Checks that Platform creates its services over one data folder, passes launch arguments to them
 * and connects them to each other. Install sets up the process-wide instance that Current returns
 * until Uninstall; the other tests use a local Platform that ends with the test. Links flow from
 * DeepLinks to the attribution handler, and the extra data of an opened notification flows back
 * into DeepLinks. Either end of such a connection may have been removed.
 */
#include <nlohmann/json.hpp>

#include "PlatformTestSupport.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/device/DeviceInfo.h"
#include "platform/links/DeepLinkSource.h"
#include "platform/notifications/LocalNotifications.h"

using namespace platform;
using PlatformTest = platformtest::PlatformTest;

TEST_F(PlatformTest, InstallMakesEveryServiceOverTheDataFolder) {
    // Holds only while no earlier test in the process leaves an instance installed.
    EXPECT_EQ(Platform::Current(), nullptr);
    Platform& p = Platform::Install({dir_, "pt", "BR", "", false, Clock()});
    EXPECT_EQ(Platform::Current(), &p);
    EXPECT_EQ(p.dataFolder(), dir_);
    EXPECT_EQ(p.Now(), now_);
    // Language and country are joined with a hyphen: "pt" and "BR" give "pt-BR".
    EXPECT_EQ(p.Device()->LocaleFromDevice(), "pt-BR");
    EXPECT_NE(p.Push(), nullptr);
    EXPECT_NE(p.Apps(), nullptr);
    EXPECT_NE(p.Indexing(), nullptr);
    EXPECT_NE(p.Credentials(), nullptr);
    EXPECT_NE(p.Online(), nullptr);
    EXPECT_NE(p.Clip(), nullptr);
    EXPECT_NE(p.Browser(), nullptr);
    EXPECT_NE(p.Share(), nullptr);
    EXPECT_NE(p.Loading(), nullptr);
    EXPECT_NE(p.Mobile(), nullptr);
    p.Product()->LogEvent("Login", nlohmann::json::object());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "product_analytics.jsonl"));
    // The installed instance holds a clock that points into this fixture, so it has to go before
    // the fixture does.
    Platform::Uninstall();
    EXPECT_EQ(Platform::Current(), nullptr);
}

TEST_F(PlatformTest, DeeplinkLaunchOptionQueuesTheLinkAndKeepsOtherArguments) {
    Platform p({dir_, "en", "US", "", false, Clock()});
    // Both spellings, with a separate value and with "=", are taken out of the arguments and
    // queued in order; the rest keeps its order.
    auto rest = p.ApplyLaunchArguments({"--headless", "--deeplink", "harbrook://ONE", "--deeplink=harbrook://TWO", "--x"});
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--x"}));
    EXPECT_EQ(p.DeepLinks()->PendingCount(), 2u);
    EXPECT_EQ(nlohmann::json::parse(p.DeepLinks()->GetAction())["action"], "ONE");

    engine::LogCapture log;
    // A value that is no link is logged and dropped, so the count stays at two.
    p.ApplyLaunchArguments({"--deeplink", "not a link"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "--deeplink"));
    EXPECT_EQ(p.DeepLinks()->PendingCount(), 2u);
}

TEST_F(PlatformTest, ServicesAreWiredTogether) {
    Platform p({dir_, "en", "US", "", false, Clock()});
    std::vector<std::string> deferred;
    AttributionConfig config;
    config.environment = "production";
    config.onDeferredLink = [&](const std::string& url) { deferred.push_back(url); };
    // The handler for deferred links is part of this configuration, so Start comes before the link
    // is sent.
    p.AttributionService()->Start(config);
    p.DeepLinks()->SetDeferredLink("harbrook://LATER");
    p.DeepLinks()->SendDeferredLinkToAttribution();
    EXPECT_EQ(deferred, (std::vector<std::string>{"harbrook://LATER"}));

    // The fields are filled by position, so a change to their order in NotificationPost would
    // shift these values.
    NotificationPost post{"25", "t", "m", "10", "false", "0", R"({"notification_type":"lobby"})", std::nullopt, "0"};
    ASSERT_TRUE(p.Notifications()->PostNotification(post));
    p.Notifications()->Open(25);
    EXPECT_EQ(p.DeepLinks()->GetNotificationData(), R"({"notification_type":"lobby"})");
}

TEST_F(PlatformTest, RemovedServiceReadsAsMissing) {
    Platform p({dir_, "en", "US", "", false, Clock()});
    p.Remove(Service::DeepLinks);
    p.Remove(Service::Attribution);
    EXPECT_EQ(p.DeepLinks(), nullptr);
    EXPECT_EQ(p.AttributionService(), nullptr);
    EXPECT_NE(p.Device(), nullptr);
    // Wiring into a removed service is harmless.
    NotificationPost post{"25", "t", "m", "10", "false", "0", "{}", std::nullopt, "0"};
    p.Notifications()->PostNotification(post);
    EXPECT_TRUE(p.Notifications()->Open(25).has_value());
    engine::LogCapture log;
    // The option and its value are still removed from the arguments when there is no link service
    // to take them.
    EXPECT_TRUE(p.ApplyLaunchArguments({"--deeplink", "harbrook://X"}).empty());
}
