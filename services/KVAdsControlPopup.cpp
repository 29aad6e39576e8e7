/*
 * Runs the popup where a player removes ads by buying a package or earns ad-free time by watching
 * videos, in a base form and two variants, plus the button that opens it. Awake wires the
 * controls, and OnShown prepares each showing: it runs from Start the first time and from OnEnable
 * later. The entry tag given by the opener chooses the purchase points that are reported. A
 * purchase goes from OnClick_NoAds to the store and comes back as a completed or a failed event;
 * success plays the reward animations, whose end closes the window. Videos come back through a
 * notification.
 */
#include "services/KVAdsControlPopup.h"

#include <cmath>
#include <memory>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/FrameSkipper.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/KVFreeHintPopup.h"
#include "services/TriviaFeatureSettings.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/KVStoreController.h"
#include "store/screens/KVStoreProxy.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

using P = TrackerPurchasePoints;

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

// Falls back to a default-built set that lives for the whole run, so the returned reference stays
// valid without a loaded economy.
const GameEcon& Econ() {
    if (const GameEcon* econ = App::getGameEcon()) return *econ;
    static const GameEcon defaults;
    return defaults;
}

// Tolerates an unset reference, as the variants need not have every group assigned.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// A package without an id matches no fragment.
bool Contains(const PurchaseModel& p, const char* fragment) {
    return p.id && p.id->find(fragment) != std::string::npos;
}

std::string Whole(const engine::Decimal& value) { return value.ToString(Econ().numberFormatInt); }

}  // namespace

// ---- the entry-tag table ----

KVAdsControlPopup::EntryPoints KVAdsControlPopup::EntryPointsFor(AdEntryTag tag) {
    switch (tag) {
        case AdEntryTag::rewarded_ads_control_auto:
            return {P::Auto_Ads_Control_No_Ads, P::Popup_No_Ads, P::GT_Auto_Ads_Control_No_Ads};
        case AdEntryTag::rewarded_ads_control_settings:
            return {P::Settings_Ads_Control_No_Ads, P::Settings_No_Ads, P::GT_Settings_Ads_Control_No_Ads};
        case AdEntryTag::rewarded_ads_control_button:
            return {P::Game_Ads_Control_No_Ads, P::Game_No_Ads, P::GT_Game_Ads_Control_No_Ads};
        case AdEntryTag::rewarded_ads_control_pause:
            return {P::Pause_Ads_Control_No_Ads, P::Pause_Ads_Control_No_Ads, P::GT_Pause_Ads_Control_No_Ads};
        case AdEntryTag::zbl_question_complete:
            // This entry has a purchase point only; the two empty ones make the callers leave the
            // current subscription and store points unchanged.
            return {P::Post_Question_No_Ads, std::nullopt, std::nullopt};
        default:
            return {};
    }
}

KVAdsControlPopup* KVAdsControlPopup::InitEntryTag(AdEntryTag tag) {
    // Kept as well as the derived point, because the store button, the video request and the
    // reopening after a message need the tag itself.
    initTag = tag;
    currentEntryPoint = EntryPointsFor(tag).purchase;
    return this;
}

// ---- creation and showing ----

void KVAdsControlPopup::Register() {
    NotificationCenter::RegisterHandler<KVAdsControlPopup>(kVideoResponse, &KVAdsControlPopup::OnVideoResponse);
    KVAdsControlButtonToggler::Register();
    RegisterTemplates();
}

void KVAdsControlPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<KVAdsControlPopup> self(this);
    // One handler serves all three animations. It tests the reference first, since an animation
    // can end after the window is gone; the button handlers below do the same.
    auto finished = [self] {
        if (self) self->OnCoinAnimFinished();
    };
    if (coinsAnimControl) coinsAnimControl->OnCompleteCallback = finished;
    if (gemAnimControl) gemAnimControl->OnCompleteCallback = finished;
    if (spinAnimControl) spinAnimControl->OnCompleteCallback = finished;
    if (watchButton)
        watchButton->OnConnectionClick = [self](bool ok) {
            if (self) self->OnClick_WatchVideo(ok);
        };
    if (watchAnotherButton)
        watchAnotherButton->OnConnectionClick = [self](bool ok) {
            if (self) self->OnClick_WatchAnotherVideo(ok);
        };
    if (storeButton)
        storeButton->OnConnectionClick = [self](bool ok) {
            if (self) self->OnClick_Store(ok);
        };
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    // Takes the assigned skipper, then one on the same object, and adds one only when both are
    // missing, so OnShown has something to hang the timer on.
    if (!frameSkipper) frameSkipper = GetComponent<FrameSkipper>();
    if (!frameSkipper) frameSkipper = &gameObject().AddComponent<FrameSkipper>();
    // V3 chooses its rows when it shows, where a missing package can close it.
    if (!dynamic_cast<KVAdsControlPopupV3*>(this)) FetchNoAdsPackage();
}

// The purchase listener lives from enable to disable, and the token test keeps a repeated enable
// from adding a second one. On the first enable created_ is still false, so the show steps are
// left to Start; on later ones they run from here, as Start does not run again.
void KVAdsControlPopup::OnEnable() {
    MXRWindow::OnEnable();
    engine::Ref<KVAdsControlPopup> self(this);
    if (!completedToken_)
        completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& p) {
            if (self) self->OnPurchaseCompleted(p);
        });
    // Openers give the entry tag right after opening: the show steps wait a frame.
    if (created_) OnShown();
}

void KVAdsControlPopup::Start() {
    MXRWindow::Start();
    // Set before OnShown, so that each later enable runs the show steps itself.
    created_ = true;
    OnShown();
}

void KVAdsControlPopup::OnShown() {
    engine::Ref<KVAdsControlPopup> self(this);
    if (purchaseButton)
        purchaseButton->OnConnectionClick = [self](bool ok) {
            if (self) self->OnClick_NoAds(ok);
        };
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->AddObserver(this, kVideoResponse);
    // A window shown again may still have the sorry group up and its buttons disabled from last
    // time, so both are reset before the texts are filled.
    ActivateMainGroup();
    if (watchButton) watchButton->SetInteractable(true);
    if (watchAnotherButton) watchAnotherButton->SetInteractable(true);
    UpdateUI();
    // The skipper calls this repeatedly to keep the countdown moving; the direct call below fills
    // the label at once.
    if (frameSkipper)
        frameSkipper->updateLogic = [self] {
            if (self) self->UpdateTimer();
        };
    UpdateTimer();
    SetSubscriptionEntryPoint();
    SetPopupSeen();
}

// Shows a package offer only: it neither observes video responses nor runs a timer. The package is
// fetched again at each showing, and before UpdateUI, which fills its labels from it.
void KVAdsControlPopupV2::OnShown() {
    engine::Ref<KVAdsControlPopup> self(this);
    if (purchaseButton)
        purchaseButton->OnConnectionClick = [self](bool ok) {
            if (self) self->OnClick_NoAds(ok);
        };
    FetchNoAdsPackage();
    UpdateUI();
    SetSubscriptionEntryPoint();
    SetPopupSeen();
}

void KVAdsControlPopupV3::OnShown() {
    FetchNoAdsPackage();
    // The fetch closes the window when it finds no package. Going on would count a popup as seen
    // that the player never saw.
    if (!gameObject().activeSelf()) return;
    SetSubscriptionEntryPoint();
    SetPopupSeen();
}

void KVAdsControlPopup::OnDisable() {
    if (completedToken_) PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    completedToken_ = 0;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kVideoResponse);
    // A response that arrives after the window was hidden is then ignored by OnVideoResponse.
    videoUnderWay_ = false;
    MXRWindow::OnDisable();
}

// Drops the purchase listener again in case it is still held; the zeroed token makes this a no-op
// after OnDisable. The failure listener is different: it outlives a disable and ends here at the
// latest.
void KVAdsControlPopup::OnDestroy() {
    if (completedToken_) PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    completedToken_ = 0;
    StopListeningToFailure();
    MXRWindow::OnDestroy();
}

void KVAdsControlPopup::SetSubscriptionEntryPoint() {
    if (std::optional<P> point = EntryPointsFor(initTag).subscription) KVSubscriptionManager::SetSubEntryPoint(*point);
}

void KVAdsControlPopup::SetPopupSeen() {
    AdsUIController::SawAdsControl();
    // Written only the first time, so later showings don't save the preferences again.
    if (CPlayerPrefs::GetInt(kNoAdsNotifProgKey, 0) == 0) {
        CPlayerPrefs::SetInt(kNoAdsNotifProgKey, 1);
        CPlayerPrefs::Save();
    }
}

void KVAdsControlPopup::ActivateMainGroup() {
    Show(main_group, true);
    Show(sorry_group, false);
    Show(unavailable_group, false);
}

void KVAdsControlPopup::ActivateSorryGroup() {
    Show(main_group, false);
    Show(sorry_group, true);
    Show(unavailable_group, false);
}

void KVAdsControlPopup::ActivateUnavailableGroup() {
    Show(main_group, false);
    Show(sorry_group, false);
    Show(unavailable_group, true);
}

// ---- the package ----

std::optional<PurchaseModel> KVAdsControlPopup::FindPackage(const std::vector<PurchaseModel>& packs,
                                                            const char* fragment, float price) {
    // The first pack in list order wins. The price must be equal with no tolerance, and a null
    // fragment accepts any id.
    for (const PurchaseModel& p : packs)
        if ((!fragment || Contains(p, fragment)) && p.sale_price == price) return p;
    return std::nullopt;
}

void KVAdsControlPopup::FetchNoAdsPackage() {
    KVStoreController* store = KVStoreController::Instance();
    // Without a store the packages found earlier stay as they are.
    if (!store) return;
    const std::vector<PurchaseModel> gems = store->RetrieveGemPurchasePacks();
    const float price = TriviaFeatureSettings::NoAdsPackagePriceToUse;
    // The search goes from narrow to wide: gem packs at the configured price, then all packs at
    // that price, then all packs at the fallback price. If that fails too, the package is empty
    // and OnClick_NoAds refuses to buy.
    noAdsPackage = FindPackage(gems, "removeAds", price);
    // Looked up by price alone; V2 shows its price next to the offer.
    valuePackage = FindPackage(gems, nullptr, 9.99f);
    if (noAdsPackage) return;
    const std::vector<PurchaseModel> all = store->RetrievePurchasePacks();
    noAdsPackage = FindPackage(all, "removeAds", price);
    if (noAdsPackage) return;
    engine::Log::Error("KVAdsControlPopup: No removeads package found matching price. using fallback");
    noAdsPackage = FindPackage(all, "removeAds", Econ().fallbackNoAdsPackagePriceToUse);
}

// ---- texts ----

void KVAdsControlPopup::UpdateUI() {
    SetText(xHoursNoAds, engine::Format(Localization::Localize("#_hours_no_ads_upper", "{0} HOURS NO ADS"),
                                        Whole(AdsManager::CooldownHours())));
    const int required = AdsManager::RequiredVideos();
    const std::string watch = engine::Format(
        Localization::Localize("watch_#_videos_n_#/#_upper", "WATCH {0} VIDEOS\n{1}/{2}"), Whole(required),
        std::to_string(AdsManager::AdsWatched()), std::to_string(required));
    const size_t cut = watch.find('\n');
    // The text is split only if it has exactly one line break. With 3 videos required and 1
    // watched, the default gives "WATCH 3 VIDEOS" on the first label and "1/3" on the second; a
    // translation with no break or with two goes whole into the first.
    const bool twoParts = cut != std::string::npos && watch.find('\n', cut + 1) == std::string::npos;
    if (watchButtonText2ndLine && twoParts) {
        SetText(watchButtonText, watch.substr(0, cut));
        watchButtonText2ndLine->gameObject().SetActive(true);
        watchButtonText2ndLine->SetText(watch.substr(cut + 1));
    } else {
        // Hidden so that a second line from an earlier update does not stay under the unsplit
        // text.
        if (watchButtonText2ndLine) watchButtonText2ndLine->gameObject().SetActive(false);
        SetText(watchButtonText, watch);
    }
    Show(noAdsGroup, true);
    if (noAdsPackage) {
        // The same test picks the animation in OnPurchaseNoAdsPackSuccess, so the label and the
        // reward that flies must change together.
        const engine::Decimal amount = Meta().subscriptionGrantsGems() ? noAdsPackage->Gems() : noAdsPackage->Credits();
        SetText(noAdsButtonTextTop,
                engine::Format("{0} + {1}", Whole(amount), Localization::Localize("no_ads_upper", "NO ADS")));
        SetText(noAdsButtonPriceText, noAdsPackage->LocalPrice());
    }
    SetText(xMonthNoAds, Localization::Localize("no_ads_forever_upper", "NO ADS FOREVER!"));
}

void KVAdsControlPopupV2::UpdateUI() {
    // Without a package the labels keep the texts they had.
    if (!noAdsPackage) return;
    SetText(coinRewardText, Whole(noAdsPackage->Credits()));
    SetText(gemsRewardText, Whole(noAdsPackage->Gems()));
    if (valuePackage) SetText(displayValueText, valuePackage->LocalPrice());
    SetText(startedPackPrice, noAdsPackage->LocalPrice());
}

// Shows the two largest units and drops the rest without rounding: 90061 seconds give "1d 1h",
// 3725 give "1h 2m", 59.9 give "59s". Zero and negative times give "0s".
std::string KVAdsControlPopup::FormatRemaining(double seconds) {
    const long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long days = total / 86400;
    const long long hours = total % 86400 / 3600;
    const long long minutes = total % 3600 / 60;
    const long long secs = total % 60;
    if (days >= 1) return engine::Format("{0}d {1}h", days, hours);
    if (hours >= 1) return engine::Format("{0}h {1}m", hours, minutes);
    if (minutes >= 1) return engine::Format("{0}m {1}s", minutes, secs);
    if (secs >= 1) return engine::Format("{0}s", secs);
    return "0s";
}

void KVAdsControlPopup::UpdateTimer() {
    if (!noAdsTimer) return;
    // Both end times are compared with the server's clock, so changing the device's clock does not
    // move the countdown.
    const engine::DateTime now = ServerHandler::ServerTime();
    const double purchase = (AdsManager::LastPurchaseCooldownEnd() - now).TotalSeconds();
    const double videos = (AdsManager::AdsCooldownEnd() - now).TotalSeconds();
    // Adds the time left from purchases and from videos. Each is cut off at zero first, so one
    // that ended long ago does not eat into the other: 3600 and 1800 seconds show "1h 30m", and
    // 3600 with -1800 shows "1h 0m".
    noAdsTimer->SetText(FormatRemaining((purchase > 0 ? purchase : 0) + (videos > 0 ? videos : 0)));
}

// ---- buying ----

void KVAdsControlPopup::OnClick_NoAds(bool result) {
    // With an unknown point, the one set by an earlier screen stays in force.
    if (currentEntryPoint != P::Unknown) PurchaseProxy::currentPurchasePoint = currentEntryPoint;
    if (!result) {
        ShowMessageThenReopen(
            Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
            Localization::Localize("connection_required_explanation",
                                   "Sorry, internet connection required.\n\nPlease make sure you are connected to the "
                                   "internet and try again!"));
        return;
    }
    KVStoreController* store = KVStoreController::Instance();
    if (!store || !noAdsPackage) {
        engine::Log::Error("KVAdsControlPopup: no remove-ads package to buy");
        return;
    }
    engine::Ref<KVAdsControlPopup> self(this);
    // Removes the listener of an earlier click, so one failure does not open several messages.
    StopListeningToFailure();
    // Added before Purchase is called, so that a failure raised during the call is heard too.
    failureToken_ = store->OnStorePurchaseFailed.Add([self](const std::string& title, const std::string& message) {
        if (self) self->OnPurchaseNoAdsPackFailed(title, message);
    });
    store->Purchase(*noAdsPackage);
}

void KVAdsControlPopup::StopListeningToFailure() {
    if (!failureToken_) return;
    if (KVStoreController* store = KVStoreController::Instance()) store->OnStorePurchaseFailed.Remove(failureToken_);
    // Zeroed even if the store is already gone, so the next call returns at once.
    failureToken_ = 0;
}

KVAdsControlPopup* KVAdsControlPopup::Reopen(AdEntryTag tag) {
    auto* popup = Meta().ShowUGUIMonolith<KVAdsControlPopup>(true);
    return popup ? popup->InitEntryTag(tag) : nullptr;
}

void KVAdsControlPopup::ShowMessageThenReopen(const std::string& title, const std::string& message) {
    // Copied because the message's button is pressed after this window has closed; the callback
    // holds only the tag and calls the static Reopen.
    const AdEntryTag tag = initTag;
    if (auto* popup = Meta().ShowUGUIMonolith<KVMessagePopup>(true))
        popup->SetupMessage(title, message, {true, false}, {Localization::Localize("ok_upper", "OK"), "NULL"}, false,
                            {[tag] {
                                Reopen(tag);
                                return true;
                            }},
                            engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
    // Runs whether or not the message could be opened. The player gets back here through the OK
    // button, which opens a new popup with the same tag.
    CloseWindow();
}

void KVAdsControlPopup::OnPurchaseNoAdsPackFailed(const std::string& title, const std::string& message) {
    // The attempt is over; a new click adds its own listener.
    StopListeningToFailure();
    ShowMessageThenReopen(title, message);
}

void KVAdsControlPopup::OnPurchaseCompleted(const PurchaseModel& purchase) {
    // Hears each completed purchase while the window is enabled, not just its own, and filters by
    // the id.
    if (!Contains(purchase, "remove")) return;
    // The flag is set first, so that the save below includes it and the banner is refreshed with
    // the new state.
    if (Player* player = App::Player()) player->SetRemovedAds(true);
    // Without an instance to queue the save, it is done at once so the purchase is still stored.
    if (PrefsSerializationManager* saver = PrefsSerializationManager::Instance())
        saver->QueueSavePrefs();
    else
        PrefsSerializationManager::SavePlayerPrefs();
    if (AdsUIController* ads = AdsUIController::Instance()) ads->ShowOrHideBanner();
    OnPurchaseNoAdsPackSuccess();
}

void KVAdsControlPopup::PlayGems(const engine::Decimal& amount) {
    const Player* player = App::Player();
    const int gems = player ? player->gems : 0;
    if (!gemAnimControl) {
        // With no animation to wait for, the closing step is run directly; otherwise the window
        // would stay open after the purchase.
        OnCoinAnimFinished();
        return;
    }
    gemAnimControl->gameObject().SetActive(true);
    // Counts up to the current balance, which is taken to include the purchase already: with 120
    // gems after buying 100, it runs from 20 to 120.
    gemAnimControl->Play(gems - amount.ToInt(), engine::Decimal(gems));
}

void KVAdsControlPopup::PlayCoins(const engine::Decimal& amount) {
    const Player* player = App::Player();
    const engine::Decimal coins = player ? player->credits : engine::Decimal(0);
    if (!coinsAnimControl) {
        OnCoinAnimFinished();
        return;
    }
    coinsAnimControl->gameObject().SetActive(true);
    // Starts below the current balance by the bought amount, in the same way as PlayGems.
    coinsAnimControl->Play(coins - amount, coins);
}

void KVAdsControlPopup::OnPurchaseNoAdsPackSuccess() {
    // A matching purchase can complete while no package is set; an empty model then stands in.
    const PurchaseModel bought = noAdsPackage.value_or(PurchaseModel());
    if (Meta().subscriptionGrantsGems())
        PlayGems(bought.Gems());
    else
        PlayCoins(bought.Credits());
    StopListeningToFailure();
}

void KVAdsControlPopupV2::OnPurchaseNoAdsPackSuccess() {
    const PurchaseModel bought = noAdsPackage.value_or(PurchaseModel());
    const bool gems = bought.Gems() > engine::Decimal(0);
    const bool coins = bought.Credits() > engine::Decimal(0);
    if (gems) PlayGems(bought.Gems());
    if (coins) PlayCoins(bought.Credits());
    // A pack without gems or coins starts no animation, so nothing else would close the window.
    if (!gems && !coins) OnCoinAnimFinished();
    StopListeningToFailure();
}

void KVAdsControlPopupV3::OnPurchaseNoAdsPackSuccess() {
    const PurchaseModel bought = noAdsPackage.value_or(PurchaseModel());
    // Both animations are started whatever the amounts are. The first to finish closes the window,
    // and OnCoinAnimFinished ignores the second.
    PlayGems(bought.Gems());
    PlayCoins(bought.Credits());
    StopListeningToFailure();
}

void KVAdsControlPopup::OnCoinAnimFinished() {
    // Two animations can both report their end, so a window that is hidden or already closing is
    // not closed again.
    if (gameObject().activeSelf() && !closeWindowCalledBeforeDisable) CloseWindow();
}

// ---- watching ----

void KVAdsControlPopup::OnClick_WatchVideo(bool /*result*/) {
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    // A missing wrapper is not treated as "no video": the request still goes to the ads
    // controller, which may refuse it.
    if (!wrapper || wrapper->IsVideoAvailable()) {
        AdsUIController* ads = AdsUIController::Instance();
        // Marked only when a video really started, so that OnVideoResponse can tell this popup's
        // video from others.
        if (ads && ads->ShowIncentivizedVideo(initTag, true)) videoUnderWay_ = true;
        return;
    }
    engine::Ref<KVAdsControlPopup> self(this);
    if (auto* flyout = Meta().ShowUGUIFlyOut<KVMessagePopup>(false))
        flyout->SetupMessage(Localization::Localize("no_video_upper", "NO VIDEO AVAILABLE"),
                             Localization::Localize("video_unavailable_explanation", "No Rewarded Video Available."),
                             {true, false}, {Localization::Localize("try_again_upper", "TRY AGAIN"), "NULL"}, false,
                             {[self] {
                                 // Trying again repeats the whole check, so the flyout comes back
                                 // as long as no video is ready. The popup stays open beneath it.
                                 if (self) self->OnClick_WatchVideo(true);
                                 return true;
                             }},
                             engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

void KVAdsControlPopup::OnClick_WatchAnotherVideo(bool result) {
    // The button sits outside the main group's normal state, so that group is brought back before
    // the next video starts.
    ActivateMainGroup();
    OnClick_WatchVideo(result);
}

void KVAdsControlPopup::OnVideoResponse(const Notification& notif) {
    // The notification is shared with other video users, so a response this popup did not ask for
    // is dropped.
    if (!videoUnderWay_) return;
    videoUnderWay_ = false;
    if (!VideoResultFlag(notif, "success")) {
        // A failed video leaves the count as it was and lets the player try again with either
        // button.
        ActivateSorryGroup();
        if (watchButton) watchButton->SetInteractable(true);
        if (watchAnotherButton) watchAnotherButton->SetInteractable(true);
        return;
    }
    AdsManager::SetAdsWatched(AdsManager::AdsWatched() + 1);
    // Reading zero right after storing the count plus one means the manager has started a new
    // round, so the set of videos is complete. The credit has an amount of zero: it adds no
    // currency and only passes on the source and properties.
    if (AdsManager::AdsWatched() == 0) {
        engine::Json props = engine::Json::object();
        if (App::Game() == Kavelin::GameNames::Dovecraft) props["Type"] = "Ads Control Time";
        CurrencyController::CreditBalance(engine::Decimal(0), kTimeFromAdsSource, &props);
    }
    ActivateMainGroup();
    // Runs after the count has changed, so the progress text shows the new number; the timer
    // follows for the same reason.
    UpdateUI();
    UpdateTimer();
    if (AdsUIController* ads = AdsUIController::Instance()) ads->AdControlVideoWatched();
    if (watchButton) watchButton->SetInteractable(true);
}

// ---- the store ----

void KVAdsControlPopup::OnClick_Store(bool /*result*/) {
    // Set before the store opens, so that purchases made there carry this popup's point.
    if (std::optional<P> point = EntryPointsFor(initTag).store) PurchaseProxy::currentPurchasePoint = *point;
    if (auto* store = Meta().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(false, nullptr);
    CloseWindow();
}

// ---- V3 ----

KVAdsControlPopup* KVAdsControlPopupV3::InitEntryTag(AdEntryTag tag) {
    // Leaves the purchase point alone, because here it depends on the scene and is set on the
    // click in OnNoAdsPackageClicked.
    initTag = tag;
    return this;
}

void KVAdsControlPopupV3::FetchNoAdsPackage() {
    KVStoreController* store = KVStoreController::Instance();
    std::vector<PurchaseModel> candidates;
    if (store) {
        for (const PurchaseModel& p : store->RetrieveGemPurchasePacks())
            if (Contains(p, "removeAds")) candidates.push_back(p);
        // The wider list is read only when the gem packs hold no match, so packs of the two lists
        // are never mixed.
        if (candidates.empty())
            for (const PurchaseModel& p : store->RetrievePurchasePacks())
                if (Contains(p, "removeAds")) candidates.push_back(p);
    }
    if (candidates.empty()) {
        engine::Log::Error("no ads packs not found, ads contol popup is broken");
        CloseWindow();
        return;
    }
    engine::Ref<KVAdsControlPopupV3> self(this);
    for (size_t i = 0; i < packageDisplays.size(); ++i) {
        // Rows count from 0 and ids from 1: the first row takes the first candidate whose id
        // contains "1", the second one with "2". The order of the rows in the window therefore
        // decides which pack each shows.
        const std::string number = std::to_string(i + 1);
        const PurchaseModel* found = nullptr;
        for (const PurchaseModel& p : candidates)
            if (p.id && p.id->find(number) != std::string::npos) {
                found = &p;
                break;
            }
        if (!found) {
            // One missing pack does not stop the others; its row is just left as it was.
            engine::Log::Error(engine::Format("removeAds{0} not found", i + 1));
            continue;
        }
        if (!packageDisplays[i]) continue;
        packageDisplays[i]->Init(*found, [self](const PurchaseModel& p, KVAdsControlPackageDisplay* row, bool ok) {
            if (self) self->OnNoAdsPackageClicked(p, row, ok);
        });
    }
}

void KVAdsControlPopupV3::OnNoAdsPackageClicked(const PurchaseModel& pmToPurchase,
                                                KVAdsControlPackageDisplay* clickedDisplay, bool connectionClick) {
    const bool lobby = Meta().getActiveSceneType() == SceneType::Lobby;
    // Both points are set before OnClick_NoAds runs, which copies currentEntryPoint once more.
    currentEntryPoint = lobby ? P::Home_Screen_Ads_Control : P::Level_Complete_Ads_Control;
    PurchaseProxy::currentPurchasePoint = currentEntryPoint;
    // The rewards fly from the row that was bought.
    if (clickedDisplay) {
        // The gem animation is given a pointer to the row's transform, so the row has to exist
        // until the animation ends.
        if (gemAnimControl) gemAnimControl->particlesStartPos = &clickedDisplay->transform();
        if (coinsAnimControl) coinsAnimControl->SetCoinStartPosition(clickedDisplay->transform().position());
    }
    // Replaces the package field with the clicked one, because the shared purchase path buys from
    // that field and takes the reward amounts from it.
    noAdsPackage = pmToPurchase;
    OnClick_NoAds(connectionClick);
}

void KVAdsControlPackageDisplay::Init(const PurchaseModel& myModel, ClickAction onClick) {
    model = myModel;
    if (purchaseButton) {
        // V3 calls Init at each showing. Without the removal the listeners would pile up and one
        // tap would check the connection several times.
        purchaseButton->onClick().RemoveAllListeners();
        engine::Ref<KVAdsControlPackageDisplay> self(this);
        // A tap only starts the connectivity check; the purchase goes on from OnConnectionClick
        // with its result.
        purchaseButton->onClick().AddListener([self] {
            if (self && self->purchaseButton) self->purchaseButton->CheckConnectivity();
        });
        // Reads the model at the time of the click, so a row that was filled again sells the pack
        // it now shows.
        purchaseButton->OnConnectionClick = [self, onClick](bool ok) {
            if (self && self->model && onClick) onClick(*self->model, self.get(), ok);
        };
    }
    if (coinAmount) coinAmount->SetText(Whole(myModel.Credits()));
    if (gemAmount) gemAmount->SetText(Whole(myModel.Gems()));
    if (costText) costText->SetText(myModel.LocalPrice());
}

// ---- the button toggler ----

void KVAdsControlButtonToggler::Register() {
    // Binds the names to the handlers; Start observes under the same two names, which must stay
    // equal.
    NotificationCenter::RegisterHandler<KVAdsControlButtonToggler>("OnDeferredReady",
                                                                   &KVAdsControlButtonToggler::OnDeferredReady);
    NotificationCenter::RegisterHandler<KVAdsControlButtonToggler>("OnServerSync",
                                                                   &KVAdsControlButtonToggler::OnServerSync);
}

// Without doAutomatically the button is not touched at the start or on a sync, but purchases are
// still heard.
void KVAdsControlButtonToggler::Start() {
    if (doAutomatically) {
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->AddObserver(this, "OnDeferredReady");
            bus->AddObserver(this, "OnServerSync");
            observing_ = true;
        }
        UpdateButton();
    }
    engine::Ref<KVAdsControlButtonToggler> self(this);
    completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& p) {
        // Passes on that ads were just removed instead of relying on the player's flag, because
        // another listener of the same event may set that flag later. Other purchases pass false
        // and just evaluate the button again.
        if (self) self->UpdateButton(Contains(p, "remove"));
    });
}

void KVAdsControlButtonToggler::OnDestroy() {
    if (completedToken_) PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    completedToken_ = 0;
    // Observers exist only if the automatic mode found a notification centre.
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->RemoveObserver(this, "OnDeferredReady");
            bus->RemoveObserver(this, "OnServerSync");
        }
    observing_ = false;
}

void KVAdsControlButtonToggler::OnDeferredReady(const Notification&) { UpdateButton(); }
void KVAdsControlButtonToggler::OnServerSync(const Notification&) { UpdateButton(); }

void KVAdsControlButtonToggler::UpdateButton(bool removedNow) {
    if (!adsControlButton) return;
    const Player* player = App::Player();
    const bool removed = removedNow || (player && player->RemovedAds());
    AdsManager* manager = AdsManager::Instance();
    // Removed ads hide the button whatever the manager says. Otherwise the manager decides, and
    // while there is none the button is shown.
    adsControlButton->SetActive(!removed && (!manager || manager->AdsControlEnabled()));
}
