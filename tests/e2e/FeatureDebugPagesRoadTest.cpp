// A tester's phone drives the feature pages of the debug panel by taps: the
// ads page's ad-free periods, video count and segment, the store's no-ads
// price, the events page's level rows and text window, the invites, the fake
// tournament result and the game-of-the-day link; then, in a title with the
// game-of-the-day popup, that page's simulated ad click. Headless against the
// stand-in back-end with its sample live-event schedule; shots under
// screenshots/feature-pages/.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "devtools/pages/FeaturePages.h"
#include "devtools/pages/MonetisationPages.h"
#include "devtools/panel/DebugScreens.h"
#include "engagement/KVInviteManager.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/WildWeekendHandler.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/TriviaFeatureSettings.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "platform/debugconsole/DebugConsole.h"
#include "tests/e2e/DebugPanelSteps.h"
#include "tests/support/BackendProcess.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;
using platform::debugconsole::DebugService;

// Rows are addressed by member name and looked up afresh on each helper call, so no row pointer is
// kept across a tap that may redraw the page. The tapping helpers return an AssertionResult, which
// lets a test stop at the failing step with its reason.
class FeatureDebugPages : public DebugPanelDeviceTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that ShotFolder() already has its folder name if anything
        // there asks for it.
        road = "feature-pages";
        DebugPanelDeviceTest::SetUp();
    }
    // The path follows `road` when called. The derived fixture below keeps the same road, so both
    // tests write into one folder; that is why the second test's shots go on from 10.
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / road;
    }
    // Brings the row of `member` into reach (long pages take a few drags) and taps it.
    ::testing::AssertionResult TapRow(const std::string& member, double settle = 0.3) {
        engine::GameObject* row = PanelRow(member);
        if (!row) return ::testing::AssertionFailure() << "no row " << member << "; labels: " << VisibleLabels();
        // The work happens in the condition: up to three drags, stopping early once the row is in
        // view. Running out of tries is not an error here, because the Tappable check decides.
        for (int i = 0; i < 3 && !ScrollIntoView(*row); ++i) {
        }
        if (!Tappable(*row)) return ::testing::AssertionFailure() << "row " << member << " out of reach";
        ::testing::AssertionResult tapped = TapCentreOf(*row);
        // Frames run even if the tap failed, and the tap's own result is returned afterwards. A
        // larger `settle` also uses up display time of a toast the tap raised.
        RunWithIo(settle);
        return tapped;
    }
    // What the drawn row of `member` reads, "<none>" without it.
    static std::string RowText(const std::string& member) {
        engine::GameObject* row = PanelRow(member);
        if (!row) return "<none>";
        // All texts below the row are joined without a separator, so a label and a value in two
        // Text components read as one string. An extra Text in a row would therefore break the
        // exact comparisons in the tests.
        std::string text;
        for (engine::Text* t : row->GetComponentsInChildren<engine::Text>()) text += t->text();
        return text;
    }
    // Taps the debug tab and waits for the panel.
    ::testing::AssertionResult OpenPanel() {
        engine::GameObject* tab = nullptr;
        // The tab is searched for again on every poll because it may not exist yet. The lambda
        // assigns the outer `tab`, which on success is the tappable object used below.
        if (!RunUntil(
                [&] { return (tab = engine::GameObject::FindWithTag(DebugService::kTriggerTag)) && Tappable(*tab); },
                5.0))
            return ::testing::AssertionFailure() << "no debug tab";
        ::testing::AssertionResult tapped = TapCentreOf(*tab);
        RunWithIo(0.3);
        // A failed tap is reported before the visibility check, so the message names the real
        // cause and not just a closed panel.
        if (!tapped) return tapped;
        if (!DebugService::Instance() || !DebugService::Instance()->IsDebugPanelVisible())
            return ::testing::AssertionFailure() << "the panel did not open";
        return ::testing::AssertionSuccess();
    }
    // The stand-in's sample schedule, as the back-end's run command serves it.
    ::testing::AssertionResult ServeSampleSchedule() {
        std::ifstream file(hbtest::BackendProcess::DefaultEventsFile());
        std::stringstream body;
        body << file.rdbuf();
        // Starts false, so the schedule is only served if the parser reports success.
        bool ok = false;
        const Json schedule = engine::ParseJson(body.str(), &ok);
        if (!ok) return ::testing::AssertionFailure() << "the sample schedule does not parse";
        return ScheduleEvents(schedule);
    }
    // Dereferences the instance directly, so call it only once the app has booted and the console
    // exists.
    static DebugService& Console() { return *DebugService::Instance(); }
    // The user syncs the back-end heard so far.
    std::vector<Json> UserSyncs() {
        std::vector<Json> out;
        const Json journal = Control("GET", "/test/requests");
        // Keeps writes whose path starts with /api/users; rfind with position 0 is a prefix test,
        // so /api/users/7 counts too. The journal accumulates, so callers compare counts before
        // and after a step.
        for (const auto& r : journal["requests"])
            if ((r["method"] == "PUT" || r["method"] == "POST") &&
                r["path"].get<std::string>().rfind("/api/users", 0) == 0)
                out.push_back(r);
        return out;
    }
    // From any page to the root page through the console's "More" tab.
    ::testing::AssertionResult ToRootPage() {
        // The panel may have been closed by the previous step, as the events HUD row does, so it
        // is reopened when needed.
        if (!Console().IsDebugPanelVisible()) {
            ::testing::AssertionResult opened = OpenPanel();
            if (!opened) return opened;
        }
        ::testing::AssertionResult more = TapLabelled("More");
        // The "Main" label is looked up only after these frames, when the "More" tab has had time
        // to show its content.
        RunWithIo(0.2);
        if (!more) return more;
        ::testing::AssertionResult main = TapLabelled("Main");
        RunWithIo(0.3);
        return main;
    }
    // Matching text is not enough: the object must be active and more than half opaque, so a toast
    // that has mostly faded counts as gone even if it still holds its text.
    static bool ToastShows(const std::string& message) {
        DebugMessageDisplay* toast = DebugMessageDisplay::Instance();
        return toast && toast->gameObject().activeInHierarchy() && toast->textMessage &&
               toast->textMessage->text() == message && toast->canvasGroup && toast->canvasGroup->alpha() > 0.5f;
    }
};

TEST_F(FeatureDebugPages, DriveAdsStoreEventsAndInvitesByTaps) {
    PreparedPlayer player;
    player.level = 7;
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    // Served before Boot, so the events are there when the app first asks for its schedule.
    ASSERT_TRUE(ServeSampleSchedule());
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    KavelinEventsController* events = KavelinEventsController::Instance();
    ASSERT_NE(events, nullptr);
    // Two handlers are the minimum because later steps need both the wild weekend and the
    // leaderboard; their types are checked where they are used.
    ASSERT_TRUE(RunUntil([&] { return events->GetOrderedEventHandlers().size() >= 2; }, 20.0))
        << "the sample events did not start";
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(Shot("01-title-page"));

    // ---- ads ----
    ASSERT_TRUE(TapRow("Ads"));
    ASSERT_NE(PanelRow(SROptions_Ads::kCooldownRow), nullptr) << VisibleLabels();
    ASSERT_TRUE(Shot("02-ads-page"));
    ASSERT_TRUE(TapRow("HideAds"));
    const std::string cooldown = RowText(SROptions_Ads::kCooldownRow);
    // 240 hours are ten days. The row is read after the tap's 0.3 s settle, so the countdown may
    // already have lost its first second.
    EXPECT_TRUE(cooldown == "No Ads Cooldown: 240:00:00" || cooldown == "No Ads Cooldown: 239:59:59") << cooldown;
    EXPECT_FLOAT_EQ(App::Player()->total_purchased, 1);
    ASSERT_NE(AdsUIController::Instance(), nullptr);
    EXPECT_FALSE(AdsUIController::Instance()->IsBannerShowing());
    EXPECT_FALSE(AdsManager::AdsCanShow());

    AdsManager* ads = AdsManager::Instance();
    // Read before the tap so that the check is relative: with 2 watched, the row must read 7 over
    // the cap.
    const int watched = ads->_videosWatchedToday;
    ASSERT_TRUE(TapRow("Hack5WatchedToday"));
    EXPECT_EQ(RowText(SROptions_Ads::kWatchedRow),
              "Videos Watched Today: " + std::to_string(watched + 5) + "/" + std::to_string(ads->rewardedVideoCap()));

    // The segment row stands for a paying player ("highval"); the show-ads
    // reset makes the player a non-payer again first.
    ASSERT_TRUE(TapRow("ShowAds"));
    EXPECT_FLOAT_EQ(App::Player()->total_purchased, 0);
    EXPECT_EQ(RowText(SROptions_Ads::kCooldownRow), "No Ads Cooldown: 00:00");
    ASSERT_TRUE(TapRow("Lowval"));
    EXPECT_EQ(RowText(SROptions_Ads::kSegmentRow), "AdSegment: lowval");
    // Counted just before the tap, since boot and earlier taps may have synced already; the wait
    // below asks only for growth.
    const size_t syncs = UserSyncs().size();
    ASSERT_TRUE(TapRow("Highval"));
    EXPECT_EQ(RowText(SROptions_Ads::kSegmentRow), "AdSegment: highval");
    EXPECT_EQ(App::Player()->Properties().ads_segment, "highval");
    ASSERT_TRUE(RunUntil([&] { return UserSyncs().size() > syncs; }, 10.0)) << "no user sync reached the back-end";
    ASSERT_TRUE(Shot("03-ads-rows"));

    // ---- store ----
    ASSERT_TRUE(TapRow("Back"));
    ASSERT_TRUE(TapRow("Store"));
    // Gives the price cycle a known start. From 2.99 the three taps must give 9.99, 5.99 and 7.99
    // in that order; another start could shift the sequence.
    const Json price{{"raf_p", 2.99}};
    TriviaFeatureSettings::OnNoAdsFeatureUpdate(&price);
    ASSERT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 2.99f);
    for (float next : {9.99f, 5.99f, 7.99f}) {
        ASSERT_TRUE(TapRow("ToggleNoAdsPackages"));
        EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, next);
    }
    ASSERT_TRUE(Shot("04-store-page"));

    // ---- events ----
    ASSERT_TRUE(TapRow("Back"));
    ASSERT_TRUE(TapRow("Events"));
    ASSERT_TRUE(Shot("05-events-page"));
    // The cast gives null both when no handler runs for the event and when it has another type, so
    // the one assertion covers both.
    const auto weekend = std::dynamic_pointer_cast<WildWeekendHandler>(events->getHandlerForEvent("WildWordWeekend"));
    ASSERT_NE(weekend, nullptr) << "the sample wild weekend runs";
    const int levels = weekend->GetLevelsComplete();
    ASSERT_TRUE(TapRow("AddLevel5"));
    EXPECT_EQ(weekend->GetLevelsComplete(), levels + 5);
    // The row shows the first handler of the list, which need not be the weekend handler whose
    // count was checked above.
    EXPECT_EQ(RowText(SROptions_GameEvents::kLevelRow),
              "current: " + events->QAHACK_GetAllEventHandlers().front()->DebugGetLevel());

    // Apples reach the leaderboard handler: the first report goes out at
    // once, the next waits for the report spacing and stays pending.
    ASSERT_NE(LeaderboardEventHandler::Instance(), nullptr) << "the sample leaderboard runs";
    const int pendingApples = engine::PlayerPrefs::GetInt(LeaderboardEventHandler::kPendingApplesKey, 0);
    ASSERT_TRUE(TapRow("AddApple1"));
    RunWithIo(1.0);
    bool reported = false;
    const Json journal = Control("GET", "/test/requests");
    // Looks for a report to event 101 carrying exactly the old pending count plus one. Both
    // outcomes are accepted: if none is found, the apple must still be pending in the prefs.
    for (const auto& r : journal["requests"])
        if (r["method"] == "PUT" && r["path"] == "/api/game_events/101")
            reported = reported || engine::ParseJson(r["body"].get<std::string>())["apples"] == pendingApples + 1;
    if (!reported) {
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaderboardEventHandler::kPendingApplesKey, 0), pendingApples + 1);
    }
    ASSERT_TRUE(TapRow("RemoveApples10"));
    RunWithIo(1.0);
    // Starting from 0 pending, a reported apple leaves 0 - 10 = -10, an unreported one 1 - 10 =
    // -9. The pending count may go negative, so removals are not clamped at zero.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaderboardEventHandler::kPendingApplesKey, 0),
              (reported ? 0 : pendingApples + 1) - 10);

    ASSERT_TRUE(TapRow("CurrentEventInfoHUD"));
    EXPECT_FALSE(Console().IsDebugPanelVisible());
    MXRHUDWindow* hud = MXRHUDWindow::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->uiobject->activeInHierarchy());
    EXPECT_EQ(hud->title->text(), "Current Events HUD");
    const std::string text = hud->nfo->text();
    const std::string first = "Event Unlock Level " + std::to_string(App::getGameEcon()->events_unlockLevel) + "\n";
    EXPECT_EQ(text.rfind(first, 0), 0u) << text;
    // Rebuilt from the same handlers in list order, one block each with a blank line after it. No
    // frames run between reading the window and this loop, so frame updates cannot change the
    // handlers' data in between.
    std::string expected = first;
    for (const auto& h : events->QAHACK_GetAllEventHandlers())
        expected += h->EventType() + "\n" + h->GetHackPanelEventData() + "\n\n";
    EXPECT_EQ(text, expected);
    // Keeps the comparison above from passing on an empty or single-entry list.
    EXPECT_GE(events->QAHACK_GetAllEventHandlers().size(), 2u);
    ASSERT_TRUE(Shot("06-events-hud"));
    ASSERT_TRUE(TapCentreOf(hud->closeButton->gameObject()));
    RunWithIo(0.3);
    EXPECT_FALSE(hud->uiobject->activeInHierarchy());

    // ---- the root page: invites, game of the day, tournaments ----
    ASSERT_TRUE(ToRootPage());
    ASSERT_TRUE(TapRow("FInviter"));
    KVInviteManager* invites = KVInviteManager::Instance();
    ASSERT_NE(invites, nullptr);
    // Taken as the baseline, so the test does not depend on how many invites the player starts
    // with.
    const int pending = invites->PendingInvites();
    EXPECT_EQ(RowText("Pending"), "Pending: " + std::to_string(pending));
    ASSERT_TRUE(TapRow("InviteAdd10"));
    EXPECT_EQ(invites->PendingInvites(), pending + 10);
    EXPECT_EQ(RowText("Pending"), "Pending: " + std::to_string(pending + 10));
    ASSERT_TRUE(Shot("07-friend-inviter"));

    ASSERT_TRUE(ToRootPage());
    ASSERT_TRUE(TapRow("GameOfTheDay", 0.5));
    EXPECT_TRUE(ToastShows("Does not support game of the day.")) << "the main title has no such popup";
    EXPECT_NE(PanelRow("GameOfTheDay"), nullptr) << "the root page stays";
    EXPECT_EQ(PanelRow("SimulateAdClick"), nullptr);
    ASSERT_TRUE(Shot("08-no-game-of-the-day", false));
    // With the 0.5 s settle of the tap this makes about 2.5 s, still inside the toast's three
    // seconds; the next 1.5 s bring it to about 4 s, past the end.
    RunWithIo(2.0);
    EXPECT_TRUE(ToastShows("Does not support game of the day.")) << "three seconds";
    RunWithIo(1.5);
    EXPECT_FALSE(ToastShows("Does not support game of the day."));

    ASSERT_TRUE(TapRow("Tournaments"));
    ASSERT_TRUE(TapRow("Rank1To3"));
    Console().HideDebugPanel();
    auto* results = Await<TournamentsV2ResultsPopup>("09-tournament-results", 10.0);
    ASSERT_NE(results, nullptr) << "the fake result opens the results screen";

    // Uses EXPECT so that one missing picture does not hide the others.
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

// In a title whose lobby may show the game-of-the-day popup.
class GameOfTheDayDebugPage : public FeatureDebugPages {
protected:
    void SetUp() override {
        // The title is chosen before the base SetUp, so the whole device setup runs with it.
        UseTitle(Kavelin::GameNames::Ombrisa);
        FeatureDebugPages::SetUp();
    }
};

TEST_F(GameOfTheDayDebugPage, StampsASimulatedAdClickAndShowsThePromotedGames) {
    PreparedPlayer player;
    player.level = 7;
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    // Put into the player's map before the page opens, so the PromotedGames row has at least one
    // entry to show.
    App::Player()->PromotedGames()["com.harbrook.corvane"] = "not_installed";
    ASSERT_TRUE(ToRootPage());
    ASSERT_TRUE(TapRow("GameOfTheDay"));
    ASSERT_NE(PanelRow("SimulateAdClick"), nullptr) << "the page opened; " << VisibleLabels();
    EXPECT_FALSE(ToastShows("Does not support game of the day."));
    // A reference, so the stamp written by the later tap is visible through it. It belongs to this
    // run of the app and must not be used after the crash below.
    PlayerProperties& bag = App::Player()->Properties();
    EXPECT_EQ(RowText("LastGOTDShown"), "Last GOTD shown: " + SROptions_GameOfTheDay::LocalText(bag.GOTDLastShownTime));
    EXPECT_EQ(RowText("DontShowGOTDUntil"),
              "Don't show GOTD until: " + SROptions_GameOfTheDay::LocalText(bag.GOTDDontShowUntil));
    ASSERT_TRUE(Shot("10-game-of-the-day-page"));

    ASSERT_TRUE(TapRow("SimulateAdClick"));
    // Copied by value, because it has to outlive the crash and serve as the expected time after
    // the relaunch.
    const engine::DateTime stamp = bag.AdsLastClickedTime;
    // The tolerance covers the frames run after the tap; the absolute value also catches a stamp
    // lying in the future.
    EXPECT_LE(std::abs((DateTimeCheat::UtcNow() - stamp).TotalSeconds()), 2.0) << "the game clock's now";
    // The toast uses the plain local ToString, while the row uses LocalText, so the two are
    // checked against different formats.
    const std::string toast = "Simulated ad click at " + stamp.ToLocalTime().ToString();
    EXPECT_TRUE(ToastShows(toast));
    EXPECT_EQ(RowText("LastAdClicked"), "Last ad clicked: " + SROptions_GameOfTheDay::LocalText(stamp));
    EXPECT_EQ(SROptions_GameOfTheDay::LocalText(stamp).size(), 19u) << "yyyy-MM-dd HH:mm:ss";
    // Created as an object, so that an empty map would still be dumped as an object and not as
    // null.
    Json games = Json::object();
    for (const auto& [game, state] : App::Player()->PromotedGames()) games[game] = state;
    EXPECT_EQ(RowText("PromotedGames"), "PromotedGames: " + engine::DumpIndented(games));
    ASSERT_TRUE(Shot("11-simulated-ad-click", false));
    RunWithIo(3.5);
    EXPECT_FALSE(ToastShows(toast)) << "three seconds";

    // The stamp was saved with the property bag: a crash right after keeps it.
    Crash();
    ASSERT_TRUE(Relaunch());
    // Compared as text, which has whole seconds, so a fraction lost in saving does not matter. The
    // properties are fetched again from the relaunched app's player.
    EXPECT_EQ(SROptions_GameOfTheDay::LocalText(App::Player()->Properties().AdsLastClickedTime),
              SROptions_GameOfTheDay::LocalText(stamp));
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
