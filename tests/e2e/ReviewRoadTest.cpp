// A main-title player at the review level whose next review time has passed
// boots into the lobby, meets the rating prompt from the popup queue and
// gives five stars through real taps: the in-app review stand-in is launched
// with the info fetched as the window started, the rate bonus is paid once,
// and sixteen days later the prompt's share opens the store page. Headless
// against the stand-in back-end; the steps are photographed under
// screenshots/review/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/KVReviewManager.h"
#include "engagement/KVReviewPopup.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "platform/Platform.h"
#include "platform/review/InAppReview.h"
#include "platform/system/DeviceServices.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

// In seconds, the unit MoveClocks takes.
constexpr double kDay = 24 * 3600;
constexpr const char* kMarketUrl = "https://store.harbrook-games.example/apps/zorbalee";

// Keeps the fraction: 1500 ms gives 1.5.
double Seconds(const engine::DateTime& t) { return static_cast<double>(t.ToUnixTimeMilliseconds()) / 1000.0; }

// Time is the shared state of this road. The event clock is moved by the test, and the platform's
// clock is derived from the engine's current time.
class ReviewRoad : public DeviceTest {
protected:
    ReviewRoad() {
        road = "review";
        // Reads the time anew on each call, so it follows the engine's clock. Rounded down to
        // whole seconds: 1999 ms gives 1.
        platformClock = [] { return static_cast<std::int64_t>(std::floor(Seconds(engine::DateTime::UtcNow()))); };
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "review";
    }
    void SetUp() override {
        // The base set-up comes first, as the clock is handed a pointer to the fixture's back-end.
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    void TearDown() override {
        // The reverse of SetUp: the base is torn down while the clock still exists, and the clock
        // goes before the back-end it points to.
        DeviceTest::TearDown();
        clock.reset();
    }

    static KVReviewPopup* Window() { return Open<KVReviewPopup>(); }
    // Reached through the current platform on each call, not held, because the counts are read
    // again after a restart.
    static platform::InAppReview& Review() { return *platform::Platform::Current()->Review(); }
    static const std::vector<std::string>& Opened() { return platform::Platform::Current()->Browser()->Opened(); }
    // An empty reference counts as not shown, and so does an object whose parent is inactive.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    // Frames until the queue's review window rests on its stars with nothing over it.
    ::testing::AssertionResult PromptShows() {
        // The check also acts: while tournament results are open it taps them away and reports
        // false, so the wait goes on until the review window is free.
        const bool shown = RunUntil(
            [] {
                // A tournament that ended while the clocks moved on shows its results first.
                // It is collected, and closed once its ending lets it.
                if (Open<TournamentsV2ResultsPopup>()) {
                    // CONTINUE is tried only when there is no COLLECT. The outcome of the tap is
                    // dropped, since a tap that misses is tried again on the next check.
                    if (engine::Button* collect = ButtonLabelled("COLLECT"))
                        (void)TapCentreOf(collect->gameObject());
                    else if (engine::Button* next = ButtonLabelled("CONTINUE"))
                        (void)TapCentreOf(next->gameObject());
                    return false;
                }
                KVReviewPopup* w = Window();
                // Index 4 is the fifth star. Tappable is asked as well, because a window can be
                // open and still lie under another one.
                return w && w->stars[4] && Tappable(w->stars[4]->gameObject());
            },
            30.0);
        if (!shown) return ::testing::AssertionFailure() << "no review prompt; labels: " << VisibleLabels();
        return ::testing::AssertionSuccess();
    }
    // Five stars and SUBMIT, all by taps; rests on the share section.
    ::testing::AssertionResult FiveStarsSubmitted(bool photograph) {
        KVReviewPopup* w = Window();
        if (!w) return ::testing::AssertionFailure() << "no window";
        // The failed tap is returned as it is, so its own message reaches the test.
        if (auto tap = TapCentreOf(w->stars[4]->gameObject()); !tap) return tap;
        RunWithIo(0.2);
        if (w->CurrentStarRating() != 5) return ::testing::AssertionFailure() << "rating " << w->CurrentStarRating();
        // Checked before the tap, so a disabled button is reported as such and not as a missing
        // share section.
        if (!w->submitButton->interactable()) return ::testing::AssertionFailure() << "SUBMIT stays off";
        // The second prompt passes false, which keeps the picture count at the end at three.
        if (photograph)
            if (auto shot = Shot("01-stars"); !shot) return shot;
        if (auto tap = TapLabelled("SUBMIT"); !tap) return tap;
        RunWithIo(0.3);
        if (!Shown(w->shareSection)) return ::testing::AssertionFailure() << "no share section: " << VisibleLabels();
        return ::testing::AssertionSuccess();
    }
    void MoveClocks(double seconds) { clock->Advance(seconds); }

    std::unique_ptr<hbtest::EventClock> clock;
};

TEST_F(ReviewRoad, FiveStarsReviewAndPayTheRateBonusOnce) {
    PreparedPlayer player;
    player.level = 15;
    player.coins = 1000;
    player.device = "an-e2e-review-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    // The time stored at an earlier prompt has passed.
    engine::PlayerPrefs::SetString(KVReviewManager::kReviewTimePref,
                                   clock->UtcNow().AddDays(-2).ToString(KVReviewManager::kTimeFormat,
                                                                        engine::Culture::Invariant()));
    // The stored review time lies two days before the clock's present. It has to be saved before
    // Boot for the starting app to find the prompt due.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(KVReviewManager::Instance(), nullptr) << "the managers' loader makes the review manager";

    ASSERT_TRUE(PromptShows());
    KVReviewPopup* w = Window();
    EXPECT_EQ(TextOf(w->titleText), "HAVING FUN?");
    ASSERT_TRUE(RunUntil([] { return KVReviewManager::Instance()->hasReviewInfo(); }, 5.0))
        << "the window fetched the review info as it started";
    // Noted instead of expected to be exactly 1: what matters is that the number does not grow
    // after RATE US.
    const int requests = Review().RequestCount();
    EXPECT_GE(requests, 1);

    ASSERT_TRUE(FiveStarsSubmitted(true));
    EXPECT_EQ(TextOf(w->titleText), "THANK YOU!");
    for (const auto& marker : w->chosenStars) EXPECT_TRUE(Shown(marker));
    EXPECT_EQ(TextOf(w->shareRewardText), "250");
    ASSERT_TRUE(Shot("02-share"));

    // Read here and not taken as the 1000 prepared, as tournament results collected on the way
    // could have changed the balance. From 1000, COLLECT leads to 1250.
    const long long before = Coins();
    ASSERT_TRUE(TapLabelled("RATE US"));
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Ratings);
    RunWithIo(0.1);
    EXPECT_EQ(Review().LaunchCount(), 1);
    EXPECT_EQ(Review().ShownCount(), 1) << "launched with the info fetched at start";
    EXPECT_EQ(Review().RequestCount(), requests) << "no second fetch";
    // This marker decides how the next prompt behaves: with it set, no review info is fetched and
    // the share goes to the store page.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVReviewManager::kInAppReviewPref, 0), 1);
    EXPECT_TRUE(Opened().empty()) << "no store page while the in-app review works";

    ASSERT_TRUE(RunUntil([&] { return Shown(w->ratingThanks) && ButtonLabelled("COLLECT"); }, 3.0))
        << VisibleLabels();
    EXPECT_EQ(TextOf(w->ratingRewardText), "250");
    ASSERT_TRUE(Shot("03-thanks"));

    // The window may be destroyed when it closes, and a plain pointer would not show it. The
    // reference turns false then, so the wait below asks it first, and w is not used after that.
    engine::Ref<KVReviewPopup> window(w);
    ASSERT_TRUE(TapLabelled("COLLECT"));
    // The bonus is credited at the tap, while the coins are still flying.
    EXPECT_EQ(Coins(), before + 250);
    EXPECT_FALSE(w->collectButton->interactable());
    EXPECT_TRUE(w->coinsAnim && w->coinsAnim->IsPlaying()) << "the coins fly";
    (void)TapCentreOf(w->collectButton->gameObject());
    EXPECT_EQ(Coins(), before + 250) << "a second tap pays nothing";
    ASSERT_TRUE(RunUntil([&] { return !window || !window->gameObject().activeInHierarchy(); }, 10.0))
        << "the window closes once the coins landed";
    // Checked once more after the coins have landed, so a second payment at the end of the flight
    // would show.
    EXPECT_EQ(Coins(), before + 250);
    // Counted by source, so free coins from elsewhere do not disturb the result.
    int bonuses = 0;
    for (const Json& coins : tracker.Data("Free Coins"))
        if (coins.value("Source", std::string()) == KVReviewPopup::kCreditSource) ++bonuses;
    EXPECT_EQ(bonuses, 1);

    const auto prompts = tracker.Data(KVReviewManager::kEventName);
    // Fatal on a mismatch, because the first entry is read next.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]["Did Review"], true);
    EXPECT_EQ(prompts[0]["Rating"], 5);
    EXPECT_FALSE(prompts[0].contains("Feedback")) << prompts[0].dump();
    const double days = (KVReviewManager::NextReviewTime() - DateTimeCheat::ServerNow()).TotalDays();
    // The tolerance of 0.01 days is about 14 minutes, room for the time the test itself has taken.
    EXPECT_NEAR(days, 16.0, 0.01);
    EXPECT_FALSE(KVReviewManager::DeclinedReview());

    // Sixteen days on, the next prompt's share opens the store page.
    RunWithIo(1.0);
    // The extra hour carries the clock past the review time even at the far end of that tolerance.
    // In all, 1,386,000 seconds.
    MoveClocks(16 * kDay + 3600);
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(PromptShows());
    ASSERT_TRUE(FiveStarsSubmitted(false));
    ASSERT_TRUE(TapLabelled("RATE US"));
    RunWithIo(0.1);
    // The size must hold before the first address is read.
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], kMarketUrl);
    EXPECT_EQ(Review().LaunchCount(), 0);
    EXPECT_EQ(Review().RequestCount(), 0) << "the marker stops the fetch";

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // 01-stars, 02-share and 03-thanks.
    EXPECT_EQ(shots.size(), 3u);
}

}  // namespace
}  // namespace e2e
