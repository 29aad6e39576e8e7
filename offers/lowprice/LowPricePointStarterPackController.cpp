/*
 * Decides whether the starter pack is on offer, keeps its timer and passes purchase results on to
 * the popup. The first server sync of a run feeds the knob through ApplyKnob; SetTimePrefs then
 * stores the start and end times once the player's level allows it. IsActive weighs those settings
 * against the stored end and the signs of an earlier purchase, and TryShowPopup relies on it.
 * Purchase callbacks are narrowed to this pack by its id before OnPurchaseAttemptResult is raised.
 */
#include "offers/lowprice/LowPricePointStarterPackController.h"

#include <cmath>
#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/competition/KVPortraitDataController.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/KVStoreController.h"

namespace {

int Level() { return MetaGameBehavior::Current().PlayerLevel(); }

// A knob value as text, whether sent as text, number or boolean.
std::optional<std::string> KnobText(const engine::Json& object, const char* key) {
    // A missing key and a value of another type, such as null or an object, both give nullopt,
    // which leaves the caller's setting as it was.
    if (!object.contains(key)) return std::nullopt;
    const engine::Json& v = object[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Tested before the general number case, which integers would also match; 3 becomes "3", ready
    // for stoi.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return engine::Dump(v);
    return std::nullopt;
}

}  // namespace

void LowPricePointStarterPackController::Register() {
    NotificationCenter::RegisterHandler<LowPricePointStarterPackController>(
        kSyncMessage, &LowPricePointStarterPackController::OnServerSync);
}

void LowPricePointStarterPackController::InitMonoSingleton() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kSyncMessage);
    purchases_.Listen(this, &LowPricePointStarterPackController::OnPurchaseCompleted, &LowPricePointStarterPackController::OnPurchaseFailure);
    // A player already at the level starts the timer here, before the knob arrives, with the
    // default level 3 and duration 48.
    SetTimePrefs();
}

void LowPricePointStarterPackController::OnDestroy() {
    purchases_.Stop();
    // Once a sync has been handled, OnServerSync has already removed the observer.
    if (!knobApplied_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

void LowPricePointStarterPackController::OnServerSync(const Notification&) {
    if (knobApplied_) return;
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (knobs) {
        const harbrook::storage::JsonDictionary words = knobs->getWordGameplayKnobs();
        if (words.dataSource) ApplyKnob(*words.dataSource);
    }
    // Set even when the storage or the knobs are missing; the settings then stay as they are for
    // the rest of the run.
    knobApplied_ = true;
    // Has to follow ApplyKnob, so that a timer started here uses the knob's level and duration.
    // One already stored doesn't change.
    SetTimePrefs();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

void LowPricePointStarterPackController::ApplyKnob(const engine::Json& knobs) {
    if (!knobs.is_object() || !knobs.contains("s_p") || !knobs["s_p"].is_object()) return;
    const engine::Json& s = knobs["s_p"];
    // Only these three spellings switch the offer on; a numeric 1 arrives as "1" and leaves it
    // off.
    if (auto en = KnobText(s, "en"))
        isEnabled = *en == "true" || *en == "True" || *en == "TRUE";
    else
        engine::Log::Info("Starter Pack, failed to get parse knob: en");
    if (auto lvl = KnobText(s, "lvl")) {
        try {
            size_t used = 0;
            const int v = std::stoi(*lvl, &used);
            // The whole text must be the number: "5" gives 5, while "5.0" stops after one
            // character and gives 0. Text without a number, or one too large for an int, throws
            // and also ends as 0.
            triggerLevel = used == lvl->size() ? v : 0;
        } catch (...) {
            triggerLevel = 0;
        }
    } else {
        engine::Log::Info("Starter Pack, failed to get parse knob: lvl");
    }
    if (auto t = KnobText(s, "t")) {
        try {
            size_t used = 0;
            const float v = std::stof(*t, &used);
            // stof also accepts "inf" and "nan", which can't serve as a number of hours, so they
            // become 0 like other bad text.
            duration = used == t->size() && std::isfinite(v) ? v : 0;
        } catch (...) {
            duration = 0;
        }
    } else {
        engine::Log::Info("Starter Pack, failed to get parse knob: t");
    }
}

void LowPricePointStarterPackController::SetTimePrefs() {
    // A stored start blocks any restart, so a later change of duration doesn't move the end.
    if (Level() < triggerLevel || !engine::PlayerPrefs::GetString(kStartKey).empty()) return;
    const engine::DateTime now = DateTimeCheat::Now();
    engine::PlayerPrefs::SetString(kStartKey, now.ToString());
    // With a duration of 48 the end lies 47 hours after the start; with 0 it lies an hour in the
    // past, and IsActive is false from the outset.
    engine::PlayerPrefs::SetString(kEndKey, (now + engine::TimeSpan::FromHours(duration - 1.0)).ToString());
}

bool LowPricePointStarterPackController::IsActive() const {
    if (!isEnabled) return false;
    if (!GameEcon::IsEnabledAndLevelMet(Level(), triggerLevel)) return false;
    const std::string end = engine::PlayerPrefs::GetString(kEndKey);
    // No stored end means the timer hasn't started, which doesn't rule the offer out. At the exact
    // end time the offer still counts.
    if (!end.empty() && DateTimeCheat::Now() > MXRDateTime::Parse(end)) return false;
    if (KVPortraitDataController::IsPortraitCollected(KVPortraitDataController::kSpecialRewards, kPortrait))
        return false;
    // LowPricePointStarterPackPopup writes this key when a purchase succeeds.
    if (engine::PlayerPrefs::HasKey(kPurchasedKey)) return false;
    Player* player = App::Player();
    // A player who has bought before is left out; a missing player object doesn't block the offer.
    return !(player && player->total_purchased > 0);
}

const PurchaseModel* LowPricePointStarterPackController::StarterPackPackage() {
    // The pointer refers to the controller's own copy and stays valid as long as the controller
    // does. A failed search isn't remembered, so a later call looks through the store again.
    if (package_) return &*package_;
    if (KVStoreController* store = KVStoreController::Instance())
        for (PurchaseModel& m : store->RetrieveSpecialPackages())
            if (m.InternalId().find(kPackageFragment) != std::string::npos) {
                package_ = std::move(m);
                return &*package_;
            }
    engine::Log::Info("low price point starter pack package not found");
    return nullptr;
}

const PurchaseModel* LowPricePointStarterPackController::ValuePackModel() {
    if (valuePackage_) return &*valuePackage_;
    if (KVStoreController* store = KVStoreController::Instance())
        for (PurchaseModel& m : store->RetrieveSpecialPackages())
            if (m.sale_price == 9.99f) {
                valuePackage_ = std::move(m);
                return &*valuePackage_;
            }
    engine::Log::Info("low price point value model not found for 9.99");
    return nullptr;
}

engine::TimeSpan LowPricePointStarterPackController::GetTimeRemaining() {
    SetTimePrefs();
    const std::string end = engine::PlayerPrefs::GetString(kEndKey);
    if (end.empty()) return engine::TimeSpan();
    // Negative once the end has passed; ExpiresText turns that into zero.
    return MXRDateTime::Parse(end) - DateTimeCheat::Now();
}

std::string LowPricePointStarterPackController::ExpiresText() {
    engine::TimeSpan left = GetTimeRemaining();
    if (left.TotalSeconds() < 0) left = engine::TimeSpan();
    // Taken from the total so that full days aren't lost: 30 hours, 5 minutes and 9 seconds left
    // read "30:05:09".
    const int hours = static_cast<int>(left.TotalHours());
    return Localization::Localize("expires_in", "Expires in") +
           engine::Format(" {0:00}:{1:00}:{2:00}", hours, left.Minutes(), left.Seconds());
}

bool LowPricePointStarterPackController::TryShowPopup() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!IsActive() || meta.getActiveSceneType() != SceneType::Game ||
        meta.getOverlayedSceneType() == SceneType::Store)
        return false;
    SetTimePrefs();
    meta.ShowUGUIMonolith("LowPricePointStarterPackPopup", false);
    return true;
}

void LowPricePointStarterPackController::OnPurchaseCompleted(const PurchaseModel& model) {
    if (model.InternalId().find(kPackageFragment) == std::string::npos) return;
    // Saved before the event is raised, so its handlers run with the portrait already recorded.
    KVPortraitDataController::SavePortraitToSpecialRewards(kPortrait, kPortraitReason);
    OnPurchaseAttemptResult.Invoke(true);
}

void LowPricePointStarterPackController::OnPurchaseFailure(const PurchaseModel& model) {
    if (model.InternalId().find(kPackageFragment) == std::string::npos) return;
    OnPurchaseAttemptResult.Invoke(false);
}
