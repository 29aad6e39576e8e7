/*
 * Fills four debug pages with rows in their constructors: value rows hold a callback that returns
 * text, action rows one that pokes a live feature, and HUD rows one that opens a text window. The
 * callbacks run later than the constructor, so they look up the feature's singleton at that moment
 * and keep no pointer to it. A missing singleton gives a fallback text or does nothing, except for
 * the bank hacks, which log an error. Where a press changes a value shown on the same page, the
 * change comes first, then a re-read by the member name given to AddValue.
 */
#include "devtools/pages/FeaturePages.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "devtools/pages/DebugReadOuts.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugScreens.h"
#include "engagement/KVInviteManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/trivia/ZBLYouBetchaEventHandler.h"
#include "framework/economy/GameEcon.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/PiggyBankV2Handler.h"
#include "platform/debugconsole/DebugConsole.h"
#include "social/competition/TournamentsManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "titles/editions/WeekendWorshipEventHandler.h"

namespace {

using platform::debugconsole::RowKind;

KavelinEventsController* Events() { return KavelinEventsController::Instance(); }

// A hack on the running bank of one version; without one, the error and nothing else.
template <class Handler>
std::function<void()> OnBank(void (Handler::*hack)()) {
    // Handler is deduced from the member pointer, so OnBank(&PiggyBankV2Handler::HackReInit) asks
    // for the V2 bank and not the first one. The hack must be declared in that class itself: one
    // inherited from a base would deduce the base and ask that for Instance(). The lookup sits
    // inside the returned lambda, so a row registered before the bank exists works once it does.
    return [hack] {
        if (Handler* bank = Handler::Instance())
            (bank->*hack)();
        else
            engine::Log::Error(SROptions_GameEvents::kNoPiggyBankError);
    };
}

}  // namespace

// ---- events ----

std::string SROptions_GameEvents::GetEventsInfo() {
    // Without the economy the level reads 0 and the handler list still follows; without the events
    // controller the text ends after this first line.
    const GameEcon* econ = App::getGameEcon();
    std::string text = "Event Unlock Level " + std::to_string(econ ? econ->events_unlockLevel : 0) + "\n";
    if (KavelinEventsController* events = Events())
        for (const auto& handler : events->QAHACK_GetAllEventHandlers())
            if (handler) text += handler->EventType() + "\n" + handler->GetHackPanelEventData() + "\n\n";
    return text;
}

std::string SROptions_GameEvents::GetCurrentEventInfo() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // The start value -1 marks that nothing was built yet, so the first call builds. After a build
    // at 12.0, a call at 12.6 returns the kept text and one at 13.0 builds again, since 1.0 is not
    // below 1.0.
    if (currentEventInfoBuiltAt_ >= 0 && now - currentEventInfoBuiltAt_ < 1.0) return currentEventInfo_;
    // Stamped before the lookup, so the "n/a" and "null" text of a moment without events is kept
    // for the second too.
    currentEventInfoBuiltAt_ = now;
    KavelinEventsController* events = Events();
    const KavelinEventsController::HandlerPtr first = events ? events->GetOrderedEventHandlersByIndex(0) : nullptr;
    std::string countdown = "n/a";
    if (first) {
        const engine::TimeSpan left = first->GetTimeLeft();
        // The parts are split, not totals: 26 hours, 3 minutes and 4 seconds left come out as
        // 01d:02h:03m:04s.
        countdown = engine::Format("{0:00}d:{1:00}h:{2:00}m:{3:00}s", left.Days(), left.Hours(), left.Minutes(),
                                   left.Seconds());
    }
    currentEventInfo_ = engine::Format("<color=#20FD3B>Expire Countdown: {0}</color>\n", countdown) +
                        engine::Format("Event Info: {0}", first ? first->EventType() : std::string("null"));
    return currentEventInfo_;
}

std::string SROptions_GameEvents::BetEventText() {
    ZBLYouBetchaEventHandler* bet = ZBLYouBetchaEventHandler::Instance;
    if (!bet) return "Event Not Active";
    ::Player* player = App::Player();
    const int level = player ? player->level() : 0;
    // A player at level 42 whose last bet was at 37 gives 5. Without a player the level counts as
    // 0, so the first number is the last bet's level negated.
    return engine::Format("Levels Since Last Bet {0},Levels To No Longer Show {1}", level - bet->lastLevelBetAt,
                          bet->consecPopupDismissal);
}

void SROptions_GameEvents::AddLevels(int levels) {
    // `levels` is signed: the Remove rows come through here too, with -1, -5 or -100.
    if (KavelinEventsController* events = Events()) events->HackAddLevels(levels);
    // Has to follow the hack, or the row would read the level from before it. Without a controller
    // the row is still re-read and comes out empty.
    DoOnPropertyChanged(kLevelRow);
}

// The lambdas that capture `this` do so to re-read a row or to call AddLevels, so the page has to
// outlive its rows.
SROptions_GameEvents::SROptions_GameEvents() {
    AddBackRow("Events", BackTarget::TitlePage);
    AddValue("CurrentEstEvent", "Current-est Event", "", 306, [] {
        KavelinEventsController* events = Events();
        const KavelinEventsController::HandlerPtr first = events ? events->GetOrderedEventHandlersByIndex(0) : nullptr;
        return first ? first->EventType() : std::string("none");
    });
    AddValue(kSingleEventRow, "Hacking Single Event", "", 307, [] {
        KavelinEventsController* events = Events();
        return events ? events->QAHACK_CurrentSingleEventTypeKey() : std::string();
    });
    AddAction("ToggleHackedSingleEvent", "Toggle Hacked Single Event", "", 307, [this] {
        if (KavelinEventsController* events = Events()) events->QAHACK_ToggleSingleEvent();
        DoOnPropertyChanged(kSingleEventRow);
    });
    // GetEventsInfo is passed as a function, not as its result, so no text is built while the page
    // is being set up. It has to stay static for that, as no page object goes with it.
    AddAction(
        "CurrentEventInfoHUD", "Current Event Info HUD", "", 308,
        [] { MaxaroonSROptionsController::OpenTextWindow(kEventsHudTitle, &GetEventsInfo); }, RowKind::HUD);

    AddValue(kLevelRow, "current:", "Level", -1, [] {
        KavelinEventsController* events = Events();
        return events ? events->DebugGetLevel() : std::string();
    });
    const struct {
        const char* member;
        const char* caption;
        int sort;
        int levels;
    } levelRows[] = {{"AddLevel1", "+1", 1, 1},     {"AddLevel5", "+5", 2, 5},     {"AddLevel100", "+100", 3, 100},
                     {"RemoveLevel1", "-1", 4, -1}, {"RemoveLevel5", "-5", 5, -5}, {"RemoveLevel100", "-100", 5, -100}};
    for (const auto& r : levelRows) {
        // The lambda gets its own int. The table is local to the constructor, so a reference to
        // `r` would dangle by the time the row is pressed.
        const int levels = r.levels;
        AddAction(r.member, r.caption, "Level", r.sort, [this, levels] { AddLevels(levels); });
    }

    const struct {
        const char* member;
        const char* caption;
        int apples;
    } appleRows[] = {{"AddApple1", "+1 Apple", 1},
                     {"RemoveApple1", "-1 Apple", -1},
                     {"AddApples10", "+10 Apples", 10},
                     {"RemoveApples10", "-10 Apples", -10}};
    for (const auto& r : appleRows) {
        const int apples = r.apples;
        // One signed amount serves both directions: the Remove rows send -1 or -10 through the
        // same call. Without a leaderboard handler nothing is sent.
        AddAction(r.member, r.caption, "Leaderboard", 7, [apples] {
            if (LeaderboardEventHandler* board = LeaderboardEventHandler::Instance())
                board->UpdateProgressionToServer(apples, false);
        });
    }

    // The two bank versions repeat several captions, so their rows are told apart by group and by
    // the V2 in the member names.
    AddAction(
        "PiggyBankInfoHUD", "Piggy Bank Info HUD", "PiggyBank", 0,
        [] { MaxaroonSROptionsController::OpenTextWindow("Piggy Bank Info HUD", &DebugReadOuts::GetPiggyBankInfo); },
        RowKind::HUD);
    AddAction("PiggyBankReInit", "Re-Init Event", "PiggyBank", 1, OnBank(&PiggyBankHandler::HackReInit));
    AddAction("PiggyBankResetProgress", "Reset Progress", "PiggyBank", 1, OnBank(&PiggyBankHandler::HackResetProgress));
    AddAction("PiggyBankAlmostReady", "Set Bundle Almost Ready", "PiggyBank", 2,
              OnBank(&PiggyBankHandler::HackSetBundleAlmostReady));
    AddAction("PiggyBankReady", "Set Bundle Ready", "PiggyBank", 3, OnBank(&PiggyBankHandler::HackSetBundleReady));
    AddAction("PiggyBankResetPromptCooldown", "Reset Prompt Cooldown", "PiggyBank", 4,
              OnBank(&PiggyBankHandler::HackResetPromptCooldown));
    AddAction("PiggyBankExpire1Minute", "Set Bundle Expire in 1 minute", "PiggyBank", 4,
              OnBank(&PiggyBankHandler::HackSetExpire1Minute));
    // Static, unlike the hacks above, so this row and the next go round OnBank and can be pressed
    // with no bank running.
    AddAction("PiggyBankResetFeatureCooldown", "Reset Feature Cooldown", "PiggyBank", 4,
              [] { PiggyBankHandler::HackResetFeatureCooldown(); });
    AddAction("PiggyBankIgnoreLastPurchase", "Toggle Ignore Last Purchase and Subscription", "PiggyBank", 5,
              [] { PiggyBankHandler::HackIgnoreLastPurchaseDate(); });

    AddAction(
        "PiggyBankV2InfoHUD", "Piggy Bank Info HUD", "PiggyBankV2", 0,
        [] { MaxaroonSROptionsController::OpenTextWindow("Piggy Bank Info HUD", &DebugReadOuts::GetPiggyBankV2Info); },
        RowKind::HUD);
    AddAction("PiggyBankV2ReInit", "Re-Init Event", "PiggyBankV2", 1, OnBank(&PiggyBankV2Handler::HackReInit));
    AddAction("PiggyBankV2ResetProgress", "Reset Progress", "PiggyBankV2", 1,
              OnBank(&PiggyBankV2Handler::HackResetProgress));
    AddAction("PiggyBankV2AlmostFull", "Set Bank Almost Full", "PiggyBankV2", 2,
              OnBank(&PiggyBankV2Handler::HackSetBankAlmostFull));
    AddAction("PiggyBankV2Full", "Set Bank Full", "PiggyBankV2", 3, OnBank(&PiggyBankV2Handler::HackSetBundleReady));
    AddAction("PiggyBankV2ResetPromptCooldown", "Reset Prompt Cooldown", "PiggyBankV2", 4,
              OnBank(&PiggyBankV2Handler::HackResetPromptCooldown));
    AddAction("PiggyBankV2Expire1Minute", "Set Bundle Expire in 1 minute", "PiggyBankV2", 4,
              OnBank(&PiggyBankV2Handler::HackSetExpire1Minute));
    AddAction("PiggyBankV2ResetFeatureCooldown", "Reset Feature Cooldown", "PiggyBankV2", 4,
              [] { PiggyBankV2Handler::HackResetFeatureCooldown(); });
    AddAction("PiggyBankV2IgnoreLastPurchase", "Toggle Ignore Last Purchase and Subscription", "PiggyBankV2", 5,
              [] { PiggyBankV2Handler::HackIgnoreLastPurchaseDate(); });

    AddValue(kBetRow, "Raz Idavad Current Popup Dismissial Count", "Raz Idavad", 11, [] { return BetEventText(); });
    AddAction("ResetBetEvent", "Reset Raz Idavad", "Raz Idavad", 11, [this] {
        ZBLYouBetchaEventHandler* bet = ZBLYouBetchaEventHandler::Instance;
        // Without the event nothing is reset, so the value row needs no re-read.
        if (!bet) return;
        bet->ResetEventProgress();
        DoOnPropertyChanged(kBetRow);
    });

    AddAction("SendFreebiesStart", "Send start notification", "Freebies", 12, [] {
        if (ZBLFreebiesManager* freebies = ZBLFreebiesManager::Instance()) freebies->HackSendStartNotification();
    });
    AddAction("SendFreebiesEnd", "Send end notification", "Freebies", 13, [] {
        if (ZBLFreebiesManager* freebies = ZBLFreebiesManager::Instance()) freebies->HackSendEndNotification();
    });
    AddAction("SendFreebiesStartAndEnd", "Send start & end notification", "Freebies", 14, [] {
        // Fetched once, so both notifications go through the same manager, the start before the
        // end.
        ZBLFreebiesManager* freebies = ZBLFreebiesManager::Instance();
        if (!freebies) return;
        freebies->HackSendStartNotification();
        freebies->HackSendEndNotification();
    });

    AddAction(
        "WeekendWorshipInfoHUD", "Weekend Worship Info HUD", "WeekendWorship", 0,
        [] {
            MaxaroonSROptionsController::OpenTextWindow("Weekend Worship Info HUD",
                                                        &DebugReadOuts::GetWeekendWorshipInfo);
        },
        RowKind::HUD);
    AddAction("WeekendWorshipMaxOut", "Max out", "WeekendWorship", 1, [] {
        if (WeekendWorshipEventHandler* weekend = WeekendWorshipEventHandler::Instance) weekend->Maxout();
    });
}

// ---- tournaments ----

SROptions_Tournaments::SROptions_Tournaments() {
    AddBackRow("Tournaments Hacks", BackTarget::TitlePage);
    // The table holds pointers to TournamentsManager methods, so a further fake result needs just
    // one more line, as long as its method takes no arguments and returns void.
    const struct {
        const char* member;
        const char* caption;
        int sort;
        void (TournamentsManager::*hack)();
    } rows[] = {{"Rank1To3", "Rank 1-3 Result", 1, &TournamentsManager::Hack_1_thru_3},
                {"Rank4To10", "Rank 4-10 Result", 2, &TournamentsManager::Hack_4_thru_10},
                {"Rank11To30", "Rank 11-30 Result", 3, &TournamentsManager::Hack_11_thru_30},
                {"Rank31To50", "Rank 31-50 Result", 4, &TournamentsManager::Hack_31_thru_50},
                {"MasterPromoted", "Master Promoted Result", 5, &TournamentsManager::Hack_Master_Promoted},
                {"BronzeVIIDemoted", "Bronze VII Demoted Result", 6, &TournamentsManager::Hack_BronzeVII_Demoted}};
    for (const auto& r : rows) {
        // Copied out of the loop's row, since the table is gone when the button is pressed.
        // Without a manager the press does nothing.
        auto hack = r.hack;
        AddAction(r.member, r.caption, "Fake Tournament Results", r.sort, [hack] {
            if (TournamentsManager* tournaments = TournamentsManager::Instance()) (tournaments->*hack)();
        });
    }
}

// ---- friend inviter ----

std::string SROptions_FriendInviter::ProgressionText() {
    // Checked first because the "{}" fallback of GetString would otherwise be pretty-printed, and
    // a missing progression would look like a stored empty one.
    if (!engine::PlayerPrefs::HasKey(KVInviteManager::kProgressionPref)) return {};
    const std::string stored = engine::PlayerPrefs::GetString(KVInviteManager::kProgressionPref, "{}");
    bool ok = false;
    const engine::Json progression = engine::ParseJson(stored, &ok);
    return ok ? engine::DumpIndented(progression) : stored;
}

void SROptions_FriendInviter::AddFakeInvites(int count) {
    KVInviteManager* invites = KVInviteManager::Instance();
    // Without the manager nothing has changed, so the two rows are left alone.
    if (!invites) return;
    invites->HACKAddFakeInvites(count);
    // Both counters are re-read, so this method need not know which of them the fake invites land
    // in.
    DoOnPropertyChanged("Collected");
    DoOnPropertyChanged("Pending");
}

SROptions_FriendInviter::SROptions_FriendInviter() {
    AddBackRow("Friend Inviter", BackTarget::TitlePage);
    // Both counts fall back to 0 without the manager, so a 0 here can also mean that there is no
    // manager yet.
    AddValue("Collected", "Collected", "Invites", 0, [] {
        KVInviteManager* invites = KVInviteManager::Instance();
        return std::to_string(invites ? invites->InvitesCollected() : 0);
    });
    AddValue("Pending", "Pending", "Invites", 0, [] {
        KVInviteManager* invites = KVInviteManager::Instance();
        return std::to_string(invites ? invites->PendingInvites() : 0);
    });
    AddAction("InviteAdd1", "Inivite +1", "Invites", 1, [this] { AddFakeInvites(1); });
    AddAction("InviteAdd10", "Invite +10", "Invites", 2, [this] { AddFakeInvites(10); });
    AddValue("LastResponse", "", "Last Response", 3, [] { return KVInviteManager::LastResponse; });
    AddValue("Progression", "", "Progression", 3, [] { return ProgressionText(); });
}

// ---- leagues ----

void SROptions_Leagues::ShowQueuedWindows() {
    using MXR::Social::Leagues::LeaguesWindowManager;
    // Checked before the window is set up, so a press without the manager opens no empty HUD.
    if (!LeaguesWindowManager::Instance()) return;
    MXRHUDWindow::SetupHUD(kQueuedWindowsTitle, [] {
        // Looked up again instead of captured: the HUD holds this callback after ShowQueuedWindows
        // has returned, and the manager may be gone by then. The text is empty in that case.
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        return windows ? windows->DebugQueuedWindows() : std::string();
    });
}

SROptions_Leagues::SROptions_Leagues() {
    AddBackRow("Leagues Hacks", BackTarget::RootPage);
    AddAction(
        "QueuedWindowsHUD", "Queued Windows HUD", "UI", 100, [] { ShowQueuedWindows(); }, RowKind::HUD);
}
