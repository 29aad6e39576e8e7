// The analytics name table and the tracker base's filter and counters.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/CompanyDevices.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "services/Events.h"
#include "services/Tracker.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;

// Uniqueness is proved by copying the list into a set: a repeated name would shrink it below 276.
// The first and last entries are compared as well, which pins both ends of the list order.
TEST(AnalyticsNames, AllNamesAreDistinctAndKeepTheirExactText) {
    const auto all = Events::All();
    ASSERT_EQ(all.size(), 276u);
    std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), 276u);
    EXPECT_EQ(std::string(all.front()), "Play Portrait");
    EXPECT_EQ(std::string(all.back()), "Privacy Popup Shown");
    // The trailing space belongs to the name. Set lookup is exact, so trimming the table entry
    // would fail both of these checks.
    EXPECT_TRUE(distinct.count("Notification Opened "));
    EXPECT_FALSE(distinct.count("Notification Opened"));
    int placeholders = 0;
    for (const auto& name : distinct) placeholders += name.find("{0}") != std::string::npos;
    EXPECT_EQ(placeholders, 3);
    for (const char* held : {"Daily Bonus Reward {0}", "Daily Challenge Stage {0}", "Level Up {0}"})
        EXPECT_TRUE(distinct.count(held)) << held;

    // LEVEL_CHALLENGE and LEVEL_CHALLENGE_2 differ only by an underscore versus a space in their
    // text, so merging them would change an event name.
    const std::pair<const char*, const char*> named[] = {
        {Events::LEVEL_UP, "Level Up"},
        {Events::REVENUE_IAP, "revenue_iap"},
        {Events::LEVEL_REACHED, "level"},
        {Events::CURRENT_LEVEL, "Current Level"},
        {Events::KV_CREDITS_SPENT, "Coins Spent"},
        {Events::AD_SEEN_REW_VID_FTUX, "ad_seen_rewarded_video_auto"},
        {Events::AD_SEEN_REW_VID_BUTTON, "ad_seen_rewarded_video_button"},
        {Events::PURCHASE_INTENT, "Purchase Intent"},
        {Events::NOTIFICATION_OPENED, "Notification Opened "},
        {Events::LEVEL_CHALLENGE, "Level_Challenge"},
        {Events::LEVEL_CHALLENGE_2, "Level Challenge"},
    };
    // EXPECT_STREQ compares characters; a plain EXPECT_EQ on these pointers would compare
    // addresses.
    for (const auto& [constant, text] : named) EXPECT_STREQ(constant, text);
}

// Keeps what reaches the service, in order.
class Recording : public Tracker {
public:
    // Overriding the sending step means `sent` shows the event after the base has filtered the
    // name and reduced the data.
    void trackEvent(const std::string& eventName, const Json& data) override { sent.emplace_back(eventName, data); }
    std::vector<std::pair<std::string, Json>> sent;
};

class TrackerBase : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // The ReturnType answer lives in static state, so it is dropped here to keep one test's
        // device setting out of the next.
        CompanyDevices::ResetStatics();
        EngineTest::TearDown();
    }
    Recording t;
};

TEST_F(TrackerBase, EmptyNamesAreNeverForwarded) {
    CompanyDevices::Instance()->ReturnType(true);
    t.AddEvent("");
    EXPECT_FALSE(t.listens(""));
    // The empty name was registered above, yet it must neither be listened to nor forwarded.
    t.track("", Json::object());
    EXPECT_TRUE(t.sent.empty());
}

TEST_F(TrackerBase, SecondRegistrationKeepsTheFirstProperty) {
    CompanyDevices::Instance()->ReturnType(true);
    t.AddEvent("Level Complete", "Level");
    t.AddEvent("Level Complete", "Score");
    EXPECT_EQ(t.ListenedNames(), std::vector<std::string>{"Level Complete"});
    EXPECT_EQ(t.eventProperties().at("Level Complete"), "Level");
    // Only the first registered property survives, and its value is turned into text: Level 4 goes
    // out as "4", while Score is dropped.
    t.track("Level Complete", Json({{"Level", 4}, {"Score", 90}}));
    ASSERT_EQ(t.sent.size(), 1u);
    EXPECT_EQ(t.sent[0].second, Json({{"Level", "4"}}));
}

TEST_F(TrackerBase, CountersCountOnTestDevicesOnly) {
    // Names matched by a pattern are counted under the pattern's own text, so level_3 and level_40
    // together make 2 and get no entries of their own.
    ASSERT_TRUE(t.AddEventPattern("level_[0-9]+"));
    t.AddEvent("Start Session");
    for (bool testDevice : {false, true}) {
        SCOPED_TRACE(testDevice);
        CompanyDevices::Instance()->ReturnType(testDevice);
        t.ClearCounters();
        t.track("Start Session", Json::object());
        t.track("Start Session", Json::object());
        t.track("level_3", Json::object());
        t.track("level_40", Json::object());
        t.track("Not Listened", Json::object());
        // at() throws on a missing key, so the zero expected on a non-test device also requires
        // the counter to exist already.
        EXPECT_EQ(t.EventCounter.at("Start Session"), testDevice ? 2 : 0);
        EXPECT_EQ(t.EventCounter.at("level_[0-9]+"), testDevice ? 2 : 0);
        EXPECT_EQ(t.EventCounter.count("level_3"), 0u);
        EXPECT_EQ(t.EventCounter.count("Not Listened"), 0u);
    }
    // `sent` is not cleared between passes: four listened events in each of two passes give 8, and
    // "Not Listened" adds none.
    EXPECT_EQ(t.sent.size(), 8u) << "counting never changes what is sent";
    t.ClearCounters();
    EXPECT_EQ(t.EventCounter.at("Start Session"), 0);
}

TEST_F(TrackerBase, PropertyPatternWithoutItsPropertySendsNothing) {
    CompanyDevices::Instance()->ReturnType(true);
    ASSERT_TRUE(t.AddEventPattern("purchase_[0-9]+", "price"));
    ASSERT_TRUE(t.AddEventPattern("ad_.*"));
    EXPECT_EQ(t.regexEvents(), (std::vector<std::string>{"purchase_[0-9]+", "ad_.*"}));
    EXPECT_EQ(t.regexProperties().at("purchase_[0-9]+"), "price");
    struct Case {
        const char* name;
        Json data;
        bool sent;
        Json forwarded;
    } cases[] = {
        {"purchase_499", Json({{"sku", "gems"}}), false, Json()},
        {"purchase_499", Json({{"price", 4.99}, {"sku", "gems"}}), true, Json({{"price", "4.99"}})},
        {"purchase_199", Json({{"price", "1.99"}}), true, Json({{"price", "1.99"}})},
        {"ad_clicked_10", Json({{"where", "lobby"}}), true, Json({{"where", "lobby"}})},
    };
    for (const auto& c : cases) {
        // Only the recording is emptied per case; the counters run on and are checked as totals
        // after the loop.
        t.sent.clear();
        t.track(c.name, c.data);
        ASSERT_EQ(t.sent.size(), c.sent ? 1u : 0u) << c.name << " " << c.data.dump();
        if (c.sent) {
            EXPECT_EQ(t.sent[0].second, c.forwarded) << c.name;
        }
    }
    // Three purchase events were tracked, but the one without a price was not sent and is not
    // counted either, which leaves 2.
    EXPECT_EQ(t.EventCounter.at("purchase_[0-9]+"), 2);
    EXPECT_EQ(t.EventCounter.at("ad_.*"), 1);
}

TEST_F(TrackerBase, LogWritesTheTagWhileLoggingIsOn) {
    t.Log("quiet");
    EXPECT_FALSE(log().Contains("quiet"));
    // The flag is consulted on each Log call, so the earlier message stays unwritten after it is
    // switched on.
    t.logging = true;
    t.Log("loud");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Tracker [info]: loud"));
    EXPECT_FALSE(t.isEventTrackingWorking());
    t.isEventTrackingWorking(true);
    EXPECT_TRUE(t.isEventTrackingWorking());
}

}  // namespace
