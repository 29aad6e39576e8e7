/*
 * Stateless helpers that work on the caller's own fields, preference keys and callbacks. Time
 * tests read the clock through Now(), so a shifted game clock moves them together. A bank is
 * stored as JSON text, and empty text stands for no bank: ClearRecord writes that state and
 * LoadRecord recognises it. Buy answers through the results event only when a purchase cannot
 * start; the outcome of a started one is left to the caller's purchase callbacks.
 */
#include "offers/piggybank/PiggyBankShared.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonDictionary.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"

namespace piggy_banks {

engine::DateTime Now() { return DateTimeCheat::UtcNow(); }

std::string DateText(engine::DateTime when) { return when.ToString(); }

// The sum is formed in 64 bits because int overflow is undefined in C++. It is then cut to the
// 32-bit range, so 2147483647 + 1 stays 2147483647 instead of turning negative.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

// ---- availability ----

bool IsLapsed(double lapseDays, bool ignoreLastPurchase) {
    const ::Player* player = App::Player();
    // A missing player counts as lapsed. These tests come first so that last_purchase is read only
    // for a player who has bought something.
    if (!player || player->num_purchase <= 0 || ignoreLastPurchase) return true;
    // The limit itself counts: with 14 days, a purchase made exactly 14 days ago has lapsed.
    return player->last_purchase.AddDays(lapseDays) <= Now();
}

// nextReceive is written whatever the answer, so a caller that gets false still learns the date it
// has to wait for.
bool FeatureCooldownPassed(const char* key, engine::DateTime& nextReceive) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    nextReceive = text.empty() ? engine::DateTime::MinValue : MXRDateTime::Parse(text, Now());
    return nextReceive <= Now();
}

// ---- counting ----

void AddPending(int& pending, int amount) { pending = SaturatingAdd(pending, amount); }

// Pending stars are emptied even when they overshoot, so the surplus is lost: 280 gained and 10
// pending against a target of 285 make 290, which is cut to 285 and answers true.
bool CountIn(int& gained, int& pending, int target) {
    gained = SaturatingAdd(gained, pending);
    pending = 0;
    if (gained < target) return false;
    gained = target;
    return true;
}

engine::DateTime PromptCooldownEnd(double seconds) { return Now() + engine::TimeSpan::FromSeconds(seconds); }

// ---- windows ----

MXRWindow* OpenWindow(const std::string& type, Way way) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    return way == Way::FlyOut ? meta.ShowUGUIFlyOut(type, false) : meta.ShowUGUIMonolith(type, way == Way::MonolithNext);
}

// The waiting tween holds only a weak pointer, so it does not keep the flag alive. The flag's
// value is tested too, because another holder may keep it in memory after the owner has set it to
// false.
void AfterLevelCompleteDelay(std::weak_ptr<bool> alive, std::function<void()> check) {
    // Real time: the check comes at the same moment whatever the game's time scale.
    engine::Tweens::DelayedCall(
        static_cast<float>(kLevelCompleteDelay),
        [alive = std::move(alive), check = std::move(check)] {
            if (auto live = alive.lock(); live && *live) check();
        },
        true);
}

// ---- the purchase ----

bool IsBankPurchase(const PurchaseModel& purchase) {
    return purchase.InternalId().find(kPurchaseFragment) != std::string::npos;
}

// The purchase point and the rewards must be in place before the store sees the model. A true from
// Purchase means only that the purchase has started, so true is not sent to the results here.
void Buy(TrackerPurchasePoints point, const std::string& packageId,
         const std::function<void(PurchaseModel&)>& addRewards, engine::Event<bool>& results, const char* who) {
    PurchaseProxy::SetCurrentPurchasePoint(point);
    std::shared_ptr<engine::Json> package = packageId.empty() ? nullptr : PackagesManager::GetPackageById(packageId);
    if (!package) {
        engine::Log::Error(std::string(who) + ".TryPurchase(): no package " + packageId + " to buy");
        results.Invoke(false);
        return;
    }
    PurchaseModel model{harbrook::storage::JsonDictionary(package)};
    if (addRewards) addRewards(model);
    // A start the store refuses never reaches the results: the window is told here.
    if (!PurchaseProxy::Purchase(model)) results.Invoke(false);
}

// Changes the shared model in place. The first entry with the same id decides, and without a match
// the model keeps its price.
void TakeCoinListPrice(std::shared_ptr<PurchaseModel>& purchase) {
    if (!purchase || !IsBankPurchase(*purchase)) return;
    for (const harbrook::storage::JsonDictionary& entry : PackagesManager::GetPackages(PackagesManager::CREDITS)) {
        if (!entry.dataSource) continue;
        if (engine::GetString(*entry.dataSource, PackagesManager::ID) != purchase->InternalId()) continue;
        purchase->sale_price = engine::GetFloat(*entry.dataSource, PackagesManager::PRICE, purchase->sale_price);
        return;
    }
}

void TrackBankPurchase(const std::string& packageId) {
    std::string event = packageId;
    const std::string prefix = "id_piggy_bank_";
    // "id_piggy_bank_tier3" becomes "purchase_piggy_tier3"; an id without the prefix is tracked
    // unchanged.
    if (event.rfind(prefix, 0) == 0) event = "purchase_piggy_" + event.substr(prefix.size());
    if (TrackerManager* tracker = TrackerManager::Instance()) tracker->track(event);
}

// ---- the record ----

void ClearRecord(const char* recordKey, const char* nextReceiveKey, engine::DateTime nextReceive) {
    // A handler that never learned the date leaves the stored one alone.
    if (nextReceive > engine::DateTime::MinValue) engine::PlayerPrefs::SetString(nextReceiveKey, DateText(nextReceive));
    // Readers default to an empty string, so empty text and a missing key mean the same to them.
    engine::PlayerPrefs::SetString(recordKey, "");
    PrefsSerializationManager::SavePlayerPrefs();
}

// The parse result lands in `out` before it is checked, so `out` is meaningful only after true.
// The stored text stays in place until the caller writes over it.
bool LoadRecord(const char* key, const char* who, engine::Json& out) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return false;
    bool ok = false;
    out = engine::ParseJson(text, &ok);
    if (ok && out.is_object()) return true;
    engine::Log::Error(std::string(who) + ": the saved bank is no record; it is dropped");
    return false;
}

// The value goes through v, so a failed conversion leaves the field with its default. A fraction
// such as 14.5 is ignored, not rounded.
void ReadWhole(const engine::Json& obj, const char* key, int& field) {
    const engine::Json* value = engine::Find(obj, key);
    int v = 0;
    if (value && (value->is_number_integer() || value->is_number_unsigned()) && engine::AsInt(*value, v)) field = v;
}

// Only JSON true and false count; 1 or "true" leaves the field alone.
void ReadFlag(const engine::Json& obj, const char* key, bool& field) {
    if (const engine::Json* flag = engine::Find(obj, key); flag && flag->is_boolean()) field = flag->get<bool>();
}

void ReadText(const engine::Json& obj, const char* key, std::string& field) {
    if (const engine::Json* text = engine::Find(obj, key); text && text->is_string()) field = text->get<std::string>();
}

// A missing or non-text value leaves the field as it was. Only text that cannot be parsed turns
// into now.
void ReadDate(const engine::Json& obj, const char* key, engine::DateTime& field) {
    if (const engine::Json* text = engine::Find(obj, key); text && text->is_string())
        field = MXRDateTime::Parse(text->get<std::string>(), Now());
}

}  // namespace piggy_banks
