/*
 * Settles what the store delivers. OnPurchaseComplete finds or rebuilds the model and parks it in
 * waiting_ under its transaction id; Verify posts the receipt, and the answer leads to Grant,
 * AlreadyGranted, Refused or another wait. Grant rewards the player, saves, and only then confirms
 * to the store and reports to the back-end. The "iap_granted" ledger lists transactions granted
 * here whose report is still owed, and also stops a second grant of the same delivery. Each server
 * response runs RetryOwed, which sends again the receipts and reports that are still open.
 */
#include "store/purchases/PurchasesHandler.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/D.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/TrackingHandler.h"

namespace {

using engine::Json;

// The same choice as in PurchaseProxy::Purchase, so that both sides ask the same manager about the
// current purchase.
InAppPurchasesManager* Manager() { return App::Purchases() ? App::Purchases() : InAppPurchasesManager::Instance(); }

// What a log line may say of a store record: never its token, signature or purchase JSON.
std::string Describe(const NativePurchase& record) {
    return "{\"Sku\": \"" + record.Sku + "\", \"TransactionId\": \"" + record.TransactionId +
           "\", \"IsPending\": " + (record.IsPending ? "true" : "false") + "}";
}

// The player's server id; empty while the server has not named the player.
std::string ServerId() {
    ::Player* player = App::Player();
    // Callers take the empty result as "can't send yet": Verify leaves the purchase waiting, and
    // ReportGranted leaves the id in the ledger.
    if (!player || player->id.empty() || player->id == " ") return {};
    return player->id;
}

// An unknown sku and missing configuration both give an empty id, on which OnPurchaseComplete
// stops.
std::string InternalIdOf(const std::string& sku) {
    AppConfigs* configs = App::Configuration();
    std::optional<std::string> id = configs && configs->storeConfig ? configs->storeConfig->GetId(sku) : std::nullopt;
    return id.value_or("");
}

// Only sets the preference; the caller must save it. Grant does so together with the rest of the
// grant, OnReportAnswer after removing an id.
void WriteGrantedLedger(const std::vector<std::string>& ids) {
    Json list = Json::array();
    for (const std::string& id : ids) list.push_back(id);
    engine::PlayerPrefs::SetString(PurchasesHandler::kGrantedKey, engine::Dump(list));
}

void AddToLedger(const std::string& transactionId) {
    std::vector<std::string> ids = PurchasesHandler::GrantedLedger();
    // An id is listed once, however often it is added.
    if (std::find(ids.begin(), ids.end(), transactionId) == ids.end()) ids.push_back(transactionId);
    WriteGrantedLedger(ids);
}

bool InLedger(const std::string& transactionId) {
    const std::vector<std::string> ids = PurchasesHandler::GrantedLedger();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

// Clears "iap_unresolved" after a settled delivery of `sku`. While the current
// purchase is this product the stored text is its copy; otherwise a stored
// purchase of another package is still in progress and stays.
void ClearUnresolvedOf(const std::string& sku, const std::string& packageId) {
    InAppPurchasesManager* manager = Manager();
    const PurchaseModel* current = manager->CurrentPurchase();
    // Compared by sku, because Purchase writes the sku into the model before the manager receives
    // it.
    if (current && current->Sku == sku) return manager->ClearPurchaseFromPrefs();
    const std::string stored = engine::PlayerPrefs::GetString(InAppPurchasesManager::PURCHASE_PREF_KEY, "");
    std::shared_ptr<PurchaseModel> model = stored.empty() ? nullptr : PurchaseModel::Deserialize(stored);
    // A stored text that yields no model isn't worth keeping and is cleared below.
    if (model && model->InternalId() != packageId) {
        engine::Log::Info("PurchasesHandler: the unresolved purchase is " + model->InternalId() + ", kept");
        return;
    }
    // Here the manager is busy with another product while the text belongs to this package or is
    // unusable. Only the text is blanked, so the manager isn't asked to clear anything during that
    // other purchase.
    if (current) {
        engine::PlayerPrefs::SetString(InAppPurchasesManager::PURCHASE_PREF_KEY, "");
        return;
    }
    manager->ClearPurchaseFromPrefs();
}

// No answer, an answer that is no object and a status that is no text all give an empty status,
// which matches none of the settled cases.
std::string StatusOf(const std::shared_ptr<Json>& answer) {
    if (!answer || !answer->is_object()) return {};
    auto it = answer->find("status");
    return it != answer->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// 0 means that the answer names no HTTP status. Any other value proves that the answer is an
// object, which OnVerifyAnswer uses when it reads the error message.
int HttpStatusOf(const std::shared_ptr<Json>& answer) {
    if (!answer || !answer->is_object()) return 0;
    auto it = answer->find("http_status");
    return it != answer->end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Only the JSON boolean true counts; a text "true" or the number 1 is no success.
bool Succeeded(const std::shared_ptr<Json>& answer) {
    if (!answer || !answer->is_object()) return false;
    auto it = answer->find("success");
    return it != answer->end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// ---- the process-purchase delegate ----

int PostProcessPurchaseDelegate::Add(Listener listener) {
    // The token is the caller's only handle on the listener, and Remove needs it.
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
}

bool PostProcessPurchaseDelegate::Remove(int token) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [token](const auto& e) { return e.first == token; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void PostProcessPurchaseDelegate::Invoke(std::shared_ptr<PurchaseModel>& model) {
    // Runs over a copy, because a listener may add or remove listeners during the call and so
    // invalidate an iterator into listeners_. One added meanwhile is first called at the next
    // Invoke.
    const std::vector<std::pair<int, Listener>> listeners = listeners_;
    for (const auto& [token, listener] : listeners) {
        // The copy still holds listeners removed during this round: if the first removes the
        // second, this check keeps the second from being called.
        const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                       [token = token](const auto& e) { return e.first == token; });
        // The shared pointer is passed by reference, so a listener can replace or reset the model.
        // The next listener sees the change, and so does Grant, which tests for null afterwards.
        if (still && listener) listener(model);
    }
}

// ---- the handler ----

void PurchasesHandler::Register() {
    NotificationCenter::RegisterHandler<PurchasesHandler>(ServerHandler::kOnServerResponded,
                                                          &PurchasesHandler::OnServerResponded);
}

void PurchasesHandler::ResetStatics() {
    OnProcessPurchase.Clear();
    OnPurchaseCompleted.Clear();
    OnPurchaseFailure.Clear();
    OnPurchasePending.Clear();
    // Lets the next Initialize register with the manager again.
    initialized = false;
}

void PurchasesHandler::AwakeLogic() {
    DefaultHandler<PurchasesHandler>::AwakeLogic();
    // A handler made on first use sits at a scene root; it lasts for the run.
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
    Initialize();
}

// May be called repeatedly: listening_ guards the server notification and initialized guards the
// pair of manager listeners, each on its own. After ResetStatics only the second part runs again.
void PurchasesHandler::Initialize() {
    if (!listening_) {
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->AddObserver(this, ServerHandler::kOnServerResponded);
        listening_ = true;
    }
    if (initialized) return;
    Manager()->addPurchaseListener(PurchaseAction::Member<&PurchasesHandler::OnPurchaseComplete>(this),
                                   PurchaseAction::Member<&PurchasesHandler::OnPurchaseFailed>(this));
    initialized = true;
}

void PurchasesHandler::OnDestroy() {
    if (listening_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->RemoveObserver(this, ServerHandler::kOnServerResponded);
    listening_ = false;
    // Only the current instance takes the pair off and clears the flag. Another copy being
    // destroyed must not do so, or the pair could be registered twice. The delegates are built
    // from the same methods and object as in Initialize, so that they match.
    if (initialized && _Instance.get() == this) {
        Manager()->RemovePurchaseListeners(PurchaseAction::Member<&PurchasesHandler::OnPurchaseComplete>(this),
                                             PurchaseAction::Member<&PurchasesHandler::OnPurchaseFailed>(this));
        initialized = false;
    }
}

// False for golden and silver tickets, for which OnPurchaseComplete stops before any check or
// grant; true for every other id. "golden_ticket_1" gives false, "gems_1" gives true.
bool PurchasesHandler::DeterminePackageType(const std::string& packageId) {
    return packageId.find("golden_ticket") == std::string::npos && packageId.find("silver_ticket") == std::string::npos;
}

std::vector<std::string> PurchasesHandler::GrantedLedger() {
    const std::string text = engine::PlayerPrefs::GetString(kGrantedKey, "");
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    bool ok = false;
    const Json list = engine::ParseJson(text, &ok);
    if (!ok || !list.is_array()) {
        engine::Log::Error("PurchasesHandler: \"iap_granted\" is not a list; read as empty");
        return ids;
    }
    // Entries that are no text are dropped, and the next write of the ledger leaves them out for
    // good.
    for (const Json& id : list)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

void PurchasesHandler::OnPurchaseComplete(const NativePurchase& record) {
    engine::Log::Info("PurchasesHandler.OnPurchaseComplete :: " + Describe(record));
    const std::string id = InternalIdOf(record.Sku);

    // The current purchase only when it is this product: a later delivery of
    // another product must never grant the contents of one still in progress.
    InAppPurchasesManager* manager = Manager();
    std::shared_ptr<PurchaseModel> model;
    bool wasCurrent = false;
    if (const PurchaseModel* current = manager->CurrentPurchase(); current && current->Sku == record.Sku) {
        // A copy, so that what the listeners and Grant change doesn't reach the manager's own
        // model, and the data lasts until the back-end answers.
        model = std::make_shared<PurchaseModel>(*current);
        // Remembered because AlreadyGranted and Refused raise the failure event only for a
        // purchase that was current when it was delivered.
        wasCurrent = true;
    }
    if (!model) {
        // The case after a restart: no purchase is current, but its saved text may still exist. It
        // is accepted only if its package is the one the delivered sku maps to.
        std::shared_ptr<PurchaseModel> stored = manager->DeserializeCurrentPurchaseFromPrefs();
        if (!stored) {
            engine::Log::Info("PurchasesHandler.OnPurchasecoplete :: attempt to recover unresolved purchase " + id +
                              " failed - couldn't deserialize the last saved purchase.");
        } else if (stored->InternalId() != id) {
            engine::Log::Info("PurchasesHandler.OnPurchaseComplete :: currentPurchase.InternalId (" +
                              stored->InternalId() + ") != packagePurchased (" + id + ")");
        } else {
            model = stored;
            engine::Log::Info("PurchasesHandler.OnPurchaseComplete :: recoveryPurchase = true but doing nothing with this info");
        }
    }
    // Without a package id there is nothing to grant, so the record is neither confirmed nor put
    // in waiting_.
    if (id.empty()) {
        engine::Log::Error("PurchasesHandler: no package for the sku " + record.Sku + "; nothing granted");
        return;
    }
    if (!DeterminePackageType(id)) return;
    if (!model) {
        engine::Log::Info("PurchasesHandler.OnPurchaseComplete :: taking care of malformed purchase");
        engine::Log::Error("PurchasesHandler: currentPurchase of sku: " + record.Sku + " : packagePuchased " + id +
                           " was null and was not recovered, attempting reconstruction");
        // Rebuilds the purchase from the sku alone, marked as Resumed, with contents and price
        // taken from the catalogue.
        model = std::make_shared<PurchaseModel>();
        model->Sku = record.Sku;
        model->id = id;
        model->AddInstruction(PurchaseCommands::Resumed);
        // Drops the point left by an earlier tap, which says nothing about where this purchase
        // began.
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Unknown);
        // A non-consumable skips this step and so carries no rewards.
        if (!PackagesManager::IsNonConsumable(*model)) PurchasedCredits(*model);
    }

    if (record.IsPending) {
        // Not paid yet: the store delivers it again once the payment is through.
        OnPurchasePending.Invoke(*model);
        return;
    }
    // The reward is already saved, so only the steps after it are repeated: the confirmation and
    // the report. An empty id is never looked up, as Grant doesn't enter one in the ledger.
    if (!record.TransactionId.empty() && InLedger(record.TransactionId)) {
        engine::Log::Info("PurchasesHandler: " + record.TransactionId + " was granted already");
        manager->ConfirmPendingPurchase(record);
        ReportGranted(record.TransactionId);
        return;
    }
    const std::string key = record.TransactionId;
    auto known = waiting_.find(key);
    if (known != waiting_.end()) {
        // A repeated delivery refreshes the record but keeps the first model and its wasCurrent
        // flag. If a request is under way, its answer settles the entry and no second one is sent.
        known->second.record = record;
        if (known->second.inFlight) return;
    } else {
        Waiting w;
        w.record = record;
        w.model = model;
        w.wasCurrent = wasCurrent;
        waiting_[key] = std::move(w);
    }
    Verify(key);
}

void PurchasesHandler::Verify(const std::string& transactionId) {
    auto it = waiting_.find(transactionId);
    if (it == waiting_.end() || it->second.inFlight) return;
    Waiting& w = it->second;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string player = ServerId();
    // The entry stays in waiting_, and RetryOwed tries again after a later server response.
    if (!requester || player.empty()) return StayPending(w);
    Json body = Json::object();
    body["sku"] = w.record.Sku;
    body["package"] = w.model->InternalId();
    body["transaction_id"] = w.record.TransactionId;
    body["purchase_json"] = w.record.OriginalJson;
    body["signature"] = w.record.Signature;
    // Set before the post: if the answer came at once, it could clear the flag or erase the entry,
    // and w would no longer be valid.
    w.inFlight = true;
    engine::Ref<PurchasesHandler> self(this);
    requester->DoPost(
        kPurchasesPath + player, body,
        [self, transactionId](const std::string&, const std::shared_ptr<Json>& answer) {
            if (self) self->OnVerifyAnswer(transactionId, answer);
        },
        kTimeoutSeconds);
}

// Only clear answers settle a purchase: "verified" grants it, "already_granted" or 409 closes it
// without a grant, and 400 or 422 refuses it. Everything else, such as a timeout or a 503, leaves
// it waiting.
void PurchasesHandler::OnVerifyAnswer(const std::string& transactionId, const std::shared_ptr<Json>& answer) {
    auto it = waiting_.find(transactionId);
    if (it == waiting_.end()) return;
    it->second.inFlight = false;
    const std::string status = StatusOf(answer);
    const int http = HttpStatusOf(answer);
    if (Succeeded(answer) && status == "verified") {
        // Taken out of waiting_ before Grant runs, so that a retry or a listener called from there
        // can't send the same receipt again.
        Waiting w = std::move(it->second);
        waiting_.erase(it);
        return Grant(std::move(w));
    }
    if ((Succeeded(answer) && status == "already_granted") || http == 409) {
        Waiting w = std::move(it->second);
        waiting_.erase(it);
        // 409 means that the transaction belongs to another player; the second argument is then
        // false and no entitlement is restored.
        return AlreadyGranted(std::move(w), http != 409);
    }
    if (http == 400 || http == 422) {
        Waiting w = std::move(it->second);
        waiting_.erase(it);
        std::string error = "the back-end refused the receipt";
        if (answer && answer->contains("error_message") && (*answer)["error_message"].is_string())
            error = (*answer)["error_message"].get<std::string>();
        return Refused(std::move(w), error);
    }
    engine::Log::Warning("PurchasesHandler: " + transactionId + " is not settled yet" +
                         (http ? " (HTTP " + std::to_string(http) + ")" : status.empty() ? "" : " (" + status + ")"));
    // inFlight is false again by now, so RetryOwed will pick this entry up.
    StayPending(it->second);
}

void PurchasesHandler::StayPending(Waiting& w) {
    // Raised once per waiting entry; otherwise each failed retry would announce the same pending
    // purchase again.
    if (w.pendingRaised) return;
    w.pendingRaised = true;
    OnPurchasePending.Invoke(*w.model);
}

void PurchasesHandler::Grant(Waiting w) {
    ::Player* player = App::Player();
    if (!player) {
        engine::Log::Error("PurchasesHandler: no player to grant " + w.record.TransactionId + " to");
        return;
    }
    std::shared_ptr<PurchaseModel> model = w.model;
    // Must be taken before the reward and RegisterPurchase change these totals; it replaces the -1
    // that stands for "not captured".
    model->PrePurchaseUserInfo.total_purchase = player->total_purchased;
    model->PrePurchaseUserInfo.total_credits = player->credits;
    try {
        // Runs before the reward, so whatever the listeners change in the model is what the player
        // receives.
        OnProcessPurchase.Invoke(model);
    } catch (const std::exception& e) {
        // Nothing granted and nothing confirmed: the store delivers it again next start.
        engine::Log::Exception(std::string("PurchasesHandler: a process-purchase listener failed: ") + e.what());
        return;
    } catch (...) {
        engine::Log::Exception("PurchasesHandler: a process-purchase listener failed");
        return;
    }
    if (!model) {
        engine::Log::Error("PurchasesHandler: a process-purchase listener dropped the purchase " + w.record.TransactionId);
        return;
    }
    DefaultHandler<void>::RewardPlayerPurchase(*model);
    RegisterPurchase(*model);
    if (TrackingHandler* tracking = TrackingHandler::Instance()) tracking->ProcessPurchase(*model, w.record);

    // One save holds the grant, the statistics, the ledger entry and the
    // cleared purchase; the store is told only once it is on disk.
    player->SaveState();
    // Entered before the save and the confirmation. If the app stops between those two, the store
    // delivers the transaction again, OnPurchaseComplete finds it in the ledger, and it is
    // confirmed without a second reward.
    if (!w.record.TransactionId.empty()) AddToLedger(w.record.TransactionId);
    ClearUnresolvedOf(w.record.Sku, model->InternalId());
    engine::PlayerPrefs::Save();
    Manager()->ConfirmPendingPurchase(w.record);
    // The id stays in the ledger until the back-end acknowledges this report.
    if (!w.record.TransactionId.empty()) ReportGranted(w.record.TransactionId);

    if (ServerHandler* sync = ServerHandler::Instance()) sync->RequestDataFlush(false, false);
    AdsManager::HandlePurchase();
    if (AdsUIController* ads = AdsUIController::Instance()) ads->HandlePurchase();
    // Raised last, so listeners see the rewards already applied and saved.
    OnPurchaseCompleted.Invoke(*model);
}

// Closes a transaction that the back-end has on record: the stored purchase is cleared and the
// store gets its confirmation, but no currency, statistic or ledger entry is added.
void PurchasesHandler::AlreadyGranted(Waiting w, bool toThisPlayer) {
    engine::Log::Info("PurchasesHandler: " + w.record.TransactionId + " was granted before" +
                      (toThisPlayer ? "" : " to another player") + "; nothing granted");
    ::Player* player = App::Player();
    if (toThisPlayer && player && PackagesManager::IsNonConsumable(*w.model)) {
        // The restore case: the entitlement comes back, the currencies do not.
        player->SetRemovedAds(true);
        player->SaveState();
    }
    ClearUnresolvedOf(w.record.Sku, w.model->InternalId());
    engine::PlayerPrefs::Save();
    Manager()->ConfirmPendingPurchase(w.record);
    // A transaction that merely turned up again, such as after a restart, ends without a failure
    // event.
    if (w.wasCurrent) OnPurchaseFailure.Invoke(*w.model);
}

// Nothing is confirmed to the store or entered in the ledger. The entry has already left waiting_,
// so only a new delivery can bring this receipt up for checking again.
void PurchasesHandler::Refused(Waiting w, const std::string& error) {
    engine::Log::Error("PurchasesHandler: the receipt of " + w.record.TransactionId + " was refused: " + error);
    if (TrackingHandler* tracking = TrackingHandler::Instance())
        tracking->TrackPurchaseFailed(w.model.get(), PurchaseFailureReasonText(PurchaseFailureReason::SignatureInvalid),
                                      error, "the receipt did not verify");
    if (w.wasCurrent) OnPurchaseFailure.Invoke(*w.model);
}

void PurchasesHandler::ReportGranted(const std::string& transactionId) {
    // RetryOwed runs on each server response, so without this set every response during a slow
    // report would send the same report again.
    if (transactionId.empty() || reportsInFlight_.count(transactionId)) return;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string player = ServerId();
    if (!requester || player.empty()) return;
    reportsInFlight_.insert(transactionId);
    engine::Ref<PurchasesHandler> self(this);
    requester->DoPut(
        kPurchasesPath + player + "/" + transactionId, Json{{"granted", true}},
        [self, transactionId](const std::string&, const std::shared_ptr<Json>& answer) {
            if (self) self->OnReportAnswer(transactionId, answer);
        },
        kTimeoutSeconds);
}

void PurchasesHandler::OnReportAnswer(const std::string& transactionId, const std::shared_ptr<Json>& answer) {
    // Removed whatever the answer says; otherwise a failed report could never be repeated.
    reportsInFlight_.erase(transactionId);
    if (!Succeeded(answer) || StatusOf(answer) != "granted") {
        engine::Log::Warning("PurchasesHandler: the granted report of " + transactionId + " is still owed");
        return;
    }
    // Read afresh, because other grants may have added ids since this report was sent.
    std::vector<std::string> ids = GrantedLedger();
    ids.erase(std::remove(ids.begin(), ids.end(), transactionId), ids.end());
    WriteGrantedLedger(ids);
    // Saved at once, so that a finished report isn't sent again after a restart. From here on, a
    // repeated delivery of this id goes through Verify instead of the ledger.
    PrefsSerializationManager::SavePlayerPrefs();
}

void PurchasesHandler::RetryOwed() {
    // The ids are collected first, because an answer to Verify can erase entries from waiting_ and
    // upset a loop over the map.
    std::vector<std::string> receipts;
    for (const auto& [id, w] : waiting_)
        if (!w.inFlight) receipts.push_back(id);
    for (const std::string& id : receipts) Verify(id);
    // GrantedLedger returns its own list, so a report that is answered meanwhile doesn't disturb
    // this loop.
    for (const std::string& id : GrantedLedger()) ReportGranted(id);
}

void PurchasesHandler::OnServerResponded(const Notification&) { RetryOwed(); }

void PurchasesHandler::OnPurchaseFailed(const NativePurchase& record) {
    InAppPurchasesManager* manager = Manager();
    const PurchaseModel* current = manager->CurrentPurchase();
    // Failures are only reported for a purchase in progress; without one, the record is ignored.
    if (!current) return;
    D::LogClientError("NA", "default", nullptr,
                      {std::string("Failed purchase: ") + PurchaseFailureReasonText(record.ErrorCode) +
                       " Original Error Message: " + record.RawError});
    // A copy, because a listener may make the manager drop or replace its current purchase while
    // the model is still in use.
    const PurchaseModel model(*current);
    if (TrackingHandler* tracking = TrackingHandler::Instance())
        tracking->TrackPurchaseFailed(&model, PurchaseFailureReasonText(record.ErrorCode), record.RawError,
                                      record.ErrorString());
    OnPurchaseFailure.Invoke(model);
}

// Fills a rebuilt model from the catalogue entry with the same id. If no list holds one, the model
// stays without rewards or price.
void PurchasesHandler::PurchasedCredits(PurchaseModel& model) {
    // Every list, the bundles included: a rebuilt bundle keeps all its contents.
    const std::string id = model.InternalId();
    std::shared_ptr<Json> package;
    PackageDefinitions& def = PackagesManager::getDef();
    // The lists are searched in this order and the first one with a match ends the search; within
    // a list, the last matching entry is used.
    for (PackageList* list : {&PackagesManager::GetCreditsForGame(), &PackagesManager::GetListToUseForGame("gems"),
                              &def.BundlesPackages(), &PackagesManager::GetListToUseForGame("special"),
                              &PackagesManager::GetListToUseForGame("pets_food"),
                              &PackagesManager::GetListToUseForGame("dice_rolls"),
                              &PackagesManager::GetListToUseForGame("spins")}) {
        for (const CataloguePackage& p : *list)
            if (p && p->is_object() && p->contains("id") && (*p)["id"].is_string() && (*p)["id"] == id) package = p;
        if (package) break;
    }
    if (!package) {
        engine::Log::Error("PurchasesHandler.PurchasedCredits could not GetPackage for " + id);
        return;
    }
    for (const char* currency : {"credits", "gems", "golden_currency", "pets_food", "dice_rolls", "keys", "spins"}) {
        if (!package->contains(currency)) continue;
        const engine::Decimal amount = PackagesManager::GetTotalAmountByPackage(*package, currency);
        // Zero amounts are left out, so the rewards name only what the package really holds.
        if (amount != engine::Decimal()) model.AddReward(currency, amount);
    }
    // A missing member and one that is no number both give the fallback.
    auto number = [&](const char* key, float fallback) {
        auto it = package->find(key);
        return it != package->end() && it->is_number() ? it->get<float>() : fallback;
    };
    // Set before the price, which falls back to the text of this value when the package has no
    // usable regular_price.
    model.sale_price = number("sale_price", 1.0f);
    auto regular = package->find("regular_price");
    if (regular != package->end() && regular->is_number())
        model.price = engine::ToString(regular->get<float>());
    else if (regular != package->end() && regular->is_string())
        model.price = regular->get<std::string>();
    else
        model.price = engine::ToString(model.sale_price);
}

// Updates the player's purchase statistics in memory; Grant saves them afterwards. Several lines
// read a value that a later line changes, so their order matters.
void PurchasesHandler::RegisterPurchase(PurchaseModel& model, PurchaseStatistics kind) {
    const bool subscription = kind == PurchaseStatistics::Subscription;
    ::Player* player = App::Player();
    if (!player) return;
    // Kept for the samePurchases check below, as the next lines may overwrite the field.
    const std::string oldMax = player->max_item_purchased;
    const float price = model.sale_price;
    // lastPurchasePrice holds the highest price so far, not the latest, because it is updated with
    // max below. So this records the dearest item, and an equal price doesn't replace it. It must
    // run before that update.
    if (player->lastPurchasePrice < price) player->max_item_purchased = model.InternalId();
    player->last_item_purchased = model.InternalId();
    player->lastItemPrice = price;
    player->last_purchase = subscription ? ServerHandler::ServerTime() : DateTimeCheat::UtcNow();
    player->total_purchased += price;
    const float cents = price * 100.0f;  // single precision: 4.99 counts 498
    player->totalRevenue += static_cast<int>(std::trunc(cents));
    // A running average that needs the old purchase count, hence before the increment: an average
    // of 5 over 2 purchases and a new price of 11 give (5 * 2 + 11) / 3 = 7. An average of 0
    // stands for no history, and the price is taken as it is.
    if (player->transactionsAverageAmount == 0.0f)
        player->transactionsAverageAmount = price;
    else
        player->transactionsAverageAmount =
            (player->transactionsAverageAmount * static_cast<float>(player->num_purchase) + price) /
            static_cast<float>(player->num_purchase + 1);
    player->num_purchase += 1;
    player->lastPurchasePrice = std::max(player->lastPurchasePrice, price);
    // The first purchase sets the flag. It is cleared when the dearest item changes: after one at
    // 4.99, a different one at 9.99 sets it to false. Otherwise it keeps its value.
    if (oldMax.empty())
        player->samePurchases = true;
    else if (oldMax != player->max_item_purchased)
        player->samePurchases = false;
    // Subscriptions restart the level counter and return here, so the ad removal below applies
    // only to other purchases.
    if (subscription) {
        player->Properties().LevelsPlayedPostPurchase = 0;
        return;
    }
    GameBehavior* behavior = App::getBehavior();
    // If either behaviour object is missing, the player's ad setting is left as it was.
    if (behavior && behavior->metaGameBehavior && behavior->metaGameBehavior->purchasesAlwaysRemoveAds())
        player->SetRemovedAds(true);
}
