/*
 * Holds the one purchases manager, created on the first Instance call, and sorts the products
 * given to Init into three lists by type.
 */
#include "store/InAppPurchasesManager.h"

namespace {
std::unique_ptr<InAppPurchasesManager>& Slot() {
    static std::unique_ptr<InAppPurchasesManager> instance;
    return instance;
}
}  // namespace

InAppPurchasesManager* InAppPurchasesManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<InAppPurchasesManager>();
    return Slot().get();
}

// Destroys the manager, so pointers taken earlier dangle; the next Instance call builds a fresh
// one.
void InAppPurchasesManager::ResetStatics() { Slot().reset(); }

// The platform store wrapper joins with the store subsystem; the lists are what it starts with.
void InAppPurchasesManager::Init(const std::vector<ProductDetails>& products) {
    // Emptied first so that a repeated Init doesn't list products twice.
    consumables.clear();
    nonConsumables.clear();
    subscriptions.clear();
    for (const auto& p : products) {
        switch (p.productType) {
            case ProductType::Consumable: consumables.push_back(p); break;
            case ProductType::NonConsumable: nonConsumables.push_back(p); break;
            case ProductType::Subscription: subscriptions.push_back(p); break;
        }
    }
    initialized_ = true;
}
