/*
 * Carries a store purchase from the tap to its outcome. Purchase tags the model and passes it to
 * PurchaseProxy; the outcome comes back later through the static events of PurchasesHandler, where
 * the tag decides whether it belongs to the store. A refused start, a failure and a pending
 * purchase all end in HandlePurchaseFailed, which picks one receiver for the message. The package
 * lists take a separate path: Retrieve turns catalogue entries into models, and some lists are
 * then filtered for the current game.
 */
#include "store/screens/KVStoreController.h"

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/MXRDebug.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreProxy.h"

std::string KVStoreController::PurchaseFailedTitle() {
    return Localization::Localize("purchase_failed_upper", "PURCHASE FAILED");
}
std::string KVStoreController::PurchaseFailedMessage() {
    return Localization::Localize("purchase_failed_explanation",
                                  "Something went wrong with your purchase.\n\nPlease try again!");
}
std::string KVStoreController::InternetRequiredTitle() {
    return Localization::Localize("internet_required_upper", "INTERNET REQUIRED");
}
std::string KVStoreController::InternetRequiredMessage() {
    return Localization::Localize("connection_required_explanation",
                                  "Sorry, internet connection required.\n\nPlease make sure you are connected to the "
                                  "internet and try again!");
}
std::string KVStoreController::PurchasePendingTitle() {
    return Localization::Localize("purchase_pending_upper", "PURCHASE PENDING");
}
std::string KVStoreController::PurchasePendingMessage() {
    return Localization::Localize("purchase_pending_explanation",
                                  "Your purchase is waiting to be completed.\n\nIt will be delivered as soon as it is.");
}

void KVStoreController::Awake() {
    // The object has to outlive scene changes, because a result can arrive after the scene that
    // started the purchase is gone.
    engine::Object::DontDestroyOnLoad(&gameObject());
    // Subscribed at creation: a store that answers within the frame of the
    // first purchase must not be missed.
    engine::Ref<KVStoreController> self(this);
    // The callback tests its reference before using it, and the token is kept because OnDestroy
    // needs it to unsubscribe.
    completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& m) {
        if (self) self->OnCompleted(m);
    });
    failureToken_ = PurchasesHandler::OnPurchaseFailure.Add([self](const PurchaseModel& m) {
        if (self) self->OnFailure(m);
    });
    pendingToken_ = PurchasesHandler::OnPurchasePending.Add([self](const PurchaseModel& m) {
        if (self) self->OnPending(m);
    });
}

// The events are static and outlive this object, so each subscription made in Awake is taken back
// here.
void KVStoreController::OnDestroy() {
    PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    PurchasesHandler::OnPurchaseFailure.Remove(failureToken_);
    PurchasesHandler::OnPurchasePending.Remove(pendingToken_);
}

// An empty catalogue list is logged but is no failure for the caller, who then gets an empty
// vector.
std::vector<PurchaseModel> KVStoreController::Retrieve(const std::string& listName) {
    const auto packages = PackagesManager::GetPackages(listName);
    if (packages.empty())
        engine::Log::Error("No packages found in PackagesManager.GetPackages()... PROBABLY NOT THE RIGHT GAME OR SOMETHING.");
    std::vector<PurchaseModel> models;
    models.reserve(packages.size());
    for (const auto& package : packages) models.emplace_back(package);
    return models;
}

std::vector<PurchaseModel> KVStoreController::RetrievePurchasePacks() {
    std::vector<PurchaseModel> filtered =
        MetaGameBehavior::Current().FilterStoreCreditPacksPerGame(Retrieve(PackagesManager::CREDITS));
    // The best-value call runs after the filter, so it works on the packs this game offers and not
    // on the whole credit list. Its return value is not needed here.
    PackagesManager::GetBestValuePackPrice(&filtered);
    return filtered;
}

std::vector<PurchaseModel> KVStoreController::RetrieveGemPurchasePacks() {
    return MetaGameBehavior::Current().FilterStoreGemPacksPerGame(Retrieve(PackagesManager::GEMS));
}

// The special, pet food and dice roll lists skip the per-game filter and come straight from the
// catalogue.
std::vector<PurchaseModel> KVStoreController::RetrieveSpecialPackages() { return Retrieve(PackagesManager::SPECIAL); }
std::vector<PurchaseModel> KVStoreController::RetrievePetsFoodPurchasePacks() {
    return Retrieve(PackagesManager::PETS_FOOD);
}
std::vector<PurchaseModel> KVStoreController::RetrieveDiceRollsPurchasePacks() {
    return Retrieve(PackagesManager::DICE_ROLLS);
}

void KVStoreController::Purchase(PurchaseModel model) {
    // The tag goes on before the purchase starts, since the result handlers drop models without
    // it. The model is a copy, so the caller's own stays untagged.
    model.AddInstruction(PurchaseCommands::Store_Purchase);
    if (PurchaseProxy::Purchase(model)) {
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kStartedMessage);
        return;
    }
    // Any refusal by the proxy is reported as a missing connection; the boolean carries no other
    // reason.
    HandlePurchaseFailed(InternetRequiredTitle(), InternetRequiredMessage());
}

// Exactly one side gets the message: subscribers of the event if there are some, otherwise the
// store screen. With neither present, nothing is shown.
void KVStoreController::HandlePurchaseFailed(const std::string& title, const std::string& message) {
    if (OnStorePurchaseFailed.count() > 0) {
        OnStorePurchaseFailed.Invoke(title, message);
        return;
    }
    if (GameStoreUI* store = GameStoreUI::Instance()) store->DisplayPurchaseFail(title, message);
}

// The result is true whatever the window manager does with the request, so it doesn't prove that
// the store is visible.
bool KVStoreController::OpenStore(bool forceShowNext) {
    MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(forceShowNext);
    return true;
}

void KVStoreController::OnCompleted(const PurchaseModel& model) {
    if (!model.ContainsInstruction(PurchaseCommands::Store_Purchase)) return;
    MXRDebug::Log(engine::Format("KVStoreController.PurchasesHandler_OnPurchaseCompleted :: {0}", model.ToShortString()),
                  "#43F799");
    // Without a store screen the completion is only logged here; this class doesn't deliver the
    // goods.
    if (GameStoreUI* store = GameStoreUI::Instance()) store->DisplayPurchaseSuccess(model);
}

void KVStoreController::OnFailure(const PurchaseModel& model) {
    if (!model.ContainsInstruction(PurchaseCommands::Store_Purchase)) return;
    MXRDebug::Log(engine::Format("KVStoreController.PurchasesHandler_OnPurchaseFailure :: {0}", model.ToShortString()),
                  "#F220EB");
    HandlePurchaseFailed(PurchaseFailedTitle(), PurchaseFailedMessage());
}

// This shares the failure route, so a subscriber of OnStorePurchaseFailed can tell a pending
// purchase from a failed one only by its texts.
void KVStoreController::OnPending(const PurchaseModel& model) {
    if (!model.ContainsInstruction(PurchaseCommands::Store_Purchase)) return;
    // A purchase that stays pending would keep the screen locked for good; the
    // handler delivers it later like any other.
    HandlePurchaseFailed(PurchasePendingTitle(), PurchasePendingMessage());
}
