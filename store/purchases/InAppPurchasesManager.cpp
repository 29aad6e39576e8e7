#include "store/InAppPurchasesManager.h"

#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"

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

void InAppPurchasesManager::ResetStatics() { Slot().reset(); }

// The platform store wrapper joins with the store subsystem; the lists are what it starts with.
void InAppPurchasesManager::Init(const std::vector<ProductDetails>& products) {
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

void InAppPurchasesManager::RestorePreviousPurchases() {
    constexpr const char* kPrefix = "InAppUrchasesManager: RestorePreviousPurchases ";
    platform::Platform* p = platform::Platform::Current();
    platform::StoreService* store = p ? p->Store() : nullptr;
    if (!initialized_ || !store) {
        engine::Log::Warning(std::string(kPrefix) + "InAppPurchasesManager not initialized");
        return;
    }
    store->RestorePurchases([](bool ok, const std::string& error) {
        if (!ok) {
            engine::Log::Warning(std::string(kPrefix) + error);
            return;
        }
        engine::Log::Info(std::string(kPrefix) + "restoreTransactionsFinished");
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->PostNotification(nullptr, "OnRestoreTransactionsSuccess");
    });
}
