/*
 * Keeps the golden and silver ticket records in step between the back-end, the store and the local
 * cache. State answers go through ReadVersion1 or ReadVersion2 into economy fields and records,
 * while a store purchase goes through ProcessPurchase, is registered with the back-end, and is
 * confirmed to the store once the grant is saved. Initialize must run first: it adds the purchase
 * listeners, loads the cached records and hooks the ticker that watches for expiry. The flags
 * subscriptionUpdated and econUpdated, with the time lastUpdated, decide when the state is asked
 * for again and which expiries count as new. Registrations and state requests are kept apart by a
 * counter, so that an early state answer can't undo a fresh grant.
 */
#include "store/subscriptions/SubscriptionHandler.h"

#include <algorithm>
#include <cstdlib>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/AppPauseIntent.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/FrameSkipper.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsManager.h"
#include "services/Events.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseAction.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "store/purchases/TrackingHandler.h"
#include "store/subscriptions/SubscriptionModel.h"

namespace {

using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;

// Internal ids, not store names: SkuOf translates them, and records and purchases carry the
// translated SKU as their package name.
constexpr const char* kGoldenId = "id_golden_ticket_subscription";
constexpr const char* kSilverId = "id_silver_ticket_subscription";
// The products whose records are accepted. UpdateSubscriptionModel and AlreadyGranted put a record
// in the silver slot if it has the silver SKU; the rest of this list shares the golden slot.
constexpr const char* kSubscriptionIds[] = {kGoldenId, kSilverId, "id_vip_subscription_1", "id_vip_subscription_2",
                                            "id_vip_subscription_3", "id_vip_subscription_4"};
// Stands in for a trial length that is present but unreadable; an absent one leaves the field as
// it was.
constexpr int kDefaultTrialDays = 3;

// The app's own manager wins over the singleton, so listeners must be added and removed through
// this same lookup.
InAppPurchasesManager* Manager() { return App::Purchases() ? App::Purchases() : InAppPurchasesManager::Instance(); }

// Null while there is no configuration or no store section in it, so callers test it before use.
StoreConfig* Store() {
    AppConfigs* configs = App::Configuration();
    return configs ? configs->storeConfig.get() : nullptr;
}

// Empty when the store configuration is absent or doesn't know the id. An empty result therefore
// means "no SKU" and must not count as a match.
std::string SkuOf(const char* internalId) {
    StoreConfig* store = Store();
    return store ? store->GetSku(internalId).value_or("") : std::string();
}

// Empty when the player has no usable id, and a lone space counts as none. The callers send no
// request in that case, since the id is the last part of the request path.
std::string ServerId() {
    ::Player* player = App::Player();
    if (!player || player->id.empty() || player->id == " ") return {};
    return player->id;
}

// Points into `object`, so the result lives only as long as that object does. A key whose value is
// JSON null still gives a non-null pointer.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A member of another kind, such as null, a number or a list, reads as absent. This lets the
// readers walk down nested answers without a type check at each level.
const Json* ObjectMember(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    return value && value->is_object() ? value : nullptr;
}

// Strict on purpose of type: the number 1 or the text "true" is no success, and neither is an
// answer that isn't an object.
bool SuccessOf(const Json& answer) {
    const Json* success = Member(answer, "success");
    return success && success->is_boolean() && success->get<bool>();
}

// An integer, or a text that holds one; none otherwise.
std::optional<int> IntOf(const Json& value) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Whole numbers written as floats pass, fractions don't: 3.0 gives 3, while 3.5 gives
        // none.
        if (d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The whole text has to be used up: "12" gives 12, but "12a" stops at the 'a' and gives none.
    // Empty text needs its own test, because strtol then leaves `end` on the terminator as if all
    // had been read.
    if (text.empty() || *end != '\0') return std::nullopt;
    return static_cast<int>(n);
}

// Sets `field` from a present, readable integer; anything else keeps it.
void ReadInt(const Json& object, const char* key, int& field) {
    // Absent and unreadable values both keep the old setting, so a partial answer changes only
    // what it carries.
    const Json* value = Member(object, key);
    if (!value) return;
    if (auto n = IntOf(*value)) field = *n;
}

// Text is parsed with the invariant culture, so "3.99" reads the same on a device whose language
// uses a decimal comma.
std::optional<float> NumberOf(const Json& value) {
    if (value.is_number()) return value.get<float>();
    if (!value.is_string()) return std::nullopt;
    engine::Decimal d;
    if (!engine::Decimal::TryParse(value.get<std::string>(), d, engine::NumberStyles::Float, engine::Culture::Invariant()))
        return std::nullopt;
    return static_cast<float>(d.ToDouble());
}

// A package without a price gives -1, which can't equal a server price of zero or more.
float SalePriceOf(const harbrook::storage::JsonDictionary& package) { return package.getFloat("sale_price", -1.0f); }

// The price check's money text, "$3.99".
std::string Dollars(float price) {
    return "$" + engine::Decimal::FromFloat(price).ToString("0.00", engine::Culture::Invariant());
}

}  // namespace

// ---- start ----

void SubscriptionHandler::Register() {
    // Ties the notification to the method for the whole class; AddObserver in Initialize then
    // names just the instance and the notification.
    NotificationCenter::RegisterHandler<SubscriptionHandler>(ServerHandler::kOnServerResponded,
                                                             &SubscriptionHandler::OnServerResponded);
}

// Both values are static and outlive a single handler. Clearing them lets the next handler
// initialize and removes the stamp that GetSubscription measures its waiting time from.
void SubscriptionHandler::ResetStatics() {
    lastServerCall = engine::DateTime();
    initialized = false;
}

SubscriptionHandler::~SubscriptionHandler() = default;

void SubscriptionHandler::AwakeLogic() {
    DefaultHandler<SubscriptionHandler>::AwakeLogic();
    // A handler made on first use sits at a scene root; it lasts for the run.
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
    // Comes after the base class's own awake step, and does nothing if another handler has already
    // started the service.
    Initialize();
}

// The static `initialized` lets one handler at a time run the service, while `listenersAdded_`
// records on the instance that it is the one. OnDestroy relies on that difference.
void SubscriptionHandler::Initialize() {
    if (initialized) return;
    Manager()->addSubscriptionListener(PurchaseAction::Member<&SubscriptionHandler::ProcessPurchase>(this),
                                       PurchaseAction::Member<&SubscriptionHandler::PurchaseFailed>(this));
    listenersAdded_ = true;
    // Has to come before the player flags below are set, since IsActive reads the loaded records
    // and would answer false for empty slots.
    LoadCurrentSubscription();
    FrameSkipper* ticker = gameObject().GetComponent<FrameSkipper>();
    if (!ticker) ticker = &gameObject().AddComponent<FrameSkipper>();
    frameSkipper = ticker;
    engine::Ref<SubscriptionHandler> self(this);
    // The ticker may already serve another component on this object, so its earlier callback is
    // kept and run first instead of being replaced.
    std::function<void()> before = std::move(ticker->updateLogic);
    ticker->updateLogic = [before = std::move(before), self] {
        if (before) before();
        if (self) self->UpdateNextSubscription();
    };
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, ServerHandler::kOnServerResponded);
        listening_ = true;
    }
    // Brings the player's flags in line with the cached records, so a ticket that ran out between
    // sessions is cleared without waiting for the server.
    if (::Player* player = App::Player()) {
        player->Properties().has_Active_Subscription = IsActive(Type::GOLDEN_TICKET);
        player->Properties().has_Active_Subscription_Silver = IsActive(Type::SILVER_TICKET);
    }
    initialized = true;
}

// Observer and purchase listeners are undone separately, because Initialize may have found no
// notification centre and still have added the listeners.
void SubscriptionHandler::OnDestroy() {
    if (listening_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->RemoveObserver(this, ServerHandler::kOnServerResponded);
    listening_ = false;
    // Only the handler that started the service hands it back, so a later one starts it again.
    if (!listenersAdded_) return;
    // The same method and instance pairs that Initialize added, taken from the same manager
    // lookup.
    Manager()->RemovePurchaseListeners(PurchaseAction::Member<&SubscriptionHandler::ProcessPurchase>(this),
                                       PurchaseAction::Member<&SubscriptionHandler::PurchaseFailed>(this));
    listenersAdded_ = false;
    initialized = false;
}

// ---- the state request ----

void SubscriptionHandler::GetSubscription() {
    // Asks the server for both tickets' state. The tests run from "can't ask" through "must wait"
    // to "asked too recently", and the request time is stamped only once all have passed, so a
    // refused call doesn't use up the interval.
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string player = ServerId();
    if (!requester || player.empty() || !requester->Reachable()) return;
    // A state read beside a registration can be answered before the registration lands, and its
    // counters would wind the purchase just counted back: ask once the registrations are answered.
    // A registration the requester dropped unanswered holds nothing back past its time limit.
    if (registrationsInFlight_ > 0 &&
        engine::Time::unscaledTimeAsDouble() - registrationSentAt_ < kTimeoutSeconds) {
        // Remembers the wish instead of dropping it: the callback of the last outstanding
        // registration calls GetSubscription again.
        stateAfterRegistration_ = true;
        return;
    }
    // Reached with no registration open or with the newest one past its time limit. Zeroing the
    // count stops a lost answer from blocking later state requests.
    registrationsInFlight_ = 0;
    // A call that comes too soon is dropped, not postponed. The stamp is taken at sending, so a
    // request that fails also starts the waiting time.
    if ((engine::DateTime::UtcNow() - lastServerCall).TotalSeconds() < secondsUntilNextRequest) return;
    lastServerCall = DateTimeCheat::UtcNow();
    // The version sent here decides the shape of the answer, and OnStateAnswer picks its reader by
    // the same setting.
    const int version = MetaGameBehavior::Current().SubscriptionVersion();
    const Json query{{"platform", GetPlatform()}, {"v", std::to_string(version)}};
    engine::Ref<SubscriptionHandler> self(this);
    requester->DoGet(
        kPath + player,
        [self](const std::string&, const std::shared_ptr<Json>& answer) {
            if (self) self->OnStateAnswer(answer);
        },
        false, false, &query, kTimeoutSeconds);
}

void SubscriptionHandler::OnStateAnswer(const std::shared_ptr<Json>& answer) {
    const Json empty = Json::object();
    // No answer is read as an empty object: the reader still moves lastUpdated, then stops because
    // success is missing.
    const Json& body = answer ? *answer : empty;
    if (MetaGameBehavior::Current().SubscriptionVersion() == 1)
        ReadVersion1(body);
    else
        ReadVersion2(body);
}

void SubscriptionHandler::OnServerResponded(const Notification&) {
    if (!MetaGameBehavior::Current().supportsSubscriptions()) return;
    // The sync after a store purchase: the grant itself brings the record.
    if (TrackingComponent::LastIntent() == AppPauseIntent::Transaction) return;
    // Keeps asking on server contact until both a record and an economy have been read.
    // UpdateNextSubscription clears the first flag when a ticket expires, which starts the asking
    // again.
    if (!subscriptionUpdated || !econUpdated) GetSubscription();
}

void SubscriptionHandler::UpdateOnSceneChanged() {
    if (!initialized || !MetaGameBehavior::Current().supportsSubscriptions()) return;
    // Without records this stays false, so a player who has no stored ticket causes no request
    // here.
    bool someLapsed = false;
    for (SubscriptionModel* model : eitherSubscription()) someLapsed = someLapsed || !model->IsActive();
    ::Player* player = App::Player();
    if (!someLapsed || !player) return;
    const PlayerProperties& p = player->Properties();
    // Counts paid periods only; a player who has had nothing but trials is left out of this
    // refresh.
    if (p.numSubscriptionsPurchased <= 0 && p.numSubscriptionsPurchased_Silver <= 0) return;
    // Also moves the limit used by UpdateNextSubscription: a record that ended before this moment
    // no longer counts there as newly lapsed.
    lastUpdated = ServerHandler::ServerTime();
    GetSubscription();
}

// ---- the readers ----

void SubscriptionHandler::ReadBucketKeys(const Json& bucket, bool golden) {
    // The silver bucket uses the same key names for its own fields and has fewer of them. Both
    // kinds then go on to the point multiplier below.
    if (!golden) {
        ReadInt(bucket, "lvl", _silverTicketUnlockLevel);
        ReadInt(bucket, "coins", _dailyCoinAmountSilver);
        ReadInt(bucket, "gems", _dailyGemAmountSilver);
    } else {
        // "lvl" first: it sets both golden levels, and "pplvl" may then differ.
        if (const Json* lvl = Member(bucket, "lvl"))
            if (auto n = IntOf(*lvl)) _goldenTicketUnlockLevel = _goldenTicketPopupUnlockLevel = *n;
        ReadInt(bucket, "pplvl", _goldenTicketPopupUnlockLevel);
        ReadInt(bucket, "lap", _goldenTicketLapsedDays);
        ReadInt(bucket, "interval_lvl", _goldenTicketIntervalLevels);
        ReadInt(bucket, "daily_limit", _goldenTicketDailyLimit);
        ReadInt(bucket, "coins", _dailyCoinAmount);
        ReadInt(bucket, "gems", _dailyGemAmount);
        // After "lvl": a price no package carries leaves the golden ticket off.
        if (const Json* price = Member(bucket, "price"))
            if (auto p = NumberOf(*price)) PriceCheck(*p);
    }
    // One multiplier serves both tickets. Version 2 reads golden before silver, so a readable
    // silver value is the one that stays; a missing or unreadable value keeps the current one.
    const Json* points = Member(bucket, "points");
    if (!points) {
        engine::Log::Error("Unable to parse 'economy' point multiplier value of '' defaulting to " +
                           engine::ToString(_pointMultiplier));
        return;
    }
    if (auto p = NumberOf(*points))
        _pointMultiplier = *p;
    else
        engine::Log::Error("Unable to parse 'economy' point multiplier value of '" +
                           (points->is_string() ? points->get<std::string>() : engine::Dump(*points)) +
                           "' defaulting to " + engine::ToString(_pointMultiplier));
}

// Stores the price even when nothing matches, as the pack lookups compare against it.
void SubscriptionHandler::PriceCheck(float price) {
    _goldenTicketServerPrice = price;
    for (const harbrook::storage::JsonDictionary& package : PackagesManager::GetAllSubscriptionPackages())
        if (SalePriceOf(package) == price) return;
    engine::Log::Error("No " + Dollars(price) +
                       " Subscription Price in client-side golden ticket subscription packs! Disabling subscription "
                       "feature until a price is matched.");
    // Replaces the level that "lvl" may just have set. With "lvl" 5, a server price of 4.99 and
    // packages at 3.99 only, the level ends at -1.
    _goldenTicketUnlockLevel = -1;
}

void SubscriptionHandler::ReadTrial(const Json& trial, bool golden) {
    const Json* android = ObjectMember(trial, "android");
    const Json* days = android ? Member(*android, "days") : nullptr;
    // Only the "android" part counts. No "days" keeps the present length, "7" sets 7, and a text
    // such as "week" sets the default of 3.
    if (!days) return;
    const std::optional<int> n = IntOf(*days);
    (golden ? _freeTrialDaysGolden : _freeTrialDaysSilver) = n.value_or(kDefaultTrialDays);
}

void SubscriptionHandler::ReadVersion1(const Json& answer) {
    // Moved before the success test, so a failed answer also counts as the latest server contact
    // when expiries are compared.
    lastUpdated = ServerHandler::ServerTime();
    if (!SuccessOf(answer)) return;
    if (const Json* economy = Member(answer, "economy")) {
        const Json* android = ObjectMember(*economy, "android");
        const Json* bucket = android ? ObjectMember(*android, GetBucket().c_str()) : nullptr;
        if (bucket) {
            // Version 1 carries no golden gems in the bucket: "golden"."gems" sets them.
            Json keys = *bucket;
            keys.erase("gems");
            ReadBucketKeys(keys, true);
        }
        // Set as soon as an economy is present, even if it has no bucket for this player, so that
        // OnServerResponded doesn't keep asking for it.
        econUpdated = true;
    }
    // Read after the bucket, so these values win: a bucket with 100 coins followed by a golden
    // entry with 150 leaves 150.
    if (const Json* golden = ObjectMember(answer, "golden")) {
        ReadInt(*golden, "coins", _dailyCoinAmount);
        ReadInt(*golden, "gems", _dailyGemAmount);
        if (const Json* points = Member(*golden, "points"))
            if (auto p = NumberOf(*points)) _pointMultiplier = *p;
        if (const Json* trial = ObjectMember(*golden, "trial")) ReadTrial(*trial, true);
    }
    if (const Json* silver = ObjectMember(answer, "silver")) {
        ReadInt(*silver, "coins", _dailyCoinAmountSilver);
        ReadInt(*silver, "unlock_level", _silverTicketUnlockLevel);
        ReadInt(*silver, "gems", _dailyGemAmountSilver);
        if (const Json* trial = ObjectMember(*silver, "trial")) ReadTrial(*trial, false);
    }
    if (const Json* subscriptions = ObjectMember(answer, "subscriptions")) {
        // Records come last and are independent of the economy; either ticket may be absent, and
        // its counters and record then stay untouched.
        if (const Json* golden = ObjectMember(*subscriptions, "golden")) UpdateSubData(*golden, true);
        if (const Json* silver = ObjectMember(*subscriptions, "silver")) UpdateSubData(*silver, false);
    }
}

void SubscriptionHandler::ReadVersion2(const Json& answer) {
    lastUpdated = ServerHandler::ServerTime();
    if (!SuccessOf(answer)) return;
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    // In version 2 the tickets are keyed by names the current game supplies, and the same names
    // find both the metadata nodes and the player's records.
    const std::string goldenName = meta.GoldenSubscriptionName(), silverName = meta.SilverSubscriptionName();
    const Json* metadata = ObjectMember(answer, "metadata");
    const Json* nodes = metadata ? ObjectMember(*metadata, "subscriptions") : nullptr;
    // Each ticket has its own node here, so one loop reads both, and a missing node skips that
    // ticket alone.
    for (const bool golden : {true, false}) {
        const Json* node = nodes ? ObjectMember(*nodes, (golden ? goldenName : silverName).c_str()) : nullptr;
        if (!node) continue;
        if (const Json* economy = Member(*node, "economy")) {
            if (const Json* value = ObjectMember(*economy, "value")) {
                if (const Json* bucket = ObjectMember(*value, GetBucket().c_str())) {
                    // A copy, because the answer is read-only and one key has to be left out.
                    Json keys = *bucket;
                    keys.erase("price");  // the node's own "price" is the one that counts
                    ReadBucketKeys(keys, golden);
                }
                if (const Json* trial = ObjectMember(*value, "trial")) ReadTrial(*trial, golden);
            }
            econUpdated = true;
        }
        // Read after the bucket on purpose: the bucket's "lvl" sets the golden level, and a failed
        // PriceCheck must be able to overwrite it with -1.
        const Json* price = Member(*node, "price");
        const std::optional<float> p = price ? NumberOf(*price) : std::nullopt;
        if (!p) continue;
        if (golden) {
            PriceCheck(*p);
            continue;
        }
        // The silver price is the silver package's: it never replaces the golden one.
        bool matched = false;
        for (const harbrook::storage::JsonDictionary& package : PackagesManager::GetAllSubscriptionPackages())
            matched = matched || (package.getString("id") == kSilverId && SalePriceOf(package) == *p);
        if (!matched)
            engine::Log::Error("No " + Dollars(*p) + " Subscription Price in the client-side silver ticket package!");
    }
    if (const Json* subscriptions = ObjectMember(answer, "subscriptions")) {
        if (const Json* golden = ObjectMember(*subscriptions, goldenName.c_str())) UpdateSubData(*golden, true);
        if (const Json* silver = ObjectMember(*subscriptions, silverName.c_str())) UpdateSubData(*silver, false);
    }
}

void SubscriptionHandler::UpdateSubData(const Json& holder, bool golden) {
    if (::Player* player = App::Player()) {
        PlayerProperties& p = player->Properties();
        auto counter = [&](const char* key, int& field) {
            // Differs from ReadInt: a key that is present but unreadable sets the counter to 0,
            // while an absent key keeps it.
            if (const Json* value = Member(holder, key)) field = IntOf(*value).value_or(0);
        };
        counter("non_trial_count", golden ? p.numSubscriptionsPurchased : p.numSubscriptionsPurchased_Silver);
        counter("trial_count", golden ? p.numTrialSubs : p.numTrialSubs_Silver);
    }
    // An answer without an active record leaves the stored one in place and doesn't set
    // subscriptionUpdated. The counters above are taken over either way.
    if (const Json* active = ObjectMember(holder, "active")) UpdateSubscriptionModel(*active);
}

void SubscriptionHandler::UpdateSubscriptionModel(const Json& record) {
    // Parsed into a spare model first, since the package name inside the record decides which slot
    // it belongs to.
    auto model = std::make_shared<SubscriptionModel>();
    model->ParseJsonDic(record);
    if (PackageNameIsValid(model->packageName)) {
        std::shared_ptr<SubscriptionModel>& slot =
            model->packageName == SkuOf(kSilverId) ? currentSilverSub : currentGoldenSub;
        // An occupied slot is refilled in place, not replaced, so the raw pointers given out by
        // getCurrentModel and eitherSubscription keep pointing at the live record.
        if (slot)
            slot->ParseJsonDic(record);
        else
            slot = model;
    } else {
        engine::Log::Warning("SubscriptionHandler: a record of the unknown package \"" + model->packageName +
                             "\" was left out");
    }
    // Set for a record of an unknown package too: the server has answered, and asking again would
    // bring no other slot to fill.
    subscriptionUpdated = true;
    SaveSubscription();
}

// ---- queries ----

std::shared_ptr<SubscriptionModel>* SubscriptionHandler::SlotOf(Type type) {
    // Other ticket types have no slot. The null result makes getCurrentModel return null, and
    // IsActive and CanCollect answer false.
    if (type == Type::GOLDEN_TICKET) return &currentGoldenSub;
    if (type == Type::SILVER_TICKET) return &currentSilverSub;
    return nullptr;
}

const std::shared_ptr<SubscriptionModel>* SubscriptionHandler::SlotOf(Type type) const {
    // Reuses the lookup above; the cast changes nothing, and the caller gets the slot back as
    // const.
    return const_cast<SubscriptionHandler*>(this)->SlotOf(type);
}

// The handler keeps ownership. Null means that the type has no slot or that its slot is empty.
SubscriptionModel* SubscriptionHandler::getCurrentModel(Type type) const {
    const std::shared_ptr<SubscriptionModel>* slot = SlotOf(type);
    return slot ? slot->get() : nullptr;
}

bool SubscriptionHandler::IsActive(Type type) const {
    SubscriptionModel* model = getCurrentModel(type);
    return model && model->IsActive();
}

bool SubscriptionHandler::CanCollect(Type type) const {
    SubscriptionModel* model = getCurrentModel(type);
    return model && model->CanCollect();
}

std::vector<SubscriptionModel*> SubscriptionHandler::eitherSubscription() const {
    // Golden first, and empty slots are left out, so callers can use each pointer without a null
    // test.
    std::vector<SubscriptionModel*> out;
    if (currentGoldenSub) out.push_back(currentGoldenSub.get());
    if (currentSilverSub) out.push_back(currentSilverSub.get());
    return out;
}

// The offer is found by the server's golden price, not by id; null means that no package carries
// that price. The caller gets the package's own data object.
std::shared_ptr<Json> SubscriptionHandler::GetCurrentPromoSubscriptionPack() const {
    for (const harbrook::storage::JsonDictionary& package : PackagesManager::GetAllSubscriptionPackages())
        if (SalePriceOf(package) == _goldenTicketServerPrice) return package.dataSource;
    return nullptr;
}

int SubscriptionHandler::GetGemsForSubscribedPackageName(const std::string& sku) const {
    StoreConfig* store = Store();
    for (const harbrook::storage::JsonDictionary& package : PackagesManager::GetAllSubscriptionPackages()) {
        // Without a store configuration no package can match, and the call ends in the error below
        // with 0.
        if (!store || store->GetSku(package.getString("id")).value_or("") != sku) continue;
        // The package sold at the server's price pays the amount the server sets; the others pay
        // what their own data says, or 0 if it says nothing.
        if (SalePriceOf(package) == _goldenTicketServerPrice) return _dailyCoinAmount;
        return package.getInt("gems_per_day", 0);
    }
    engine::Log::Error("SubscriptionHandler.GetCoinsForPackageName Error: no corresponding pack found for sku " + sku +
                       ". Returning 0 coins.");
    return 0;
}

int SubscriptionHandler::GetGemsForCurrentSubscription() const {
    // Looks at the golden slot alone; a silver ticket adds nothing to this amount.
    return currentGoldenSub ? GetGemsForSubscribedPackageName(currentGoldenSub->packageName) : 0;
}

bool SubscriptionHandler::PackageNameIsValid(const std::string& sku) {
    // Must come before the loop: an id without a SKU translates to empty text, which would
    // otherwise match an empty package name.
    if (sku.empty()) return false;
    for (const char* id : kSubscriptionIds)
        if (SkuOf(id) == sku) return true;
    return false;
}

std::string SubscriptionHandler::GetBucket() {
    ::Player* player = App::Player();
    // The bucket is the key under which the readers find this player's group of economy values.
    return player ? player->playerBucket : std::string();
}

// ---- the cache ----

void SubscriptionHandler::SaveSubscription() {
    // An empty slot deletes its key, so that a record dropped in memory doesn't come back at the
    // next start.
    const std::pair<const char*, const std::shared_ptr<SubscriptionModel>*> slots[] = {
        {kGoldenCacheKey, &currentGoldenSub}, {kSilverCacheKey, &currentSilverSub}};
    for (const auto& [key, slot] : slots) {
        if (*slot)
            engine::PlayerPrefs::SetString(key, (*slot)->Serialize());
        else
            engine::PlayerPrefs::DeleteKey(key);
    }
}

void SubscriptionHandler::LoadCurrentSubscription() {
    const std::pair<const char*, std::shared_ptr<SubscriptionModel>*> slots[] = {{kGoldenCacheKey, &currentGoldenSub},
                                                                                 {kSilverCacheKey, &currentSilverSub}};
    // A missing key leaves the slot as it is. An unreadable one empties it, and the next
    // SaveSubscription then removes the bad entry.
    for (const auto& [key, slot] : slots) {
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        *slot = SubscriptionModel::Deserialize(engine::PlayerPrefs::GetString(key));
        if (!*slot) engine::Log::Error(std::string("SubscriptionHandler: the cached record ") + key + " is unreadable");
    }
}

// ---- purchases ----

void SubscriptionHandler::ProcessPurchase(const NativePurchase& purchase) {
    // Never the token: it is the purchase's credential at the store.
    engine::Log::Info("SubscriptionHandler ProcessPurchase: " + purchase.PurchaseId + " " + purchase.TransactionId);
    // The store can deliver the same purchase more than once. A match with a record still in force
    // is only confirmed, not registered again.
    for (SubscriptionModel* model : eitherSubscription()) {
        if (!model->IsActive() || !model->isEqual(purchase)) continue;
        // In force and saved already: the store may forget it.
        Manager()->ConfirmPendingPurchase(purchase);
        // False means "nothing newly granted" and covers more than failure, as here where the
        // ticket is already in force.
        onSubscriptionPurchaseComplete.Invoke(false);
        return;
    }
    // Only a purchase of this product: a coin pack still in progress is not ours to take.
    InAppPurchasesManager* manager = Manager();
    // Emptied for each purchase, so a renewal or a repeated delivery isn't tracked with the
    // details of an earlier one. OnRegistrationAnswer skips its tracking while this is empty.
    currentPurchase.reset();
    if (const PurchaseModel* pending = manager->CurrentPurchase(); pending && pending->Sku == purchase.Sku) {
        // A copy, so the id and the total filled in below don't change the manager's own model.
        auto model = std::make_shared<PurchaseModel>(*pending);
        StoreConfig* store = Store();
        if (auto id = store ? store->GetId(purchase.Sku) : std::nullopt) model->id = *id;
        // Taken now, before RegisterPurchase runs on the server's answer, so it holds the total
        // from before this purchase.
        if (::Player* player = App::Player()) model->PrePurchaseUserInfo.total_purchase = player->total_purchased;
        manager->ClearPurchaseFromPrefs();
        currentPurchase = model;
    }
    currentNativePurchase = purchase;

    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string player = ServerId();
    // Ends without confirming to the store, so the purchase isn't marked as done although nothing
    // was granted.
    if (!requester || player.empty()) {
        engine::Log::Warning("SubscriptionHandler: no back-end to register " + purchase.TransactionId + " with");
        onSubscriptionPurchaseComplete.Invoke(false);
        return;
    }
    const Json body{{"package_name", purchase.Sku},       {"product_id", purchase.PurchaseId},
                    {"transaction_id", purchase.TransactionId}, {"token", purchase.Token()},
                    {"purchase_json", purchase.OriginalJson}, {"signature", purchase.Signature}};
    engine::Ref<SubscriptionHandler> self(this);
    // Counted before sending, so a GetSubscription call made from here on waits. With two
    // registrations open, the time limit runs from the later one.
    ++registrationsInFlight_;
    registrationSentAt_ = engine::Time::unscaledTimeAsDouble();
    requester->DoPost(
        kPath + player, body,
        [self, purchase](const std::string&, const std::shared_ptr<Json>& answer) {
            if (!self) return;
            // GetSubscription may have zeroed the count after the time limit. A late answer would
            // then give -1, and the clamp keeps it at 0.
            self->registrationsInFlight_ = std::max(0, self->registrationsInFlight_ - 1);
            self->OnRegistrationAnswer(purchase, answer);
            // Tests `self` again, because listeners called by OnRegistrationAnswer may have
            // destroyed the handler. The postponed state request goes out only after the last open
            // registration.
            if (self && self->registrationsInFlight_ == 0 && self->stateAfterRegistration_) {
                self->stateAfterRegistration_ = false;
                self->GetSubscription();
            }
        },
        kTimeoutSeconds);
}

void SubscriptionHandler::PurchaseFailed(const NativePurchase&) { onSubscriptionPurchaseComplete.Invoke(false); }

void SubscriptionHandler::OnRegistrationAnswer(const NativePurchase& purchase, const std::shared_ptr<Json>& answer) {
    // Success without a "subscription" object is handled like a failure, since there would be no
    // record to store.
    const Json* record = answer && SuccessOf(*answer) ? ObjectMember(*answer, "subscription") : nullptr;
    if (!record) {
        // Left unconfirmed: the store delivers it again at the next start.
        engine::Log::Warning("SubscriptionHandler: no record for " + purchase.TransactionId +
                             (answer ? ": " + engine::Dump(*answer) : std::string()));
        onSubscriptionPurchaseComplete.Invoke(false);
        return;
    }
    // Tested before any counter changes: a purchase granted earlier must not raise the counts or
    // extend the ad cooldown a second time.
    const Json* status = Member(*answer, "status");
    if (status && status->is_string() && status->get<std::string>() == "already_granted")
        return AlreadyGranted(purchase, *record);

    lastUpdated = ServerHandler::ServerTime();
    subscriptionUpdated = true;
    auto model = std::make_shared<SubscriptionModel>();
    model->ParseJsonDic(*record);
    ::Player* player = App::Player();
    const bool golden = model->packageName == SkuOf(kGoldenId);
    const bool silver = !golden && model->packageName == SkuOf(kSilverId);
    // For another package, or without a player, slots and counters stay as they are, while the
    // tracking, saving and confirming below still run.
    if ((golden || silver) && player) {
        std::shared_ptr<SubscriptionModel>& slot = golden ? currentGoldenSub : currentSilverSub;
        if (slot)
            slot->ParseJsonDic(*record);
        else
            slot = model;
        PlayerProperties& p = player->Properties();
        (golden ? p.has_Active_Subscription : p.has_Active_Subscription_Silver) = true;
        // Trials and paid periods are counted apart, and UpdateOnSceneChanged looks at the paid
        // counts alone.
        if (model->trial)
            ++(golden ? p.numTrialSubs : p.numTrialSubs_Silver);
        else
            ++(golden ? p.numSubscriptionsPurchased : p.numSubscriptionsPurchased_Silver);
        const int days = golden ? _freeTrialDaysGolden : _freeTrialDaysSilver;
        // Adds to the present end of the cooldown, not to the current time: an end on the 10th
        // with 3 trial days becomes the 13th. This applies to paid periods as well as trials.
        AdsManager::SetAdsWatchedCooldownEnd(AdsManager::AdsWatchedCooldownEnd().AddDays(days));
    }

    // Tracking needs the details of a purchase started through the manager, so renewals found by
    // UpdateNextSubscription without a pending purchase pass it by.
    if (currentPurchase) {
        PurchaseModel& bought = *currentPurchase;
        TrackerManager* tracker = TrackerManager::Instance();
        if (!model->trial && bought.sale_price > 0) {
            // The event name is the price without its point: 3.99 becomes "399".
            std::string priceEvent = engine::ToString(bought.sale_price);
            priceEvent.erase(std::remove(priceEvent.begin(), priceEvent.end(), '.'), priceEvent.end());
            tracker->track(Events::SUBSCRIPTION_PURCHASE);
            tracker->track(priceEvent);
            engine::Log::Info(std::string("Tracking Subscription event(s): ") + Events::SUBSCRIPTION_PURCHASE + ", " +
                              priceEvent);
            PurchasesHandler::RegisterPurchase(bought, PurchaseStatistics::Subscription);
            if (TrackingHandler* tracking = TrackingHandler::Instance())
                tracking->TrackSubscriptionPurchase(bought, purchase);
        } else if (App::IsCurrentGameFromTriviaFamily()) {
            // Reached for a trial, or for a purchase without a positive price, and then only in
            // games of this family.
            tracker->track(Events::SUBSCRIPTION_TRIAL_START,
                           Json{{"Entry Point", TrackerPurchasePointName(PurchaseProxy::CurrentPurchasePoint())}});
        }
    }
    LocalNotificationsPlugin::KillNotification(NotificationType::GT_FREE_TRIAL);

    // Saved before the store hears of it: a crash in between only means one more delivery.
    SaveSubscription();
    // The counters live in the player's state and the records in the preferences, so both are
    // written before the confirmation.
    if (player) player->SaveState();
    engine::PlayerPrefs::Save();
    Manager()->ConfirmPendingPurchase(purchase);
    // The only place where the handler reports true: a new record was received, saved and
    // confirmed.
    onSubscriptionPurchaseComplete.Invoke(true);
}

// Stores the record and confirms the purchase, but leaves counters, ad cooldown and tracking
// alone. The later or equal expiry wins: with a stored expiry of 200, a record of 100 is ignored,
// while one of 200 is read in again.
void SubscriptionHandler::AlreadyGranted(const NativePurchase& purchase, const Json& record) {
    engine::Log::Info("SubscriptionHandler: " + purchase.TransactionId + " was granted before; nothing granted");
    auto model = std::make_shared<SubscriptionModel>();
    model->ParseJsonDic(record);
    if (PackageNameIsValid(model->packageName)) {
        std::shared_ptr<SubscriptionModel>& slot =
            model->packageName == SkuOf(kSilverId) ? currentSilverSub : currentGoldenSub;
        // A replay of an older period must not wind a newer record back.
        if (!slot)
            slot = model;
        else if (engine::Decimal::Compare(model->expire_at, slot->expire_at) >= 0)
            slot->ParseJsonDic(record);
    }
    SaveSubscription();
    engine::PlayerPrefs::Save();
    Manager()->ConfirmPendingPurchase(purchase);
    onSubscriptionPurchaseComplete.Invoke(false);
}

// ---- collect ----

void SubscriptionHandler::CollectSubscription(Type type) {
    SubscriptionModel* model = getCurrentModel(type);
    // Returns without raising onSubscriptionCollectAttempt, as does the test for player and
    // requester below. A caller that waits for the event should check CanCollect first.
    if (!model || !model->CanCollect()) return;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string player = ServerId();
    if (!requester || player.empty()) return;
    const Json body{{"collect", true}, {"package_name", model->packageName}, {"package", model->packageName}};
    engine::Ref<SubscriptionHandler> self(this);
    requester->DoPut(
        kPath + player, body,
        [self](const std::string&, const std::shared_ptr<Json>& answer) {
            if (self) self->OnCollectAnswer(answer);
        },
        kTimeoutSeconds);
}

void SubscriptionHandler::OnCollectAnswer(const std::shared_ptr<Json>& answer) {
    lastUpdated = ServerHandler::ServerTime();
    const Json empty = Json::object();
    const Json& body = answer ? *answer : empty;
    // The record is updated before the listeners are called, so they already see the new collect
    // state. An empty record object is skipped, as it would hold nothing to store.
    if (SuccessOf(body))
        if (const Json* record = ObjectMember(body, "subscription"); record && !record->empty())
            UpdateSubscriptionModel(*record);
    // Listeners get the whole answer, also on failure; without an answer they get an empty object.
    onSubscriptionCollectAttempt.Invoke(body);
}

// ---- expiry and renewal ----

void SubscriptionHandler::UpdateNextSubscription() {
    if (!MetaGameBehavior::Current().supportsSubscriptions()) return;
    const std::vector<SubscriptionModel*> records = eitherSubscription();
    if (records.empty()) return;
    // Holds a record that ended since the last server contact: contact at 12:00 and expiry at
    // 12:30 counts at 12:31, an expiry at 11:50 doesn't. Names are copied because ProcessPurchase
    // below may change the records.
    std::vector<std::string> lapsed;
    for (SubscriptionModel* model : records)
        if (!model->IsActive() && model->expireTime() >= lastUpdated) lapsed.push_back(model->packageName);
    // Acts on an expiry once: the flag is cleared below and is set again only when a new record
    // arrives, so the ticker doesn't repeat the request on later runs.
    if (lapsed.empty() || !subscriptionUpdated) return;
    InAppPurchasesManager* manager = Manager();
    for (const std::string& sku : lapsed) {
        // The store is asked first, since it may have renewed the ticket already. Its latest
        // purchase then takes the same path as a new one.
        if (sku.empty() || !manager->IsSubscribedTo(sku)) continue;
        if (std::optional<NativePurchase> renewal = manager->GetLastSubscription(sku)) ProcessPurchase(*renewal);
    }
    subscriptionUpdated = false;
    lastUpdated = ServerHandler::ServerTime();
    // If a renewal was just sent for registration, this call is postponed until its answer;
    // otherwise it asks at once, subject to the usual interval.
    GetSubscription();
}
