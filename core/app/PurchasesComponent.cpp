/*
 * Runs on the main thread at start-up and hands the store's product details to the purchase
 * manager. The manager that App holds is preferred, with the class's own instance as the fallback.
 */
#include "core/app/PurchasesComponent.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "store/purchases/InAppPurchasesManager.h"

PurchasesComponent::PurchasesComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "PurchasesComponent";
}

void PurchasesComponent::initializeOnMainThread() {
    InAppPurchasesManager* manager = App::Purchases() ? App::Purchases() : InAppPurchasesManager::Instance();
    AppConfigs* configs = App::Configuration();
    // Without an app configuration the manager is still initialised, with an empty product list.
    manager->Init(configs ? configs->storeConfig->GetProductDetails() : std::vector<ProductDetails>{});
    manager->logging = true;
}
