#pragma once
// The platform's app store: the restore of earlier purchases, answered as the
// test sets it, and the address of the store's subscription page. Products,
// purchases and receipts join with the purchase road.
#include <functional>
#include <string>

#include "platform/Completion.h"

namespace platform {

class StoreService {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;

    // Asks the store to restore this account's earlier purchases.
    void RestorePurchases(Done done);
    int RestoreCalls() const { return restoreCalls_; }

    // Where the store lets the player manage (and cancel) subscriptions.
    const std::string& SubscriptionsPageUrl() const { return subscriptionsPage_; }

    // Control surface.
    void SetRestoreOutcome(bool succeed, std::string error = "restore failed") {
        restoreSucceeds_ = succeed;
        restoreError_ = std::move(error);
    }
    void SetCompletion(Completion c) { completion_ = c; }
    void Release();

private:
    void Finish();
    int restoreCalls_ = 0;
    bool restoreSucceeds_ = true;
    std::string restoreError_ = "restore failed";
    std::string subscriptionsPage_ = "https://store.example/account/subscriptions";
    Completion completion_ = Completion::Immediate;
    Done pending_;
};

}  // namespace platform
