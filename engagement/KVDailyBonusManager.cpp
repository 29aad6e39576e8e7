/*
 * Decides when the daily bonus is due, which state its popup opens in, and what follows a
 * collection. Everything rests on one stored collect time: readiness is that time plus the
 * economy's waiting hours, compared with the current time. Opening the popup first derives
 * bonusUIstate_ from readiness and the first-time flag; HandleCollected then moves the collect
 * time, which ends readiness. A rewarded video can add one more pick, reported back through a
 * notification. ShowPostPopups runs after that and acts only if something was collected.
 */
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVMoreGamesManager.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engagement/KVDailyBonusPopup.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/ui/Layout.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/GiftRewardDraw.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "services/AdEntryTag.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVGenericNotificationsManager.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace {

// Longer than the 24-hour default wait, so a time set this far back makes the bonus due at once:
// 48 hours ago plus 24 leaves minus 24 hours.
constexpr int kFallbackDays = 2;

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

int Hours() {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->dailyBonusHours : 24;
}

// The games whose free-hint popup is set up with gems; the others get coins.
bool GemsTitle() {
    using G = Kavelin::GameNames;
    const G game = App::Game();
    return game == G::Zorbalee || game == G::Wendmark || game == G::Halvesta;
}

// "success" as a bool or as a text reading true (any case).
bool Succeeded(const Notification& notification) {
    // Anything unclear counts as a failure: no data, no "success" entry, or a value of another
    // type, such as the number 1.
    if (!notification.data || !notification.data->is_object()) return false;
    auto it = notification.data->find("success");
    if (it == notification.data->end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (!it->is_string()) return false;
    std::string text = it->get<std::string>();
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII text.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

}  // namespace

// ---- the collect time ----

engine::DateTime KVDailyBonusManager::LastCollectTime() {
    // This getter also writes. On the first read it stores a start time, so that later reads count
    // from one fixed moment and not from a new "two days ago" each time. The version goes with it,
    // or the next read would take the fresh text for an older save.
    if (!CPlayerPrefs::HasKey(kLastCollectPref)) {
        const engine::DateTime start = GetLocalServerTime().AddDays(-kFallbackDays);
        CPlayerPrefs::SetString(kLastCollectPref, start.ToString(kTimeFormat, engine::Culture::Invariant()));
        engine::PlayerPrefs::SetInt(kVersionPref, DB_Version);
        return start;
    }
    // A save without a version number counts as version 1.
    if (engine::PlayerPrefs::GetInt(kVersionPref, 1) < DB_Version) {
        // An older save: ready once; the stored text is read from the next time on.
        engine::PlayerPrefs::SetInt(kVersionPref, DB_Version);
        return engine::DateTime::UtcNow().AddDays(-kFallbackDays);
    }
    const std::string text = CPlayerPrefs::GetString(kLastCollectPref);
    engine::DateTime parsed;
    // The stored text carries no time zone, so the parsed value is marked as UTC; the clock
    // reading itself is not shifted.
    if (engine::DateTime::TryParseExact(text, kTimeFormat, parsed, engine::Culture::Invariant()))
        return engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc);
    // Saves of earlier versions hold the device culture's text; once read it
    // is written back in the invariant form, so a later change of the device
    // language cannot make it unreadable (and the bonus ready a second time).
    const engine::DateTime unreadable = engine::DateTime::MinValue;
    // MinValue serves as the mark for text that cannot be read. In that case nothing is written
    // back, and the bonus counts as due until a collection stores a new time.
    const engine::DateTime old = MXRDateTime::Parse(text, unreadable);
    if (old == unreadable) return engine::DateTime::UtcNow().AddDays(-kFallbackDays);
    const engine::DateTime value = engine::DateTime::SpecifyKind(old, engine::DateTimeKind::Utc);
    SetLastCollectTime(value);
    return value;
}

// Keeps the stored text, its version and the player's own copy of the time together. Change the
// collect time through here, not by writing the pref directly.
void KVDailyBonusManager::SetLastCollectTime(engine::DateTime value) {
    CPlayerPrefs::SetString(kLastCollectPref, value.ToString(kTimeFormat, engine::Culture::Invariant()));
    // The text is of the current format: it must not read as an older save.
    engine::PlayerPrefs::SetInt(kVersionPref, DB_Version);
    // Saved at once, so that closing the game right after a collection does not bring the same
    // bonus back.
    PrefsSerializationManager::SavePlayerPrefs();
    if (Player* player = App::Player()) player->last_daily_credits = value;
}

engine::DateTime KVDailyBonusManager::GetLocalServerTime() { return DateTimeCheat::UtcNow(); }

engine::TimeSpan KVDailyBonusManager::TimeLeft() {
    return LastCollectTime().AddHours(Hours()) - GetLocalServerTime();
}

// The exact moment counts as ready: collected at 08:00 with a wait of 24 hours, the bonus is due
// at 08:00 the next day.
bool KVDailyBonusManager::isReadyToCollect() { return TimeLeft() <= engine::TimeSpan::Zero; }

// Each part is clamped on its own, so an overdue time reads 00:00:00 instead of showing minus
// signs. One hour, two minutes and three seconds read 01:02:03.
std::string KVDailyBonusManager::FormatCountdown(engine::TimeSpan left) {
    return engine::Format("{0:00}:{1:00}:{2:00}", std::max(0, left.Hours()), std::max(0, left.Minutes()),
                          std::max(0, left.Seconds()));
}

// ---- opening ----

bool KVDailyBonusManager::CheckAvailable() {
    if (!Meta().IsDailyBonusAvailable()) return false;
    // A bonus that is due may always open. One that is not due opens only if nothing was shown
    // this session and the game's behaviour asks for it.
    return isReadyToCollect() || (!hasSeenThisSession && Meta().AutoDailyBonusPopupWhenNotReady());
}

// Returns whether the popup was opened, so a caller can go on to something else on false.
bool KVDailyBonusManager::ShowDailyBonusPopup(bool showNext) {
    if (!isReadyToCollect() && hasSeenThisSession) return false;
    revealedRewardInfo.reset();
    playingVideo = false;
    // Set before the queue check below, so a showing turned away there also counts as seen for
    // this session.
    hasSeenThisSession = true;
    UpdateUIState();
    PopupPriorityQueue* queue = PopupPriorityQueue::Instance();
    // In this state the popup would have nothing to give but the offer of a video, so it is not
    // opened while the queue is active.
    if (queue && queue->IsActive && bonusUIstate_ == DailyBonusUIState::PICK_ANOTHER) return false;
    Meta().ShowDailyBonusPopup(showNext);
    return true;
}

// For a direct request by the player: it skips the checks for readiness, an earlier showing and
// the queue, but still starts from a clean state.
void KVDailyBonusManager::ForceShowDailyBonusPopup() {
    revealedRewardInfo.reset();
    playingVideo = false;
    hasSeenThisSession = true;
    UpdateUIState();
    Meta().ShowDailyBonusPopup(true);
}

DailyBonusUIState KVDailyBonusManager::CollectedState() {
    return IsReadyToShowRewardedVideo() ? DailyBonusUIState::PICK_ANOTHER : DailyBonusUIState::FORCE_CONTINUE;
}

// Readiness and the first-time flag choose between four cases. Due gives FTUX_SHOW the first time
// and DEFAULT later; not due gives FTUX_REWARD the first time, and later PICK_ANOTHER or
// FORCE_CONTINUE, depending on whether a video can be offered.
void KVDailyBonusManager::UpdateUIState() {
    const bool ready = isReadyToCollect();
    const bool first = Meta().IsDailyBonusFtuxAvailable();
    if (ready)
        bonusUIstate_ = first ? DailyBonusUIState::FTUX_SHOW : DailyBonusUIState::DEFAULT;
    else
        bonusUIstate_ = first ? DailyBonusUIState::FTUX_REWARD : CollectedState();
}

// ---- a collection ----

void KVDailyBonusManager::HandleCollected() {
    // Makes a repeated call harmless: the first one moves the collect time to now, so a second
    // finds the bonus no longer due and records nothing.
    if (!isReadyToCollect()) return;
    KVFreeHintPopup::dailyCollected = true;
    // From here on isReadyToCollect is false. GetReward passes that value to the draw, so its
    // answer can depend on being called before or after this step.
    SetLastCollectTime(GetLocalServerTime());
    if (KVGenericNotificationsManager* reminders = KVGenericNotificationsManager::Instance())
        reminders->SendDailyBonusNotification(false);
    const Kavelin::GameNames game = App::Game();
    // Only these two games change state at the moment of collecting; in the others bonusUIstate_
    // keeps its value here.
    if (game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark)
        bonusUIstate_ = Meta().IsDailyBonusFtuxAvailable() ? DailyBonusUIState::FTUX_REWARD : CollectedState();
    justCollectedReward = true;
    if (TrackerManager* tracker = TrackerManager::Instance()) tracker->track(kEventName);
}

// Gives zero without an economy, and counts a missing player as having no coins. The draw takes
// the shared random source, so keep the result and do not call again for the same reward.
int KVDailyBonusManager::GetReward() {
    GameEcon* econ = App::getGameEcon();
    if (!econ) return 0;
    Player* player = App::Player();
    const engine::Decimal coins = player ? player->credits : engine::Decimal();
    return GiftRewardDraw::DailyBonusAmount(*econ, coins, Meta().IsDailyBonusFtuxAvailable(), isReadyToCollect(),
                                            engine::Random::Shared());
}

// ---- pick another ----

bool KVDailyBonusManager::IsReadyToShowRewardedVideo() {
    // A video is offered only if the ads manager exists, its cap is not reached, videos are
    // enabled and unlocked, and the game's behaviour allows another pick.
    AdsManager* ads = AdsManager::Instance();
    return ads && !ads->rewardVideoCapReached() && AdsManager::VideoEnabledAndUnlocked() &&
           Meta().DailyBonusWatchAnotherEnabled();
}

void KVDailyBonusManager::ShowVideo() {
    ApplovinMaxPlugin* plugin = ApplovinMaxPlugin::Instance();
    if (!plugin || !plugin->IsVideoAvailable()) {
        engine::Ref<KVDailyBonusManager> self(this);
        // TRY AGAIN runs this method again, so the message returns for as long as no video is
        // available.
        ShowInternetRequiredPopup({[self] {
            if (self) self->ShowVideo();
            return true;
        }});
        // The bonus popup is closed under the message, so the state is set back to that of a
        // collected bonus. If a retry succeeds, OnVideoResponse opens the popup again.
        bonusUIstate_ = Meta().IsDailyBonusFtuxAvailable() ? DailyBonusUIState::FTUX_REWARD : CollectedState();
        CloseBonusPopup();
        return;
    }
    AdsUIController* ads = AdsUIController::Instance();
    // True only if the video really started. OnVideoResponse relies on it to recognise our own
    // video when the popup is closed.
    playingVideo = ads && ads->ShowIncentivizedVideo(AdEntryTag::rewarded_popup_auto, false);
}

void KVDailyBonusManager::OnVideoResponse(const Notification& notification) {
    if (!Succeeded(notification)) return;
    // With the popup gone only a pick-another video of ours earns the pick:
    // another feature's video must not open the bonus.
    if (!bonusPopup && !playingVideo) return;
    // The earlier pick's reward is forgotten, so the extra pick starts with nothing revealed.
    revealedRewardInfo.reset();
    bonusUIstate_ = DailyBonusUIState::EXTRA_REWARD;
    playingVideo = false;
    // The behaviour is called directly here, because ForceShowDailyBonusPopup would run
    // UpdateUIState and replace EXTRA_REWARD with a state worked out from the clock.
    if (!bonusPopup) {
        // The no-video message closed the popup: the watched video's pick opens it again as it is.
        Meta().ShowDailyBonusPopup(true);
        return;
    }
    // An open popup is not rebuilt; the message tells it that the state has changed.
    NotificationCenter::DefaultCenter()->PostNotification(this, kUpdateUiMessage);
}

// The flag lets this be called repeatedly while registering a single observer, so one video cannot
// be answered twice.
void KVDailyBonusManager::AddVideoObserver() {
    if (observingVideos_) return;
    NotificationCenter::DefaultCenter()->AddObserver(this, kVideoMessage);
    observingVideos_ = true;
}

void KVDailyBonusManager::RemoveVideoObserver() {
    if (!observingVideos_) return;
    observingVideos_ = false;
    // The center may already be gone when this runs from OnDestroy, hence the check.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kVideoMessage);
}

void KVDailyBonusManager::ShowInternetRequiredPopup(std::vector<std::function<bool()>> callbacks) {
    KVMessagePopup* popup = Meta().ShowUGUIMonolith<KVMessagePopup>(true);
    if (!popup) return;
    popup->SetupMessage(Localization::Localize("no_video_upper", "NO VIDEO AVAILABLE"),
                        Localization::Localize("video_unavailable_explanation", "No Rewarded Video Available."),
                        {true, false}, {Localization::Localize("try_again_upper", "TRY AGAIN"), ""}, true,
                        std::move(callbacks), engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter,
                        nullptr, false);
}

// The pointer is cleared at once, because OnVideoResponse reads it to tell whether the popup is
// still open.
void KVDailyBonusManager::CloseBonusPopup() {
    if (bonusPopup) MXRWindow::CloseWindow(&bonusPopup->gameObject());
    bonusPopup = nullptr;
}

// ---- after the popup ----

void KVDailyBonusManager::ShowPostPopups() {
    // Nothing follows a popup closed without a collection, nor the first-time bonus; the
    // more-games popup at the end is skipped then as well.
    if (!justCollectedReward || Meta().IsDailyBonusFtuxAvailable()) return;
    Player* player = App::Player();
    if (!player) return;
    const int level = Meta().PlayerLevel();
    GameEcon* econ = App::getGameEcon();
    AdsManager* ads = AdsManager::Instance();
    // The free hint is for players who have never purchased, from the level set in the economy,
    // and only while the video cap leaves room.
    const bool freeHint = player->total_purchased <= 0 && econ &&
                          GameEcon::IsEnabledAndLevelMet(level, econ->freeHintPostDailyBonus) && ads &&
                          !ads->rewardVideoCapReached();
    KVSubscriptionManager* subs = KVSubscriptionManager::Instance();
    // Offered only while the golden ticket is unlocked and not yet owned, in games that support
    // subscriptions.
    const bool subscription = Meta().supportsSubscriptions() && subs && econ &&
                              GameEcon::IsEnabledAndLevelMet(level, econ->subscriptionPromoPostDailyBonusLevel) &&
                              subs->goldenTicketUnlocked() &&
                              !subs->hasSubscription(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET);
    if (freeHint && subscription) {
        // With both offers open, a draw picks one, so the player does not get two promotions in a
        // row: 1 shows the free hint, otherwise the subscription.
        if (engine::Random::Shared().Range(0, 2) == 1)
            ShowFreeHintPopup();
        else
            ShowSubPopup();
    } else if (freeHint) {
        ShowFreeHintPopup();
    } else if (subscription) {
        ShowSubPopup();
    }
    // Reached whether or not one of the two offers was shown.
    KVMoreGamesManager::ShowPopupDuringBonusCollectFlow();
}

void KVDailyBonusManager::ShowFreeHintPopup() {
    if (auto* popup = Meta().ShowUGUIMonolith<KVFreeHintPopup>(true))
        popup->InitWithTag(AdEntryTag::rewarded_popup_auto, kFreeHintAdEvent,
                           GemsTitle() ? CurrencyRewardType::Gems : CurrencyRewardType::Coins);
}

void KVDailyBonusManager::ShowSubPopup() {
    KVSubscriptionManager* subs = KVSubscriptionManager::Instance();
    // The silver ticket takes precedence once unlocked. The same flag picks the entry point and
    // the package, so the tracked source matches the ticket on offer.
    const bool silver = subs && subs->silverTicketUnlocked();
    KVSubscriptionManager::SetSubEntryPoint(silver ? TrackerPurchasePoints::ST_Promo_Popup_Daily_Bonus
                                                   : TrackerPurchasePoints::GT_Promo_Popup_Daily_Bonus);
    auto* popup = Meta().ShowUGUIMonolith<KVSubscriptionPopup>(true);
    if (!popup) return;
    popup->subPackage =
        silver ? SubscriptionHandler::SubScriptionType::SILVER_TICKET : SubscriptionHandler::SubScriptionType::GOLDEN_TICKET;
    // The action is stored in the popup it closes, so it holds a Ref and tests it, in case the
    // window is already gone.
    engine::Ref<KVSubscriptionPopup> window(popup);
    popup->onCloseAction = [window] {
        if (window) MXRWindow::CloseWindow(&window->gameObject());
    };
}

// ---- lifecycle ----

void KVDailyBonusManager::OnDestroy() {
    // Without this the notification center would go on holding a destroyed manager as an observer.
    RemoveVideoObserver();
}

void KVDailyBonusManager::Register() {
    engine::TypeRegistry::Register<KVDailyBonusManager>("KVDailyBonusManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<KVDailyBonusManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    // Ties the message to OnVideoResponse for the type. An instance also has to sign up through
    // AddVideoObserver to receive it.
    NotificationCenter::RegisterHandler<KVDailyBonusManager>(kVideoMessage, &KVDailyBonusManager::OnVideoResponse);
}
