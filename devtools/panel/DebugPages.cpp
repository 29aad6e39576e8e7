/*
 * Implements the navigation shared by the debug pages, the controller that picks the running
 * title's page, and the root page with its rows. Moving between pages means adding and removing
 * option containers on the debug service, and without a service these moves do nothing. OpenPage
 * leads forward, while GoBack returns to the root page or, through the controller, to the title's
 * own page. Text windows take another path: the panel is hidden and a builder function is handed
 * to the HUD window. Level actions go through the running title's hooks, which are looked up at
 * each press because they may be absent.
 */
#include "devtools/panel/DebugPages.h"

#include <functional>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/ClipboardHelper.h"
#include "devtools/SROptions_DateTime.h"
#include "devtools/SROptions_Player.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "devtools/panel/EngineLoggerListener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/HackBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "platform/debugconsole/DebugConsole.h"
#include "services/SharePlugin.h"

namespace {

using platform::debugconsole::DebugService;
using platform::debugconsole::RowKind;

// A static inside a function is built on the first call, so Track works even when it is called
// while other files' globals are still being set up.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

HackBehavior* Hooks() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->hackBehavior.get() : nullptr;
}

void HideAndShow(const std::string& title, std::function<std::string()> builder) {
    // A missing service skips only the hiding; the window is set up either way.
    if (DebugService* s = DebugService::Instance()) s->HideDebugPanel();
    MXRHUDWindow::SetupHUD(title, std::move(builder));
}

}  // namespace

// ---- the page base ----

void MaxaroonSROptionsParent<void>::Track(void (*reset)()) {
    // Registering the same function again changes nothing, so ResetAll runs it once however often
    // its page calls Track.
    for (auto r : Resets())
        if (r == reset) return;
    Resets().push_back(reset);
}

void MaxaroonSROptionsParent<void>::ResetAll() {
    // Runs the resets in the order they were registered. A reset must not register a new one,
    // since adding to the vector can move the entries this loop is walking.
    for (auto r : Resets()) r();
}

void MaxaroonSROptionsParent<void>::AddBackRow(const std::string& pageTitle, BackTarget target, int sort,
                                               const std::string& caption) {
    // The page title is passed as the row's category, wrapped in size markup, so it works as a
    // heading above the Back button. The row keeps a pointer to the page, which must therefore
    // outlive it.
    AddAction("Back", caption, "<SIZE=25>" + pageTitle + "</SIZE>", sort, [this, target] { GoBack(target); });
}

void MaxaroonSROptionsParent<void>::GoBack(BackTarget target) {
    DebugService* service = DebugService::Instance();
    if (!service) return;
    service->ClearPinnedOptions();
    // This page has to be taken off here, because the controller's function only adds a page and
    // would otherwise leave both in the list.
    service->RemoveOptionContainer(*this);
    if (target == BackTarget::TitlePage)
        MaxaroonSROptionsController::OpenGameSpecificOptionsController();
    else
        service->AddOptionContainer(MaxaroonSROptionsMain::Instance());
}

void MaxaroonSROptionsParent<void>::OpenPage(MaxaroonSROptionsParent<void>& next) {
    DebugService* service = DebugService::Instance();
    if (!service) return;
    // The next page is added before this one is removed, the reverse of GoBack, so the list is not
    // left empty in between. Unlike GoBack, this does not ask the service to clear the pins.
    service->AddOptionContainer(next);
    service->RemoveOptionContainer(*this);
}

// ---- the controller ----

void MaxaroonSROptionsController::OpenGameSpecificOptionsController() {
    // Adds a page without removing any, so a caller that is leaving another page must take that
    // one off itself.
    DebugService* service = DebugService::Instance();
    if (!service) return;
    HackBehavior* hooks = Hooks();
    MaxaroonSROptionsParent<>* page = hooks ? hooks->GetGameSpecificSROptions() : nullptr;
    // A title without its own page opens the root page.
    service->AddOptionContainer(page ? *page : MaxaroonSROptionsMain::Instance());
}

void MaxaroonSROptionsController::OpenTextWindow(const std::string& title, std::function<std::string()> builder) {
    HideAndShow(title, std::move(builder));
}

// ---- the root page ----

bool MaxaroonSROptionsMain::DebugBannerShown() { return engine::PlayerPrefs::GetInt(kBannerKey, 0) == 1; }

void MaxaroonSROptionsMain::SetDebugBannerShown(bool shown) {
    engine::PlayerPrefs::SetInt(kBannerKey, shown ? 1 : 0);
    // The setting is stored and saved before the message goes out, so a listener that reads
    // DebugBannerShown in response gets the new value. The message is posted even when the value
    // did not change.
    PrefsSerializationManager::SavePlayerPrefs();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(nullptr, kBannerMessage);
}

void MaxaroonSROptionsMain::CopyClientErrors() { ClipboardHelper::SetClipBoard(EngineLoggerListener::ErrorLogText()); }

void MaxaroonSROptionsMain::ShareClientErrors() {
    // The log is read once, so the clipboard and the share sheet get the same text even if another
    // error is logged in between.
    const std::string log = EngineLoggerListener::ErrorLogText();
    ClipboardHelper::SetClipBoard(log);
    harbrook::plugins::SharePlugin::Share(log, "", "Latest Error Logs", log, "");
}

MaxaroonSROptionsMain::MaxaroonSROptionsMain() {
    AddAction("CopyClientErrors", "Copy Client Errors", "Logs", 0, [] { CopyClientErrors(); });
    AddAction("ShareClientErrors", "Share Client Errors", "Logs", 0, [] { ShareClientErrors(); });
    // Link rows capture the page because OpenPage takes it off the panel; rows that call only
    // static functions or the hooks capture nothing.
    AddAction("General", "General", "", 0, [this] { OpenPage(SROptions_General::Instance()); }, RowKind::Link);
    AddAction("Player", "Player", "", 3, [this] { OpenPage(SROptions_Player::Instance()); }, RowKind::Link);
    AddAction("LeaguesHacks", "Leagues Hacks", "QA Hacks", 6, [this] { OpenPage(SROptions_Leagues::Instance()); },
              RowKind::Link);
    AddAction("DateTime", "Date & Time", "", 11, [this] { OpenPage(SROptions_DateTime::Instance()); }, RowKind::Link);
    AddAction(
        "Store", "Store", "", 21,
        [this] {
            // The scene is checked at the press, as it can change while the page is open. In a
            // minigame the press does nothing and shows no message.
            if (MetaGameBehavior::Current().getActiveSceneType() == SceneType::Minigame) return;
            OpenPage(SROptions_Store::Instance());
        },
        RowKind::Link);
    AddAction("Ads", "Ads", "", 22, [this] { OpenPage(SROptions_Ads::Instance()); }, RowKind::Link);
    AddAction(
        "GameOfTheDay", "Game of the Day", "", 22,
        [this] {
            if (MetaGameBehavior::Current().supportsGOTDPopup())
                OpenPage(SROptions_GameOfTheDay::Instance());
            else
                DebugMessageDisplay::DisplayMessage("Does not support game of the day.", 3);
        },
        RowKind::Link);
    AddAction("UIs", "UIs", "", 23, [this] { OpenPage(SROptions_UIs::Instance()); }, RowKind::Link);
    AddAction("Events", "Events", "", 24, [this] { OpenPage(SROptions_GameEvents::Instance()); }, RowKind::Link);
    AddAction("FInviter", "FInviter", "", 25, [this] { OpenPage(SROptions_FriendInviter::Instance()); },
              RowKind::Link);
    AddAction("Tournaments", "Tournaments", "Features", 28, [this] { OpenPage(SROptions_Tournaments::Instance()); },
              RowKind::Link);
    AddAction("CompleteLevel", "Complete Level", "Game", 105, [] {
        if (HackBehavior* hooks = Hooks()) hooks->Hack_CompleteLevelBehavior();
    });
    AddAction("RestartLevel", "Restart Level", "Game", 107, [] {
        if (HackBehavior* hooks = Hooks()) hooks->Hack_RestartLevel();
    });
    // The function is passed on, not called, so adding the row does not gather any level info.
    AddAction("CurrentLevelInfo", "Current Level Info", "Game", 110,
              [] { HideAndShow("Current Level Info", &DebugPanelInstantiator::GetGameLevelInfo); }, RowKind::HUD);
    AddAction("CurrentLevelTracking", "Current Level Tracking", "Game", 111,
              [] { HideAndShow("Current Level Tracking", [] { return std::string(); }); }, RowKind::HUD);
    AddAction("DailyBonus", "Daily Bonus", "Game", 113, [this] { OpenPage(SROptions_DailyBonus::Instance()); },
              RowKind::Link);
    AddAction("ExtraRequiredWordsHUD", "Extra Required Words HUD", "Game", 201,
              [] {
                  HideAndShow("Extra Required Words HUD", [] {
                      // The behaviour is looked up when the builder runs, so it reads the gameplay
                      // of that moment and not one captured when the page was made. Without a
                      // running game or gameplay the text is empty.
                      GameBehavior* behavior = App::getBehavior();
                      GameplayBehavior* gameplay = behavior ? behavior->gameplayBehavior.get() : nullptr;
                      return gameplay ? gameplay->GetExtraReqWordsInfo() : std::string();
                  });
              },
              RowKind::HUD);
    // The value is read from the stored preference, so a change made through a title page's banner
    // switch shows here as well.
    AddSwitch("DynamicLogBanner", "Dynamic Log Banner", "Debug", 302, [] { return DebugBannerShown(); },
              [](bool on) { SetDebugBannerShown(on); });
}
