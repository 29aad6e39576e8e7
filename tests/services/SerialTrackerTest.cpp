// The serial tracker: the login streak, the install day, and the one-off
// return and milestone events with their flags.
#include "services/KVSerialTracker.h"

#include <functional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneManager.h"
#include "services/Tracker.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;

// Dates in these tests are offsets from this instant, and SetUp pins the wall clock to it, so they
// can be compared for exact equality.
const DateTime kNow(2024, 3, 5, 14, 7, 9, engine::DateTimeKind::Utc);

// Takes the catch-all pattern and keeps the names in the order they arrive, without their
// parameters. An event a test did not expect shows up as an extra entry and fails the comparison.
class EventNames : public Tracker {
public:
    EventNames() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json&) override { events.push_back(eventName); }
    std::vector<std::string> events;
};

class SerialTrackerTest : public hbtest::GameTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        GameTest::SetUp();
        // Pinned before any tracker exists, because the expected streak dates are exact offsets
        // from kNow.
        engine::WallClock::SetFixed(kNow);
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        // A static flag that outlives the test, so TearDown puts it back to false.
        TrackingComponent::hasFinishedInitializing = true;
        TrackerManager::Instance()->addTracker(&log);
    }
    void TearDown() override {
        // The manager holds a plain pointer to a member of this fixture, so the log has to leave
        // before the fixture is destroyed. Existing can answer null, hence the check.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&log);
        TrackingComponent::hasFinishedInitializing = false;
        GameTest::TearDown();
        engine::WallClock::Reset();
    }

    // Takes fractions of a day: 2.5 puts created_at 60 hours back, on March 3 at 02:07:09.
    static void Installed(double daysAgo) { App::Player()->created_at = kNow.AddDays(-daysAgo); }
    // The streak as a stored earlier run left it.
    static void StoredStreak(DateTime start, DateTime next) {
        // The tracker reads these keys as it is created, so a test has to store them before its
        // first call of Tracker().
        PlayerPrefs::SetString(KVSerialTracker::kLoginFirstKey, MXRDateTime::SerializeInvariant(start));
        PlayerPrefs::SetString(KVSerialTracker::kLoginStartKey, MXRDateTime::SerializeInvariant(start));
        PlayerPrefs::SetString(KVSerialTracker::kLoginNextKey, MXRDateTime::SerializeInvariant(next));
    }
    // Creates the component on first use, after the test has arranged the install date and the
    // stored streak. A test that destroys the object must also null the pointer, or the next call
    // hands out a dangling one.
    KVSerialTracker& Tracker() {
        if (!tracker) tracker = &engine::GameObject::Create("Serial")->AddComponent<KVSerialTracker>();
        return *tracker;
    }
    void DeferredReady() { NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnDeferredReady"); }

    EventNames log;
    KVSerialTracker* tracker = nullptr;
};

TEST_F(SerialTrackerTest, TheFirstRunStartsTheStreakNowAndExpectsTheNextLoginADayLater) {
    Installed(0);
    KVSerialTracker& t = Tracker();
    ASSERT_TRUE(t.initialized);
    DeferredReady();
    EXPECT_EQ(t.loginStreakStart, kNow);
    EXPECT_EQ(t.loginStreakNext, kNow.AddDays(1));
    // Install day 0 has no return milestone, so the first run leaves the log empty.
    EXPECT_TRUE(log.events.empty());

    // Stored on pause and on each scene load, and read back by the next run.
    auto storedNext = [] {
        // A missing or unreadable value becomes the default date, which equals none of the dates
        // expected below.
        return MXRDateTime::ParseInvariant(PlayerPrefs::GetString(KVSerialTracker::kLoginNextKey), DateTime());
    };
    // Five days is a value the tracker would not reach by itself here, so finding it in the
    // preferences shows that the pause stored it. The six days below do the same for the scene
    // load.
    t.loginStreakNext = kNow.AddDays(5);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(storedNext(), kNow.AddDays(5));
    t.loginStreakNext = kNow.AddDays(6);
    engine::SceneManager::RegisterScene("Extra", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Extra", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(storedNext(), kNow.AddDays(6));

    // The second component starts from the preferences alone, and no OnDeferredReady is posted
    // before the checks, so they see the dates just as they were read.
    engine::Object::DestroyImmediate(&t.gameObject());
    tracker = nullptr;
    KVSerialTracker& again = Tracker();
    EXPECT_EQ(again.loginStreakNext, kNow.AddDays(6));
    EXPECT_EQ(again.loginStreakStart, kNow);
}

TEST_F(SerialTrackerTest, ALateReturnRestartsTheStreakAndAnOnTimeOneExtendsIt) {
    // The hours count from the expected login to kNow. With 36 the login was due on March 4 at
    // 02:07:09 and the streak is lost; with 20 it was due on March 4 at 18:07:09 and the streak
    // goes on; with -5 it is not due until 19:07:09 today.
    struct Case {
        double hoursAfterExpected;
        bool restarts;
    } cases[] = {{36, true}, {20, false}, {-5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursAfterExpected);
        const DateTime next = kNow - TimeSpan::FromHours(c.hoursAfterExpected);
        const DateTime start = next.AddDays(-3);
        StoredStreak(start, next);
        // Ten days is older than the earliest streak start in the cases, which lies 36 hours plus
        // three days back.
        Installed(10);
        KVSerialTracker& t = Tracker();
        DeferredReady();
        if (c.restarts) {
            EXPECT_EQ(t.loginStreakStart, kNow);
            EXPECT_EQ(t.loginStreakNext, kNow.AddDays(1));
        } else if (c.hoursAfterExpected > 0) {
            EXPECT_EQ(t.loginStreakStart, start);
            // The next date moves on from the expected login, not from the actual one: 20 hours
            // late gives March 5 at 18:07:09, not March 6 at 14:07:09.
            EXPECT_EQ(t.loginStreakNext, next.AddDays(1));
        } else {
            EXPECT_EQ(t.loginStreakStart, start);
            EXPECT_EQ(t.loginStreakNext, next) << "an early return changes nothing";
        }
        // What the next run reads.
        EXPECT_EQ(MXRDateTime::ParseInvariant(PlayerPrefs::GetString(KVSerialTracker::kLoginNextKey), DateTime()),
                  t.loginStreakNext);
        // Without this the next case would get the old component, which has already read its
        // dates.
        engine::Object::DestroyImmediate(&t.gameObject());
        tracker = nullptr;
    }
}

TEST_F(SerialTrackerTest, InstallDaysRoundHalvesToEven) {
    // The two halves tell the rounding rules apart: half up would turn 2.5 into 3, while half to
    // even gives 2, and 3.5 gives 4 under both.
    struct Case {
        double days;
        int rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {0.49, 0}, {1.51, 2}, {29.6, 30}};
    for (const Case& c : cases) {
        Installed(c.days);
        // One tracker serves all the cases, so the day has to be worked out from created_at on
        // each call.
        EXPECT_EQ(Tracker().InstallDays(), c.rounded) << c.days;
    }
}

TEST_F(SerialTrackerTest, ReturnMilestonesTrackOncePerInstall) {
    // The consecutive event needs a streak as long as the install: two days with a streak of two
    // track both names, with a streak of one just retention_d2. Day 1 tracks nothing without a
    // streak, day 30 has no consecutive form, and day 4 is no milestone.
    struct Case {
        double installDays;
        double streakDays;
        std::vector<std::string> tracked;
        // Set even where the list is empty: on day 1 without a streak the milestone is used up
        // although no event went out.
        const char* flag;
    } cases[] = {
        {1, 1, {"retention_d1"}, "ret_d1"},
        {1, 0, {}, "ret_d1"},
        {2, 2, {"retention_d2_consecutive", "retention_d2"}, "ret_d2"},
        {2, 1, {"retention_d2"}, "ret_d2"},
        {3, 3, {"retention_d3_consecutive", "retention_d3"}, "ret_d3"},
        {6, 2, {"retention_d6"}, "ret_d6"},
        {7, 7, {"retention_d7_consecutive", "retention_d7"}, "ret_d7"},
        {30, 30, {"retention_d30"}, "ret_d30"},
        {4, 4, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.installDays) + " / " + std::to_string(c.streakDays));
        // Clears the flags of the case before, so each case acts as a new install. It has to come
        // before the streak is stored.
        PlayerPrefs::DeleteAll();
        log.events.clear();
        Installed(c.installDays);
        // The next login lies two hours ahead, so this return counts as early and leaves the
        // stored start, and with it the streak length, as it is.
        StoredStreak(kNow.AddDays(-c.streakDays), kNow.AddHours(2));
        KVSerialTracker& t = Tracker();
        DeferredReady();
        EXPECT_EQ(log.events, c.tracked);
        if (c.flag) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.flag, 0), 1);
        }
        DeferredReady();
        EXPECT_EQ(log.events, c.tracked) << "a second return on the same day tracked again";
        engine::Object::DestroyImmediate(&t.gameObject());
        tracker = nullptr;
    }
}

TEST_F(SerialTrackerTest, PurchaseLevelAndAdStepsTrackOncePerInstallAtTheirDaysAndCounts) {
    using Setup = std::function<void(Player&)>;
    const Setup purchases10 = [](Player& p) { p.num_purchase = 10; };
    const Setup purchases9 = [](Player& p) { p.num_purchase = 9; };
    const Setup purchase1 = [](Player& p) { p.num_purchase = 1; };
    // Either subscription counter is enough by itself: this one is used on day 3, the other on day
    // 1. The purchase count stays untouched, so no purchase event joins in.
    const Setup silverSub = [](Player& p) { p.Properties().numSubscriptionsPurchased_Silver = 1; };
    const Setup goldSub = [](Player& p) { p.Properties().numSubscriptionsPurchased = 1; };
    const Setup level100 = [](Player& p) { p.SetLevel(100); };
    const Setup level99 = [](Player& p) { p.SetLevel(99); };
    const Setup clicks10 = [](Player& p) { p.num_ad_clicks = 10; };
    const Setup videos5 = [](Player& p) { p.Properties().incentivisedVideosWatched = 5; };
    const Setup videos4 = [](Player& p) { p.Properties().incentivisedVideosWatched = 4; };
    struct Case {
        const char* what;
        int installDay;
        Setup setup;
        // The empty rows sit just beside a rule: nine purchases against ten, level 99 against 100,
        // four videos against five, and the right counts on day 6 or day 2, where those steps do
        // not apply.
        std::vector<std::string> tracked;
    } cases[] = {
        {"ten purchases by day 7", 7, purchases10, {"purchase_retention_1007"}},
        {"nine purchases by day 7", 7, purchases9, {}},
        {"ten purchases on day 6", 6, purchases10, {}},
        {"a subscription by day 3", 3, silverSub, {"d3_subscription_purchase"}},
        {"a purchase on day 1", 1, purchase1, {"purchase_retention_0101"}},
        {"a subscription on day 1", 1, goldSub, {"d1_subscription_purchase"}},
        {"level 100 on day 3", 3, level100, {"d3_lvl_100"}},
        {"level 100 on day 1", 1, level100, {"d1_lvl_100"}},
        {"level 99 on day 1", 1, level99, {}},
        {"ten ad clicks on day 3", 3, clicks10, {"d3_ad_clicked_10"}},
        {"ten ad clicks on day 1", 1, clicks10, {"d1_ad_clicked_10"}},
        {"five videos on day 3", 3, videos5, {"d3_rewarded_video_05"}},
        {"five videos on day 1", 1, videos5, {"d1_rewarded_video_05"}},
        {"four videos on day 1", 1, videos4, {}},
        {"ten ad clicks on day 2", 2, clicks10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        // The counters live on the player, so a new one keeps a case from inheriting the purchases
        // or clicks of the last.
        App::player = std::make_shared<Player>();
        Installed(c.installDay);
        // No streak, so only the milestone in question.
        StoredStreak(kNow, kNow.AddDays(1));
        // Return events have flags of their own. Marking them as used keeps, say, retention_d7 out
        // of a day 7 case, whose list is compared as a whole.
        PlayerPrefs::SetInt("ret_d1", 1);
        PlayerPrefs::SetInt("ret_d2", 1);
        PlayerPrefs::SetInt("ret_d3", 1);
        PlayerPrefs::SetInt("ret_d6", 1);
        PlayerPrefs::SetInt("ret_d7", 1);
        c.setup(*App::player);
        log.events.clear();
        KVSerialTracker& t = Tracker();
        DeferredReady();
        EXPECT_EQ(log.events, c.tracked);
        // Later purchases and returns of the same install track nothing more.
        t.PurchaseAndRetention();
        // The counters still meet their thresholds here, so the steps must remember that they have
        // already fired.
        DeferredReady();
        EXPECT_EQ(log.events, c.tracked);
        engine::Object::DestroyImmediate(&t.gameObject());
        tracker = nullptr;
    }
}

TEST_F(SerialTrackerTest, ThePurchaseHourStepMeasuresFirstPurchasesOnlyAndTracksNothing) {
    Installed(2);
    App::Player()->num_purchase = 1;
    const auto hours = Tracker().PurchaseTrackHour();
    ASSERT_TRUE(hours.has_value());
    // Measured as elapsed time from created_at: two days give 48 hours.
    EXPECT_DOUBLE_EQ(*hours, 48.0);
    App::Player()->num_purchase = 2;
    // The count is read from the player on each call, so the same tracker now sees a second
    // purchase and gives no value.
    EXPECT_FALSE(Tracker().PurchaseTrackHour().has_value());
    EXPECT_TRUE(log.events.empty());
}

}  // namespace
