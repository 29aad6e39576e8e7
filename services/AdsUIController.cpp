/*
 * Decides when a scene's ads and ad offers may appear and passes permitted requests to the ad
 * plugin. Notifications, scene changes and app pauses arrive as callbacks that refresh the buttons
 * and banner through the controllers wired into the scene, while ad results are posted on as
 * notifications. The queries combine the account rules of AdsManager with the title's behaviour
 * and the player's level, and the methods that show ads run them first. Several offer tests read
 * marks that the Saw methods store, so a caller has to record an offer once it has been shown.
 */
#include "services/AdsUIController.h"

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/util/DateTimeCheat.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/app/TrackingComponent.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "services/AdsUIController_BannerAds.h"
#include "services/AdsUIController_Gameplay.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/BannerAdsCameraController.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVGenericNotificationsManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "ui/widgets/lobby/KVLobbyRightColUIController.h"

namespace {

using G = Kavelin::GameNames;

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

GameplayBehavior& Gameplay() {
    GameBehavior* behavior = App::getBehavior();
    if (behavior && behavior->gameplayBehavior) return *behavior->gameplayBehavior;
    // Made on the first miss and then shared, so callers get a usable reference without a null
    // check and the base class gives the answers.
    static GameplayBehavior base;
    return base;
}

int TitleLevel() { return Meta().PlayerLevel(); }

const GameEcon& Econ() {
    if (const GameEcon* econ = App::getGameEcon()) return *econ;
    // Without a loaded economy, the default-constructed values serve as the level limits and view
    // counts.
    static const GameEcon defaults;
    return defaults;
}

float TotalPurchased() {
    ::Player* player = App::Player();
    // No player counts as no purchases, so the offers for non-payers are not refused on this
    // ground.
    return player ? player->total_purchased : 0;
}

bool ExcludedNetworkPurchaser() {
    ::Player* player = App::Player();
    return player && player->networkPurchaserExcludedFromAds();
}

// Without a manager the cap counts as not reached. ShowIncentivizedVideo and TryShowPromptVideo
// are unaffected, since VideoAdsAllowed has already refused them in that case.
bool CapReached() {
    AdsManager* manager = AdsManager::Instance();
    return manager && manager->rewardVideoCapReached();
}

// Interstitials or banners are on for the player.
bool InterstitialsOrBanners() {
    AdsManager* manager = AdsManager::Instance();
    return manager && (manager->InterstitialEnabled() || manager->BannerEnabled());
}

// The data moves into a shared object that the notification carries; with no notification center
// the message is dropped.
void Post(AdsUIController* sender, const char* name, engine::Json data) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(sender, name, std::make_shared<engine::Json>(std::move(data)));
}

}  // namespace

void AdsUIController::ResetStatics() {
    onAdToggled.Clear();
    // No player level equals -1, so CanShowAdsControlV2 cannot match it before a controller has
    // started.
    sessionStartPlayerLevel = -1;
}

void AdsUIController::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<AdsUIController>("AdsUIController");
    // These names must equal the strings given to AddObserver in InitMonoSingleton, as the handler
    // is found by name.
    NotificationCenter::RegisterHandler<AdsUIController>("OnDeferredReady", &AdsUIController::OnDeferredReady);
    NotificationCenter::RegisterHandler<AdsUIController>("OnServerSync", &AdsUIController::OnServerSync);
}

// ---- lifecycle ----

void AdsUIController::InitMonoSingleton() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, "OnDeferredReady");
        bus->AddObserver(this, "OnServerSync");
        // Remembers that registration took place, so OnDestroy removes only what was added.
        observing_ = true;
    }
    if (SceneDictator* scenes = SceneDictator::Instance()) {
        // The callbacks hold a Ref and test it before use, because a scene event may arrive when
        // the controller is already gone.
        engine::Ref<AdsUIController> self(this);
        loadedToken_ = scenes->OnSceneLoaded.Add([self](SceneType type) {
            if (AdsUIController* c = self.get()) c->OnSceneChanged(type);
        });
        unloadedToken_ = scenes->OnSceneUnloaded.Add([self](SceneType type) {
            if (AdsUIController* c = self.get()) c->OnSceneChanged(type);
        });
    }
}

void AdsUIController::Start() {
    if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) {
        engine::Ref<AdsUIController> self(this);
        // OnDestroy does not take these two callbacks back, so the Ref test is what turns a late
        // ad result into a no-op after the controller's end.
        wrapper->SetIncentivizedVideoCallback([self](bool success) {
            if (AdsUIController* c = self.get()) c->OnVideoAdWatched(success);
        });
        wrapper->SetInterstitialCallback([self](bool displayed) {
            if (AdsUIController* c = self.get()) c->OnInterstitialDisplayed(displayed);
        });
    }
    sessionStartPlayerLevel = TitleLevel();
}

void AdsUIController::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->RemoveObserver(this, "OnDeferredReady");
            bus->RemoveObserver(this, "OnServerSync");
        }
    observing_ = false;
    // Checked before Instance so that teardown does not call up a scene dictator that no longer
    // exists.
    if (SceneDictator::InstanceExists()) {
        SceneDictator* scenes = SceneDictator::Instance();
        // A token of 0 means that no subscription was made.
        if (loadedToken_) scenes->OnSceneLoaded.Remove(loadedToken_);
        if (unloadedToken_) scenes->OnSceneUnloaded.Remove(unloadedToken_);
    }
    loadedToken_ = unloadedToken_ = 0;
}

void AdsUIController::OnDeferredReady(const Notification&) { DataReady(); }
void AdsUIController::OnServerSync(const Notification&) { DataReady(); }

// The buttons refresh on each data arrival, whereas the banner also needs the flag and a wired
// controller.
void AdsUIController::DataReady() {
    ToggleIncentivizedButton();
    if (showAdsOnDataReady && bannerController) bannerController->ShowOrHideBanner();
}

// Serves both loading and unloading and ignores the scene type; what may show is worked out afresh
// from the current state.
void AdsUIController::OnSceneChanged(SceneType) {
    ToggleIncentivizedButton();
    if (!toggleAdsOnSceneChange) return;
    // A wired banner controller decides for itself. Without one, the plugin is told to hide, or a
    // banner from the previous scene could stay on screen.
    if (bannerController) bannerController->ShowOrHideBanner();
    else if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->HideBanner();
}

void AdsUIController::OnVideoAdWatched(bool success) {
    ToggleIncentivizedButton();
    // Failures are posted too, so a listener such as AdsManager's handler of this name must read
    // the success flag before it counts the video.
    Post(this, "OnVideoResponse", engine::Json{{"success", success}});
}

void AdsUIController::OnInterstitialDisplayed(bool displayed) {
    Post(this, "OnInterstitialResponse", engine::Json{{"displayed", displayed}});
}

void AdsUIController::OnApplicationPause(bool paused) {
    ToggleIncentivizedButton();
    // The intent tells why the app left the foreground, since a full-screen ad or a purchase can
    // pause it just as the player can.
    const AppPauseIntent intent = TrackingComponent::CurrentIntent();
    KVGenericNotificationsManager* reminders = KVGenericNotificationsManager::Instance();
    if (paused) {
        // The reminder is sent as the ad takes over and cancelled on return, so it remains only
        // for a player who does not come back from the ad.
        if (intent == AppPauseIntent::Ads && reminders) reminders->SendPostAdNotification();
        return;
    }
    if (intent == AppPauseIntent::Ads) {
        if (reminders) reminders->CancelPostAdNotification();
        return;
    }
    // Only a return that the app did not cause itself may bring an interstitial. Without the
    // intent and purchase tests, coming back from an ad or a purchase would be met with another
    // ad.
    if (intent == AppPauseIntent::None && !InAppPurchasesManager::inPurchaseIntent &&
        Meta().CanShowUnPauseInterstitial())
        ShowInterstitial(InterstitialContext::OnMinimize);
}

// ---- queries ----

bool AdsUIController::AdsAllowed() { return AdsManager::AdsCanShow(); }

bool AdsUIController::BannerAdsAllowed() const {
    // bannerAdsUnblocked works as a count here: 0 lets the banner through, 1 or more holds it
    // back.
    AdsManager* manager = AdsManager::Instance();
    return manager && manager->BannerEnabled() && AdsManager::AdsCanShow() && Meta().AdsAllowedByScene() &&
           bannerAdsUnblocked < 1;
}

bool AdsUIController::IsBannerShowing() const {
    // While a banner camera controller exists, the plugin's banner counts as not showing, and both
    // height queries below answer 0 to match.
    if (BannerAdsCameraController::Instance()) return false;
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    return wrapper && wrapper->currentBannerState == BannerState::Showing;
}

bool AdsUIController::InterstitialAdsAllowed() {
    // Suited to plain queries: it asks InterstitialEnabled and so leaves the level-complete
    // spacing alone.
    AdsManager* manager = AdsManager::Instance();
    return manager && manager->InterstitialEnabled() && AdsManager::AdsCanShow() && Meta().AdsAllowedByScene();
}

bool AdsUIController::InterstitialAdsAllowedByContext(InterstitialContext context) {
    // Not a plain query, so ask once for each attempt. ShowInterstitial asks by itself; a caller
    // that asked beforehand for a level-complete ad would start the spacing, 60 seconds by
    // default, and have its own request refused.
    AdsManager* manager = AdsManager::Instance();
    // The manager's part first: it stamps the level-complete spacing.
    return manager && manager->InterstitialContextEnabled(context) && AdsManager::AdsCanShow() &&
           Meta().AdsAllowedByScene();
}

bool AdsUIController::VideoAdsAllowed() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager || !manager->videoConfig.Enabled || !AdsManager::VideoAdsAllowed()) return false;
    // One title skips the unlock level. In the others, with the default of 26, level 25 is refused
    // and level 26 passes.
    return App::Game() == G::Dovecraft || TitleLevel() >= manager->videoConfig.UnlockLevel;
}

float AdsUIController::GetBannerAdHeight() const {
    if (!bannerController || BannerAdsCameraController::Instance()) return 0;
    return bannerController->GetBannerHeight();
}

float AdsUIController::GetBannerAdCanvasHeight() const {
    if (!bannerController || BannerAdsCameraController::Instance()) return 0;
    return bannerController->GetBannerCanvasHeight();
}

engine::GameObject* AdsUIController::HintButtonGroup() const {
    return gameplayController ? gameplayController->hintButtonGroup.get() : nullptr;
}

engine::GameObject* AdsUIController::FreeHintButtonGroup() const {
    // The free-hint group is the rewarded-video button itself, so hiding one hides the other.
    return gameplayController ? gameplayController->incentivizedButton.get() : nullptr;
}

// ---- actions ----

bool AdsUIController::ShowInterstitial(InterstitialContext context) {
    // This test must stay directly before the request, since passing it uses up the level-complete
    // spacing.
    if (!InterstitialAdsAllowedByContext(context)) return false;
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    return wrapper && wrapper->ShowInterstitial(context);
}

bool AdsUIController::ShowIncentivizedVideo(AdEntryTag tag, bool adCapExempt) {
    if (!VideoAdsAllowed()) return false;
    // The exemption lifts only the daily cap; the device, configuration and level rules above
    // still hold.
    if (!adCapExempt && CapReached()) return false;
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    // True means that the plugin accepted the request, not that the video was watched; that result
    // comes later through OnVideoAdWatched.
    return wrapper && wrapper->ShowVideo(tag);
}

void AdsUIController::TryShowPromptVideo(TrackerPurchasePoints entryPoint, bool showAsFlyout) {
    if (!VideoAdsAllowed() || CapReached()) return;
    // The currency follows the global current purchase point, while entryPoint supplies only the
    // ad tag and the tracking event. A caller must therefore have set the purchase point before
    // the prompt opens.
    const CurrencyRewardType currency = PurchaseProxy::currentPurchasePoint == TrackerPurchasePoints::OOG_library_book_pack
                                            ? CurrencyRewardType::Gems
                                            : CurrencyRewardType::Coins;
    Meta().OpenFreeVideoWindow(showAsFlyout, !showAsFlyout, GetTagForPurchasePoint(entryPoint),
                               GetFreeCoinsEventForPurchasePoint(entryPoint), currency);
}

void AdsUIController::ShowOrHideBanner() {
    if (bannerController) bannerController->ShowOrHideBanner();
}

// Each target is optional because scenes wire different ones: the lobby piece sets the first two,
// the game piece none.
void AdsUIController::ToggleIncentivizedButton() {
    if (gameplayController) gameplayController->UpdateButtons();
    if (kvLobbyRightColUIController) kvLobbyRightColUIController->ToggleTopSlotButtons();
    if (levelCompleteRightColUIController) levelCompleteRightColUIController->ToggleTopSlotButtons();
}

void AdsUIController::HandlePurchase() {
    // The rules are read again here, so call this after the purchase is recorded; before that, ads
    // would still count as allowed and the banner would stay.
    if (!AdsAllowed())
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->HideBanner();
    ToggleIncentivizedButton();
}

void AdsUIController::AdControlVideoWatched() {
    // As with a purchase, the watched video must already be counted, or a newly earned ad-free
    // period would not hide the banner.
    if (!AdsAllowed())
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->HideBanner();
}

void AdsUIController::CheckOrFetchInterstitial() {
    if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->CheckInterstitialAvailable();
}

// ---- the remove-ads offer ----

bool AdsUIController::CanShowAdsControlPopup(bool adWaterfallOn) {
    // A title with the second version follows that version's rules alone, and adWaterfallOn has no
    // effect there.
    if (Meta().supportAdsControlV2()) return CanShowAdsControlV2();
    if (!Meta().supportAdsControl()) return false;
    if (!GameEcon::IsEnabledAndLevelMet(TitleLevel(), Econ().adsControlPopupLevel)) return false;
    if (!InterstitialsOrBanners()) return false;
    if (!AdsManager::AdsCanShow()) return false;
    // Outside the waterfall the popup appears once: SawAdsControl creates this key, and its mere
    // presence refuses from then on, whatever count it holds.
    if (!adWaterfallOn && CPlayerPrefs::HasKey(kSeenAdsControlKey)) return false;
    return Gameplay().ShowAdsControlPopupAutomatically();
}

bool AdsUIController::CanShowAdsControlV2() {
    // In this title the offer waits for a level gained since a controller last started: after a
    // start at level 30 it is refused at 30 and may pass at 31.
    if (App::Game() == G::Corvane && TitleLevel() == sessionStartPlayerLevel) return false;
    if (!Meta().supportAdsControlV2()) return false;
    if (!GameEcon::IsEnabledAndLevelMet(TitleLevel(), Econ().adsControlPopupLevel)) return false;
    if (!InterstitialsOrBanners()) return false;
    if (!AdsManager::AdsCanShow()) return false;
    if (::Player* player = App::Player(); player && player->RemovedAds()) return false;
    // Here the same key is read as a count over all days: with a maximum of 3, the third recorded
    // view is the last.
    if (CPlayerPrefs::GetInt(kSeenAdsControlKey, 0) >= Econ().adsControlMaxViews) return false;
    const std::string seen = CPlayerPrefs::GetString(kSeenAdsDateKey, "");
    if (!seen.empty()) {
        // An unreadable date becomes MinValue, which matches no current day, so a damaged entry
        // does not block the popup.
        const engine::DateTime last = MXRDateTime::ParseInvariant(seen, engine::DateTime::MinValue);
        // The limit is one view per UTC calendar day, not per 24 hours: seen at 23:50, the popup
        // may return at 00:10.
        if (last.Date() == DateTimeCheat::UtcNow().Date()) return false;
    }
    return true;
}

void AdsUIController::SawAdsControl() {
    // One write serves both versions of the popup, as one tests that the key exists and the other
    // compares its number.
    CPlayerPrefs::SetInt(kSeenAdsControlKey, CPlayerPrefs::GetInt(kSeenAdsControlKey, 0) + 1);
    CPlayerPrefs::SetString(kSeenAdsDateKey, MXRDateTime::SerializeInvariant(DateTimeCheat::UtcNow()));
    if (PrefsSerializationManager* saver = PrefsSerializationManager::Instance()) {
        saver->QueueSavePrefs();
        return;
    }
    // With nobody to queue the save, the preferences are written at once so that the view is not
    // lost when the app closes.
    engine::Log::Warning("Saving PlayerPrefs: PrefsSerializationManager Doesn't Exist");
    engine::PlayerPrefs::Save();
}

// ---- the free-hint popup ----

bool AdsUIController::CanShowFreeHintPopup() {
    // The conditions are worked out up front instead of in one short-circuited expression, so the
    // log on company devices can show the value of each.
    SceneDictator* scenes = SceneDictator::Instance();
    const bool inGame = scenes && scenes->IsInGameScene();
    const int level = Econ().freeHintPopupLevel;
    const bool levelMet = GameEcon::IsEnabledAndLevelMet(TitleLevel(), level);
    const bool noPurchases = TotalPurchased() <= 0;
    // Read from the plain preferences, not the CPlayerPrefs used for the remove-ads popup;
    // SawFreeHint writes to the same place, and the two must stay together.
    const bool notSeen = !engine::PlayerPrefs::HasKey(kSeenFreeHintKey);
    const bool capOpen = !CapReached();
    if (CompanyDevices* devices = CompanyDevices::Instance(); devices && devices->CompanyDevice())
        engine::Log::Info(fmt::format("CanShowFreeHintPopup lvl:{0} v:{1} {2} {3} {4} {5}", level, inGame, levelMet,
                                      noPurchases, notSeen, capOpen));
    return inGame && levelMet && noPurchases && notSeen && capOpen;
}

void AdsUIController::SawFreeHint() { engine::PlayerPrefs::SetInt(kSeenFreeHintKey, 1); }

// ---- post-level offers ----

bool AdsUIController::CanShowPostLevelOffer() {
    const GameEcon& econ = Econ();
    // The spacing is drawn anew on each call, so two calls at the same level can disagree; ask
    // once per completed level. The + 1 lets the maximum itself be drawn.
    const int spacing = engine::Random::Shared().Range(econ.postLevelRewardedVideo_minLevels,
                                                       econ.postLevelRewardedVideo_maxLevels + 1);
    // Last seen at level 20 with limits 2 and 4, the offer can pass at 22 if 2 is drawn and is
    // certain from 24 on.
    return engine::PlayerPrefs::GetInt(kSeenPostLevelKey, 0) + spacing <= TitleLevel();
}

bool AdsUIController::CanShowPostLevelRewardedVideo(int playerLevel) {
    // The caller's level is used only for the offer's own limit; VideoAdsAllowed looks up the
    // title's level itself.
    return GameEcon::IsEnabledAndLevelMet(playerLevel, Econ().postLevelRewardedVideo_Level) && TotalPurchased() <= 0 &&
           !ExcludedNetworkPurchaser() && VideoAdsAllowed() && NetworkConnectivityPinger::Connected();
}

// Stores the level, not a time, as the base to which CanShowPostLevelOffer adds its spacing.
void AdsUIController::SawPostLevelOffer() { engine::PlayerPrefs::SetInt(kSeenPostLevelKey, TitleLevel()); }

bool AdsUIController::CanShowPostLevelAdsControlOffer(int) {
    ::Player* player = App::Player();
    // Players who have removed ads or hold the golden ticket are refused first, as they have no
    // ads left to be freed from.
    if (player && player->RemovedAds()) return false;
    if (KVSubscriptionManager* subs = KVSubscriptionManager::Instance();
        subs && subs->hasSubscription(KVSubscriptionManager::SubScriptionType::GOLDEN_TICKET))
        return false;
    // A start level of 0 or more means one has already been set, so the offer is not made again.
    if (AdsManager::noAdsStartLevel() >= 0) return false;
    if (!VideoAdsAllowed() || TotalPurchased() > 0 || ExcludedNetworkPurchaser()) return false;
    // The level comes from the player, not from the unused parameter; with no player it counts as
    // 1.
    return (player ? player->level() : 1) >= Econ().postLevelAdsControl_minLvl;
}

// ---- scene content ----

engine::GameObject& AdsUIController::BuildSceneContent(engine::GameObject* parent) {
    // The controller is made bare, without banner or button references. Until a caller wires them,
    // refreshes do nothing and scene changes hide the plugin's banner.
    engine::GameObject* go = engine::GameObject::Create("AdsUIController", parent);
    auto& controller = go->AddComponent<AdsUIController>();
    controller.showAdsOnDataReady = true;
    controller.toggleAdsOnSceneChange = true;
    return *go;
}
