/*
 * Decides whether the pack may be offered, opens its window and starts its purchase, working from
 * two prefs entries, the player, the economy and the catalogue. TryShowPopup runs the relevance
 * tests, rebuilds both models, opens the window and then records the access point and level. The
 * price and coin getters and TryMakePurchase work on the models GeneratePackages left, so it has
 * to succeed first. TryShowPopup does not start the timer itself; that takes a call to
 * SetTimeShown.
 */
#include "offers/fomo/KVFOMOPackController.h"

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"

namespace {

void DeviceLog(const char* line) {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (devices && devices->CompanyDevice()) engine::Log::Info(line);
}

engine::DateTime Now() { return DateTimeCheat::UtcNow(); }

// Without a loaded economy the default-built one answers; it is static so that the returned
// reference stays valid.
const GameEcon& Econ() {
    static const GameEcon defaults;
    const GameEcon* econ = App::getGameEcon();
    return econ ? *econ : defaults;
}

engine::DateTime StoredEnd() { return MXRDateTime::Parse(CPlayerPrefs::GetString(KVFOMOPackController::kEndKey), Now()); }

std::string TextOf(const engine::Json& package, const char* key) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_string()) return "";
    return package[key].get<std::string>();
}

float NumberOf(const engine::Json& package, const char* key, float fallback) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_number()) return fallback;
    return package[key].get<float>();
}

}  // namespace

bool KVFOMOPackController::TimerStarted() { return CPlayerPrefs::HasKey(kEndKey); }

void KVFOMOPackController::SetTimeShown() {
    // The first start wins, so showing the pack again does not extend it. With a one-hour span, a
    // call at 10:00 stores 11:00, and another at 10:30 changes nothing.
    if (TimerStarted()) return;
    CPlayerPrefs::SetString(kEndKey, (Now() + Econ().FOMOPackTimeSpan).ToString());
    CPlayerPrefs::Save();
}

engine::TimeSpan KVFOMOPackController::timeRemaining() {
    if (!TimerStarted()) return Econ().FOMOPackTimeSpan;
    // Goes below zero after the end: with 11:00 stored, 11:05 gives minus five minutes.
    return StoredEnd() - Now();
}

// At the exact end this is still false although the time left is already zero.
bool KVFOMOPackController::Expired() { return TimerStarted() && StoredEnd() < Now(); }

int KVFOMOPackController::ShowedLevel() { return engine::PlayerPrefs::GetInt(kShowedLevelKey, 0); }

bool KVFOMOPackController::featureRelavent() {
    Player* player = App::Player();
    // A past purchase rules the pack out only while the timer has not started; a player who buys
    // during the window still passes this test.
    if (player && player->num_purchase >= 1 && !TimerStarted()) {
        DeviceLog("Not Showing FOMO pack because this user is flagged as a purchaser");
        return false;
    }
    if (MetaGameBehavior::Current().PlayerLevel() < Econ().FOMOPackUnlockedLevel) {
        DeviceLog("Not Showing FOMO pack because the user is too low level");
        return false;
    }
    // A balance equal to the maximum passes. With no player, this test and the purchase test are
    // skipped.
    if (player && player->credits > Econ().FOMOMaxBalance) {
        DeviceLog("Not Showing FOMO pack because the user is not too low credits");
        return false;
    }
    if (Expired()) {
        DeviceLog("Not Showing FOMO pack because the alloted time to show the feature has expired");
        return false;
    }
    DeviceLog("FOMO Pack feature relevent, should be showing popup at proper level");
    return true;
}

bool KVFOMOPackController::TryShowPopup() {
    DeviceLog("Trying to show FOFO pack");
    if (!featureRelavent()) return false;
    // An offer that cannot sell is not shown.
    if (!GeneratePackages()) return false;
    DeviceLog("FOMO pack should be showing");
    MetaGameBehavior::Current().ShowUGUIMonolith("KVFOMOSalePopup", false);
    _ap = TrackerPurchasePoints::FOMO;
    engine::PlayerPrefs::SetInt(kShowedLevelKey, MetaGameBehavior::Current().PlayerLevel());
    return true;
}

bool KVFOMOPackController::GeneratePackages() {
    std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById("id_fomo_pack");
    // The pack names a second package by id, which supplies the coin amount and the target price.
    std::shared_ptr<engine::Json> credit = pack ? PackagesManager::GetPackageById(TextOf(*pack, "credit_package")) : nullptr;
    if (!pack || !credit) {
        // Both models go together, so after a failed rebuild the getters and TryMakePurchase find
        // no stale pack.
        purchaseModel.reset();
        valueModel.reset();
        return false;
    }
    purchaseModel = std::make_shared<PurchaseModel>(*pack);
    // The cast drops a fraction: 1500.5 in the catalogue becomes 1500 credits.
    purchaseModel->AddReward("credits", engine::Decimal(static_cast<long long>(NumberOf(*credit, "credits", 0))));
    purchaseModel->sale_price = NumberOf(*pack, "sale_price", 0);
    purchaseModel->targetSalePrice = NumberOf(*credit, "sale_price", 1);
    valueModel = std::make_shared<PurchaseModel>(*credit);
    return true;
}

std::string KVFOMOPackController::GetPrice() const { return purchaseModel ? purchaseModel->LocalPrice() : std::string(); }

std::string KVFOMOPackController::GetValue() const { return valueModel ? valueModel->LocalPrice() : std::string(); }

std::string KVFOMOPackController::GetCoins() const {
    return valueModel ? valueModel->Credits().ToString(Econ().numberFormatInt) : std::string("0");
}

void KVFOMOPackController::TryMakePurchase() {
    if (!purchaseModel) return;
    // Set before the purchase starts, so that the purchase runs under this access point.
    PurchaseProxy::SetCurrentPurchasePoint(_ap);
    PurchaseProxy::Purchase(*purchaseModel);
}
