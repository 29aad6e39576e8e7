/*
 * Holds the ladder's period, offers and progress, and settles claims. Each sync message applies
 * the knob, resets progress outside the period and reschedules the two notices, in that order. A
 * claim enters through TryPurchase: a free offer is granted at once, a paid one goes to the store
 * and comes back through the purchase listeners. Both end in OnPurchaseSuccess, which moves the
 * saved index on before the popup is told. That index is the only progress kept: it points into
 * freebiesData, and once it equals the number of offers nothing is left to claim.
 */
#include "offers/freebies/ZBLFreebiesManager.h"

#include <charconv>
#include <cstdio>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Kavelin.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/OfferKnobs.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"

namespace {

const engine::DateTime kEarliest{};

// A missing key gives 0, and so does a value of another kind, such as 50 in quotes or 50.5.
int IntField(const engine::Json& offer, const char* key) {
    const engine::Json* v = engine::Find(offer, key);
    return v && v->is_number_integer() ? v->get<int>() : 0;
}

// Empty carries meaning for the ladder: no PackageID makes an offer free, no CreditPackageID hides
// the struck price, and no Icon leaves the row's sprite alone.
std::string TextField(const engine::Json& offer, const char* key) {
    const engine::Json* v = engine::Find(offer, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// The offers the main title's manager carries, from its packaged record.
void AddManager(engine::GameObject& root) {
    auto& manager = root.AddComponent<ZBLFreebiesManager>();
    const auto text = engine::Resources::LoadText(ZBLFreebiesManager::kOffersPath);
    if (!text) {
        engine::Log::Error(std::string("Freebies offers missing: ") + ZBLFreebiesManager::kOffersPath);
        return;
    }
    bool ok = false;
    const engine::Json record = engine::ParseJson(*text, &ok);
    if (!ok) {
        engine::Log::Error("Freebies offers do not parse");
        return;
    }
    manager.freebiesData = ZBLFreebiesManager::ParseOffers(record);
}

std::string ImageUrl() {
    if (auto* quiz = dynamic_cast<ZBLMetaGameBehavior*>(&MetaGameBehavior::Current())) return quiz->FreebiesLPN_URL();
    return {};
}

}  // namespace

void ZBLFreebiesManager::Register() {
    engine::TypeRegistry::Register<ZBLFreebiesManager>("ZBLFreebiesManager");
    NotificationCenter::RegisterHandler<ZBLFreebiesManager>(kSyncMessage, &ZBLFreebiesManager::OnServerSync);
    engine::Templates::Register(kTemplatePath, &AddManager);
    // The religious edition runs the same ladder, shown by its lobby pill.
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Zorbalee, Kavelin::GameNames::Halvesta});
}

// List order is claim order, and the saved index counts only the offers kept here. If the second
// of three entries is dropped, the third becomes index 1.
std::vector<ZBLFreebiesData> ZBLFreebiesManager::ParseOffers(const engine::Json& record) {
    std::vector<ZBLFreebiesData> offers;
    const engine::Json* list = engine::Find(record, "offers");
    if (!list || !list->is_array()) return offers;
    for (const engine::Json& offer : *list) {
        if (!offer.is_object()) continue;
        ZBLFreebiesData data;
        data.Icon = TextField(offer, "Icon");
        data.Discount = IntField(offer, "Discount");
        data.PackageID = TextField(offer, "PackageID");
        data.CreditPackageID = TextField(offer, "CreditPackageID");
        data.CoinAmount = IntField(offer, "CoinAmount");
        data.GemAmount = IntField(offer, "GemAmount");
        // An offer that grants nothing would only stall the ladder.
        if (data.CoinAmount <= 0 && data.GemAmount <= 0) continue;
        offers.push_back(std::move(data));
    }
    return offers;
}

void ZBLFreebiesManager::InitMonoSingleton() {
    // Until a knob sets the period, an end time of yesterday keeps Available false.
    expireTime = DateTimeCheat::Today().AddDays(-1);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kSyncMessage);
    purchases_.Listen(this, &ZBLFreebiesManager::OnPurchaseCompleted, &ZBLFreebiesManager::OnPurchaseFailure);
}

void ZBLFreebiesManager::OnDestroy() {
    purchases_.Stop();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

// ---- state ----

int ZBLFreebiesManager::UnlockedIndex() const { return engine::PlayerPrefs::GetInt(kUnlockIndexKey, 0); }

// Both ends of the period count as inside it. With six offers, the sixth claim moves the index to
// 6, equal to the count, and the ladder is no longer available.
bool ZBLFreebiesManager::Available() const {
    if (!GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), unlockLevel)) return false;
    const engine::DateTime now = DateTimeCheat::Now();
    if (now < startTime || now > expireTime) return false;
    return UnlockedIndex() != FreebiesCount();
}

// Null stands for no offer: the index equals the count after the last claim, and the popup's own
// index is -1 when no claim is running. The pointer goes into freebiesData, so use it before that
// list changes.
const ZBLFreebiesData* ZBLFreebiesManager::GetZBLFreebiesData(int index) const {
    if (index < 0 || index >= FreebiesCount()) return nullptr;
    return &freebiesData[static_cast<size_t>(index)];
}

// From here on the current offer is the next one, so callers must read what they need from the
// claimed offer first.
void ZBLFreebiesManager::UnlockNextFreebie() {
    engine::PlayerPrefs::SetInt(kUnlockIndexKey, UnlockedIndex() + 1);
    engine::PlayerPrefs::Save();
}

// Shows the largest unit that is not zero and the one below it: 2 days, 3 hours and 10 minutes
// give "2d 3h", and 5 minutes 7 seconds give "5m 07s". A span of zero or less gives an empty text.
std::string ZBLFreebiesManager::RemainTimeText(engine::TimeSpan left) {
    if (left.Ticks() <= 0) return {};
    auto part = [](int value, const char* unit) { return value ? std::to_string(value) + unit : std::string(); };
    auto seconds = [](int value) {
        if (!value) return std::string();
        char text[8];
        std::snprintf(text, sizeof text, "%02ds", value);
        return std::string(text);
    };
    if (left.Days() > 0) return part(left.Days(), "d") + " " + part(left.Hours(), "h");
    if (left.Hours() > 0) return part(left.Hours(), "h") + " " + part(left.Minutes(), "m");
    if (left.Minutes() > 0) return part(left.Minutes(), "m") + " " + seconds(left.Seconds());
    return seconds(left.Seconds());
}

std::string ZBLFreebiesManager::GetRemainTimeString() const { return RemainTimeText(expireTime - DateTimeCheat::Now()); }

MXRWindow* ZBLFreebiesManager::ShowPopup(TrackerPurchasePoints purchasePoint) {
    trackerPurchasePoint = purchasePoint;
    ShowedPopup = true;
    return MetaGameBehavior::Current().ShowUGUIMonolith("ZBLFreebiesPopup", false);
}

// ---- the knob ----

void ZBLFreebiesManager::OnServerSync(const Notification&) {
    // The knob goes first because the expiry check and the notices read the period it sets.
    // Without knobs both still run, on the values already held.
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (knobs) {
        const harbrook::storage::JsonDictionary words = knobs->getWordGameplayKnobs();
        if (words.dataSource) ApplyKnob(*words.dataSource);
    }
    CheckExpiration();
    SetNotification();
}

void ZBLFreebiesManager::ApplyKnob(const engine::Json& knobs) {
    if (!knobs.is_object() || !knobs.contains(kKnob) || !knobs[kKnob].is_object()) return;
    const engine::Json& knob = knobs[kKnob];
    if (auto ul = offer_knobs::Text(knob, "ul"))
        unlockLevel = offer_knobs::WholeNumber(*ul);
    else
        engine::Log::Error("Freebies Show knob ul not found");
    // Read before the start date, because the end is worked out from both below: a start of 1
    // March with 7 days ends on 8 March at the same hour. A missing field is logged and keeps its
    // old value.
    if (auto d = offer_knobs::Text(knob, "d"))
        durationDays = offer_knobs::WholeNumber(*d);
    else
        engine::Log::Error("Freebies Show knob day duration not found");
    if (auto st = offer_knobs::Text(knob, "st")) {
        startTime = MXRDateTime::ParseInvariant(*st, kEarliest);
        expireTime = startTime.AddDays(durationDays);
    } else {
        engine::Log::Error("Freebies Show knob start date not found");
    }
}

// Unlike Available, this test leaves out the number of claims, so a finished ladder keeps its
// index and does not start over within the same period.
void ZBLFreebiesManager::CheckExpiration() {
    const engine::DateTime now = DateTimeCheat::Now();
    const bool inPeriod = GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), unlockLevel) &&
                          startTime <= now && now <= expireTime;
    if (inPeriod) return;
    // Every new period starts from the first offer.
    engine::PlayerPrefs::SetInt(kUnlockIndexKey, 0);
}

// ---- notifications ----

void ZBLFreebiesManager::SetNotification() {
    // Both pending notices are dropped first, so repeated syncs replace them rather than add more.
    LocalNotificationsPlugin::KillNotification(NotificationType::FREEBIES_START);
    LocalNotificationsPlugin::KillNotification(NotificationType::FREEBIES_END);
    const engine::DateTime now = DateTimeCheat::Now();
    // The start notice is posted only while more than 36 hours remain. For an end at 8 March 00:00
    // the limit is 6 March 12:00.
    if (now < expireTime.AddDays(-1).AddHours(-12)) {
        const engine::DateTime startNoon = startTime.Date().AddHours(12);
        engine::DateTime when = startNoon;
        // Once noon of the starting day has passed, the next noon is used: at 09:40 that is today
        // at 12:00, and at 14:20 it is 36 hours after today's midnight, tomorrow at 12:00.
        if (startNoon <= now) when = now.Date().AddHours(now.Hour() <= 11 ? 12 : 36);
        PostStartNotif(when);
    }
    if (now < expireTime.AddHours(-12)) PostEndNotif(expireTime.AddHours(-12));
}

void ZBLFreebiesManager::PostStartNotif(engine::DateTime when) {
    // SpecifyKind labels the time as local without shifting it, so a computed noon stays noon on
    // the device.
    LocalNotificationsPlugin::PostNotifWithImage(
        NotificationType::FREEBIES_START, engine::DateTime::SpecifyKind(when, engine::DateTimeKind::Local),
        NotificationInterval::NO_INTERVAL, std::string(kTitle), std::string(kStartMessage),
        engine::Json{{"notification_type", "freebies_start"}}, ImageUrl(), NotificationPriority::DEFAULT, true);
}

void ZBLFreebiesManager::PostEndNotif(engine::DateTime when) {
    LocalNotificationsPlugin::PostNotifWithImage(
        NotificationType::FREEBIES_END, engine::DateTime::SpecifyKind(when, engine::DateTimeKind::Local),
        NotificationInterval::NO_INTERVAL, std::string(kTitle), std::string(kEndMessage),
        engine::Json{{"notification_type", "freebies_end"}}, ImageUrl(), NotificationPriority::DEFAULT, true);
}

// A sync within the ten seconds cancels the test notice, since SetNotification drops both kinds.
void ZBLFreebiesManager::HackSendStartNotification() { PostStartNotif(DateTimeCheat::Now().AddSeconds(10)); }
void ZBLFreebiesManager::HackSendEndNotification() { PostEndNotif(DateTimeCheat::Now().AddSeconds(10)); }

// ---- claiming ----

std::optional<std::string> ZBLFreebiesManager::LocalPriceOf(const std::string& packageId) {
    if (packageId.empty()) return std::nullopt;
    std::shared_ptr<engine::Json> package = PackagesManager::GetPackageById(packageId);
    if (!package) return std::nullopt;
    return PurchaseModel(*package).LocalPrice();
}

// The popup has switched its buttons off before calling, so a claim that never reaches the store
// must report its result at once.
void ZBLFreebiesManager::TryPurchase() {
    const ZBLFreebiesData* offer = CurrentUnlockedFreebiesData();
    if (!offer) {
        OnPurchaseFail();
        return;
    }
    if (offer->Free()) {
        OnPurchaseSuccess();
        return;
    }
    PurchaseProxy::SetCurrentPurchasePoint(trackerPurchasePoint);
    std::shared_ptr<engine::Json> package = PackagesManager::GetPackageById(offer->PackageID);
    if (!package) {
        engine::Log::Error("Freebies package " + offer->PackageID + " not found");
        OnPurchaseFail();
        return;
    }
    PurchaseModel model(*package);
    // The amounts travel with the purchase, which is why OnPurchaseSuccess adds nothing itself for
    // a paid offer.
    if (offer->CoinAmount > 0) model.AddReward(PackagesManager::CREDITS, engine::Decimal(offer->CoinAmount));
    if (offer->GemAmount > 0) model.AddReward(PackagesManager::GEMS, engine::Decimal(offer->GemAmount));
    // A failure can come in through OnPurchaseFailure before Purchase returns. The flag, cleared
    // here, then stops the check below from telling the popup a second time.
    failureReported_ = false;
    // A start the store refused reports nothing later: the popup must get its buttons back.
    if (!PurchaseProxy::Purchase(model) && !failureReported_) OnPurchaseFail();
}

void ZBLFreebiesManager::OnPurchaseSuccess() {
    const ZBLFreebiesData* offer = CurrentUnlockedFreebiesData();
    if (!offer) return;
    if (offer->Free()) {
        if (Player* player = App::Player()) {
            if (offer->CoinAmount > 0)
                player->AddCredits(engine::Decimal(offer->CoinAmount), kSource, "", nullptr, true);
            if (offer->GemAmount > 0) {
                player->AddGems(offer->GemAmount, kSource, "");
                player->TrackNonCoinReward(kSource, "", "Gems", std::to_string(offer->GemAmount), nullptr);
            }
        }
    }
    // Recorded with the grant, before any payout animation: closing the app now
    // cannot hand out the same offer again.
    UnlockNextFreebie();
    // Told last, with the index already moved, so the popup has to find the claimed offer by the
    // index it noted earlier. The popup empties this handler when it is disabled.
    if (OnPurchaseAttemptResult) OnPurchaseAttemptResult(true);
}

void ZBLFreebiesManager::OnPurchaseFail() {
    if (OnPurchaseAttemptResult) OnPurchaseAttemptResult(false);
}

void ZBLFreebiesManager::OnPurchaseCompleted(const PurchaseModel& model) {
    const ZBLFreebiesData* offer = CurrentUnlockedFreebiesData();
    // Counts only for a paid current offer whose PackageID occurs in the purchase's id; other
    // purchases must not move the ladder.
    if (!offer || offer->Free() || model.InternalId().find(offer->PackageID) == std::string::npos) return;
    OnPurchaseSuccess();
}

void ZBLFreebiesManager::OnPurchaseFailure(const PurchaseModel& model) {
    const ZBLFreebiesData* offer = CurrentUnlockedFreebiesData();
    if (!offer || offer->Free() || model.InternalId().find(offer->PackageID) == std::string::npos) return;
    failureReported_ = true;
    OnPurchaseFail();
}
