/*
 * Looks up the store product by the package's internal id, completes the caller's model in place
 * and hands it to the manager. The purchase intent is tracked only once the manager has accepted.
 */
#include "store/purchases/PurchaseProxy.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "engine/base/Log.h"
#include "services/Events.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseModel.h"

bool PurchaseProxy::Purchase(PurchaseModel& model) {
    AppConfigs* configs = App::Configuration();
    std::optional<ProductDetails> product =
        configs && configs->storeConfig ? configs->storeConfig->GetProductByInternalId(model.InternalId()) : std::nullopt;
    // Missing configuration ends up here too, with the model still unchanged.
    if (!product) {
        engine::Log::Error("NO SKU for " + model.InternalId() + " found!");
        return false;
    }
    // Must be set before the manager gets the model: PurchasesHandler matches a delivery to the
    // current purchase by this sku.
    model.Sku = product->sku;
    model.isSubscription = product->productType == ProductType::Subscription;
    // A point the model already carries wins.
    if (model.trackerPurchasePoint == TrackerPurchasePoints::Unknown) model.trackerPurchasePoint = currentPurchasePoint;

    TrackingComponent::currentIntent = TrackingComponent::lastIntent = AppPauseIntent::Transaction;

    InAppPurchasesManager* manager = App::Purchases() ? App::Purchases() : InAppPurchasesManager::Instance();
    if (!manager->Purchase(model, InAppPurchasesManager::ProxyKey())) return false;
    TrackerManager::Instance()->track(Events::PURCHASE_INTENT, "sku", model.InternalId());
    return true;
}
