/*
 * Keeps the purchase model of the offer's package and picks this offer's results out of all
 * purchase results. InitMonoSingleton starts listening to purchases and to the server sync, and
 * OnDestroy ends both. A result that passes the id test in IsOffers goes on to the purchaseResult
 * callback.
 */
#include "offers/doublelives/ZBL2xExtraLivesOfferController.h"

#include <memory>
#include <string>

#include "core/app/NotificationCenter.h"
#include "engine/json/Json.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseProxy.h"

void ZBL2xExtraLivesOfferController::Register() {
    NotificationCenter::RegisterHandler<ZBL2xExtraLivesOfferController>(
        kSyncMessage, &ZBL2xExtraLivesOfferController::OnServerSync);
}

void ZBL2xExtraLivesOfferController::InitMonoSingleton() {
    purchases_.Listen(this, &ZBL2xExtraLivesOfferController::PurchasesHandler_OnPurchaseCompleted,
                      &ZBL2xExtraLivesOfferController::PurchasesHandler_OnPurchaseFailure);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kSyncMessage);
}

void ZBL2xExtraLivesOfferController::OnDestroy() {
    purchases_.Stop();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

void ZBL2xExtraLivesOfferController::OnServerSync(const Notification&) { SetCurrentPurchaseModel(); }

void ZBL2xExtraLivesOfferController::SetCurrentPurchaseModel() {
    // The id is the prefix followed by the tier, so tier 2 asks for "2x_lives_package_2". Changing
    // offerTier does not touch a model already kept; this method has to run for the new tier to
    // count.
    std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById(PACKAGE_ID + std::to_string(offerTier));
    if (pack) currentModel.emplace(*pack);
}

const PurchaseModel* ZBL2xExtraLivesOfferController::getPurchaseModel() {
    if (!currentModel) SetCurrentPurchaseModel();
    // The pointer leads into currentModel, and a sync replaces the object there, so ask again
    // instead of holding on to it.
    return currentModel ? &*currentModel : nullptr;
}

bool ZBL2xExtraLivesOfferController::TryPurchase() {
    if (!getPurchaseModel()) return false;
    // A copy: the road fills in the store product, the kept model stays the catalogue's.
    PurchaseModel model = *currentModel;
    return PurchaseProxy::Purchase(model);
}

bool ZBL2xExtraLivesOfferController::IsOffers(const PurchaseModel& model) {
    // The prefix may stand anywhere in the id, so a purchase of another tier's package is reported
    // too, not just the one offerTier names.
    return model.InternalId().find(PACKAGE_ID) != std::string::npos;
}

void ZBL2xExtraLivesOfferController::OnPurchaseSuccess(const PurchaseModel& model) {
    if (purchaseResult) purchaseResult(true, &model);
}

void ZBL2xExtraLivesOfferController::OnPurchaseFail() {
    if (purchaseResult) purchaseResult(false, nullptr);
}

void ZBL2xExtraLivesOfferController::PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model) {
    if (IsOffers(model)) OnPurchaseSuccess(model);
}

void ZBL2xExtraLivesOfferController::PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model) {
    if (IsOffers(model)) OnPurchaseFail();
}
