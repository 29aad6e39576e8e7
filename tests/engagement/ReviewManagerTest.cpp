// The rating prompt's rules: the stored schedule on the server clock, what
// each answer schedules and tracks, the connection and level gates, the
// platform's in-app review and the feedback gifts.
#include <string>

#include "core/app/TrackingComponent.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engagement/KVRecommendPopup.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "services/AdsManager.h"
#include "services/AggregateEventCalculator.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "tests/engagement/ReviewFixture.h"

namespace review_test {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using Error = platform::InAppReview::ErrorCode;

// Exercises the review manager from stored schedule to tracked answer, fallback store page and
// gift. An answer passes through HandleReviewSelected, which sets the next time, the declined flag
// and the counter, and may send the tracking event. CanShow, TimeToShow and CheckAvailable are
// separate gates, and several tests hold one open while another is closed. The in-app review takes
// two steps, LoadAppReview and then ShowInAppReview, with frames between them for the platform's
// answers. Time, level, connection and prefs are set directly, so each test states its own
// starting point.
constexpr double kDay = 24 * 3600;

// The raw text in the prefs, to compare with what NextReviewTime makes of it.
std::string Stored() { return CPlayerPrefs::GetString(KVReviewManager::kReviewTimePref); }
// Signed: negative when the second date is the earlier one.
double DaysFrom(DateTime from, DateTime to) { return (to - from).TotalDays(); }
int Counter() { return AggregateEventCalculator(KVReviewManager::kCounterName).aggregate().ToInt(); }

class ReviewManagerTest : public ReviewTest {};

// A player below the level gets a date that has already passed, so the level is the one gate left
// and the prompt is due as soon as it is reached. Contrast the next test, where a player already
// at the level has to wait.
TEST_F(ReviewManagerTest, ANewPlayerStoresTheMinimumDateAndMeetsThePromptAtTheLevel) {
    App::player->SetLevel(1);
    ASSERT_FALSE(CPlayerPrefs::HasKey(KVReviewManager::kReviewTimePref));
    DeferredReady();
    EXPECT_EQ(Stored(), "0001-01-01T00:00:00Z");
    EXPECT_EQ(KVReviewManager::NextReviewTime(), DateTime::MinValue);
    EXPECT_FALSE(manager->CheckAvailable()) << "below the level";
    EXPECT_EQ(Review().RequestCount(), 0) << "nothing to fetch below the level";

    App::player->SetLevel(14);
    EXPECT_FALSE(manager->CheckAvailable());
    App::player->SetLevel(KVReviewManager::ReviewPopupLevel);
    EXPECT_TRUE(manager->CheckAvailable()) << "the stored minimum date has passed long ago";
    // A second ready signal must not replace the stored date, or a player who has meanwhile
    // reached the level would be pushed back by the seven days of a fresh install.
    DeferredReady();
    EXPECT_EQ(Stored(), "0001-01-01T00:00:00Z") << "a stored time stays";
    EXPECT_EQ(Review().RequestCount(), 1) << "due: the review info is fetched ahead";
}

TEST_F(ReviewManagerTest, APlayerAtTheLevelOnAFreshInstallWaitsSevenDays) {
    const DateTime before = Now();
    DeferredReady();
    const DateTime next = KVReviewManager::NextReviewTime();
    // The tolerance is one minute, written as a fraction of a day.
    EXPECT_NEAR(DaysFrom(before, next), 7.0, 1.0 / 24 / 60);
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseExact(Stored(), KVReviewManager::kTimeFormat, parsed, engine::Culture::Invariant()))
        << Stored();
    // The text has no fractions of a second, so the time in memory may be up to a second later
    // than the parsed one.
    EXPECT_LE((next - parsed).TotalSeconds(), 1.0) << "stored as ISO text, to the second";
    EXPECT_FALSE(manager->CheckAvailable());

    // 0.01 days is a little over 14 minutes before the due time; the second check is 2 seconds
    // after it, clear of the rounding to whole seconds.
    engine::WallClock::SetFixed(next.AddDays(-0.01));
    EXPECT_FALSE(manager->CheckAvailable());
    engine::WallClock::SetFixed(next.AddSeconds(2));
    EXPECT_TRUE(manager->CheckAvailable());
}

TEST_F(ReviewManagerTest, EachAnswerSchedulesTheNextPromptAndCountsIt) {
    // Set to 16 so that the five-star case below has a value of its own. One to four stars wait
    // 21, 18, 15 and 12 days, three fewer per star. Ratings outside one to five, here -1, 0 and 6,
    // count as a decline and wait one day.
    KVReviewManager::ReviewFiveStarDelay = 16;
    struct Case {
        int rating;
        double days;
        bool declined;
    } cases[] = {{1, 21, false}, {2, 18, false}, {3, 15, false}, {4, 12, false},
                 {5, 16, false}, {-1, 1, true},  {0, 1, true},   {6, 1, true}};
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        // Starts from the opposite flag, so the check fails if the answer does not write it.
        KVReviewManager::SetDeclinedReview(!c.declined);
        const DateTime before = Now();
        manager->HandleReviewSelected(c.rating, false);
        EXPECT_NEAR(DaysFrom(before, KVReviewManager::NextReviewTime()), c.days, 1e-6);
        EXPECT_EQ(KVReviewManager::DeclinedReview(), c.declined);
        // The default is the wrong value on purpose: a missing pref would return it and fail.
        EXPECT_EQ(CPlayerPrefs::GetBool(KVReviewManager::kDeclinedPref, !c.declined), c.declined);
        EXPECT_EQ(manager->selectedRating, c.rating);
        // Declines count as well, so the counter rises by one for every case in the table.
        EXPECT_EQ(Counter(), ++count);
        Step();
    }
}

TEST_F(ReviewManagerTest, FiveStarsWaitTheKnobsDays) {
    KVReviewManager::ReviewFiveStarDelay = 9;
    const DateTime before = Now();
    manager->HandleReviewSelected(5, false);
    EXPECT_NEAR(DaysFrom(before, KVReviewManager::NextReviewTime()), 9.0, 1e-6);
}

TEST_F(ReviewManagerTest, AnAnswerIsTrackedAtOnceOnlyWhenNoFeedbackChoiceFollows) {
    // Three stars without force send nothing yet, since a feedback choice is still to come; with
    // force the same rating is tracked at once as "None". Five stars are tracked without the
    // Feedback key, and a decline with "None".
    struct Case {
        int rating;
        bool force;
        bool tracked;
        const char* feedback;  // null: no "Feedback"
    } cases[] = {{-1, false, true, "None"}, {5, false, true, nullptr}, {3, false, false, nullptr},
                 {3, true, true, "None"},   {1, true, true, "None"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        data.events.clear();
        manager->HandleReviewSelected(c.rating, c.force);
        const auto prompts = Prompts();
        ASSERT_EQ(prompts.size(), c.tracked ? 1u : 0u);
        if (!c.tracked) continue;
        const engine::Json& p = prompts[0];
        EXPECT_EQ(p["Did Review"], c.rating >= 0);
        EXPECT_EQ(p["Rating"], c.rating);
        // The counter is raised before the event is sent, so the event already includes the
        // current answer.
        EXPECT_EQ(p["Num Times Shown"], Counter());
        EXPECT_EQ(p["Current Lvl"], MetaGameBehavior::Current().GetLevelForTracking());
        if (c.feedback) {
            EXPECT_EQ(p["Feedback"], c.feedback);
        } else {
            EXPECT_FALSE(p.contains("Feedback")) << p.dump();
        }
    }
    // An option names the route, unless the last answer was a decline.
    data.events.clear();
    // Tracking reads the rating from this field, so setting it stands in for an earlier answer.
    // With -1 the option passed in is ignored and "None" is sent.
    manager->selectedRating = 2;
    manager->Tracking("Too Many Ads");
    manager->selectedRating = -1;
    manager->Tracking("Other");
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0]["Feedback"], "Too Many Ads");
    EXPECT_EQ(prompts[1]["Feedback"], "None");
}

TEST_F(ReviewManagerTest, ALevelOfMinusOneSwitchesThePromptOff) {
    App::player->SetLevel(400);
    // The date has passed and the declined flag is set, so the level setting is the one thing that
    // can hold the prompt back here.
    KVReviewManager::SetNextReviewTime(DateTime::MinValue);
    KVReviewManager::SetDeclinedReview(true);
    KVReviewManager::ReviewPopupLevel = -1;
    EXPECT_FALSE(KVReviewManager::IsAvailable());
    EXPECT_FALSE(manager->CanShow());
    EXPECT_FALSE(manager->CheckAvailable());
    // The player's level equals the limit, which is enough: the comparison is inclusive.
    KVReviewManager::ReviewPopupLevel = 400;
    EXPECT_TRUE(manager->CheckAvailable());
}

TEST_F(ReviewManagerTest, ADeclineNotYetDueFetchesEarlyWhileTheQueueStillWaits) {
    // A decline leaves the prompt one day away, yet CanShow is already true because of the
    // declined flag. That lets the ready signal fetch the review info early, while CheckAvailable,
    // and with it the popup queue, still waits for the time.
    manager->HandleReviewSelected(-1, false);
    EXPECT_TRUE(KVReviewManager::DeclinedReview());
    EXPECT_FALSE(manager->TimeToShow());
    EXPECT_TRUE(manager->CanShow());
    EXPECT_FALSE(manager->CheckAvailable());
    DeferredReady();
    EXPECT_EQ(Review().RequestCount(), 1);
    EXPECT_TRUE(manager->hasReviewInfo());
    EXPECT_FALSE(PopupPriorityQueue::reviewPopup(false)) << "the queue does not open it";
    // 1.01 days is just past the one-day wait of a decline.
    engine::WallClock::SetFixed(Now().AddDays(1.01));
    EXPECT_TRUE(PopupPriorityQueue::reviewPopup(false));
}

TEST_F(ReviewManagerTest, WithoutAPingSuccessTheQueueNeverShowsIt) {
    KVReviewManager::SetNextReviewTime(DateTime::MinValue);
    // The missing connection blocks CheckAvailable but not CanShow, so code that asks CanShow
    // alone will not notice being offline.
    NetworkConnectivityPinger::_LastPingSuccess = false;
    EXPECT_TRUE(manager->CanShow());
    EXPECT_FALSE(manager->CheckAvailable());
    EXPECT_FALSE(PopupPriorityQueue::reviewPopup(false));
    RunFor(0.6);
    EXPECT_EQ(Showing<KVReviewPopup>(), nullptr);
}

TEST_F(ReviewManagerTest, TheStoredTimeIsReadAsIsoThenInTheDeviceCulture) {
    struct Case {
        const char* text;
        DateTime expected;
    } cases[] = {{"2027-01-05T08:30:00Z", DateTime(2027, 1, 5, 8, 30, 0)},
                 {"1/5/2027 8:30:00 AM", DateTime(2027, 1, 5, 8, 30, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CPlayerPrefs::SetString(KVReviewManager::kReviewTimePref, c.text);
        // The statics are reset so that the next read goes to the text just stored and not to a
        // time kept in memory.
        KVReviewManager::ResetStatics();
        const DateTime read = KVReviewManager::NextReviewTime();
        // Ticks are compared because the expected dates carry no UTC kind; just the clock reading
        // has to match.
        EXPECT_EQ(read.Ticks(), c.expected.Ticks());
    }
    // Unreadable (another culture's text after a language change): now.
    engine::LogCapture log;
    CPlayerPrefs::SetString(KVReviewManager::kReviewTimePref, "not a time");
    KVReviewManager::ResetStatics();
    // Text that cannot be read makes the prompt due now, within an hour's tolerance, and leaves a
    // line in the log.
    EXPECT_NEAR(DaysFrom(Now(), KVReviewManager::NextReviewTime()), 0.0, 1.0 / 24);
    EXPECT_TRUE(log.Contains("Couldn't parse: not a time"));
}

TEST_F(ReviewManagerTest, TheRecommendPromptKeepsItsCountAndDay) {
    // Before the first showing the count is -1, the date text is empty and LastShownDay holds no
    // value.
    EXPECT_EQ(KVRecommendPopup::ShownTimes(), -1);
    EXPECT_EQ(KVRecommendPopup::LastShownDate(), "");
    EXPECT_FALSE(KVRecommendPopup::LastShownDay());
    KVRecommendPopup::SetShownTimes(3);
    // The reset puts the count back to -1 but stamps today as the last day shown; it does not
    // clear the date.
    KVRecommendPopup::ResetRFLogic();
    EXPECT_EQ(PlayerPrefs::GetInt(KVRecommendPopup::kShownTimesPref, 0), -1);
    EXPECT_EQ(PlayerPrefs::GetString(KVRecommendPopup::kLastShownPref), "2026-12-27");
    ASSERT_TRUE(KVRecommendPopup::LastShownDay());
    EXPECT_EQ(*KVRecommendPopup::LastShownDay(), DateTime(2026, 12, 27));
    KVRecommendPopup::SetLastShownDate("12/20/2026");  // an older save in the device culture
    ASSERT_TRUE(KVRecommendPopup::LastShownDay());
    EXPECT_EQ(*KVRecommendPopup::LastShownDay(), DateTime(2026, 12, 20));
    // Unreadable text gives no day at all, unlike the review time, which falls back to now.
    KVRecommendPopup::SetLastShownDate("gibberish");
    EXPECT_FALSE(KVRecommendPopup::LastShownDay());
}

// ---- the in-app review ----

TEST_F(ReviewManagerTest, TheReviewInfoIsFetchedOnceAtATimeAndLaunchedOnce) {
    // Held keeps the first request open until Release, so the second LoadAppReview meets a request
    // in progress.
    Review().SetRequestCompletion(platform::Completion::Held);
    manager->LoadAppReview();
    manager->LoadAppReview();
    Step();
    EXPECT_EQ(Review().RequestCount(), 1) << "a second request waits for the first";
    EXPECT_TRUE(manager->requestRunning());
    Review().Release();
    Step();
    EXPECT_FALSE(manager->requestRunning());
    ASSERT_TRUE(manager->hasReviewInfo());
    // This third call comes after the answer, when the info in hand is what stops a new request.
    manager->LoadAppReview();
    EXPECT_EQ(Review().RequestCount(), 1) << "info in hand: nothing fetched";

    manager->ShowInAppReview();
    Step();
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Ratings);
    EXPECT_EQ(Review().ShownCount(), 1);
    EXPECT_FALSE(manager->hasReviewInfo()) << "spent by the launch";
    // The marker of a successful launch; the next test starts from it.
    EXPECT_EQ(PlayerPrefs::GetInt(KVReviewManager::kInAppReviewPref, 0), 1);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(ReviewManagerTest, OnceLaunchedEveryShareOpensTheStorePage) {
    // With the marker set, nothing is fetched and nothing launched: each share goes straight to
    // the store page, adding one opened page per round.
    PlayerPrefs::SetInt(KVReviewManager::kInAppReviewPref, 1);
    manager->LoadAppReview();
    Step();
    EXPECT_EQ(Review().RequestCount(), 0);
    for (int i = 1; i <= 2; ++i) {
        manager->ShowInAppReview();
        Step();
        ASSERT_EQ(Opened().size(), static_cast<size_t>(i));
        EXPECT_EQ(Opened().back(), MarketUrl());
    }
    EXPECT_EQ(Review().LaunchCount(), 0);
}

TEST_F(ReviewManagerTest, ARequestErrorIsLoggedAndTheShareOpensTheStorePage) {
    engine::LogCapture log;
    // A failed request leaves no info behind, and ShowInAppReview without info opens the store
    // page, so the share still leads somewhere.
    Review().SetRequestAnswer(Error::NetworkError);
    manager->LoadAppReview();
    Step();
    EXPECT_FALSE(manager->hasReviewInfo());
    EXPECT_FALSE(manager->requestRunning());
    EXPECT_TRUE(log.Contains("request failed with error 2"));
    manager->ShowInAppReview();
    Step();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], MarketUrl());
}

TEST_F(ReviewManagerTest, ALaunchErrorOpensTheStorePageAndLeavesTheMarkerUnset) {
    engine::LogCapture log;
    Review().SetLaunchAnswer(Error::PlayStoreNotFound);
    // Holding the launch shows that the store page waits for the answer: opened earlier, it could
    // appear on top of a review that succeeds.
    Review().SetLaunchCompletion(platform::Completion::Held);
    manager->LoadAppReview();
    Step();
    ASSERT_TRUE(manager->hasReviewInfo());
    manager->ShowInAppReview();
    Step();
    EXPECT_TRUE(Opened().empty()) << "waiting for the launch's answer";
    Review().Release();
    Step();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], MarketUrl());
    EXPECT_TRUE(log.Contains("launch failed with error 1"));
    // Success alone sets the marker, so a failed launch does not rule out the in-app review for
    // good. The info is spent either way and has to be loaded again before the next try.
    EXPECT_FALSE(PlayerPrefs::HasKey(KVReviewManager::kInAppReviewPref));
    EXPECT_FALSE(manager->hasReviewInfo());
    // New info makes a later share try the in-app review again.
    Review().SetLaunchAnswer(Error::NoError);
    Review().SetLaunchCompletion(platform::Completion::Immediate);
    manager->LoadAppReview();
    Step();
    manager->ShowInAppReview();
    Step();
    EXPECT_EQ(Review().ShownCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(KVReviewManager::kInAppReviewPref, 0), 1);
}

// ---- the gifts ----

TEST_F(ReviewManagerTest, NoAdTimeCountsFromTheLaterOfTheEndAndNow) {
    // Three days are added to the later of the two times. An end 5 days ago counts from now and
    // gives 3; an end 2 days ahead gives 2 + 3 = 5, so time still running is not lost.
    struct Case {
        const char* name;
        double endFromNowDays;
        double expectedFromNowDays;
    } cases[] = {{"ended", -5, 3}, {"running", 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime now = Now();
        AdsManager::SetAdsWatchedCooldownEnd(now.AddDays(c.endFromNowDays));
        manager->GrantNoAdTime();
        // 0.001 days is about 86 seconds of tolerance.
        EXPECT_NEAR(DaysFrom(now, AdsManager::AdsWatchedCooldownEnd()), c.expectedFromNowDays, 1e-3);
    }
}

TEST_F(ReviewManagerTest, TheFreeTrialOpensTheSubscriptionWindowNextOnlyWithItsManager) {
    // Without a subscription manager in the scene the call must do nothing visible and must not
    // fail.
    manager->TryGrantFreeTrial();
    RunFor(0.6);
    EXPECT_EQ(Showing<KVSubscriptionPopup>(), nullptr) << "no subscription manager: nothing opens";

    engine::GameObject::Create("Subscriptions")->AddComponent<KVSubscriptionManager>();
    // Set to a real entry point first, so that finding Unknown at the end proves the grant resets
    // it and does not carry over the source of an earlier opening.
    KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::GT_Promo_popup_Interval_Lvl);
    manager->TryGrantFreeTrial();
    RunFor(0.6);
    EXPECT_NE(Showing<KVSubscriptionPopup>(), nullptr);
    EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::Unknown);
}

}  // namespace
}  // namespace review_test
