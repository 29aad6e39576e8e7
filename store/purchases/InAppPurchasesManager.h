#pragma once
// The purchase manager: sorts the configured products into the store's lists
// and starts the platform store wrapper with them.
#include <memory>
#include <vector>

#include "core/app/StoreConfig.h"

class InAppPurchasesManager {
public:
    // The one purchase manager, made on first use.
    static InAppPurchasesManager* Instance();
    // Forgets the manager (a fresh engine).
    static void ResetStatics();

    void Init(const std::vector<ProductDetails>& products);
    bool IsInitialized() const { return initialized_; }
    // Asks the platform store to restore earlier purchases; a success posts
    // "OnRestoreTransactionsSuccess". Nothing (a log line) before Init.
    void RestorePreviousPurchases();

    bool logging = false;

    std::vector<ProductDetails> consumables;
    std::vector<ProductDetails> nonConsumables;
    std::vector<ProductDetails> subscriptions;

private:
    bool initialized_ = false;
};
