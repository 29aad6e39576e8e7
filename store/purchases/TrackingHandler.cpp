/*
 * Sends the analytics of a purchase from a remembered copy. ProcessPurchase and
 * TrackSubscriptionPurchase keep the model and the store record in the handler; DoTrackPurchase
 * reads both back, moves the revenue counters, sends the charge, builds the transaction event and
 * ends with the attribution events. The grant and the statistics must come first, because previous
 * balances are worked out backwards from the player's present ones and the milestones read the
 * updated totals. RecordOfCharge can later find the remembered record again from the JSON of a
 * charge.
 */
#include "store/purchases/TrackingHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/app/App.h"
#include "core/app/AttributionEventConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/Events.h"
#include "services/KVSerialTracker.h"
#include "store/purchases/PurchaseModel.h"

namespace {

using engine::Json;

// Null when there is no behaviour or it has no meta part, so callers test the result. The pointer
// is borrowed: the behaviour keeps ownership.
MetaGameBehavior* Meta() {
    GameBehavior* behavior = App::getBehavior();
    return behavior && behavior->metaGameBehavior ? behavior->metaGameBehavior.get() : nullptr;
}

}  // namespace

// Without a CompanyDevices instance the answer is false, so tracking then runs as on a player's
// device.
bool TrackingHandler::Muted() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice() && !CompanyDevices::TrackingAllowed;
}

// RecordOfCharge looks up "Sku" and "TransactionId" by these exact keys; renaming one here alone
// breaks the match there.
Json TrackingHandler::PurchaseInfo(const NativePurchase& record) {
    return Json{{"Sku", record.Sku},
                {"TransactionId", record.TransactionId},
                {"PackageName", record.PackageName},
                {"IsSubscription", record.IsSubscription},
                {"IsPending", record.IsPending}};
}

// Finds the latest purchase only, since the handler remembers one at a time. The result points
// into the handler itself, so the next remembered purchase overwrites what it shows; copy whatever
// must last longer.
const NativePurchase* TrackingHandler::RecordOfCharge(const Json& purchaseInfo) {
    TrackingHandler* handler = _Instance.get();
    if (!handler || !purchaseInfo.is_object()) return nullptr;
    const NativePurchase& record = handler->currentNativePurchase;
    const Json* sku = engine::Find(purchaseInfo, "Sku");
    const Json* transaction = engine::Find(purchaseInfo, "TransactionId");
    if (!sku || !transaction || !sku->is_string() || !transaction->is_string()) return nullptr;
    if (sku->get<std::string>() != record.Sku || transaction->get<std::string>() != record.TransactionId) return nullptr;
    return &record;
}

// Works on a copy of the model, so later changes to the caller's model do not reach the events. A
// pending record still replaces the remembered purchase.
void TrackingHandler::ProcessPurchase(const PurchaseModel& model, const NativePurchase& record) {
    currentPurchase = std::make_shared<PurchaseModel>(model);
    currentNativePurchase = record;
    if (!record.IsPending) DoTrackPurchase(nullptr);
}

// Tracks at once, without looking at IsPending. The extra property has a null value: the presence
// of its key is what marks the event.
void TrackingHandler::TrackSubscriptionPurchase(const PurchaseModel& model, const NativePurchase& record) {
    currentPurchase = std::make_shared<PurchaseModel>(model);
    currentNativePurchase = record;
    const Json extra{{"GT_auto_sub_renewal", nullptr}};
    DoTrackPurchase(&extra);
}

// Call it once per purchase: each run that passes the first checks moves the counters, sends
// another charge and raises the player's CreditsPurchased again. `extra` may be null.
void TrackingHandler::DoTrackPurchase(const Json* extra) {
    if (Muted() || !currentPurchase) return;
    const PurchaseModel& model = *currentPurchase;
    TrackerManager* tracker = TrackerManager::Instance();
    ::Player* player = App::Player();
    // Stands before the first tracker call, so without a player nothing is sent, not even the
    // charge.
    if (!player) return;

    tracker->superProperty(Events::MOST_RECENT_PURCHASE, engine::DateTime::UtcNow().ToString("MM/dd/yyyy"));
    tracker->increment(Events::LIFETIME_REVENUE, model.sale_price);
    tracker->peopleIncrement(Events::LIFETIME_REVENUE, model.sale_price);
    tracker->trackCharge(model.sale_price, Json{{"Item Purchased", model.Sku.value_or("")},
                                                {"Quantity", DecimalToJson(model.Credits())},
                                                {"Purchase_Info", PurchaseInfo(currentNativePurchase)}});

    Json props = Json::object();
    props["1st_purchase"] = model.PrePurchaseUserInfo.total_purchase == 0.0f;
    props["Amount"] = DecimalToJson(model.Credits());
    props["Entry Point"] = static_cast<int>(model.trackerPurchasePoint);
    props["Current Lvl"] = player->GetLevelForTracking();
    props["Current Lvl Name"] = player->GetLevelNameForTracking();
    props["Current Difficulty"] = player->GetDifficultyForTracking();
    props[player->GetProgressTypeForTracking()] = player->GetProgressForTracking();
    props["Package"] = model.Sku.value_or("");
    props["Price"] = model.sale_price;
    // The balance already holds the pack: 1500 credits now and a pack of 1000 give 500. The cached
    // figure on the next line is instead the one the model recorded before the purchase.
    props["Previous Balance"] = DecimalToJson(player->credits - model.Credits());
    props["Cached Previous Balance"] = DecimalToJson(model.PrePurchaseUserInfo.total_credits);
    props["Current Coins"] = DecimalToJson(player->credits);
    // Overwrites properties set so far, while those assigned further down overwrite `extra` in
    // turn.
    if (extra && extra->is_object())
        for (const auto& [key, value] : extra->items()) props[key] = value;
    const engine::Decimal zero;
    if (model.GoldenCurrency() > zero) props["Golden Currency"] = DecimalToJson(model.GoldenCurrency());
    if (model.Gems() > zero) {
        props["Gem Amount"] = DecimalToJson(model.Gems());
        props["Previous Gems"] = DecimalToJson(engine::Decimal(player->gems) - model.Gems());
    }
    if (model.Spins() > zero) props["Spins Amount"] = DecimalToJson(model.Spins());
    MetaGameBehavior* meta = Meta();
    if (meta && meta->supportsSales()) {
        props["Sale Type"] = model.ltoModifier;
        if (model.trackerPurchasePoint == TrackerPurchasePoints::Lobby_Sale ||
            model.trackerPurchasePoint == TrackerPurchasePoints::Game_Sale)
            props["Sale Target Price"] = model.targetSalePrice;
    }
    PlayerProperties& bag = player->Properties();
    // Counts the VIP bonus as purchased too: a pack of 1000 with 200 added raises the total by
    // 1200.
    bag.SetCreditsPurchased(bag.CreditsPurchased() + model.Credits() + model.vipAddedCredits);
    props["Feature Offer"] = model.ContainsInstruction(PurchaseCommands::Featured_Offer);
    const Json& info = model.PurchaseTrackingInfo();
    if (info.is_object())
        for (const auto& [key, value] : info.items()) {
            // The opposite rule to `extra`: here the property already set wins. The clash is
            // logged and skipped, and the remaining entries are still added.
            if (props.contains(key)) {
                engine::Log::Error("Not adding current purchase tracking info for " + key +
                                   " : key already exists in transaction info!");
                continue;
            }
            props[key] = value;
        }
    if (meta) meta->AppendPurchaseTracking(props, model);
    if (meta && meta->supportsBonusRewards() && model.vipApplied) {
        props["Bonus Level"] = model.vipLevel;
        props["Coin Amount from Bonus Level"] = DecimalToJson(model.vipAddedCredits);
        props["Gem Amount from Bonus Level"] = DecimalToJson(model.vipAddedGems);
        props["Reward Points"] = model.vipContribution;
    }
    tracker->track(Events::TRANSACTION, props);
    TrackSpecificGameLogic(model);
    // The transaction event has already gone out, so a standard exception from the attribution
    // events is logged here and does not reach the caller.
    try {
        TrackAttributionPurchaseEvents(model);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TrackingHandler: attribution events failed: ") + e.what());
    }
}

void TrackingHandler::TrackSpecificGameLogic(const PurchaseModel&) {}

// Does not ask Muted itself; it relies on DoTrackPurchase having done so.
void TrackingHandler::TrackAttributionPurchaseEvents(const PurchaseModel& model) {
    TrackerManager* tracker = TrackerManager::Instance();
    ::Player* player = App::Player();
    if (!player) return;
    if (model.PrePurchaseUserInfo.total_purchase == 0.0f) tracker->track(Events::FIRST_PURCHASE);
    // Tests for exactly 2, with this purchase already counted, so a third purchase does not send
    // the event again.
    if (player->num_purchase == 2) tracker->track(Events::REPEAT_PURCHASER);

    // The price in the device's number format without its points: 1.99 -> "199".
    std::string digits = engine::ToString(model.sale_price);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    if (std::optional<std::string> name = AttributionEventConfig::Current().FirstNameContaining(digits))
        tracker->track(*name);
    else
        engine::Log::Error("TrackingHandler: no attribution event for the price " + digits);

    struct Threshold {
        float amount;
        const char* event;
    };
    static constexpr Threshold kThresholds[] = {{50, Events::TOTAL_PURCHASE_THRESHOLD_50},
                                                {100, Events::TOTAL_PURCHASE_THRESHOLD_100},
                                                {500, Events::TOTAL_PURCHASE_THRESHOLD_500},
                                                {1000, Events::TOTAL_PURCHASE_THRESHOLD_1000}};
    const float total = player->total_purchased;
    // Compares the total with and without this purchase. A total of 104.99 after paying 9.99 was
    // 95 before, so only the 100 event goes out; a total of 120 after paying 99.99 was 20.01, so
    // one purchase sends both the 50 and the 100 events.
    for (const Threshold& t : kThresholds)
        if (total > t.amount && total - model.sale_price < t.amount) tracker->track(t.event);

    const std::string id = model.InternalId();
    // The three tests are independent: an id containing both "gems" and "bundle" sends both
    // events.
    if (id.find("gems") != std::string::npos) tracker->track(Events::PURCHASE_GEMS);
    if (id.find("bundle") != std::string::npos) tracker->track(Events::PURCHASE_BUNDLE);
    if (id.find("food") != std::string::npos) tracker->track(Events::PURCHASE_FOOD);
    if (KVSerialTracker* serial = KVSerialTracker::Instance()) {
        serial->PurchaseTrackHour();
        serial->PurchaseAndRetention();
    }
}

void TrackingHandler::TrackPurchaseFailed(const PurchaseModel* model, const std::string& errorCode,
                                          const std::string& errorRaw, const std::string& errorString) {
    if (Muted()) return;
    Json props = Json::object();
    // Without a model the event leaves out "Package" and "Price" but still carries the error.
    if (model) {
        props["Package"] = model->Sku.value_or("");
        props["Price"] = model->sale_price;
    }
    props["Error Code"] = errorCode;
    props["Error String"] = errorString;
    props["Error"] = errorRaw;
    TrackerManager::Instance()->track(Events::TRANSACTION_FAILED, props);
}
