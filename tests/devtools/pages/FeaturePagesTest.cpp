// The store, ads, events, tournaments, invites and leagues pages on the main
// title's stage: each row's effect on its feature, and what the rows do when
// the feature object is missing.
#include <memory>
#include <string>
#include <vector>

#include "core/net/ServerHandler.h"
#include "core/util/DateTimeCheat.h"
#include "events/framework/GameEventV2.h"
#include "core/persistence/PlayerProperties.h"
#include "devtools/pages/DebugReadOuts.h"
#include "devtools/pages/FeaturePages.h"
#include "devtools/pages/SROptions_DailyBibleVerse.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "devtools/pages/MonetisationPages.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engagement/KVInviteManager.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLYouBetchaEventHandler.h"
#include "services/AdsManager.h"
#include "services/TriviaFeatureSettings.h"
#include "social/competition/TournamentsManager.h"
#include "tests/devtools/panel/DebugPanelFixture.h"
#include "tests/support/RecordingEventHandler.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/PiggyBankV2Handler.h"

namespace debug_panel_test {
namespace {

using platform::debugconsole::Row;

// Presses and reads rows of the debug panel's feature pages and checks what each press did to the
// feature behind it. Rows are found by member name on a page, and their invoke, readText, readBool
// and writeBool functions are called directly, without the panel's widgets. Pages and many
// features are singletons or class-wide values, so tests set the state they depend on and put back
// or clear what would outlast them. Features that need a scene object are absent until a test
// makes one, which is how the rows are checked without their feature.
class FeaturePagesTest : public DebugPanelTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since the panel is instantiated on what it sets up.
        DebugPanelTest::SetUp();
        Instantiate();
    }
    void TearDown() override {
        // The trivia settings are static and would otherwise carry a changed price into the next
        // test.
        TriviaFeatureSettings::ResetStatics();
        DebugPanelTest::TearDown();
    }
    // Throws for an unknown name, so a renamed or missing row fails the test with its name instead
    // of dereferencing null. The reference points into the page.
    static const Row& RowIn(const platform::debugconsole::OptionContainer& page, const std::string& member) {
        const Row* row = page.Find(member);
        if (!row) throw std::runtime_error("no row " + member);
        return *row;
    }
    // Runs the row's action at once; effects that need a frame appear only after a Step.
    static void Press(const platform::debugconsole::OptionContainer& page, const std::string& member) {
        RowIn(page, member).invoke();
    }
    static std::string Read(const platform::debugconsole::OptionContainer& page, const std::string& member) {
        return RowIn(page, member).readText();
    }
    template <class T>
    T& Make(const std::string& name) {
        // The new game object owns the component, so the reference is valid only until that object
        // is destroyed.
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Gives a reference to the player's own properties, so writes through it change the live
    // player.
    static PlayerProperties& Bag() { return App::player->Properties(); }
};

TEST_F(FeaturePagesTest, TheNoAdsPriceStepsThroughItsCycleAndLeavesOtherPricesAlone) {
    // The cycle is 2.99, 9.99, 5.99, 7.99 and back to 2.99. A price 0.0005 away still matches,
    // while 3.0 is 0.01 away and stays as it is.
    const struct {
        float before;
        float after;
    } cases[] = {{2.99f, 9.99f},
                 {9.99f, 5.99f},
                 {5.99f, 7.99f},
                 {7.99f, 2.99f},
                 // Within the float tolerance the price still counts as the cycle's.
                 {2.9905f, 9.99f},
                 {4.99f, 4.99f},
                 {3.0f, 3.0f},
                 {0.0f, 0.0f}};
    // The page holds no price of its own: each case writes the static setting first, and the row
    // works on that.
    SROptions_Store& store = SROptions_Store::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        TriviaFeatureSettings::NoAdsPackagePriceToUse = c.before;
        Press(store, "ToggleNoAdsPackages");
        EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, c.after);
    }
}

TEST_F(FeaturePagesTest, TheAdFreePeriodsMoveAsTheirRowsSay) {
    SROptions_Ads& ads = SROptions_Ads::Instance();
    // Taken once, before any press, so the later checks can use it as a lower bound even if server
    // time moves on.
    const engine::DateTime now = ServerHandler::ServerTime();
    // Both periods start out ended, so the first read and press happen with no period running.
    const engine::DateTime past = now.AddDays(-3);
    Bag().NoAdsEndTime = past;
    AdsManager::SetAdsWatchedCooldownEnd(past);
    EXPECT_EQ(Read(ads, SROptions_Ads::kCooldownRow), "00:00");

    // Outside a purchase period the five-minute row changes nothing.
    Press(ads, "FinishNoAdsCooldown");
    // An ended period must not be revived with five more minutes.
    EXPECT_EQ(Bag().NoAdsEndTime, past);

    // Starts from zero so that the purchase recorded by the hide row shows as exactly 1.
    App::player->total_purchased = 0;
    Press(ads, "HideAds");
    EXPECT_FLOAT_EQ(App::player->total_purchased, 1);
    // The row counts from its own reading of server time, which is not before now, so ten days is
    // the least it can give.
    EXPECT_GE(Bag().NoAdsEndTime, now.AddDays(10));
    EXPECT_GE(AdsManager::AdsWatchedCooldownEnd(), now.AddDays(10));
    // The two periods run side by side: about ten days of no ads, not twenty.
    const double hours = SROptions_Ads::RemainingNoAdsTime().TotalHours();
    // Ten days are 240 hours. The lower bound allows a few minutes for time that passes between
    // the press and the read.
    EXPECT_GT(hours, 239.9);
    EXPECT_LE(hours, 240.0);
    const std::string shown = Read(ads, SROptions_Ads::kCooldownRow);
    // Hours are not split into days here. The second text covers a second boundary crossed before
    // the read.
    EXPECT_TRUE(shown == "240:00:00" || shown == "239:59:59") << shown;

    // Inside it, the period ends five minutes on.
    Press(ads, "FinishNoAdsCooldown");
    const double left = (Bag().NoAdsEndTime - ServerHandler::ServerTime()).TotalSeconds();
    // Five minutes are 300 seconds, with one second allowed for the time between the press and
    // this read.
    EXPECT_NEAR(left, 300, 1);

    Press(ads, "ShowAds");
    // Showing ads again also takes back the purchase that hiding them recorded.
    EXPECT_FLOAT_EQ(App::player->total_purchased, 0);
    EXPECT_LE((ServerHandler::ServerTime() - Bag().NoAdsEndTime).TotalSeconds(), 1);
    EXPECT_LE((ServerHandler::ServerTime() - AdsManager::AdsWatchedCooldownEnd()).TotalSeconds(), 1);
    // Together with the 00:00 read, this shows that neither period still lies ahead.
    EXPECT_FALSE(AdsManager::isInVideoCooldown());
    EXPECT_EQ(Read(ads, SROptions_Ads::kCooldownRow), "00:00");
}

TEST_F(FeaturePagesTest, TodaysVideoCountMayGoBelowZeroAndIsSaved) {
    SROptions_Ads& ads = SROptions_Ads::Instance();
    AdsManager* manager = AdsManager::Instance();
    // The manager is used directly below, so the test stops here if the stage has none.
    ASSERT_NE(manager, nullptr);
    manager->_videosWatchedToday = 0;
    // Read from the manager, so the expected text follows whatever cap is configured.
    const std::string cap = std::to_string(manager->rewardedVideoCap());
    Press(ads, "HackMinus4WatchedToday");
    // 0 - 4 is shown as it is and not held at zero. Adding 5 then gives 1.
    EXPECT_EQ(Read(ads, SROptions_Ads::kWatchedRow), "-4/" + cap);
    Press(ads, "Hack5WatchedToday");
    EXPECT_EQ(Read(ads, SROptions_Ads::kWatchedRow), "1/" + cap);
    // The count was written where the cap day reads it back.
    manager->_videosWatchedToday = 99;
    // Clearing the flag makes InitVideoCap load again. The 99 set in memory must give way to the
    // saved 1.
    manager->rewVidCapInitd = false;
    manager->InitVideoCap();
    EXPECT_EQ(manager->_videosWatchedToday, 1);
}

TEST_F(FeaturePagesTest, ASegmentRowStoresTheSegmentOnThePlayer) {
    SROptions_Ads& ads = SROptions_Ads::Instance();
    // The stored segment is the row's name in lower case.
    const struct {
        const char* row;
        const char* segment;
    } cases[] = {{"Mediumval", "mediumval"}, {"Lowval", "lowval"}, {"Organic", "organic"}, {"Highval", "highval"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Press(ads, c.row);
        EXPECT_EQ(Bag().ads_segment, c.segment);
        // The read-out must follow the stored value, so both are checked after each press.
        EXPECT_EQ(Read(ads, SROptions_Ads::kSegmentRow), c.segment);
    }
}

TEST_F(FeaturePagesTest, EveryBankHackWithoutARunningBankLogsOncePerPressAndNothingElse) {
    // The test rests on neither version having a running bank, so it stops if an earlier one was
    // left behind.
    ASSERT_EQ(PiggyBankHandler::Instance(), nullptr);
    ASSERT_EQ(PiggyBankV2Handler::Instance(), nullptr);
    int errors = 0;
    // Counts only entries with this exact message at Error level, so unrelated log lines do not
    // matter. The sink refers to a local variable and has to be removed before the test returns.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error && e.message == SROptions_GameEvents::kNoPiggyBankError) ++errors;
    });
    SROptions_GameEvents& page = SROptions_GameEvents::Instance();
    for (const char* version : {"PiggyBank", "PiggyBankV2"}) {
        const std::string v = version;
        // Six hacks for each version. Four suffixes are shared; the other two are AlmostReady and
        // Ready for the first version, AlmostFull and Full for the second.
        for (const std::string& hack :
             {v + "ReInit", v + "ResetProgress", v + (v == "PiggyBank" ? "AlmostReady" : "AlmostFull"),
              v + (v == "PiggyBank" ? "Ready" : "Full"), v + "ResetPromptCooldown", v + "Expire1Minute"}) {
            SCOPED_TRACE(hack);
            errors = 0;
            Press(page, hack);
            EXPECT_EQ(errors, 1);
            // A second press must log again, so the message is not limited to its first use.
            Press(page, hack);
            EXPECT_EQ(errors, 2);
        }
    }
    // The class-wide rows need no running bank.
    errors = 0;
    // The flag is static. The first press flips it and the second flips it back, so it ends as it
    // began.
    const bool ignored = PiggyBankHandler::hackIgnoreLastPurchase;
    Press(page, "PiggyBankIgnoreLastPurchase");
    EXPECT_NE(PiggyBankHandler::hackIgnoreLastPurchase, ignored);
    Press(page, "PiggyBankIgnoreLastPurchase");
    Press(page, "PiggyBankResetFeatureCooldown");
    Press(page, "PiggyBankV2ResetFeatureCooldown");
    // None of the four presses above may log the missing-bank error.
    EXPECT_EQ(errors, 0);
    // Ends the sink's use of errors before that variable goes out of scope.
    engine::Log::RemoveSink(sink);
}

TEST_F(FeaturePagesTest, TheLevelRowsMoveEveryHandlerByTheirStepAndReReadCurrent) {
    // An unlock level of 1 is below the player's level 7, and it is also the number the events
    // text prints.
    App::getGameEcon()->events_unlockLevel = 1;
    App::player->SetLevel(7);
    auto& events = Make<KavelinEventsController>("KavelinEventsController");
    // Two handlers, so the test can tell a row that reaches every handler from one that reaches
    // only the first.
    auto first = hbtest::RecordingEventHandler::AddTo(events, "Recorded", 1);
    auto second = hbtest::RecordingEventHandler::AddTo(events, "Second", 2);
    SROptions_GameEvents& page = SROptions_GameEvents::Instance();
    std::vector<std::string> reads;
    // Collects the names of the rows the page reports as changed. The token is needed to remove
    // the listener, which refers to a local list.
    const int token = page.AddPropertyChangedListener([&](const std::string& member) { reads.push_back(member); });
    const struct {
        const char* row;
        int levels;
    } cases[] = {{"AddLevel1", 1},     {"AddLevel5", 5},     {"AddLevel100", 100},
                 {"RemoveLevel1", -1}, {"RemoveLevel5", -5}, {"RemoveLevel100", -100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Cleared for each row, so the counts below belong to a single press.
        first->calls.clear();
        second->calls.clear();
        reads.clear();
        Press(page, c.row);
        // The recorder logs calls as text, so a removal shows as a negative number, such as
        // HackAddLevels(-5).
        const std::string call = "HackAddLevels(" + std::to_string(c.levels) + ")";
        EXPECT_EQ(first->Count(call), 1);
        EXPECT_EQ(second->Count(call), 1);
        // Exactly one change is reported, for the level row, so the panel knows to read that row
        // again.
        EXPECT_EQ(reads, std::vector<std::string>{SROptions_GameEvents::kLevelRow});
    }
    page.RemovePropertyChangedListener(token);
    // With several handlers running, the current one is the first in the list.
    EXPECT_EQ(Read(page, SROptions_GameEvents::kLevelRow), "level of Recorded");
    EXPECT_EQ(Read(page, "CurrentEstEvent"), "Recorded");

    // The events text: the unlock level, then three lines a handler.
    const std::string data = first->GetHackPanelEventData();
    EXPECT_EQ(SROptions_GameEvents::GetEventsInfo(),
              "Event Unlock Level 1\nRecorded\n" + data + "\n\nSecond\n" + second->GetHackPanelEventData() + "\n\n");
    Press(page, "CurrentEventInfoHUD");
    // The window and the panel are checked after a frame.
    Step(1);
    EXPECT_FALSE(Console().IsDebugPanelVisible());
    ASSERT_NE(MXRHUDWindow::Instance(), nullptr);
    EXPECT_EQ(MXRHUDWindow::Instance()->title->text(), "Current Events HUD");
    // The window shows the same text the page builds on request.
    EXPECT_EQ(MXRHUDWindow::Instance()->nfo->text(), SROptions_GameEvents::GetEventsInfo());

    // The single-event filter steps through the handlers.
    Press(page, "ToggleHackedSingleEvent");
    // The first press selects the first handler and the next press moves on to the second.
    EXPECT_EQ(Read(page, SROptions_GameEvents::kSingleEventRow), "Recorded");
    Press(page, "ToggleHackedSingleEvent");
    EXPECT_EQ(Read(page, SROptions_GameEvents::kSingleEventRow), "Second");
}

TEST_F(FeaturePagesTest, WithoutEventsTheRowsReadTheirAbsentTexts) {
    SROptions_GameEvents& page = SROptions_GameEvents::Instance();
    // The bet row looks at this static pointer, so it has to be null for the absent text.
    ASSERT_EQ(ZBLYouBetchaEventHandler::Instance, nullptr);
    EXPECT_EQ(Read(page, SROptions_GameEvents::kBetRow), "Event Not Active");
    EXPECT_EQ(Read(page, "CurrentEstEvent"), "none");
    EXPECT_EQ(page.GetCurrentEventInfo(), "<color=#20FD3B>Expire Countdown: n/a</color>\nEvent Info: null");
    // These presses have no handler to act on and must simply return.
    Press(page, "ResetBetEvent");
    Press(page, "AddApple1");
    Press(page, "WeekendWorshipMaxOut");
    Press(page, "SendFreebiesStartAndEnd");
    // The apple press must not leave a pending amount behind for a later event to pick up.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaderboardEventHandler::kPendingApplesKey, 0), 0);
}

TEST_F(FeaturePagesTest, TheBetRowCountsLevelsSinceTheLastBetAndTheDismissals) {
    App::player->SetLevel(12);
    auto bet = std::make_shared<ZBLYouBetchaEventHandler>();
    // The static is a plain pointer to the handler the shared pointer owns, so it must not outlive
    // it.
    ZBLYouBetchaEventHandler::Instance = bet.get();
    bet->lastLevelBetAt = 9;
    bet->consecPopupDismissal = 2;
    SROptions_GameEvents& page = SROptions_GameEvents::Instance();
    // Level 12 minus the last bet at level 9 gives 3; the 2 is the number of dismissals in a row.
    EXPECT_EQ(Read(page, SROptions_GameEvents::kBetRow), "Levels Since Last Bet 3,Levels To No Longer Show 2");
    // Destroying the handler has to clear the static pointer, which the next read depends on.
    bet.reset();
    EXPECT_EQ(Read(page, SROptions_GameEvents::kBetRow), "Event Not Active");
}

TEST_F(FeaturePagesTest, TheTournamentRowsDoNothingWithoutAManager) {
    ASSERT_EQ(TournamentsManager::Instance(), nullptr);
    SROptions_Tournaments& page = SROptions_Tournaments::Instance();
    // Kept to show that no press pays out a reward.
    const engine::Decimal coins = App::player->credits;
    for (const char* row : {"Rank1To3", "Rank4To10", "Rank11To30", "Rank31To50", "MasterPromoted", "BronzeVIIDemoted"})
        Press(page, row);
    // Two frames give a results screen the chance to appear before the search for one.
    Step(2);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<TournamentsV2ResultsPopup>().empty()) << "no results screen";
    EXPECT_EQ(App::player->credits, coins) << "no reward paid";
    // The presses must not create a manager as a side effect.
    EXPECT_EQ(TournamentsManager::Instance(), nullptr);
}

TEST_F(FeaturePagesTest, TheProgressionRowPrettyPrintsTheStoredProgression) {
    const struct {
        const char* stored;  // null: no preference
        std::string shown;
    } cases[] = {{nullptr, ""},
                 {"{}", "{}"},
                 {R"({"tier":1,"ids":[4,5]})", engine::DumpIndented(engine::ParseJson(R"({"tier":1,"ids":[4,5]})"))},
                 // A broken save shows as it is rather than as nothing.
                 {"{not json", "{not json"}};
    SROptions_FriendInviter& page = SROptions_FriendInviter::Instance();
    // Each case sets or deletes the preference before reading, so the row has to read the stored
    // value anew each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored)
            engine::PlayerPrefs::SetString(KVInviteManager::kProgressionPref, c.stored);
        else
            engine::PlayerPrefs::DeleteKey(KVInviteManager::kProgressionPref);
        EXPECT_EQ(Read(page, "Progression"), c.shown);
    }
    // The table builds its expected text with the JSON helpers. This check spells the text out, so
    // it also fixes the two-space indent.
    engine::PlayerPrefs::SetString(KVInviteManager::kProgressionPref, R"({"tier":1})");
    EXPECT_EQ(Read(page, "Progression"), "{\n  \"tier\": 1\n}") << "indented";
}

TEST_F(FeaturePagesTest, TheInviteRowsAddPendingInvitesToTheManager) {
    SROptions_FriendInviter& page = SROptions_FriendInviter::Instance();
    Press(page, "InviteAdd10");  // no manager: nothing
    // Without a manager the count reads as zero, and the ten invites added above are not kept for
    // later.
    EXPECT_EQ(Read(page, "Pending"), "0");
    auto& invites = Make<KVInviteManager>("KVInviteManager");
    // The manager may start with invites already pending, so the checks work from this number.
    const int before = invites.PendingInvites();
    Press(page, "InviteAdd1");
    Press(page, "InviteAdd10");
    // The two presses add 1 and 10.
    EXPECT_EQ(invites.PendingInvites(), before + 11);
    EXPECT_EQ(Read(page, "Pending"), std::to_string(before + 11));
    EXPECT_EQ(Read(page, "Collected"), std::to_string(invites.InvitesCollected()));
}

TEST_F(FeaturePagesTest, TheLeaguesRowOpensNothingOutsideTheLeaguesScene) {
    SROptions_Leagues& page = SROptions_Leagues::Instance();
    // The panel is opened first, so that finding it still visible below means the press did not
    // hide it.
    Console().ShowDebugPanel();
    MXRHUDWindow* hud = MXRHUDWindow::Instance();
    ASSERT_NE(hud, nullptr);
    Press(page, "QueuedWindowsHUD");
    Step(1);
    // Outside the leagues scene the press must leave the window closed.
    EXPECT_FALSE(hud->uiobject->activeInHierarchy());
    EXPECT_TRUE(Console().IsDebugPanelVisible());

    // In the leagues scene its manager's queue shows, and the panel stays open.
    using MXR::Social::Leagues::LeaguesWindowManager;
    auto& windows = Make<LeaguesWindowManager>("LeaguesWindowManager");
    // The instance is checked only after the new object has been through a frame.
    Step(1);
    ASSERT_EQ(LeaguesWindowManager::Instance(), &windows);
    Press(page, "QueuedWindowsHUD");
    Step(1);
    EXPECT_TRUE(hud->uiobject->activeInHierarchy());
    EXPECT_EQ(hud->title->text(), SROptions_Leagues::kQueuedWindowsTitle);
    EXPECT_EQ(hud->nfo->text(), windows.DebugQueuedWindows());
    // Unlike the other text windows, this one leaves the panel open.
    EXPECT_TRUE(Console().IsDebugPanelVisible());
    // The manager goes with its scene; the open window then reads nothing.
    engine::Object::Destroy(&windows.gameObject());
    // Destroy takes effect later, not at the call, and the open window then has to refresh its
    // text.
    Step(2);
    EXPECT_EQ(hud->nfo->text(), "");
}

// Every text-window row opens its window with its title and builder and hides the panel.
TEST_F(FeaturePagesTest, TheTextWindowRowsShowTheirReadOutsAndHideThePanel) {
    using Builder = std::string (*)();
    // The builders are plain function pointers; the lambda fits because it captures nothing.
    const struct {
        platform::debugconsole::OptionContainer* page;
        const char* row;
        const char* title;
        Builder builder;
    } cases[] = {
        {&SROptions_Store::Instance(), "WaterfallHUD", "Waterfall HUD", &DebugReadOuts::GetWaterfallSaleInfo},
        {&SROptions_Store::Instance(), "AppreciationSaleHUD", "Appreciation Sale",
         [] { return std::string("NOT AVAILABLE"); }},
        {&SROptions_Ads::Instance(), "AdsInfoHUD", "Ads Info HUD", &DebugReadOuts::GetAdsInfo},
        {&SROptions_GameEvents::Instance(), "PiggyBankInfoHUD", "Piggy Bank Info HUD",
         &DebugReadOuts::GetPiggyBankInfo},
        {&SROptions_GameEvents::Instance(), "PiggyBankV2InfoHUD", "Piggy Bank Info HUD",
         &DebugReadOuts::GetPiggyBankV2Info},
        {&SROptions_GameEvents::Instance(), "WeekendWorshipInfoHUD", "Weekend Worship Info HUD",
         &DebugReadOuts::GetWeekendWorshipInfo},
        {&SROptions_GameEvents::Instance(), "CurrentEventInfoHUD", "Current Events HUD",
         &SROptions_GameEvents::GetEventsInfo},
    };
    MXRHUDWindow* hud = MXRHUDWindow::Instance();
    ASSERT_NE(hud, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Hidden by the previous row, the panel is shown again so that each row has to hide it
        // itself.
        Console().ShowDebugPanel();
        Press(*c.page, c.row);
        Step(1);
        EXPECT_FALSE(Console().IsDebugPanelVisible());
        EXPECT_TRUE(hud->uiobject->activeInHierarchy());
        EXPECT_EQ(hud->title->text(), c.title);
        // The builder runs again here, so its text must not change within the one frame since the
        // press.
        EXPECT_EQ(hud->nfo->text(), c.builder());
        // Closed before the next row, so an active window there can only come from that row's
        // press.
        hud->CloseWindow();
        Step(1);
    }
    // The waterfall and ads read-outs tell that their features are missing here.
    EXPECT_EQ(DebugReadOuts::GetWaterfallSaleInfo(), DebugReadOuts::kNoWaterfall);
}

TEST_F(FeaturePagesTest, TheCountdownTextIsRebuiltAtMostOnceASecond) {
    SROptions_GameEvents& page = SROptions_GameEvents::Instance();
    // This first read builds the text and starts the second during which it is kept.
    const std::string none = page.GetCurrentEventInfo();
    EXPECT_EQ(none, "<color=#20FD3B>Expire Countdown: n/a</color>\nEvent Info: null");

    App::getGameEcon()->events_unlockLevel = 1;
    App::player->SetLevel(7);
    auto& events = Make<KavelinEventsController>("KavelinEventsController");
    // A minimal record: the countdown needs its end time and the info line its type.
    auto record = std::make_shared<GameEventV2>();
    record->id = 4;
    record->type = "Recorded";
    // The extra 4.5 seconds outlast the 1.1 seconds run below, so the minutes still read 03 and
    // the seconds stay below ten.
    record->timeEnd = DateTimeCheat::UtcNow().AddDays(1).AddHours(2).AddMinutes(3).AddSeconds(4.5);
    // Put straight into the controller's list, so the handler counts as current without a start
    // through the event system.
    events._currentEventHandlers.push_back(hbtest::RecordingEventHandler::Made(record));
    RunFor(0.5);
    // The event already exists, but only half a second has passed since the text was built.
    EXPECT_EQ(page.GetCurrentEventInfo(), none) << "kept within the second";
    // 0.5 + 0.6 is 1.1 seconds, just past the limit.
    RunFor(0.6);
    // Rebuilt now: the first handler's time to its end, two digits a part, and its type.
    const std::string rebuilt = page.GetCurrentEventInfo();
    const std::string tail = "s</color>\nEvent Info: Recorded";
    // The prefix stops after the first digit of the seconds, since the exact second is not fixed.
    EXPECT_EQ(rebuilt.rfind("<color=#20FD3B>Expire Countdown: 01d:02h:03m:0", 0), 0u) << rebuilt;
    // The subtraction in the next line is unsigned and would wrap if the text were shorter than
    // the tail.
    ASSERT_GT(rebuilt.size(), tail.size());
    EXPECT_EQ(rebuilt.substr(rebuilt.size() - tail.size()), tail) << rebuilt;
}

TEST_F(FeaturePagesTest, TheVideoPeriodRowEndsARunningPeriodInFiveMinutes) {
    SROptions_Ads& ads = SROptions_Ads::Instance();
    // A period that ended an hour ago counts as not running.
    const engine::DateTime past = ServerHandler::ServerTime().AddHours(-1);
    AdsManager::SetAdsWatchedCooldownEnd(past);
    Press(ads, "FinishNoAdsVideoCooldown");
    EXPECT_EQ(AdsManager::AdsWatchedCooldownEnd(), past) << "no period runs: nothing changes";
    // Two days are far more than five minutes, so a shortened period is easy to tell from an
    // untouched one.
    AdsManager::SetAdsWatchedCooldownEnd(ServerHandler::ServerTime().AddDays(2));
    Press(ads, "FinishNoAdsVideoCooldown");
    EXPECT_NEAR((AdsManager::AdsWatchedCooldownEnd() - ServerHandler::ServerTime()).TotalSeconds(), 300, 1);
    const std::string shown = Read(ads, SROptions_Ads::kCooldownRow);
    // Below an hour the text has only minutes and seconds.
    EXPECT_TRUE(shown == "05:00" || shown == "04:59") << shown;
}

TEST_F(FeaturePagesTest, TheBankHacksActOnTheRunningBankOfTheirVersion) {
    auto first = std::make_shared<PiggyBankHandler>();
    auto second = std::make_shared<PiggyBankV2Handler>();
    // The handlers are made running by setting the static pointers directly; the shared pointers
    // in this test still own them.
    PiggyBankHandler::instance = first.get();
    PiggyBankV2Handler::instance = second.get();
    // Different targets, so a hack that used the other version's bank would give a wrong number.
    first->goldCurrencyTarget = 40;
    second->goldCurrencyTarget = 70;
    int errors = 0;
    // With both banks running, the missing-bank message must not appear at any level.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.message == SROptions_GameEvents::kNoPiggyBankError) ++errors;
    });
    SROptions_GameEvents& page = SROptions_GameEvents::Instance();
    Press(page, "PiggyBankAlmostReady");
    // Almost ready means one coin short of the target: 40 - 1.
    EXPECT_EQ(first->GoldCurrencyGained, 39);
    EXPECT_EQ(second->GoldCurrencyGained, 0) << "the other version is left alone";
    Press(page, "PiggyBankV2AlmostFull");
    // The same rule for the second version: 70 - 1.
    EXPECT_EQ(second->GoldCurrencyGained, 69);
    EXPECT_EQ(errors, 0);
    engine::Log::RemoveSink(sink);
    // Both objects die at the end of this test, so the static pointers are cleared to keep later
    // tests from using them.
    PiggyBankHandler::instance = nullptr;
    PiggyBankV2Handler::instance = nullptr;
}

TEST_F(FeaturePagesTest, TheVerseDayRowsMoveTheNextRefreshByADay) {
    SROptions_DailyBibleVerse& page = SROptions_DailyBibleVerse::Instance();
    // Records which rows the page reports as changed, to check that every move is announced.
    std::vector<std::string> reads;
    const int token = page.AddPropertyChangedListener([&](const std::string& member) { reads.push_back(member); });
    // Without a stored time the first move starts from tomorrow's refresh.
    Press(page, "PlusOneDay");
    const engine::DateTime start = HVSDailyBibleVerseManager::NextVerseTime();
    // Tomorrow's refresh is today's plus one day, and the press adds another, which makes two.
    EXPECT_EQ(start, HVSDailyBibleVerseManager::TodaysRefreshTime().AddDays(2));
    EXPECT_EQ(Read(page, SROptions_DailyBibleVerse::kRefreshTimeRow),
              HVSDailyBibleVerseManager::HackNextDailyVerseTime());
    Press(page, "MinusOneDay");
    // From here a time is stored, so each press moves that time instead of starting from tomorrow
    // again.
    EXPECT_EQ(HVSDailyBibleVerseManager::NextVerseTime(), start.AddDays(-1));
    Press(page, "MinusOneDay");
    EXPECT_EQ(HVSDailyBibleVerseManager::NextVerseTime(), start.AddDays(-2));
    // Three presses, three reports, all for the refresh time row.
    EXPECT_EQ(reads, (std::vector<std::string>(3, SROptions_DailyBibleVerse::kRefreshTimeRow)));
    page.RemovePropertyChangedListener(token);

    // The two switches are the manager's class-wide flags.
    const Row& share = RowIn(page, "UseEmailSharingMethod");
    // The switch is expected to be off at the start, so a test that leaves it on would break this
    // one.
    EXPECT_FALSE(share.readBool());
    share.writeBool(true);
    EXPECT_TRUE(HVSDailyBibleVerseManager::alternateShare);
    // Switched back because the flag is static and outlives the test.
    share.writeBool(false);
    const Row& thumbnail = RowIn(page, "LoadThumbnailImage");
    // This flag starts on, the reverse of the sharing switch.
    EXPECT_TRUE(thumbnail.readBool());
    thumbnail.writeBool(false);
    EXPECT_FALSE(HVSDailyBibleVerseManager::loadThumbnail);
    // Puts the thumbnail flag back to its starting value for the tests that follow.
    thumbnail.writeBool(true);
}

}  // namespace
}  // namespace debug_panel_test
