#pragma once
// The process-wide purchase manager: the store's start-up with the
// configured products, the purchase in progress and its copy in the
// preferences, and the listeners that hear the store's answers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/StoreConfig.h"
#include "store/purchases/NativePurchase.h"
#include "store/purchases/PurchaseAction.h"

class PlatformIAPManager;
class PurchaseModel;
class PurchaseProxy;
namespace platform {
struct StoreProduct;
}

class InAppPurchasesManager {
public:
    // Only the purchase proxy can make one: the manager's purchase call takes
    // it to know the request came through the proxy.
    class ProxyKey {
        friend class PurchaseProxy;
        ProxyKey() = default;
    };

    static constexpr const char* PURCHASE_PREF_KEY = "iap_unresolved";

    InAppPurchasesManager();
    ~InAppPurchasesManager();

    // The one purchase manager, made on first use.
    static InAppPurchasesManager* Instance();
    // Forgets the manager and the class-wide flags (a fresh engine).
    static void ResetStatics();

    void Init(const std::vector<ProductDetails>& products);
    bool IsInitialized() const { return initialized; }

    // Through PurchaseProxy only. Keeps a clone as the current purchase, stores
    // it under "iap_unresolved" and starts the store's purchase of its sku.
    bool Purchase(const PurchaseModel& model, ProxyKey key);
    // Any other caller: refused and logged.
    bool Purchase(const PurchaseModel& model);

    const PurchaseModel* CurrentPurchase() const { return currentPurchase.get(); }
    std::shared_ptr<PurchaseModel> DeserializeCurrentPurchaseFromPrefs() const;
    void ClearPurchaseFromPrefs();

    void addPurchaseListener(const PurchaseAction& success, const PurchaseAction& error);
    void addSubscriptionListener(const PurchaseAction& success, const PurchaseAction& error);
    void RemovePurchaseListeners(const PurchaseAction& success, const PurchaseAction& error);
    void notify(bool success, const NativePurchase& record);
    void notifySubscription(bool success, const NativePurchase& record);

    void HandleInventorySucceededEvent(const std::vector<platform::StoreProduct>& products);
    // Asks the store to restore earlier purchases; a success posts
    // "OnRestoreTransactionsSuccess". Only a log line before Init.
    void RestorePreviousPurchases();
    bool IsSubscribedTo(const std::string& sku);
    std::optional<NativePurchase> GetLastSubscription(const std::string& sku);
    // Tells the store a delivered purchase has been granted and saved.
    void ConfirmPendingPurchase(const NativePurchase& purchase);

    void Log(const std::string& text) const;

    // The two start-up sets: what the store is started with, and what it fetches next.
    const std::vector<ProductDetails>& InitialProducts() const { return initialProducts_; }
    const std::vector<ProductDetails>& DelayedProducts() const { return delayedProducts_; }

    bool initialized = false;
    bool logging = false;
    std::shared_ptr<PurchaseModel> currentPurchase;

    static inline bool inPurchaseIntent = false;
    static inline bool QueryInventorySucceeded = false;

private:
    static void Notify(std::vector<PurchaseAction>& list, const NativePurchase& record);

    std::shared_ptr<PlatformIAPManager> platformManager_;
    std::vector<PurchaseAction> purchaseSuccess_, subscriptionSuccess_, purchaseError_, subscriptionError_;
    std::vector<ProductDetails> initialProducts_, delayedProducts_;
    bool inventorySubscribed_ = false;
};
