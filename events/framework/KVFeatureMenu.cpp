/*
 * Runs a pause-style menu whose feature column is rebuilt at every enable, while its fixed buttons
 * are wired only once. Each feature click either opens that feature's window and closes the menu,
 * or explains why it can't. Leaving is split in two: OnClickHome runs the home action itself,
 * whereas other closings reach OnDisable, which runs the non-home action. The leavingHome_ flag
 * and the clearing of the stored actions keep one exit from triggering both. Click callbacks hold
 * a reference to the menu and test it first, because they may fire after it is gone.
 */
#include "events/framework/KVFeatureMenu.h"

#include <utility>

#include "core/app/App.h"
#include "core/app/KVHelpMenuPopup.h"
#include "core/app/KVSettingsMiniPopup.h"
#include "core/app/Localization.h"
#include "core/app/PrefabLoader.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "core/util/DeviceKeypressManager.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engagement/KVMoreGamesManager.h"
#include "engagement/KVMoreGamesPopup.h"
#include "engagement/KVRestoreProgressionPopup.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/FeatureMenuItem.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "services/AmplitudePluginHelper.h"
#include "services/InstalledAppsPlugin.h"
#include "services/KVAdsControlPopup.h"
#include "social/competition/KVLeaderboardManager.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/LevelCompletePopup.h"

namespace {

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

// No player counts as level 0, so a feature with an unlock level above 0 stays disabled.
int PlayerLevel() {
    ::Player* player = App::Player();
    return player ? player->level() : 0;
}

// Start and OnDisable both build the back action here, so the name and label passed for removal
// match those that were added.
DeviceKeypressManager::Action BackAction(KVFeatureMenu& menu) {
    engine::Ref<KVFeatureMenu> self(&menu);
    return {menu.gameObject().name(), "Close", [self] {
                if (self) self->Close();
            }};
}

}  // namespace

// ---- life ----

void KVFeatureMenu::Start() {
    MXRWindow::Start();
    DeviceKeypressManager::AddBackAction(BackAction(*this));
}

void KVFeatureMenu::OnEnable() {
    MXRWindow::OnEnable();
    // OnClickHome sets this flag and ignores further presses while it is set. Without the reset, a
    // menu shown again would have a dead HOME button and would drop its non-home action on
    // closing.
    leavingHome_ = false;
    SetupMenuItems();
    WireButtons();
    if (homeButtonText)
        homeButtonText->SetText(Meta().getActiveSceneType() == SceneType::Lobby
                                    ? Localization::Localize("quit_upper", "QUIT")
                                    : Localization::Localize("home_upper", "HOME"));
}

void KVFeatureMenu::OnDisable() {
    DeviceKeypressManager::RemoveBackAction(BackAction(*this));
    // Destruction (a scene change) is no way back to the opener.
    const bool closed = closeWindowCalledBeforeDisable && !leavingHome_;
    // The action is moved to a local and the member cleared before the base class runs, then
    // called last. It therefore runs at most once, after the menu's own shutdown, and may itself
    // open another window. A disable without a prior CloseWindow call drops the action.
    std::function<void()> action = closed ? std::move(OnNonHomeCloseAction) : nullptr;
    OnNonHomeCloseAction = nullptr;
    MXRWindow::OnDisable();
    if (action) action();
}

void KVFeatureMenu::WireButtons() {
    // The listeners outlive a disable, so wiring at each enable would make one click run its
    // handler several times.
    if (wired_) return;
    wired_ = true;
    engine::Ref<KVFeatureMenu> self(this);
    auto wire = [self](const engine::Ref<engine::Button>& button, void (KVFeatureMenu::*click)()) {
        if (button)
            button->onClick().AddListener([self, click] {
                if (self) (self.get()->*click)();
            });
    };
    wire(closeButton, &KVFeatureMenu::Close);
    wire(settingsButton, &KVFeatureMenu::OnClickSettings);
    wire(helpButton, &KVFeatureMenu::OnClickHelp);
    wire(restoreButton, &KVFeatureMenu::OnClickRestore);
    wire(homeButton, &KVFeatureMenu::OnClickHome);
}

// ---- the items ----

FeatureMenuItem* KVFeatureMenu::AddItem(const FeatureMenuItemConfig& config) {
    // Gives null when the parent, the prefab or its FeatureMenuItem component is missing; the menu
    // then simply lacks that item.
    if (!menuItemParent) return nullptr;
    const engine::GameObject* prefab = PrefabLoader::LoadPrefab(kItemFolder, "FeatureMenuItem");
    engine::GameObject* made = prefab ? engine::Instantiate(prefab, menuItemParent.get(), false) : nullptr;
    auto* item = made ? made->GetComponent<FeatureMenuItem>() : nullptr;
    if (!item) return nullptr;
    item->Setup(config);
    // Remembered so that the next SetupMenuItems can destroy it; an item left out of this list
    // would stay in the column beside its replacement.
    items_.emplace_back(item);
    return item;
}

void KVFeatureMenu::SetupMenuItems() {
    if (!menuItemParent) return;
    // Built afresh at each showing: the states may have changed meanwhile.
    for (auto& item : items_)
        if (item) engine::Object::Destroy(&item->gameObject());
    items_.clear();
    if (tournamentsButton) engine::Object::Destroy(&tournamentsButton->gameObject());
    // Cleared here because SetupSpecialTournamentsButton may return without making a new button,
    // and OnClickTournamentsItem tests this reference.
    tournamentsButton = nullptr;

    // The call order is the order in which the items are created under the parent.
    SetupLeaguesItem();
    if (AdsManager::ShowAdsControlMenuItem()) SetupAdControl();
    SetupMoreGames();
    SetupSpecialTournamentsButton();
}

void KVFeatureMenu::SetupLeaguesItem() {
    GameEcon* econ = App::getGameEcon();
    const int unlockLevel = econ ? econ->leaguesUnlockLevel : 0;
    FeatureMenuItemConfig config;
    // With an unlock level of 20, level 19 gives a disabled item and level 20 an enabled one. The
    // item is added in both cases, carrying the level it needs. Without an economy the threshold
    // is 0.
    config.enabled = Meta().supportsLeagues() && PlayerLevel() >= unlockLevel;
    bool actionable = false;
    // Actionable needs a guild and a season reward above 0. This is worked out apart from
    // config.enabled, so a disabled item can carry the mark too.
    if (MXR::Social::Leagues::LeaguesManager::IsAvailable())
        if (auto* dao = MXR::Social::Leagues::LeaguesManager::DAO())
            actionable = dao->MyGuild() && dao->SeasonRewardAmount > engine::Decimal(0);
    config.featureActionable = actionable;
    config.itemSprite = leaguesSprite;
    config.featureNameText = Localization::Localize("the_league_upper", "The League");
    config.featureUnlockLevel = unlockLevel;
    engine::Ref<KVFeatureMenu> self(this);
    config.onClickAction = [self] {
        if (self) self->OnClickLeagueItem();
    };
    AddItem(config);
}

void KVFeatureMenu::SetupAdControl() {
    // A second gate after ShowAdsControlMenuItem: a paid game without ads gets no item at all, not
    // a disabled one.
    if (Meta().paidGameWithNoAds()) return;
    FeatureMenuItemConfig config;
    config.enabled = true;
    config.itemSprite = adControlSprite;
    config.featureNameText = Localization::Localize("ads_control_upper", "Ad Control");
    config.featureUnlockLevel = 0;
    engine::Ref<KVFeatureMenu> self(this);
    config.onClickAction = [self] {
        if (self) self->OnClickAdControl();
    };
    AddItem(config);
}

void KVFeatureMenu::SetupMoreGames() {
    using harbrook::plugins::InstalledAppsPlugin;
    // Only once the installed-apps check has answered with games to check.
    if (!InstalledAppsPlugin::Fetched() || InstalledAppsPlugin::PackagesToCheck().empty()) return;
    FeatureMenuItemConfig config;
    config.enabled = PlayerLevel() >= KVMoreGamesManager::unlockLevel;
    config.featureNameText = Localization::Localize("more_games_upper", "More Games");
    config.featureUnlockLevel = KVMoreGamesManager::unlockLevel;
    // Unlike the league item, this mark also requires the item to be enabled, so a player below
    // the unlock level never gets it.
    config.featureActionable =
        config.enabled && KVMoreGamesManager::totalBonus > 0 && KVMoreGamesManager::CanCollect();
    config.itemSprite = moreGamesSprite;
    engine::Ref<KVFeatureMenu> self(this);
    config.onClickAction = [self] {
        if (self) self->OnClickMoreGames();
    };
    AddItem(config);
}

void KVFeatureMenu::SetupSpecialTournamentsButton() {
    if (!menuItemParent || !Meta().supportsTournaments()) return;
    TournamentsManager* manager = TournamentsManager::Instance();
    // No current tournament means no button. OnClickTournamentsItem checks again, since the
    // tournament can go away while the menu is showing.
    if (!manager || !manager->currentTournamentInfo) return;
    const engine::GameObject* prefab = PrefabLoader::LoadPrefab(kItemFolder, "TournamentsButton");
    engine::GameObject* made = prefab ? engine::Instantiate(prefab, menuItemParent.get(), false) : nullptr;
    auto* button = made ? made->GetComponent<TournamentsButton>() : nullptr;
    if (!button) return;
    // This button is not a FeatureMenuItem, so it is tracked here and not in items_;
    // SetupMenuItems destroys it separately.
    tournamentsButton = button;
    engine::Ref<KVFeatureMenu> self(this);
    button->ExternalClickCallback.Add([self](bool connected) {
        if (self) self->OnClickTournamentsItem(connected);
    });
}

// ---- ways out ----

bool KVFeatureMenu::HasNoInternet() {
    // When offline, the menu is swapped for a message whose callback opens a new menu and hands it
    // the non-home action. The action is copied by value because this menu may no longer exist
    // when the callback runs. Callers must return at once on true, as the menu is already closing.
    if (NetworkConnectivityPinger::Connected()) return false;
    std::function<void()> nonHome = OnNonHomeCloseAction;
    if (auto* message = Meta().ShowUGUIMonolith<KVMessagePopup>(true))
        message->SetupInternetRequired({[nonHome] {
            if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(true))
                menu->OnNonHomeCloseAction = nonHome;
            return true;
        }});
    // The reopened menu carries the action; this one leaves without it.
    OnNonHomeCloseAction = nullptr;
    // The member has to be empty by now: OnDisable would otherwise run the action while the
    // message is up, and the reopened menu would run it again.
    CloseWindow();
    return true;
}

void KVFeatureMenu::Close() {
    // OnDisable runs the opener's action once the window is closing.
    CloseWindow();
}

void KVFeatureMenu::OnClickHome() {
    if (leavingHome_) return;
    // Set before anything that could disable the menu, so that OnDisable treats the exit as
    // leaving for home.
    leavingHome_ = true;
    if (levelCompletePopup) {
        levelCompletePopup->CloseForGood();
        KVLeaderboardManager::LeagueInfoAlreadyUpdated = false;
    }
    // Both actions leave the members before Meta().OnClickHome(), which may tear down the scene
    // and this menu with it. The home action lives on in the local, and the non-home one is
    // discarded.
    std::function<void()> action = std::move(OnGotoHomeAction);
    OnGotoHomeAction = nullptr;
    OnNonHomeCloseAction = nullptr;
    engine::Ref<KVFeatureMenu> self(this);
    Meta().OnClickHome();
    if (action) action();
    // The reference is tested before gameObject() is touched, since the calls above may have
    // destroyed the menu. A menu that is already inactive is not closed a second time.
    if (self && gameObject().activeSelf()) CloseWindow();
}

void KVFeatureMenu::OnClickSettings() {
    // Settings, help and restore open on top and leave this menu open beneath them; without a
    // queue controller the click does nothing.
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        queues->ShowPopupOnTop<KVSettingsMiniPopup>();
}

void KVFeatureMenu::OnClickHelp() {
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        queues->ShowPopupOnTop<KVHelpMenuPopup>();
}

void KVFeatureMenu::OnClickRestore() {
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        queues->ShowPopupOnTop<KVRestoreProgressionPopup>();
}

void KVFeatureMenu::OnClickLeagueItem() {
    if (HasNoInternet()) return;
    // Recorded before the popup is shown, so the access point is already in place when the popup
    // starts.
    AmplitudePluginHelper::lastFeatureAccessPoint =
        AmplitudePluginHelper::FeatureAccessPoints::leagues_featuremenu_leagues_button;
    Meta().ShowUGUIMonolith("KVLeaguesLoadingPopup", false);
    Close();
}

void KVFeatureMenu::OnClickAdControl() {
    if (HasNoInternet()) return;
    AmplitudePluginHelper::lastFeatureAccessPoint =
        AmplitudePluginHelper::FeatureAccessPoints::adscontrol_featuremenu_adscontrol_button;
    // Read before Close, because closing can run the opener's action, which might change the
    // active scene. The entry tag should tell where the player tapped: pause in the Game scene,
    // settings elsewhere.
    const bool inGame = Meta().getActiveSceneType() == SceneType::Game;
    Close();
    if (auto* popup = Meta().ShowUGUIMonolith<KVAdsControlPopup>(false))
        popup->InitEntryTag(inGame ? AdEntryTag::rewarded_ads_control_pause : AdEntryTag::rewarded_ads_control_settings);
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Feature_Menu_Ads_Control;
}

void KVFeatureMenu::OnClickMoreGames() {
    // The menu closes even when CanShowMoreGames then refuses the popup.
    Close();
    if (KVMoreGamesManager::CanShowMoreGames()) Meta().ShowUGUIMonolith<KVMoreGamesPopup>(false);
}

void KVFeatureMenu::OnClickTournamentsItem(bool isConnected) {
    TournamentsManager* manager = TournamentsManager::Instance();
    // There are three outcomes. Connected with a current tournament opens the popup and closes the
    // menu; connected without one shows the "processing" tooltip; disconnected shows the
    // connection tooltip. In both tooltip cases the menu stays open, as the tip is attached to its
    // button.
    if (isConnected && manager && manager->currentTournamentInfo) {
        Meta().ShowUGUIMonolith<TournamentsPopup>(false);
        Close();
        return;
    }
    UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
    DynamicToolTip* tip = placement ? placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none) : nullptr;
    if (!tip || !tournamentsButton) return;
    const std::string text =
        isConnected ? Localization::Localize("tournament_processing",
                                             "Currently processing tournament results! Try again in a few minutes.")
                    : Localization::Localize("tournament_connection",
                                             "Internet connection required. Please check your connection and try again!");
    tip->ShowToolTip(tournamentsButton->gameObject(), text, true, nullptr, false, {}, true, kTooltipSeconds,
                     kTooltipWidth, 0, 0, 0, -1);
}

void KVFeatureMenu::Register() {
    engine::TypeRegistry::Register<KVFeatureMenu>("KVFeatureMenu");
    // The item type is registered along with the menu because AddItem looks for that component on
    // every row it instantiates.
    engine::TypeRegistry::Register<FeatureMenuItem>("FeatureMenuItem");
    engine::Templates::Register(kTemplatePath, &KVFeatureMenu::BuildTemplate);
}
