/*
 * Keeps the bank's balance in the preference store and reads it from there on each use, while the
 * two show dates are loaded once in InitMonoSingleton and written back when a show is recorded. A
 * purchase starts in TryPurchase, goes through the purchase proxy and comes back through the
 * listeners that InitMonoSingleton sets up. Those listeners pass the result to
 * OnPurchaseAttemptResult and, on success, put the balance back to its starting amount.
 */
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"

#include <algorithm>
#include <memory>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"

namespace {

// Builds a new model on each call and returns null when the catalogue has no such package, so
// callers must test the result.
std::unique_ptr<PurchaseModel> BankPackage() {
    std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById(ZBLPiggyBankManager::kPackageId);
    if (!pack) return nullptr;
    return std::make_unique<PurchaseModel>(*pack);
}

// LoadDate parses with the same current culture, so the format here and the parsing there must
// change together.
std::string ShortDate(engine::DateTime day) { return day.ToString("d", engine::Culture::Current()); }

}  // namespace

void ZBLPiggyBankManager::InitMonoSingleton() {
    showTime = LoadDate(kAutoShowKey);
    levleCompleteShowTime = LoadDate(kLevelCompleteShowKey);
    // The manager listens for as long as it lives, so the balance is reset after a purchase even
    // if no window is open to hear the result.
    purchases_.Listen(this, &ZBLPiggyBankManager::OnPurchaseCompleted, &ZBLPiggyBankManager::OnPurchaseFailure);
}

void ZBLPiggyBankManager::OnDestroy() { purchases_.Stop(); }

int ZBLPiggyBankManager::UnlockLevel() const {
    const GameEcon* econ = App::getGameEcon();
    return econ ? econ->PiggyBankUnlockLevel() : 0;
}

int ZBLPiggyBankManager::GemsPerLevel() const {
    const GameEcon* econ = App::getGameEcon();
    return econ ? econ->PiggyBankGemsAddLevel() : 0;
}

// A missing key reads as 360, so a new player's bank starts at 50 percent without anything being
// written.
int ZBLPiggyBankManager::StoredBalance() { return engine::PlayerPrefs::GetInt(kBalanceKey, kInitialGems); }

void ZBLPiggyBankManager::SaveBalance() { PrefsSerializationManager::SavePlayerPrefs(); }

bool ZBLPiggyBankManager::IsUnlocked() const {
    const int unlock = UnlockLevel();
    // An unlock level of 0, which is also what a missing economy gives, means locked and not open
    // to everyone.
    return unlock > 0 && MetaGameBehavior::Current().PlayerLevel() >= unlock;
}

bool ZBLPiggyBankManager::IsBankFull() const { return StoredBalance() >= kFullBank; }

// The stored number may pass the limit, because the cap is applied on reading: 700 banked plus 40
// stores 740, which reads as 720.
int ZBLPiggyBankManager::CurrentTotallyBanked() const { return std::min(StoredBalance(), kFullBank); }

void ZBLPiggyBankManager::SetCurrentTotallyBanked(int gems) { engine::PlayerPrefs::SetInt(kBalanceKey, gems); }

// Integer division rounds down, so 719 gems give 99 and 100 appears only when the bank is full.
int ZBLPiggyBankManager::GetBankedPercent() const { return CurrentTotallyBanked() * 100 / kFullBank; }

// The nearly full pig starts at 540 gems, which is exactly 75 percent; 539 gems still round down
// to 74.
int ZBLPiggyBankManager::IconIndexFor(int percent) {
    if (percent >= 100) return 2;
    return percent >= 75 ? 1 : 0;
}

int ZBLPiggyBankManager::IconIndex() const { return IconIndexFor(GetBankedPercent()); }

void ZBLPiggyBankManager::CollectGemsToBank() {
    // Adds to the capped balance, so any excess over the limit is not carried into the next level.
    SetCurrentTotallyBanked(CurrentTotallyBanked() + GemsPerLevel());
    SaveBalance();
    ++playedLevel;
}

engine::DateTime ZBLPiggyBankManager::Yesterday() { return DateTimeCheat::Today().AddDays(-1); }

// A text this device cannot read (another culture, damage) counts as missing.
engine::DateTime ZBLPiggyBankManager::LoadDate(const char* key) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    engine::DateTime day;
    // Yesterday differs from today, so a missing date lets the daily show happen straight away.
    if (text.empty() || !engine::DateTime::TryParse(text, day, engine::Culture::Current())) return Yesterday();
    return day.Date();
}

void ZBLPiggyBankManager::SaveDate(const char* key, engine::DateTime day) {
    engine::PlayerPrefs::SetString(key, ShortDate(day));
    PrefsSerializationManager::SavePlayerPrefs();
}

bool ZBLPiggyBankManager::CanShowLevelComplete() const {
    // Tests for a different day and not a later one, so a stored date in the future also allows a
    // show.
    return levleCompleteShowTime.Date() != DateTimeCheat::Today().Date();
}

void ZBLPiggyBankManager::RecordLevelCompeletShow() {
    levleCompleteShowTime = DateTimeCheat::Today().Date();
    SaveDate(kLevelCompleteShowKey, levleCompleteShowTime);
}

bool ZBLPiggyBankManager::CanAutoShow() const {
    return playedLevel > 0 && showTime.Date() != DateTimeCheat::Today().Date();
}

void ZBLPiggyBankManager::RecordAutoShow() {
    showTime = DateTimeCheat::Today().Date();
    SaveDate(kAutoShowKey, showTime);
}

std::string ZBLPiggyBankManager::PricePurchaseString() const {
    std::unique_ptr<PurchaseModel> model = BankPackage();
    return model ? model->LocalPrice() : std::string();
}

void ZBLPiggyBankManager::TryPurchase() {
    PurchaseProxy::SetCurrentPurchasePoint(purchasePoint);
    std::unique_ptr<PurchaseModel> model = BankPackage();
    if (!model) {
        // Titles whose catalogue lacks the package cannot sell the bank.
        engine::Log::Info("Piggy bank package missing from the catalogue, nothing to buy");
        OnPurchaseAttemptResult.Invoke(false);
        return;
    }
    const int banked = CurrentTotallyBanked();
    // The reward is the balance at this moment. CollectedGems takes the same number before the
    // purchase starts, so a listener told of the result during the call already reads the right
    // amount.
    model->AddReward("gems", engine::Decimal(static_cast<long long>(banked)));
    CollectedGems = banked;
    if (!PurchaseProxy::Purchase(*model)) OnPurchaseAttemptResult.Invoke(false);
}

void ZBLPiggyBankManager::OnPurchaseCompleted(const PurchaseModel& model) {
    // The proxy's results are filtered by a fragment of the id, and a model without an id is
    // ignored.
    if (!model.id || model.id->find(kPurchaseFragment) == std::string::npos) return;
    std::string event = kPackageId;
    const std::string prefix = "id_piggy_bank_";
    // Swaps the id's prefix for the event's: id_piggy_bank_tier1 becomes purchase_piggy_tier1.
    if (event.rfind(prefix, 0) == 0) event = "purchase_piggy_" + event.substr(prefix.size());
    TrackerManager::Instance()->track(event);
    // Listeners run before the reset, so a balance they read here is still the one that was sold.
    OnPurchaseAttemptResult.Invoke(true);
    SetCurrentTotallyBanked(kInitialGems);
    SaveBalance();
}

void ZBLPiggyBankManager::OnPurchaseFailure(const PurchaseModel& model) {
    // A failure leaves the balance alone, so the gems stay in the bank for another try.
    if (!model.id || model.id->find(kPurchaseFragment) == std::string::npos) return;
    OnPurchaseAttemptResult.Invoke(false);
}

std::string ZBLPiggyBankManager::GetPiggyBankInfo() const {
    return engine::Format("Unlock Level: {0}\n", UnlockLevel()) +
           engine::Format("Gems per Level Amount: {0}\n", GemsPerLevel()) +
           engine::Format("Initial Gems: {0}\n", kInitialGems) + engine::Format("Max Balance: {0}\n", kFullBank) +
           engine::Format("Current Banked: {0}\n", CurrentTotallyBanked());
}

void ZBLPiggyBankManager::HackMaxout() {
    SetCurrentTotallyBanked(kFullBank);
    SaveBalance();
    // The balance changed without a level being played, so a button on screen has to be told to
    // redraw itself.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, kUpdateButtonMessage);
}
