/*
 * Checks how links and raw actions given to DeepLinkSource become a queue of JSON actions, and how
 * InstalledApps answers package queries. Each test builds its own object, so no queue or handler
 * carries over. GetAction peeks at the oldest pending entry and leaves it there; NotifyConsumed or
 * Clear is what takes entries out. A deferred link travels apart from that queue, through a
 * handler.
 */
#include <nlohmann/json.hpp>

#include "PlatformTestSupport.h"
#include "platform/links/DeepLinkSource.h"
#include "platform/links/InstalledApps.h"

using namespace platform;
using nlohmann::json;

TEST(DeepLinkSource, InjectedLinksBecomeActionsWithParameters) {
    struct Case {
        std::string url;
        // For the harbrook scheme the host is the action; for http and https it is the first
        // non-empty path segment, so /abc/def gives "abc" and //lead/slashes gives "lead".
        std::string action;
        // Values stay strings, so x=1 is expected as "1". When a key repeats, the first value
        // wins: the later g=second is dropped.
        json parameters;
    } cases[] = {
        {"harbrook://eyJzY2VuZSI6MX0=?utm_source=a_b_c_d&x=1", "eyJzY2VuZSI6MX0=", {{"utm_source", "a_b_c_d"}, {"x", "1"}}},
        {"harbrook://PAYLOAD/extra/segments", "PAYLOAD", json::object()},
        {"https://play.example.org/abc/def", "abc", json::object()},
        {"https://play.example.org/?g=eyJ1cmwiOiJ4In0%3D&g=second", "", {{"g", "eyJ1cmwiOiJ4In0="}}},
        {"http://h//lead/slashes?a=x+y%20z#frag", "lead", {{"a", "x y z"}}},
        // Escapes that decode to bytes that are no UTF-8 are kept as replacement characters.
        {"harbrook://P?a=%FF%FEx", "P", {{"a", "\xEF\xBF\xBD\xEF\xBF\xBDx"}}},
    };
    for (const auto& c : cases) {
        DeepLinkSource links;
        ASSERT_TRUE(links.InjectUrl(c.url)) << c.url;
        json action = json::parse(links.GetAction());
        EXPECT_EQ(action["action"], c.action) << c.url;
        EXPECT_EQ(action["parameters"], c.parameters) << c.url;
        // These URLs carry no identifier, so the source has to make one; without it the entry
        // could not be named to NotifyConsumed.
        EXPECT_FALSE(action["identifier"].get<std::string>().empty());
    }
    DeepLinkSource links;
    // Both a scheme and a host part are needed. A refused URL must leave the queue untouched,
    // which the empty GetAction below confirms.
    for (const char* bad : {"", "no link", "://nohost", "plain/path"}) EXPECT_FALSE(links.InjectUrl(bad)) << bad;
    EXPECT_EQ(links.GetAction(), "");
}

TEST(DeepLinkSource, ClearForgetsPendingActionsNotificationAndConsumed) {
    DeepLinkSource links;
    ASSERT_TRUE(links.InjectUrl("harbrook://A"));
    links.InjectAction("B");
    links.SetNotificationData("{}");
    links.NotifyConsumed("x");
    links.Clear();
    EXPECT_EQ(links.PendingCount(), 0u);
    EXPECT_EQ(links.GetAction(), "");
    EXPECT_EQ(links.GetNotificationData(), "");
    EXPECT_TRUE(links.ConsumedIdentifiers().empty());
}

TEST(DeepLinkSource, PendingActionsLeaveInOrderWhenConsumed) {
    DeepLinkSource links;
    links.InjectUrl("harbrook://FIRST");
    links.InjectAction(R"({"identifier":"srv-9","action":"SECOND","parameters":{}})");
    links.InjectAction("THIRD-RAW");
    ASSERT_EQ(links.PendingCount(), 3u);
    // Read before anything is consumed, since the identifier of an injected link is known only
    // from the queued action.
    const std::string firstId = json::parse(links.GetAction())["identifier"];

    links.NotifyConsumed("srv-9");  // not the oldest: only that one goes
    EXPECT_EQ(json::parse(links.GetAction())["action"], "FIRST");
    links.NotifyConsumed(firstId);
    // Text that is no JSON comes back exactly as injected, so it is compared as a string and not
    // parsed.
    EXPECT_EQ(links.GetAction(), "THIRD-RAW");
    // An identifier that matches nothing removes nothing, yet it is still recorded in
    // ConsumedIdentifiers.
    links.NotifyConsumed("unknown");
    EXPECT_EQ(links.PendingCount(), 1u);
    // The raw entry carries no identifier, and the empty one takes it off the queue.
    links.NotifyConsumed("");
    EXPECT_EQ(links.GetAction(), "");
    EXPECT_EQ(links.ConsumedIdentifiers(), (std::vector<std::string>{"srv-9", firstId, "unknown", ""}));
}

TEST(DeepLinkSource, DeferredLinkIsHandedOverOnce) {
    DeepLinkSource links;
    std::vector<std::string> got;
    links.SendDeferredLinkToAttribution();  // nothing set, no handler: nothing happens
    links.SetDeferredLinkHandler([&](const std::string& url) { got.push_back(url); });
    links.SendDeferredLinkToAttribution();
    EXPECT_TRUE(got.empty());
    links.SetDeferredLink("harbrook://DEFERRED");
    // The first call hands the link over and forgets it, so the second finds nothing to send.
    links.SendDeferredLinkToAttribution();
    links.SendDeferredLinkToAttribution();
    EXPECT_EQ(got, (std::vector<std::string>{"harbrook://DEFERRED"}));
}

TEST(InstalledApps, AnswersOneCharacterPerPackageInOrder) {
    InstalledApps apps;
    EXPECT_EQ(apps.CheckInstalledApps({"a.b", "c.d"}), "00");
    apps.SetInstalled({"com.harbrook.words", "com.harbrook.bible"});
    // One digit per question, not per distinct package: the repeated last name gets its own 1.
    EXPECT_EQ(apps.CheckInstalledApps({"com.harbrook.bible", "x.y", "com.harbrook.words", "com.harbrook.bible"}), "1011");
    EXPECT_EQ(apps.CheckInstalledApps({}), "");
    apps.OpenApp("com.harbrook.words", "play");
    ASSERT_EQ(apps.OpenedApps().size(), 1u);
    EXPECT_EQ(apps.OpenedApps()[0], (std::pair<std::string, std::string>{"com.harbrook.words", "play"}));
}
