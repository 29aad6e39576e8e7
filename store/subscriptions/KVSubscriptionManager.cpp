/*
 * Answers what the player's tickets allow and carries out buying, advertising and daily
 * collecting. Ticket state comes from SubscriptionHandler, prices from PackagesManager, and the
 * advert counts and bought-before flags from PlayerPrefs. A purchase goes from TryPurchase through
 * the proxy and ends in purchaseResult; a collection goes from UITryCollect through the handler to
 * HandleCollectionResponse, which grants the reward and reports a status. InitMonoSingleton
 * attaches the listeners these answers depend on, and OnDestroy detaches them.
 */
#include "store/subscriptions/KVSubscriptionManager.h"

#include <cmath>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/RegisterSceneFlow.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "core/app/SceneDictator.h"
#include "core/app/StoreConfig.h"
#include "core/net/JsonDictionary.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/SharePlugin.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreController.h"
#include "store/subscriptions/SubscriptionModel.h"

using engine::Json;
using Type = KVSubscriptionManager::SubScriptionType;
using Status = KVSubscriptionManager::collectResultStatus;

namespace {

// Reads the stored instance and may return null, so each query below has an answer for a missing
// handler, mostly false or 0.
SubscriptionHandler* Handler() { return SubscriptionHandler::_Instance.get(); }

bool InGameScene() {
    SceneDictator* dictator = SceneDictator::Instance();
    return dictator && dictator->IsInGameScene();
}

bool SupportsSubscriptions() { return MetaGameBehavior::Current().supportsSubscriptions(); }
bool GrantsGems() { return MetaGameBehavior::Current().subscriptionGrantsGems(); }

std::string IntFormat() {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->numberFormatInt : std::string("#,##0");
}

std::string Dollars(float price) { return "$" + engine::ToString(price, "0.00", engine::Culture::Invariant()); }

// Every type other than golden maps to the silver package, so a caller with some other type must
// filter it out first.
std::shared_ptr<Json> PackageOf(Type type) {
    return PackagesManager::GetPackageBySubscriptionID(PackagesManager::SPECIAL,
                                                       type == Type::GOLDEN_TICKET
                                                           ? PackagesManager::SubScriptionType::GoldenTicket
                                                           : PackagesManager::SubScriptionType::SilverTicket);
}

// An empty string stands for an SKU that could not be found; callers have to test for it before
// they compare.
std::string SkuOf(const char* internalId) {
    AppConfigs* configs = App::Configuration();
    StoreConfig* store = configs ? configs->storeConfig.get() : nullptr;
    return store ? store->GetSku(internalId).value_or("") : std::string();
}

bool Known(Type type) { return type == Type::GOLDEN_TICKET || type == Type::SILVER_TICKET; }

// Whole days between the advert window's start and the game clock's local now.
bool AdvertDayOver() {
    // The window is 24 hours from its first advert, not a calendar day: one opened at 18:00 ends
    // at 18:00 the next day. With no stored date the start is DateTime::MinValue, so the window
    // counts as over.
    return DateTimeCheat::Now() - KVSubscriptionManager::AdvertisedDayDate() >= engine::TimeSpan::FromDays(1);
}

}  // namespace

// ---- the stored values ----

bool KVSubscriptionManager::HasSubscribedGoldenTicket() { return engine::PlayerPrefs::GetInt(kGoldenPurchasedKey, 0) == 1; }

// The flag remembers that a golden ticket was bought or seen active at some time, which is not the
// same as holding one now. TryPurchase uses it to choose between the initial and the regular
// price.
void KVSubscriptionManager::SetHasSubscribedGoldenTicket(bool value) {
    engine::PlayerPrefs::SetInt(kGoldenPurchasedKey, value ? 1 : 0);
    PrefsSerializationManager::SavePlayerPrefs();
}

bool KVSubscriptionManager::HasSubscribedSilverTicket() { return engine::PlayerPrefs::GetInt(kSilverPurchasedKey, 0) == 1; }

void KVSubscriptionManager::SetHasSubscribedSilverTicket(bool value) {
    engine::PlayerPrefs::SetInt(kSilverPurchasedKey, value ? 1 : 0);
    PrefsSerializationManager::SavePlayerPrefs();
}

// -1 means both not read yet and nothing stored, so the prefs are read again on each call until a
// level has been recorded.
int KVSubscriptionManager::LastLevelAdvertised() {
    if (_LastLevelAdvertised == -1) _LastLevelAdvertised = engine::PlayerPrefs::GetInt(kLastLevelKey, -1);
    return _LastLevelAdvertised;
}

// The cached value and the stored one are written together, so LastLevelAdvertised does not return
// an old level.
void KVSubscriptionManager::SetLastLevelAdvertised(int level) {
    _LastLevelAdvertised = level;
    engine::PlayerPrefs::SetInt(kLastLevelKey, level);
    engine::PlayerPrefs::Save();
}

// This is the raw stored count, which may belong to a window that has ended. Limits are checked
// through GetTimesAdvertisedToday.
int KVSubscriptionManager::TimesAdvertisedToday() { return engine::PlayerPrefs::GetInt(kAdCountKey, 0); }

void KVSubscriptionManager::SetTimesAdvertisedToday(int count) {
    engine::PlayerPrefs::SetInt(kAdCountKey, count);
    engine::PlayerPrefs::Save();
}

// MinValue marks a date that has not been loaded. Text that is empty or cannot be parsed gives
// MinValue as well, which leads to a new advert window.
engine::DateTime KVSubscriptionManager::AdvertisedDayDate() {
    if (_AdvertisedDayDate == engine::DateTime::MinValue)
        _AdvertisedDayDate =
            MXRDateTime::Parse(engine::PlayerPrefs::GetString(kAdDayKey, ""), engine::DateTime::MinValue);
    return _AdvertisedDayDate;
}

void KVSubscriptionManager::SetAdvertisedDayDate(engine::DateTime date) {
    _AdvertisedDayDate = date;
    // The text written here has to stay readable for MXRDateTime::Parse, or the window would be
    // lost at the next start.
    engine::PlayerPrefs::SetString(kAdDayKey, date.ToString());
    engine::PlayerPrefs::Save();
}

// ---- queries ----

bool KVSubscriptionManager::hasSubscription(Type type) const {
    SubscriptionHandler* handler = Handler();
    return handler && handler->IsActive(type);
}

bool KVSubscriptionManager::hasAnySubscription() const {
    return hasSubscription(Type::GOLDEN_TICKET) || hasSubscription(Type::SILVER_TICKET);
}

bool KVSubscriptionManager::canCollectSubscription(Type type) const {
    SubscriptionHandler* handler = Handler();
    return handler && handler->CanCollect(type);
}

// A held ticket counts as unlocked whatever the player's level; the level is compared only for
// players without one.
bool KVSubscriptionManager::goldenTicketUnlocked() const {
    if (hasSubscription(Type::GOLDEN_TICKET)) return true;
    SubscriptionHandler* handler = Handler();
    return handler && GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(),
                                                     handler->getGoldenTicketUnlockLevel());
}

// A held silver ticket is tested first, so it stays unlocked even next to a golden one. For
// everyone else a golden ticket closes the silver offer, even when the level is high enough.
bool KVSubscriptionManager::silverTicketUnlocked() const {
    if (hasSubscription(Type::SILVER_TICKET)) return true;
    SubscriptionHandler* handler = Handler();
    return handler &&
           GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(),
                                          handler->getSilverTicketUnlockLevel()) &&
           !hasSubscription(Type::GOLDEN_TICKET);
}

// The trial is for players with no golden history at all: no active ticket, no purchase and no
// earlier trial. The handler's switch must also be on.
bool KVSubscriptionManager::WillGetFreeTrial_Golden() const {
    SubscriptionHandler* handler = Handler();
    ::Player* player = App::Player();
    if (!handler || !player) return false;
    const PlayerProperties& p = player->Properties();
    if (p.has_Active_Subscription || p.numSubscriptionsPurchased != 0 || p.numTrialSubs != 0) return false;
    return handler->freeTrialEnabledGolden();
}

// Uses silver's own counters, so a golden purchase or trial does not use up the silver trial.
bool KVSubscriptionManager::WillGetFreeTrial_Silver() const {
    SubscriptionHandler* handler = Handler();
    ::Player* player = App::Player();
    if (!handler || !player) return false;
    const PlayerProperties& p = player->Properties();
    if (p.has_Active_Subscription_Silver || p.numSubscriptionsPurchased_Silver != 0 || p.numTrialSubs_Silver != 0)
        return false;
    return handler->freeTrialEnabledSilver();
}

// Both trials must still be open. A player who has used the golden one gets false here even if the
// silver one is available.
bool KVSubscriptionManager::WillGetFreeTrial() const {
    return SupportsSubscriptions() && WillGetFreeTrial_Golden() && WillGetFreeTrial_Silver();
}

// Gives the configured length only; whether this player qualifies is answered by the
// WillGetFreeTrial methods.
int KVSubscriptionManager::freeTrialDaysCount(Type type) const {
    SubscriptionHandler* handler = Handler();
    if (!handler) return 0;
    if (type == Type::GOLDEN_TICKET) return handler->freeTrialDaysGolden();
    if (type == Type::SILVER_TICKET) return handler->freeTrialDaysSilver();
    return 0;
}

// Despite the name, this is the amount of the title's main daily reward. Where subscriptions grant
// gems it returns the handler's daily gem amount for both ticket types, and GrantGolden and
// GrantSilver pass that number to AddGems.
int KVSubscriptionManager::promoDailyCoinsAmount(Type type) const {
    SubscriptionHandler* handler = Handler();
    if (!handler || !Known(type)) return 0;
    if (GrantsGems()) return handler->getDailyGemAmount();
    return type == Type::GOLDEN_TICKET ? handler->getDailyCoinAmount() : handler->getDailyCoinAmountSilver();
}

int KVSubscriptionManager::promoDailyGemsAmount(Type type) const {
    SubscriptionHandler* handler = Handler();
    if (!handler) return 0;
    if (type == Type::GOLDEN_TICKET) return handler->getDailyGemAmount();
    if (type == Type::SILVER_TICKET) return handler->getDailyGemAmountSilver();
    return 0;
}

std::string KVSubscriptionManager::pointMultiplier() const {
    SubscriptionHandler* handler = Handler();
    return engine::ToString(handler ? handler->getPointMultiplier() : 0.0f);
}

// Turns the multiplier into a percentage on top of the normal points: 1.5 gives (1.5 - 1) * 100 =
// 50. A missing handler counts as 1, which gives 0 percent, not -100.
std::string KVSubscriptionManager::pointXMoreMultiplier() const {
    SubscriptionHandler* handler = Handler();
    const float more = ((handler ? handler->getPointMultiplier() : 1.0f) - 1.0f) * 100.0f;
    return engine::ToString(more, IntFormat());
}

float KVSubscriptionManager::GetInitialPriceForPackage(Type type) const {
    std::shared_ptr<Json> package = PackageOf(type);
    if (!package) return 0;
    return harbrook::storage::JsonDictionary(package).getFloat("initial", 0.0f);
}

std::string KVSubscriptionManager::GetInitialCostForPackage(Type type) const {
    return Dollars(GetInitialPriceForPackage(type));
}

// The handler's current promoted package is used first, whichever type was asked for.
std::string KVSubscriptionManager::GetPromoCostForPackage(Type type) const {
    SubscriptionHandler* handler = Handler();
    std::shared_ptr<Json> package = handler ? handler->GetCurrentPromoSubscriptionPack() : nullptr;
    // Without a promoted package the type's own package names the price.
    if (!package) package = PackageOf(type);
    if (!package) return Dollars(0);
    const harbrook::storage::JsonDictionary d(package);
    const std::string local = d.getString(PackagesManager::LOC_PRICE);
    // A localized price is already finished text and is shown as it is; only the plain number gets
    // the dollar format.
    if (!local.empty()) return local;
    return Dollars(d.getFloat(PackagesManager::PRICE, 0.0f));
}

// Collecting opens again one day after the last collection, so one made at 09:00 allows the next
// at 09:00 the following day. Without an active ticket the error is logged and the current time is
// returned, so callers should check hasSubscription first.
engine::DateTime KVSubscriptionManager::getNextCollectTime(Type type) const {
    SubscriptionHandler* handler = Handler();
    SubscriptionModel* model = handler ? handler->getCurrentModel(type) : nullptr;
    if (!model || !model->IsActive()) {
        engine::Log::Error(kNoActiveTicketError);
        return DateTimeCheat::UtcNow();
    }
    return model->collectedTime().AddDays(1);
}

engine::DateTime KVSubscriptionManager::getSubscriptionStartTime(Type type) const {
    SubscriptionHandler* handler = Handler();
    SubscriptionModel* model = handler ? handler->getCurrentModel(type) : nullptr;
    if (!model || !model->IsActive()) {
        engine::Log::Error(kNoActiveTicketError);
        return DateTimeCheat::UtcNow();
    }
    return model->startTime();
}

// Treats an expired window as 0 without changing the stored count; HandleAdvertised is what starts
// the new window.
int KVSubscriptionManager::GetTimesAdvertisedToday() { return AdvertDayOver() ? 0 : TimesAdvertisedToday(); }

// The handler test must stay first, because the later conditions call through it. The daily limit
// is exclusive: with a limit of 3, the third advert raises the count to 3 and 3 < 3 blocks a
// fourth.
bool KVSubscriptionManager::CanAdvertiseGTSubscription() const {
    SubscriptionHandler* handler = Handler();
    return handler && handler->EconUpdated() && InGameScene() && !hasSubscription(Type::GOLDEN_TICKET) &&
           goldenTicketUnlocked() && MetaGameBehavior::Current().IsMeetGoldenTicketAdvertiseInterval() &&
           GetTimesAdvertisedToday() < handler->getGoldenTicketDailyLimit();
}

// Shares the daily limit with CanAdvertiseGTSubscription but uses the unlock-level test in place
// of the interval and ticket-unlocked tests, and does not wait for EconUpdated.
bool KVSubscriptionManager::CanShowSubscriptionOnUnlockedLevel() const {
    SubscriptionHandler* handler = Handler();
    return handler && InGameScene() && !hasSubscription(Type::GOLDEN_TICKET) &&
           MetaGameBehavior::Current().IsMeetSubscriptionUnlockedLevel() &&
           GetTimesAdvertisedToday() < handler->getGoldenTicketDailyLimit();
}

bool KVSubscriptionManager::CanShowSubscriptionButtons() {
    SubscriptionHandler* handler = Handler();
    KVSubscriptionManager* manager = Instance();
    return handler && manager && SupportsSubscriptions() && handler->EconUpdated() && !manager->hasAnySubscription();
}

// Only a golden ticket multiplies points. 0 means no bonus applies, and GetAdditionalPoints relies
// on that value.
float KVSubscriptionManager::GetPointMultiplier() {
    SubscriptionHandler* handler = Handler();
    KVSubscriptionManager* manager = Instance();
    if (!handler || !manager || !SupportsSubscriptions() || !manager->hasSubscription(Type::GOLDEN_TICKET)) return 0;
    return handler->getPointMultiplier();
}

// Returns only the points added on top of the base. With a multiplier of 1.5, 5 points make 7.5,
// rounded to 8, so 3 are added; 3 points make 4.5, which rounds to the even 4, so 1 is added.
int KVSubscriptionManager::GetAdditionalPoints(int basePoints) {
    const float multiplier = GetPointMultiplier();
    // Without this return a multiplier of 0 would give minus basePoints and take the player's
    // points away.
    if (multiplier == 0) return 0;
    // Single precision, ties to even (the default rounding mode).
    const float product = multiplier * static_cast<float>(basePoints);
    return static_cast<int>(std::nearbyint(product)) - basePoints;
}

// Lists the conditions of CanAdvertiseGTSubscription one by one after its overall answer. The
// early returns cover the states in which the rest could not be evaluated or would say little. A
// condition added there should be added here too.
std::string KVSubscriptionManager::DebugCanAdvertiseGTSubscription() const {
    if (!initialized_) return "Not initialized.";
    SubscriptionHandler* handler = Handler();
    if (!handler) return "No SubscriptionHandler.Instance.";
    if (!handler->EconUpdated()) return "No econ response from server.";
    auto yes = [](bool b) { return std::string(b ? "True" : "False"); };
    std::string out = engine::Format("CanAdvertiseGTSubscription: {0}", yes(CanAdvertiseGTSubscription()));
    out += "\nIn game scene: " + yes(InGameScene());
    out += "\nGolden ticket inactive: " + yes(!hasSubscription(Type::GOLDEN_TICKET));
    out += "\nGolden ticket unlocked: " + yes(goldenTicketUnlocked());
    out += "\nAdvertise interval met: " + yes(MetaGameBehavior::Current().IsMeetGoldenTicketAdvertiseInterval()) +
           " (last level " + std::to_string(LastLevelAdvertised()) + ")";
    out += "\nAdverts today below the limit: " + yes(GetTimesAdvertisedToday() < handler->getGoldenTicketDailyLimit()) +
           " (" + std::to_string(GetTimesAdvertisedToday()) + " of " +
           std::to_string(handler->getGoldenTicketDailyLimit()) + ")";
    return out;
}

// ---- actions ----

void KVSubscriptionManager::HandleAdvertised() {
    ::Player* player = App::Player();
    SetLastLevelAdvertised(player ? player->level() : 0);
    // The first advert after a window has ended opens a new one and counts as 1; later ones add to
    // the count and leave the start alone, so the window does not slide forward.
    if (AdvertDayOver()) {
        SetAdvertisedDayDate(DateTimeCheat::Now());
        SetTimesAdvertisedToday(1);
    } else {
        SetTimesAdvertisedToday(TimesAdvertisedToday() + 1);
    }
}

// Starts a purchase and makes sure that purchaseResult is raised in the end: by the handler's
// completion event when the purchase starts, or at once with false when it cannot. The listener is
// attached before the proxy is called so that no completion is missed.
void KVSubscriptionManager::TryPurchase(Type type) {
    SubscriptionHandler* handler = Handler();
    if (handler) {
        // A listener left from an earlier attempt is removed first, or one completion would be
        // reported twice.
        if (purchaseListener_) handler->onSubscriptionPurchaseComplete.Remove(purchaseListener_);
        engine::Ref<KVSubscriptionManager> self(this);
        purchaseListener_ = handler->onSubscriptionPurchaseComplete.Add([self](bool result) {
            if (self) self->OnSubscriptionPurchaseAttempt(result);
        });
    }
    PurchaseProxy::SetCurrentPurchasePoint(subEntryPoint());

    std::shared_ptr<Json> package = PackageOf(type);
    PurchaseModel model = package ? PurchaseModel(harbrook::storage::JsonDictionary(package)) : PurchaseModel();
    const bool golden = type == Type::GOLDEN_TICKET, silver = type == Type::SILVER_TICKET;
    // These flags have to be read before the purchase starts, because a started purchase sets them
    // and a first subscription would then be tracked as a repeat.
    model.AddTrackingInfo("1st GT Subscription", golden && !HasSubscribedGoldenTicket());
    model.AddTrackingInfo("1st ST Subscription", silver && !HasSubscribedSilverTicket());
    // A first subscription is booked at the package's initial price and a later one at its regular
    // price. A missing package gives 0 in both cases.
    const bool subscribedBefore = golden ? HasSubscribedGoldenTicket() : HasSubscribedSilverTicket();
    if (golden || silver)
        model.sale_price = subscribedBefore
                               ? (package ? harbrook::storage::JsonDictionary(package).getFloat(PackagesManager::PRICE, 0)
                                          : 0.0f)
                               : GetInitialPriceForPackage(type);

    // True means that the purchase has started. Its outcome comes through the listener added
    // above, so purchaseResult is not raised here.
    if (PurchaseProxy::Purchase(model)) {
        if (golden) SetHasSubscribedGoldenTicket(true);
        if (silver) SetHasSubscribedSilverTicket(true);
        return;
    }
    // A purchase that cannot start still ends: its caller hears the failure
    // and shows its own message, so the player is never left waiting.
    if (handler && purchaseListener_) handler->onSubscriptionPurchaseComplete.Remove(purchaseListener_);
    purchaseListener_ = 0;
    // With nobody listening to purchaseResult there would be no message at all, so the store
    // controller shows one. When there is a listener, this is skipped so the player does not see
    // two.
    if (purchaseResult.count() == 0)
        KVStoreController::Instance()->HandlePurchaseFailed(
            Localization::Localize("purchase_failed_upper", "PURCHASE FAILED"),
            Localization::Localize("purchase_failed_explanation",
                                   "Something went wrong with your purchase.\n\nPlease try again!"));
    purchaseResult.Invoke(false);
}

// Works once per attempt. The listener is removed and its id cleared before the result goes out,
// so a caller that starts another purchase from its callback keeps the new listener's id.
void KVSubscriptionManager::OnSubscriptionPurchaseAttempt(bool result) {
    if (SubscriptionHandler* handler = Handler(); handler && purchaseListener_)
        handler->onSubscriptionPurchaseComplete.Remove(purchaseListener_);
    purchaseListener_ = 0;
    purchaseResult.Invoke(result);
}

// The listener is checked before each request, because the handler may have been replaced since
// the start and its answer would then reach nobody. The outcome arrives through Report, also when
// the ticket is not ready and nothing is sent.
void KVSubscriptionManager::UITryCollect(Type type) {
    if (initialized_ && SupportsSubscriptions()) ListenToHandler();
    SubscriptionHandler* handler = Handler();
    if (!handler || !canCollectSubscription(type)) {
        Report(false, Status::local_not_ready);
        return;
    }
    handler->CollectSubscription(type);
}

// Sorts the answer step by step: nothing usable gives no_response, no true success gives
// no_success, and a success without a known ticket gives no_sub_data. Only a record whose package
// name matches a configured SKU leads to a grant.
void KVSubscriptionManager::HandleCollectionResponse(const Json* answer) {
    // The handler hands an empty object on for a request that got no answer.
    if (!answer || answer->is_null() || (answer->is_object() && answer->empty())) {
        Report(false, Status::no_response);
        return;
    }
    const auto success = answer->is_object() ? answer->find("success") : answer->end();
    // The object test comes first, since the iterator is meaningful only for an object. Success
    // must be a real JSON boolean: 1 or "true" ends as no_success.
    if (!answer->is_object() || success == answer->end() || !success->is_boolean() || !success->get<bool>()) {
        Report(false, Status::no_success);
        return;
    }
    const auto record = answer->find("subscription");
    if (record != answer->end() && record->is_object() && !record->empty()) {
        const auto name = record->find("package_name");
        const std::string sku = name != record->end() && name->is_string() ? name->get<std::string>() : "";
        // SkuOf returns an empty string when the store configuration is missing, so without the
        // empty test a record that has no name would match and be granted.
        if (!sku.empty() && sku == SkuOf("id_golden_ticket_subscription")) {
            GrantGolden();
            return;
        }
        if (!sku.empty() && sku == SkuOf("id_silver_ticket_subscription")) {
            GrantSilver();
            return;
        }
    }
    Report(false, Status::no_sub_data);
}

// Halvesta is tested before the gem question because it pays both gems and coins. Other titles pay
// a single currency, chosen by GrantsGems.
void KVSubscriptionManager::GrantGolden() {
    ::Player* player = App::Player();
    if (player) {
        if (App::Game() == Kavelin::GameNames::Halvesta) {
            player->AddGems(promoDailyGemsAmount(Type::GOLDEN_TICKET), kGemsSource, "");
            player->AddCredits(engine::Decimal(promoDailyCoinsAmount(Type::GOLDEN_TICKET)), kCoinsSource, "", nullptr,
                               true);
        } else if (GrantsGems()) {
            // The coins method is right for this branch: when the title grants gems it returns the
            // daily gem amount.
            player->AddGems(promoDailyCoinsAmount(Type::GOLDEN_TICKET), kGemsSource, "");
        } else {
            player->AddCredits(engine::Decimal(promoDailyCoinsAmount(Type::GOLDEN_TICKET)), kCoinsSource, "", nullptr,
                               true);
        }
    }
    Report(true, Status::success);
}

// Silver coins are booked under a source of their own, while silver gems share the source that
// golden gems use.
void KVSubscriptionManager::GrantSilver() {
    if (::Player* player = App::Player()) {
        if (GrantsGems())
            player->AddGems(promoDailyCoinsAmount(Type::SILVER_TICKET), kGemsSource, "");
        else
            player->AddCredits(engine::Decimal(promoDailyCoinsAmount(Type::SILVER_TICKET)), kSilverCoinsSource, "",
                               nullptr, true);
    }
    Report(true, Status::success);
}

// A missing configuration and an empty link end the same way, with a warning and no page opened.
void KVSubscriptionManager::OpenManageLink() {
    AppConfigs* configs = App::Configuration();
    const std::string link =
        configs && configs->appConfig ? configs->appConfig->GetManageSubscriptionLink() : std::string();
    if (link.empty()) {
        engine::Log::Warning("KVSubscriptionManager: no manage-subscriptions link");
        return;
    }
    harbrook::plugins::SharePlugin::OpenURL(link);
}

// ---- start and end ----

void KVSubscriptionManager::InitMonoSingleton() {
    // Set even for titles without subscriptions, so code that needs the listeners has to test
    // SupportsSubscriptions too, as UITryCollect does.
    initialized_ = true;
    if (!SupportsSubscriptions()) return;
    ListenToHandler();
    engine::Ref<KVSubscriptionManager> self(this);
    if (SceneDictator* dictator = SceneDictator::Instance()) {
        // The dictator is remembered so that OnDestroy removes the listener from the same object
        // it was added to.
        dictatorRef_ = dictator;
        sceneListener_ = dictator->OnSceneLoaded.Add([self](SceneType) {
            if (self) self->OnSceneChanged();
        });
    }
    // A ticket can be active while the local flag is unset, for example after the prefs were
    // cleared. Setting the flag here makes the next purchase count as a repeat, with the regular
    // price.
    if (hasSubscription(Type::GOLDEN_TICKET) && !HasSubscribedGoldenTicket()) SetHasSubscribedGoldenTicket(true);
    if (hasSubscription(Type::SILVER_TICKET) && !HasSubscribedSilverTicket()) SetHasSubscribedSilverTicket(true);
}

// Can be called as often as needed: if the current handler is already being listened to, it
// returns at once. If the handler has changed, the listener moves over to the new one.
void KVSubscriptionManager::ListenToHandler() {
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    if (!handler || (handlerRef_.get() == handler && collectListener_)) return;
    // The old listener must be removed before handlerRef_ is overwritten, because the id belongs
    // to the handler that issued it.
    if (handlerRef_ && collectListener_) handlerRef_->onSubscriptionCollectAttempt.Remove(collectListener_);
    engine::Ref<KVSubscriptionManager> self(this);
    handlerRef_ = handler;
    collectListener_ = handler->onSubscriptionCollectAttempt.Add([self](const Json& answer) {
        if (self) self->HandleCollectionResponse(&answer);
    });
}

void KVSubscriptionManager::OnSceneChanged() {
    if (SubscriptionHandler* handler = Handler()) handler->UpdateOnSceneChanged();
}

// The purchase listener may exist without a remembered handler, since TryPurchase adds it to the
// current one without setting handlerRef_. The second branch removes it in that case.
void KVSubscriptionManager::OnDestroy() {
    if (handlerRef_) {
        if (collectListener_) handlerRef_->onSubscriptionCollectAttempt.Remove(collectListener_);
        if (purchaseListener_) handlerRef_->onSubscriptionPurchaseComplete.Remove(purchaseListener_);
    } else if (SubscriptionHandler* handler = Handler(); handler && purchaseListener_) {
        handler->onSubscriptionPurchaseComplete.Remove(purchaseListener_);
    }
    if (dictatorRef_ && sceneListener_) dictatorRef_->OnSceneLoaded.Remove(sceneListener_);
    collectListener_ = purchaseListener_ = sceneListener_ = 0;
}

// Puts the cached statics back to their unread values, so the next call loads them from the prefs
// again. The stored values themselves are not touched.
void KVSubscriptionManager::ResetStatics() {
    _LastLevelAdvertised = -1;
    _AdvertisedDayDate = engine::DateTime::MinValue;
    _subEntryPoint = TrackerPurchasePoints::Unknown;
}

void KVSubscriptionManager::Register() {
    engine::TypeRegistry::Register<KVSubscriptionManager>("KVSubscriptionManager");
    // The same builder serves both templates, so the manager is set up alike whether the loader or
    // the game scene creates it.
    auto build = [](engine::GameObject& root) { root.AddComponent<KVSubscriptionManager>(); };
    // The lobby's manager loader holds one and the game scene's pieces another;
    // the store scene lies over one of those and holds none.
    engine::Templates::Register(kManagerTemplate, build);
    KVManagerLoader::AddManagerTemplate(kManagerTemplate);
    engine::Templates::Register(std::string(ZBLLobby::kTitleFolder) + kGameScenePiecesFolder + "KVSubscriptionManager",
                                build);
}
