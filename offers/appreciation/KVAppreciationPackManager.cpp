/*
 * Runs a timed coin sale whose state lives in preferences, so it carries on after a restart.
 * CheckAndShowPopup refreshes the settings, makes sure the package exists, then either reopens the
 * running sale or tests the player against the rules and starts a new one. The popup reads the
 * model and the remaining time from here and starts the purchase through TryPurchase. Store
 * results come back through the listeners set up in InitMonoSingleton, which update the dates and
 * pass the outcome to the one callback the popup has set.
 */
#include "offers/appreciation/KVAppreciationPackManager.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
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
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/OfferKnobs.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"

namespace {

// Stands for "never happened": ReadDate hands it to the parser as the fallback, and the purchase
// rule compares against it.
const engine::DateTime kEarliest{};

const char* Verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

}  // namespace

void KVAppreciationPackManager::Register() {
    engine::TypeRegistry::Register<KVAppreciationPackManager>("KVAppreciationPackManager");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<KVAppreciationPackManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void KVAppreciationPackManager::InitMonoSingleton() {
    purchases_.Listen(this, &KVAppreciationPackManager::PurchasesHandler_OnPurchaseCompleted,
                      &KVAppreciationPackManager::PurchasesHandler_OnPurchaseFailure);
    // The handler keeps a Ref and tests it at each call, since the static event can outlive this
    // object.
    engine::Ref<KVAppreciationPackManager> self(this);
    processToken_ = PurchasesHandler::OnProcessPurchase.Add([self](std::shared_ptr<PurchaseModel>& model) {
        if (self) self->PurchasesHandler_OnProcessPurchase(model);
    });
}

void KVAppreciationPackManager::OnDestroy() {
    purchases_.Stop();
    // Token 0 means nothing is registered; clearing it keeps a second teardown from removing the
    // handler again.
    if (processToken_) PurchasesHandler::OnProcessPurchase.Remove(processToken_);
    processToken_ = 0;
}

// ---- knobs ----

void KVAppreciationPackManager::ParseGameplayKnobs() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    // Each early return, and each absent key below, leaves the fields as they are. A value read at
    // an earlier check therefore stays in force; it does not go back to the default in the header.
    if (!knobs) return;
    const harbrook::storage::JsonDictionary words = knobs->getWordGameplayKnobs();
    if (!words.dataSource || !words.dataSource->is_object()) return;
    const engine::Json& section = *words.dataSource;
    if (!section.contains(kKnob) || !section[kKnob].is_object()) return;
    const engine::Json& knob = section[kKnob];
    auto readInt = [&](const char* key, int& into) {
        if (auto text = offer_knobs::Text(knob, key)) into = offer_knobs::WholeNumber(*text);
    };
    readInt("min_lvl", minLevel);
    readInt("l_days", lapsedPurchaseDays);
    readInt("cd_days", coolDownDays);
    readInt("a_p_days", lastAPPurchasedCooldownDays);
    readInt("lvl_int", levelInterval);
    readInt("t", timerHours);
    if (auto text = offer_knobs::Text(knob, "max_b")) {
        engine::Decimal value;
        // Text that does not parse gives a default Decimal, not the previous limit.
        maxBalance = engine::Decimal::TryParse(*text, value, engine::NumberStyles::Number, engine::Culture::Invariant())
                         ? value
                         : engine::Decimal();
    }
    // An empty SKU is ignored, so the package name in use stays.
    if (auto text = offer_knobs::Text(knob, "p"); text && !text->empty()) purchaseSKU = *text;
}

// ---- preferences ----

engine::DateTime KVAppreciationPackManager::ReadDate(const char* key) {
    return MXRDateTime::ParseInvariant(engine::PlayerPrefs::GetString(key), kEarliest);
}

void KVAppreciationPackManager::WriteDate(const char* key, engine::DateTime value) {
    engine::PlayerPrefs::SetString(key, MXRDateTime::SerializeInvariant(value));
}

int KVAppreciationPackManager::lastLevelShown() const { return engine::PlayerPrefs::GetInt(kLevelShownKey, 0); }

void KVAppreciationPackManager::OnPlayerSelectedReward() {
    // Saved at once, so a popup reopened after a restart goes to the purchase view and does not
    // offer a second pick.
    engine::PlayerPrefs::SetInt(kHasPickedKey, 1);
    engine::PlayerPrefs::Save();
}

bool KVAppreciationPackManager::HasPickedRewardThisSale() const {
    return engine::PlayerPrefs::GetInt(kHasPickedKey, 0) == 1;
}

int KVAppreciationPackManager::GetSecondsRemainingOnTimer() const {
    // The cast drops fractions: 0.9 seconds left gives 0. Past the end the result is negative, so
    // callers test for more than 0.
    return static_cast<int>((lastTimerExpire() - DateTimeCheat::UtcNow()).TotalSeconds());
}

bool KVAppreciationPackManager::SaleRunning() const {
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // The start counts as running and the end does not. A purchase writes the current time as the
    // end, which stops the sale at that very moment.
    return now >= lastTimerStart() && now < lastTimerExpire();
}

// ---- the model ----

PurchaseModel* KVAppreciationPackManager::GetPurchaseModel() {
    // The flag is tested, not the pointer, so a missing package is looked up once and not at every
    // call. A SKU that changes after the first build takes effect only through another
    // SetPurchaseModel call.
    if (!modelBuilt_) SetPurchaseModel(purchaseSKU);
    return purchaseModel_.get();
}

void KVAppreciationPackManager::SetPurchaseModel(const std::string& packageId) {
    modelBuilt_ = true;
    // Frees the old model before the lookup, so pointers obtained earlier from GetPurchaseModel
    // must not be kept across this call.
    purchaseModel_.reset();
    std::shared_ptr<engine::Json> package = PackagesManager::GetPackageById(packageId);
    if (!package) return;
    purchaseModel_ = std::make_unique<PurchaseModel>(*package);
}

bool KVAppreciationPackManager::PackageAvailable() {
    if (GetPurchaseModel()) return true;
    engine::Log::Info("Appreciation pack package " + purchaseSKU + " not found");
    return false;
}

bool KVAppreciationPackManager::TryPurchase() {
    PurchaseModel* model = GetPurchaseModel();
    if (!model) return false;
    // Set before the purchase starts, so the point is already in place while the store handles the
    // request.
    PurchaseProxy::SetCurrentPurchasePoint(purchasePoint);
    return PurchaseProxy::Purchase(*model);
}

// ---- showing ----

bool KVAppreciationPackManager::OpenPopup(bool atHead) {
    return MetaGameBehavior::Current().ShowUGUIMonolith(kPopupWindow, atHead) != nullptr;
}

bool KVAppreciationPackManager::CheckAndShowPopup(bool oocFlow) {
    // Must come first: the package check below builds the model from purchaseSKU, which the knob
    // may replace.
    ParseGameplayKnobs();
    // A sale that cannot sell neither runs its hour nor counts as shown.
    if (!PackageAvailable()) return false;
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    const int level = meta.PlayerLevel();
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // Forcing skips the running-sale branch as well as the player rules, so every forced check
    // starts a fresh timer and clears the pick. The knobs and the package check still apply.
    if (!QAHACK_saleForced) {
        // With an interval of 2 and a last showing at level 110, level 111 is too early and 112
        // shows the popup again. The store's close ignores the interval, puts the window at the
        // head and leaves the stored level alone. A running sale that fails this test goes on to
        // the rules below, where the cool-down stops it because its stored end still lies ahead.
        if (SaleRunning() && (oocFlow || level - lastLevelShown() >= levelInterval)) {
            OpenPopup(oocFlow);
            if (!oocFlow) engine::PlayerPrefs::SetInt(kLevelShownKey, level);
            return true;
        }
        Player* player = App::Player();
        if (!player || player->num_purchase < 1) return false;
        // A balance equal to the limit already counts as too high.
        if (player->credits >= maxBalance) return false;
        if (!GameEcon::IsEnabledAndLevelMet(level, minLevel)) return false;
        // With 7 days, a sale that ended on day 10 at noon blocks new ones up to and including day
        // 17 at noon. A date never written is the earliest one, so it does not hold back a first
        // sale.
        if (now <= lastExpiredPack().AddDays(coolDownDays)) return false;
        if (now <= player->last_purchase.AddDays(lapsedPurchaseDays)) return false;
        // A positive value lets a buyer see the sale again after that many days. Zero or less, as
        // with the default of -1, means one bought pack rules out further sales.
        if (lastAPPurchasedCooldownDays > 0) {
            if (now <= lastPurchasedPack().AddDays(lastAPPurchasedCooldownDays)) return false;
        } else if (lastPurchasedPack() != kEarliest) {
            return false;
        }
    }
    // The end is stored twice because the copies part ways on a purchase. For a sale started at
    // 12:00 with one hour and bought at 12:20, the timer's end moves to 12:20 while the cool-down
    // still counts from 13:00.
    const engine::DateTime end = now.AddHours(timerHours);
    WriteDate(kTimerStartKey, now);
    WriteDate(kTimerExpireKey, end);
    WriteDate(kExpiredPackKey, end);
    engine::PlayerPrefs::SetInt(kLevelShownKey, level);
    // Each new sale begins with the gift view again.
    engine::PlayerPrefs::SetInt(kHasPickedKey, 0);
    // The sale's hour must survive a crash right after it started.
    engine::PlayerPrefs::Save();
    OpenPopup(false);
    return true;
}

// Evaluates every rule without stopping at the first failure and starts no sale, though it does
// refresh the settings from the knob. A missing player is reported as no purchases and the
// earliest purchase date. The conditions repeat those of CheckAndShowPopup, so a change to one
// belongs in both.
std::string KVAppreciationPackManager::QAHACK_CurrentShowLogic() {
    ParseGameplayKnobs();
    const engine::DateTime now = DateTimeCheat::UtcNow();
    const int level = MetaGameBehavior::Current().PlayerLevel();
    Player* player = App::Player();
    const int purchases = player ? player->num_purchase : 0;
    const engine::Decimal coins = player ? player->credits : engine::Decimal();
    const engine::DateTime lastPurchase = player ? player->last_purchase : kEarliest;
    const bool packBoughtRule = lastAPPurchasedCooldownDays > 0
                                    ? now > lastPurchasedPack().AddDays(lastAPPurchasedCooldownDays)
                                    : lastPurchasedPack() == kEarliest;
    std::ostringstream out;
    out << "Forced: " << (QAHACK_saleForced ? "yes" : "no") << "\n";
    out << "Package " << purchaseSKU << ": " << Verdict(GetPurchaseModel() != nullptr) << "\n";
    out << "Running sale (" << MXRDateTime::SerializeInvariant(lastTimerStart()) << " to "
        << MXRDateTime::SerializeInvariant(lastTimerExpire()) << "): " << Verdict(SaleRunning()) << "\n";
    out << "Level interval " << level << " - " << lastLevelShown() << " >= " << levelInterval << ": "
        << Verdict(level - lastLevelShown() >= levelInterval) << "\n";
    out << "Purchases " << purchases << " >= 1: " << Verdict(purchases >= 1) << "\n";
    out << "Balance " << coins.ToString() << " < " << maxBalance.ToString() << ": " << Verdict(coins < maxBalance)
        << "\n";
    out << "Level " << level << " >= " << minLevel << ": " << Verdict(GameEcon::IsEnabledAndLevelMet(level, minLevel))
        << "\n";
    out << "Cool-down " << coolDownDays << " days after " << MXRDateTime::SerializeInvariant(lastExpiredPack()) << ": "
        << Verdict(now > lastExpiredPack().AddDays(coolDownDays)) << "\n";
    out << "Lapsed " << lapsedPurchaseDays << " days after " << MXRDateTime::SerializeInvariant(lastPurchase) << ": "
        << Verdict(now > lastPurchase.AddDays(lapsedPurchaseDays)) << "\n";
    out << "Pack bought " << MXRDateTime::SerializeInvariant(lastPurchasedPack()) << " (" << lastAPPurchasedCooldownDays
        << " days): " << Verdict(packBoughtRule);
    return out.str();
}

// ---- purchase results ----

void KVAppreciationPackManager::PurchasesHandler_OnProcessPurchase(std::shared_ptr<PurchaseModel>&) {}

void KVAppreciationPackManager::PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model) {
    // Results for other packages arrive here too. The match is by substring, so "id_appreciation1"
    // passes; a SKU supplied by the knob must contain the same text for its result to be noticed.
    if (model.InternalId().find(PACKAGE_SKU) == std::string::npos) return;
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // Ends the running sale and starts the pack's own cool-down from the same moment. Both are
    // saved before the popup is told.
    WriteDate(kTimerExpireKey, now);
    WriteDate(kPurchasedPackKey, now);
    engine::PlayerPrefs::Save();
    if (OnPurchaseAttemptResult) OnPurchaseAttemptResult(true);
}

// Writes no dates, so the timer keeps running and the player can try again until it ends.
void KVAppreciationPackManager::PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model) {
    if (model.InternalId().find(PACKAGE_SKU) == std::string::npos) return;
    if (OnPurchaseAttemptResult) OnPurchaseAttemptResult(false);
}
