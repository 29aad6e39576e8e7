#pragma once
// The thin wrapper over the platform's in-app purchase service: it turns the
// product configuration into store definitions, starts purchases and turns
// the store's answers into NativePurchase records for the purchase manager.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/StoreConfig.h"
#include "engine/runtime/Event.h"
#include "platform/payments/StoreService.h"
#include "store/purchases/NativePurchase.h"

class InAppPurchasesManager;

class PlatformIAPManager : public platform::StoreListener {
public:
    using RestoreCallback = std::function<void(bool success, const std::string& error)>;

    explicit PlatformIAPManager(InAppPurchasesManager* manager) : manager_(manager) {}

    // Starts the store with `products`; `delayedProducts` are fetched once it
    // has initialised. The service must outlive neither: it holds us weakly.
    void Init(const std::vector<ProductDetails>& products, const std::vector<ProductDetails>& delayedProducts,
              std::weak_ptr<PlatformIAPManager> self);

    // Raised with the store's full product list once prices are known.
    engine::Event<const std::vector<platform::StoreProduct>&> inventoryReceived;

    void Purchase(const std::string& sku);
    // Tells the store the purchase has been granted; until then it stays paid
    // and is delivered again after the next start.
    void ConfirmPendingPurchase(const NativePurchase& purchase);
    void RestoreTransactions(RestoreCallback callback);
    bool IsSubscribedTo(const std::string& sku);
    std::optional<NativePurchase> GetLastSubscriptions(const std::string& sku);

    // The record of a delivered product, with its receipt's data.
    static NativePurchase BuildRecord(const platform::StoreProduct& product);

    // platform::StoreListener
    void OnInitialized(platform::StoreController* controller, platform::StoreExtensions* extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
    platform::ProcessingResult ProcessPurchase(const platform::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const platform::StoreProduct& product,
                          const platform::PurchaseFailureDescription& description) override;

    const std::vector<platform::ProductDefinition>& DelayedDefinitions() const { return delayed_; }

private:
    // The controller and extensions while the service that gave them is still installed.
    platform::StoreController* Controller() const;
    platform::StoreExtensions* Extensions() const;
    void RaiseInventory();
    void Failed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason,
                const std::string& message);

    InAppPurchasesManager* manager_;
    platform::StoreService* service_ = nullptr;
    platform::StoreController* controller_ = nullptr;
    platform::StoreExtensions* extensions_ = nullptr;
    std::vector<platform::ProductDefinition> delayed_;
    bool hasDelayed_ = false;
};
