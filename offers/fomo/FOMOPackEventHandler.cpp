/*
 * Decides whether the FOMO pack may be offered, builds what it sells and keeps its saved progress.
 * Init and record updates lead to SetupEvent, which loads the progress and subscribes to purchase
 * signals. TryShowPopup applies the gates, builds the purchase model and opens the window, while
 * SetTimeShown starts the clock that EventCompleted later checks. Purchase outcomes return through
 * the signals, go to purchaseResult and, on success, are saved so the offer ends.
 */
#include "offers/fomo/FOMOPackEventHandler.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "events/framework/GameEventV2.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/fomo/KVFOMOSalePopup.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"

namespace {

// The pack's timer is written and read through this one clock, so a shifted clock moves both ends
// together.
engine::DateTime Now() { return DateTimeCheat::UtcNow(); }

// Falls back to default settings while the app has none. The defaults are static so that the
// returned reference stays valid.
const GameEcon& Econ() {
    static const GameEcon defaults;
    const GameEcon* econ = App::getGameEcon();
    return econ ? *econ : defaults;
}

// A missing key and a value of the wrong type both give an empty string, so callers have one case
// to test.
std::string TextOf(const engine::Json& package, const char* key) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_string()) return "";
    return package[key].get<std::string>();
}

float NumberOf(const engine::Json& package, const char* key, float fallback) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_number()) return fallback;
    return package[key].get<float>();
}

std::string Word(bool value) { return value ? "True" : "False"; }

}  // namespace

// The signal listeners capture this, so they must go before the object does. The instance pointer
// is cleared only if it is still ours, since a newer handler may have taken it.
FOMOPackEventHandler::~FOMOPackEventHandler() {
    StopListening();
    if (instance == this) instance = nullptr;
}

void FOMOPackEventHandler::ResetStatics() {
    instance = nullptr;
    held_.reset();
}

void FOMOPackEventHandler::Init(const Record& record) {
    KVEventHandler::Init(record);
    // Set before held_ changes: if that assignment destroys the previous handler, its destructor
    // sees a different instance and leaves this one in place.
    instance = this;
    // A handler the controller made is shared-owned; keep it so a removed
    // handler still answers the triggers.
    if (std::shared_ptr<FOMOPackEventHandler> self = weak_from_this().lock()) held_ = self;
    SetupEvent();
}

void FOMOPackEventHandler::OnDataUpdated(const Record& record) {
    if (record && record->type == kEventType) SetupEvent();
}

// Runs at Init and again at each matching record update. Loading and subscribing happen once;
// listening_ guards them even when a completed offer returns early and leaves isEventInitialized
// false.
void FOMOPackEventHandler::SetupEvent() {
    if (!isEventInitialized && !listening_) {
        progressData.LoadFromJSON();
        processToken_ = PurchasesHandler::OnProcessPurchase.Add([](std::shared_ptr<PurchaseModel>&) {});
        completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add(
            [this](const PurchaseModel& m) { PurchasesHandler_OnPurchaseCompleted(m); });
        failedToken_ = PurchasesHandler::OnPurchaseFailure.Add(
            [this](const PurchaseModel& m) { PurchasesHandler_OnPurchaseFailure(m); });
        listening_ = true;
    }
    const int recordId = myEvent ? myEvent->id : 0;
    // Completed progress belongs to the record it was saved under. If it was saved for id 3 and
    // the record is now 4, it is wiped, and with it the purchase flag and the shown time.
    if (EventCompleted() && progressData.eventId != recordId) {
        progressData.Delete();
        progressData = FOMOPackProgress();
    }
    // Asked again because wiping may not reopen the offer: a player who has bought before and has
    // no timer still counts as completed.
    if (EventCompleted()) return;
    progressData.eventId = recordId;
    progressData.SaveToJSON();
    isEventInitialized = true;
}

void FOMOPackEventHandler::StopListening() {
    if (!listening_) return;
    PurchasesHandler::OnProcessPurchase.Remove(processToken_);
    PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    PurchasesHandler::OnPurchaseFailure.Remove(failedToken_);
    listening_ = false;
}

// The balance must be strictly below the maximum; a player holding exactly that amount is not
// offered the pack.
bool FOMOPackEventHandler::IsEventValid() {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    return GameEcon::IsEnabledAndLevelMet(meta.PlayerStructureLevel(), Econ().FOMOPackUnlockedLevel) &&
           meta.FOMOCurrency() < Econ().FOMOMaxBalance;
}

// An expired timer settles it first, and exactly zero ticks left still counts as running. After
// that a player with 2 purchases and a running timer is judged by the saved flag, while one with 2
// purchases and no timer is completed outright. A missing player is treated as one who never
// bought.
bool FOMOPackEventHandler::EventCompleted() {
    if (PackTimerStarted() && timeRemaining().Ticks() < 0) return true;
    Player* player = App::Player();
    const bool neverBought = !player || player->num_purchase <= 0;
    // Purchasers are offered the pack only when its timer started before
    // their first purchase.
    if (neverBought || PackTimerStarted()) return progressData.purchased;
    return true;
}

int FOMOPackEventHandler::UnlockLevel() { return Econ().FOMOPackUnlockedLevel; }

// Narrower than TryShowPopup, which also turns down a request while the starter pack is active or
// the packages are missing.
bool FOMOPackEventHandler::AvailableShow() { return IsEventValid() && !EventCompleted(); }

// Counts levels since the last recorded showing: with an interval of 3 and a showing at level 10,
// level 12 is too soon and level 13 passes.
bool FOMOPackEventHandler::CanLevelShow() const {
    return MetaGameBehavior::Current().PlayerLevel() - progressData.ShowedLevel >= Econ().FOMOLevelInterval;
}

void FOMOPackEventHandler::SetShowedLevel() {
    progressData.ShowedLevel = MetaGameBehavior::Current().PlayerLevel();
    progressData.SaveToJSON();
}

bool FOMOPackEventHandler::TryShowPopup(bool isOOC) {
    // Recorded ahead of the gates, so refused requests are in the list too.
    popupRequests.push_back(isOOC);
    if (!IsEventValid() || EventCompleted()) return false;
    if (KVStarterPackController::Instance() && KVStarterPackController::StarterPackActive()) return false;
    // An offer that cannot sell is not shown.
    if (!GeneratePackages()) return false;
    MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith("KVFOMOSalePopup", false);
    if (auto* popup = dynamic_cast<KVFOMOSalePopup*>(window)) popup->Setup(isOOC);
    // TryMakePurchase passes this on as the purchase point.
    AccessPoint = TrackerPurchasePoints::FOMO;
    return true;
}

// Only the first showing starts the clock; later ones return here and cannot extend the offer.
void FOMOPackEventHandler::SetTimeShown() {
    if (PackTimerStarted()) return;
    progressData.LastShownAt = Now().ToString();
    progressData.SaveToJSON();
}

engine::DateTime FOMOPackEventHandler::PackShownAt() const {
    if (!PackTimerStarted()) return Now();
    return MXRDateTime::Parse(progressData.LastShownAt, Now());
}

engine::DateTime FOMOPackEventHandler::PackEndedAt() const {
    if (!PackTimerStarted()) return Now();
    return PackShownAt() + Econ().FOMOPackTimeSpan;
}

// An unstarted timer reports the full span, so it never looks expired. With a 24-hour span, 6
// hours after the first showing leaves 18; past the end the result turns negative, which is what
// EventCompleted looks for.
engine::TimeSpan FOMOPackEventHandler::timeRemaining() const {
    if (!PackTimerStarted()) return Econ().FOMOPackTimeSpan;
    return PackEndedAt() - Now();
}

// The offer needs two packages: the pack itself and the one its "credit_package" entry names.
bool FOMOPackEventHandler::PackageMissing() {
    std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById(kPackageId);
    if (!pack) return true;
    const std::string credit = TextOf(*pack, "credit_package");
    return credit.empty() || !PackagesManager::GetPackageById(credit);
}

// Joins the two packages: the pack is what gets bought, while the amount comes from the credit
// package, under the key of the current currency type. The fraction is cut, so 1500.9 becomes
// 1500. When a package is missing the old model is dropped, so it cannot be sold, and the warning
// is logged once per handler.
bool FOMOPackEventHandler::GeneratePackages() {
    if (PackageMissing()) {
        if (!missingLogged_) engine::Log::Warning("FOMO pack not offered: its package or the package it names is missing");
        missingLogged_ = true;
        purchaseModel.reset();
        return false;
    }
    // PackageMissing has just found both packages, which is why these lookups have no null test.
    std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById(kPackageId);
    std::shared_ptr<engine::Json> credit = PackagesManager::GetPackageById(TextOf(*pack, "credit_package"));
    const std::string type = MetaGameBehavior::Current().FOMOCurrencyType();
    purchaseModel = std::make_shared<PurchaseModel>(*pack);
    purchaseModel->AddReward(type, engine::Decimal(static_cast<long long>(NumberOf(*credit, type.c_str(), 0))));
    purchaseModel->sale_price = NumberOf(*pack, "sale_price", 0);
    purchaseModel->targetSalePrice = NumberOf(*credit, "sale_price", 1);
    return true;
}

std::string FOMOPackEventHandler::GetAmount() {
    if (!purchaseModel) return "0";
    return purchaseModel->GetReward(MetaGameBehavior::Current().FOMOCurrencyType()).ToString(Econ().numberFormatInt);
}

std::string FOMOPackEventHandler::GetPrice() { return purchaseModel ? purchaseModel->LocalPrice() : std::string(); }

// Reuses the model TryShowPopup built, or builds one now. If that fails, the listener hears of the
// failure at once, as no purchase signal will follow.
void FOMOPackEventHandler::TryMakePurchase() {
    if (!purchaseModel && !GeneratePackages()) {
        if (purchaseResult) purchaseResult(false, engine::Decimal(0));
        return;
    }
    PurchaseProxy::SetCurrentPurchasePoint(AccessPoint);
    PurchaseProxy::Purchase(*purchaseModel);
}

void FOMOPackEventHandler::PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model) {
    // The signal reports other purchases too; only ids containing the fragment belong to this
    // pack.
    if (model.InternalId().find(kIdFragment) == std::string::npos) return;
    if (purchaseResult) purchaseResult(true, model.GetReward(MetaGameBehavior::Current().FOMOCurrencyType()));
    progressData.purchased = true;
    progressData.SaveToJSON();
}

// Saved progress is left alone, so a failed purchase does not end the offer.
void FOMOPackEventHandler::PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model) {
    if (model.InternalId().find(kIdFragment) == std::string::npos) return;
    if (purchaseResult) purchaseResult(false, engine::Decimal(0));
}

// Lists the inputs ahead of each verdict they feed. A missing player shows as 0 purchases, in line
// with EventCompleted.
std::string FOMOPackEventHandler::GetHackPanelEventData() {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    Player* player = App::Player();
    const bool blocked = KVStarterPackController::Instance() && KVStarterPackController::StarterPackActive();
    std::string text;
    text += "unlock level " + std::to_string(Econ().FOMOPackUnlockedLevel) + "\n";
    text += "player currency " + meta.FOMOCurrency().ToString() + "\n";
    text += "max currency " + Econ().FOMOMaxBalance.ToString() + "\n";
    text += "therefore valid? " + Word(IsEventValid()) + "\n\n";
    text += "timer started? " + Word(PackTimerStarted()) + "\n";
    text += "remaining seconds " + std::to_string(timeRemaining().Seconds()) + "\n";
    text += "player purhcases " + std::to_string(player ? player->num_purchase : 0) + "\n";
    text += "therefore completed? " + Word(EventCompleted()) + "\n\n";
    text += "blocked by starterpack? " + Word(blocked) + "\n\n";
    return text;
}
