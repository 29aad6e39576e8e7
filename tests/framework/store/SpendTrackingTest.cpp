// Coin, gem and golden-currency spend events and the install-day coin milestones.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/framework/store/StoreFixture.h"

namespace {
using engine::Decimal;
using engine::Json;
using engine::PlayerPrefs;

// A live event that adds its own field to gem spends.
class FieldAddingEvents : public KavelinEventsController {
public:
    // The properties arrive by reference, so the field lands in the event that is about to be
    // sent, after the standard ones.
    void InjectGemSpentTrackingInfo(Json& properties) override { properties["Event Field"] = "on"; }
};

// The main quiz with a level text that fails.
class FailingLevels : public ZBLMetaGameBehavior {
public:
    // The two failures are separate because the level is added before its name: a failing name
    // leaves the level in the event, while a failing level loses both.
    bool levelFails = false, nameFails = false;
    // The exception text matters, since the test looks for it in the log behind the method's
    // prefix. Without the flag the real text of the main quiz is used.
    std::string GetLevelForTracking() const override {
        if (levelFails) throw std::runtime_error("level unknown");
        return ZBLMetaGameBehavior::GetLevelForTracking();
    }
    std::string GetLevelNameForTracking() const override {
        if (nameFails) throw std::runtime_error("level name unknown");
        return ZBLMetaGameBehavior::GetLevelNameForTracking();
    }
};

// Runs against a fixed clock and a fixed time zone, so that "today" means the same day in the
// stored creation date and in the code that compares it. The events are read from the tracker that
// the base fixture provides.
class SpendTrackingTest : public store_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Midday, so the install day cannot roll over during a test.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan(0, 0, 0));
        engine::WallClock::SetFixed(engine::DateTime(2026, 5, 14, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    // The clock and the time zone are global, so they are put back before the base fixture ends;
    // otherwise later tests would run at the fixed time.
    void TearDown() override {
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreTest::TearDown();
    }
    // A negative number gives a day in the future: -1 stores tomorrow. Call it after any clearing
    // of the preferences, which would remove the date again.
    static void CreatedDaysAgo(int days) {
        PlayerPrefs::SetString(Player::PP_P_DateCreated,
                               MXRDateTime::SerializeInvariant(DateTimeCheat::Now().AddDays(-days)));
    }
    // Returns the names of the events from this one spend only, in the order sent, because the
    // tracker is emptied first. Milestones already counted stay in the preferences, so successive
    // calls build on each other.
    std::vector<std::string> Spend(MetaGameBehavior& meta, const Decimal& amount, const char* source = "Hint") {
        tracker.events.clear();
        meta.TrackCreditsSpent(amount, source, Decimal(5000), nullptr);
        return tracker.Names();
    }
};

TEST_F(SpendTrackingTest, CoinsSpentCarriesItsProperties) {
    // Title 17 names the place of the spend "Source", while 19 and 0 call it "Sink". Title 0 has
    // no level text of its own and sends a fixed phrase for both level fields.
    const struct {
        int title;
        // Compared as one dumped string, so the order of the fields and the form of the numbers
        // are checked along with the values.
        const char* expected;
    } cases[] = {
        {17, R"({"Source":"Hint","Coins Spent":120,"Current Coins":880,"Previous Balance":1000,)"
             R"("Current Lvl":"12","Current Lvl Name":"12","Current Coins ":1,"Extra":"x"})"},
        {19, R"({"Sink":"Hint","Coins Spent":120,"Current Coins":880,"Previous Balance":1000,)"
             R"("Current Lvl":"12","Current Lvl Name":"12","Current Coins ":1,"Extra":"x"})"},
        {0, R"({"Sink":"Hint","Coins Spent":120,"Current Coins":880,"Previous Balance":1000,)"
            R"("Current Lvl":"Game Name Not Set","Current Lvl Name":"Game Name Not Set","Current Coins ":1,"Extra":"x"})"},
    };
    // "Current Coins" is present already and keeps its value; the others join.
    const Json extra{{"Current Coins", 5}, {"Current Coins ", 1}, {"Extra", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The player holds the balance after the spend: 1000 before, less 120, is 880. The event
        // takes the current coins from the player and the previous balance from the argument.
        auto title = StartTitle(c.title, 880, 12);
        tracker.events.clear();
        // The key with the trailing space is a different key from "Current Coins", so it joins the
        // event with its value 1 while the 5 is dropped.
        title.meta->TrackCreditsSpent(Decimal(120), "Hint", Decimal(1000), &extra);
        ASSERT_EQ(tracker.Names(), std::vector<std::string>{"Coins Spent"});
        EXPECT_EQ(engine::Dump(tracker.events[0].data), c.expected);
    }
}

// A failing level text must cost only the level fields. The error is logged once, the event goes
// out with its other properties, and the milestones are still counted.
TEST_F(SpendTrackingTest, FailingLevelTextIsLoggedAndTheEventStillGoes) {
    const struct {
        bool levelFails, nameFails;
        const char* message;
        bool hasLevel, hasName;
    } cases[] = {
        {false, true, "TrackCreditsSpent :: level name unknown", true, false},
        {true, false, "TrackCreditsSpent :: level unknown", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        StartTitle(17);
        CreatedDaysAgo(0);
        // StartTitle sets up the player and the globals, but the spend goes through this object in
        // place of the title's own.
        FailingLevels meta;
        meta.levelFails = c.levelFails;
        meta.nameFails = c.nameFails;
        log().Clear();
        // 2500 coins pass the 2000 milestone and not the 3000 one, so exactly one milestone
        // follows the event.
        EXPECT_EQ(Spend(meta, Decimal(2500)), (std::vector<std::string>{"Coins Spent", "coin_spent2000"}));
        EXPECT_EQ(LogCount(engine::LogLevel::Error, c.message), 1);
        EXPECT_EQ(tracker.events[0].data.contains("Current Lvl"), c.hasLevel);
        EXPECT_EQ(tracker.events[0].data.contains("Current Lvl Name"), c.hasName);
        EXPECT_EQ(engine::GetString(tracker.events[0].data, "Source"), "Hint");
        // Without this the second case would start with 2500 coins counted and the first milestone
        // already sent, and its events would differ.
        PlayerPrefs::DeleteAll();
    }
}

// This source text silences all three currencies. For coins it also keeps the amount out of the
// install-day total, which is why the key must not exist afterwards.
TEST_F(SpendTrackingTest, NotTrackedSendsAndCountsNothing) {
    auto title = StartTitle(17);
    CreatedDaysAgo(0);
    title.meta->TrackCreditsSpent(Decimal(3000), "Not Tracked", Decimal(5000), nullptr);
    title.meta->TrackGemsSpent(30, "Not Tracked", 50);
    title.meta->TrackGoldenCurrencySpent(3, "Not Tracked", nullptr);
    EXPECT_TRUE(tracker.events.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(MetaGameBehavior::PP_P_CSpent));
    // The next tracked spend starts from nothing.
    EXPECT_EQ(Spend(*title.meta, Decimal(1999)), std::vector<std::string>{"Coins Spent"});
    // 1999 is one short of the first milestone; had the 3000 untracked coins been counted,
    // milestones would have been sent.
    EXPECT_EQ(PlayerPrefs::GetInt(MetaGameBehavior::PP_P_CSpent), 1999);
}

// The steps share one running total. 1500 reaches nothing; 1600 more makes 3100 and passes two
// milestones in one spend; 900 more makes exactly 4000, which is enough. After the last milestone
// the total stays at 4000 whatever is spent.
TEST_F(SpendTrackingTest, InstallDayMilestones) {
    const struct {
        const char* amount;
        std::vector<std::string> events;
        int total;
    } steps[] = {
        {"1500", {"Coins Spent"}, 1500},
        {"1600", {"Coins Spent", "coin_spent2000", "coin_spent3000"}, 3100},
        {"900", {"Coins Spent", "coin_spent4000"}, 4000},
        {"5000", {"Coins Spent"}, 4000},  // counting has stopped
    };
    auto title = StartTitle(17);
    CreatedDaysAgo(0);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.amount);
        EXPECT_EQ(Spend(*title.meta, Decimal::Parse(s.amount, engine::NumberStyles::Number, engine::Culture::Invariant())),
                  s.events);
        EXPECT_EQ(PlayerPrefs::GetInt(MetaGameBehavior::PP_P_CSpent), s.total);
    }
    // Each milestone leaves its own flag of 1.
    for (const char* key : {MetaGameBehavior::PP_P_CSpent_2000, MetaGameBehavior::PP_P_CSpent_3000,
                            MetaGameBehavior::PP_P_CSpent_4000})
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
}

// The creation date must fall on the current day: yesterday, tomorrow, text that is not a date and
// a missing key all count as not the install day.
TEST_F(SpendTrackingTest, OnlyTheInstallDayCounts) {
    const struct {
        const char* created;  // "" = a day of that many days ago, below
        int daysAgo;
        bool counts;
    } cases[] = {
        {"", 0, true},
        {"", 1, false},
        {"", -1, false},
        {"not a date", 0, false},
        {"null", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.created) + " " + std::to_string(c.daysAgo));
        PlayerPrefs::DeleteAll();
        auto title = StartTitle(17);
        if (*c.created)
            PlayerPrefs::SetString(Player::PP_P_DateCreated, c.created);
        else
            CreatedDaysAgo(c.daysAgo);
        EXPECT_EQ(title.meta->DayZero(), c.counts);
        // This spend stays below the first milestone, so the next one, which brings the total to
        // 3100, sends three events on the install day and only "Coins Spent" on other days.
        Spend(*title.meta, Decimal(1500));
        const auto events = Spend(*title.meta, Decimal(1600));
        EXPECT_EQ(events.size(), c.counts ? 3u : 1u);
        EXPECT_EQ(PlayerPrefs::HasKey(MetaGameBehavior::PP_P_CSpent), c.counts);
    }
    PlayerPrefs::DeleteAll();
    auto title = StartTitle(17);
    EXPECT_FALSE(title.meta->DayZero());  // never written
}

// The sign is dropped, the fraction is cut off and not rounded, and an amount too large for an int
// is held at its maximum. So -250 counts as 250, 10.9 as 10, and -0.5 as 0.
TEST_F(SpendTrackingTest, WholeCoinsOfTheMagnitudeCount) {
    const struct {
        const char* amount;
        int total;
    } cases[] = {{"-250", 250}, {"10.9", 10}, {"-0.5", 0}, {"99999999999999", 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The totals add up across calls: without clearing, the second case would read 260 and not
        // 10.
        PlayerPrefs::DeleteAll();
        auto title = StartTitle(17);
        CreatedDaysAgo(0);
        // Called directly, so the conversion is tested without the "Coins Spent" event around it.
        title.meta->TrackAmountSpendWithAdjust(
            Decimal::Parse(c.amount, engine::NumberStyles::Number, engine::Culture::Invariant()));
        EXPECT_EQ(PlayerPrefs::GetInt(MetaGameBehavior::PP_P_CSpent), c.total);
    }
}

TEST_F(SpendTrackingTest, GemAndGoldenSpends) {
    auto title = StartTitle(17);
    // The events report this number as it stands. The second spend gives 5 gems with a previous
    // balance of 40 and still reports 40, so the current value is not worked out from the other
    // two.
    App::player->gems = 40;
    tracker.events.clear();
    title.meta->TrackGemsSpent(10, "Unlock", 50);
    // Added between the two gem spends, so only the second carries the extra field. The golden
    // spend that follows does not get it, although the controller is still there.
    engine::GameObject::Create("Events")->AddComponent<FieldAddingEvents>();
    title.meta->TrackGemsSpent(5, "Unlock", 40);
    // The event sets its own "Source" and keeps it, so this one is dropped and only "Pack" is
    // added.
    const Json extra{{"Source", "ignored"}, {"Pack", "a"}};
    title.meta->TrackGoldenCurrencySpent(3, "Boost", &extra);
    ASSERT_EQ(tracker.Names(), (std::vector<std::string>{"Gems Spent", "Gems Spent", "Golden Currency Spent"}));
    EXPECT_EQ(engine::Dump(tracker.events[0].data),
              R"({"Source":"Unlock","Gems Spent":10,"Current Gems":40,"Previous Balance":50})");
    EXPECT_EQ(engine::Dump(tracker.events[1].data),
              R"({"Source":"Unlock","Gems Spent":5,"Current Gems":40,"Previous Balance":40,"Event Field":"on"})");
    EXPECT_EQ(engine::Dump(tracker.events[2].data), R"({"Amount Spent":3,"Source":"Boost","Pack":"a"})");

    // The phrase game names the gem source "Sink"; golden spends keep "Source".
    auto phrase = StartTitle(19);
    tracker.events.clear();
    phrase.meta->TrackGemsSpent(1, "Hint", 2);
    phrase.meta->TrackGoldenCurrencySpent(1, "Boost", nullptr);
    EXPECT_EQ(engine::GetString(tracker.events[0].data, "Sink"), "Hint");
    EXPECT_EQ(engine::GetString(tracker.events[1].data, "Source"), "Boost");
}

}  // namespace
