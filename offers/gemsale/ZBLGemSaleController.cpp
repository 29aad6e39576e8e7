/*
 * Holds the sale's dates, unlock level and purchased flag, and works out from them whether the
 * sale runs. At start the stored dates are loaded; the first server sync may then replace them and
 * store the new ones, so the last known dates serve until it arrives. IsActive checks every
 * condition anew on each call, and TryShowGemSalePopup depends on it. Purchase results arrive
 * through the listeners, are matched by package id and are passed on through
 * OnPurchaseAttemptResult.
 */
#include "offers/gemsale/ZBLGemSaleController.h"

#include <cmath>
#include <string>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/OfferKnobs.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/KVStoreController.h"

namespace {

// Equal to the default of startTime and endTime, so a date never set and a date that failed to
// parse look the same to IsActive.
const engine::DateTime kUnset{};

// Accepts the text only if stoi used all of it: "12" gives 12, but "12a" gives 0. Empty or
// out-of-range text makes stoi throw, which also ends as 0.
int ParseLevel(const std::string& text) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace

// AddObserver passes only the message name, so this registration is what ties that message to
// OnServerSync.
void ZBLGemSaleController::Register() {
    NotificationCenter::RegisterHandler<ZBLGemSaleController>(kSyncMessage, &ZBLGemSaleController::OnServerSync);
}

void ZBLGemSaleController::InitMonoSingleton() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kSyncMessage);
    purchases_.Listen(this, &ZBLGemSaleController::OnPurchaseCompleted, &ZBLGemSaleController::OnPurchaseFailure);
    LoadDates();
}

void ZBLGemSaleController::OnDestroy() {
    purchases_.Stop();
    // Once the knob has been applied, OnServerSync has already removed the observer.
    if (!knobApplied_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

// The invariant form: a culture change between runs cannot move the sale.
void ZBLGemSaleController::LoadDates() {
    const std::string start = engine::PlayerPrefs::GetString(kStartKey);
    const std::string end = engine::PlayerPrefs::GetString(kEndKey);
    if (!start.empty()) startTime = MXRDateTime::ParseInvariant(start, kUnset);
    if (!end.empty()) endTime = MXRDateTime::ParseInvariant(end, kUnset);
}

void ZBLGemSaleController::OnServerSync(const Notification&) {
    if (knobApplied_) return;
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (knobs) {
        const harbrook::storage::JsonDictionary words = knobs->getWordGameplayKnobs();
        if (words.dataSource) ApplyKnob(*words.dataSource);
    }
    // Set even when no knobs were found, so later syncs in this run change nothing.
    knobApplied_ = true;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

void ZBLGemSaleController::ApplyKnob(const engine::Json& knobs) {
    if (!knobs.is_object() || !knobs.contains("gem_sal") || !knobs["gem_sal"].is_object()) return;
    const engine::Json& sale = knobs["gem_sal"];
    if (auto ul = offer_knobs::Text(sale, "ul"))
        unlockLevel = ParseLevel(*ul);
    else
        engine::Log::Info("Gem Sale, failed to get parse knob: ul");
    // A missing key leaves the date loaded from the preferences in force. A key that is present
    // replaces both the field and the stored copy, and text that does not parse makes the date
    // unset, which turns the sale off.
    auto date = [&](const char* key, const char* pref, engine::DateTime& into) {
        auto text = offer_knobs::Text(sale, key);
        if (!text) {
            engine::Log::Info(std::string("Gem Sale, failed to get parse knob: ") + key);
            return;
        }
        into = MXRDateTime::ParseInvariant(*text, kUnset);
        engine::PlayerPrefs::SetString(pref, MXRDateTime::SerializeInvariant(into));
    };
    date("sd", kStartKey, startTime);
    date("ed", kEndKey, endTime);
}

// Both ends are inclusive: the sale is active at exactly startTime and at exactly endTime. An
// unset date on either side means no sale, not an open-ended one.
bool ZBLGemSaleController::IsActive() const {
    if (engine::PlayerPrefs::GetInt(kPurchasedKey) == 1) return false;
    if (!GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), unlockLevel)) return false;
    const engine::DateTime now = DateTimeCheat::Now();
    if (startTime == kUnset || now < startTime) return false;
    if (endTime == kUnset || now > endTime) return false;
    return true;
}

// The pointer refers to package_ inside this controller, so it must not outlive it. A failed
// search is not remembered, so a later call looks again once the store has its packages.
const PurchaseModel* ZBLGemSaleController::GemSalePackage() {
    if (package_) return &*package_;
    if (KVStoreController* store = KVStoreController::Instance())
        for (PurchaseModel& m : store->RetrieveSpecialPackages())
            if (m.InternalId().find(kPackageFragment) != std::string::npos) {
                package_ = std::move(m);
                return &*package_;
            }
    engine::Log::Info("Gem Sale package not found, returning null");
    return nullptr;
}

// Negative once the end has passed, and not meaningful while endTime is unset, so check IsActive
// first.
engine::TimeSpan ZBLGemSaleController::TimeRemaining() const { return endTime - DateTimeCheat::Now(); }

double ZBLGemSaleController::TrueValue(double salePrice) {
    // Rounded on cents first, so 29.99 held as a float does not round up past 30.
    const double whole = std::ceil(std::round(salePrice * 100.0) / 100.0);
    // A price of 4.99 becomes 5, then 7.5, then 8, and is shown as 7.99; 29.99 becomes 30, then
    // 45, and is shown as 44.99.
    return std::ceil(whole * 1.5) - 0.01;
}

bool ZBLGemSaleController::TryShowGemSalePopup() {
    if (!IsActive()) return false;
    // Set before the popup is requested, so a purchase begun there finds the right starting point.
    purchasePoint = TrackerPurchasePoints::gem_sale_popup;
    MetaGameBehavior::Current().ShowUGUIMonolith("ZBLGemSalePopup", false);
    return false;
}

// Purchases of other packages are ignored. The flag is stored before the event fires, so a
// listener that asks IsActive already gets false.
void ZBLGemSaleController::OnPurchaseCompleted(const PurchaseModel& model) {
    if (model.InternalId().find(kPackageFragment) == std::string::npos) return;
    engine::PlayerPrefs::SetInt(kPurchasedKey, 1);
    OnPurchaseAttemptResult.Invoke(true);
}

// The purchased flag is left untouched, so the offer stays open for another try.
void ZBLGemSaleController::OnPurchaseFailure(const PurchaseModel& model) {
    if (model.InternalId().find(kPackageFragment) == std::string::npos) return;
    OnPurchaseAttemptResult.Invoke(false);
}
