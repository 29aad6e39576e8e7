#pragma once
// The platform's in-app purchase service, played locally. Products and their
// localised prices come from a console file; every payment goes into a ledger
// in the data folder before it is delivered, so a purchase that was paid but
// never confirmed by the game is delivered again after the next start, as a
// real store does. Receipts are signed with the device's own Ed25519 pair
// (made on the first start; no key ships with the game).
//
// Every answer reaches the listener on the main thread in a later frame
// (through the engine's main-thread queue), never inside the call that caused it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Completion.h"

namespace platform {

enum class ProductKind { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductKind type = ProductKind::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
};

struct StoreProduct {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool hasReceipt = false;
    std::string receipt;        // JSON text: "Store", "TransactionID", "Payload" {"json", "signature"}
    std::string transactionID;  // of the receipt
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* InitializationFailureReasonName(InitializationFailureReason reason);

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// What the game answers for a delivered purchase: Complete confirms it at
// once; Pending keeps it paid until ConfirmPendingPurchase.
enum class ProcessingResult { Complete, Pending };

// The product collection and the purchase calls, handed over on initialisation.
class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const std::vector<StoreProduct>& all() const = 0;
    virtual const StoreProduct* WithId(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void FetchAdditionalProducts(const std::vector<ProductDefinition>& products,
                                         std::function<void()> onSuccess,
                                         std::function<void(InitializationFailureReason, const std::string&)> onFailure) = 0;
    // Marks the product's delivered transaction as granted.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// The store's extras: restoring earlier purchases and subscription state.
class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool success, const std::string& error)> callback) = 0;
    virtual bool IsSubscribed(const StoreProduct& product) const = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController* controller, StoreExtensions* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual ProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) = 0;
};

// What the next purchase of a product does (the test's choice; Complete by default).
enum class PurchaseOutcome {
    Complete,
    UserCancelled,
    PaymentDeclined,
    ProductUnavailable,
    ExistingPurchasePending,
    DuplicateTransaction,
    SignatureInvalid,
    Unknown,
    Deferred,  // delivered as pending until approved or declined
};

enum class TransactionState { Paid, Confirmed, Deferred };

struct StoreTransaction {
    std::string id;
    std::string productId;
    ProductKind kind = ProductKind::Consumable;
    TransactionState state = TransactionState::Paid;
    std::int64_t purchaseTimeMs = 0;
    std::string orderId;
    std::string token;
    bool freeTrial = false;
    std::int64_t expiryTimeMs = 0;  // subscriptions only
};

struct StoreSettings {
    std::filesystem::path dataFolder;
    std::filesystem::path consolePath;  // empty: the packaged console
    // Base64 of a 32-byte Ed25519 seed and of its public key; empty: the pair
    // kept in the data folder, made on the first start.
    std::string signingSeed;
    std::string publicKey;
};

class StoreService : public StoreController, public StoreExtensions {
public:
    using Clock = std::function<std::int64_t()>;  // UTC seconds
    using Done = std::function<void(bool ok, const std::string& error)>;

    static constexpr const char* kLedgerFile = "store_ledger.json";
    static constexpr const char* kPrivateKeyFile = "store_private_key";
    static constexpr const char* kPublicKeyFile = "store_public_key.txt";
    static constexpr std::int64_t kSubscriptionPeriodSeconds = 7 * 24 * 3600;

    StoreService(StoreSettings settings, Clock clock);
    ~StoreService() override;
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    // Starts the store with the listener and the products it asks for; the
    // answer (initialised, or the set failure) comes later.
    void Initialize(std::weak_ptr<StoreListener> listener, const std::vector<ProductDefinition>& products);

    // StoreController
    const std::vector<StoreProduct>& all() const override;
    const StoreProduct* WithId(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> onSuccess,
                                 std::function<void(InitializationFailureReason, const std::string&)> onFailure) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    // StoreExtensions. Restoring is offered in the "ios" form only.
    void RestoreTransactions(Done callback) override;
    bool IsSubscribed(const StoreProduct& product) const override;

    // Where the store lets the player manage (and cancel) subscriptions.
    const std::string& SubscriptionsPageUrl() const { return subscriptionsPage_; }

    // Base64 of the public key that verifies this store's receipts.
    std::string PublicKeyBase64() const;

    // Control surface.
    void QueueOutcome(const std::string& skuOrAll, PurchaseOutcome outcome);
    void ApproveDeferred(const std::string& transactionId);
    void DeclineDeferred(const std::string& transactionId);
    // No reason: initialisation succeeds.
    void SetInitOutcome(std::optional<InitializationFailureReason> failure, std::string message = {},
                        int delayFrames = 1);
    void SetFetchOutcome(std::optional<InitializationFailureReason> failure, std::string message = {},
                         int delayFrames = 1);
    // Held: payments are recorded and their delivery (and restores) wait for Release.
    void SetCompletion(Completion c) { completion_ = c; }
    void Release();
    // Hands a transaction's receipt to the game once more (a replayed delivery).
    void Redeliver(const std::string& transactionId);
    void CancelSubscription(const std::string& sku);
    void SetPlatform(std::string platform) { platform_ = std::move(platform); }
    const std::string& PlatformName() const { return platform_; }
    void SetRestoreOutcome(bool succeed, std::string error = "restore failed") {
        restoreSucceeds_ = succeed;
        restoreError_ = std::move(error);
    }
    void SetPrice(const std::string& sku, std::string localizedPrice);
    std::vector<StoreTransaction> Transactions() const;
    int RestoreCalls() const { return restoreCalls_; }
    bool Initialized() const { return initialized_; }

private:
    struct ConsoleEntry {
        std::string price;
        int trialDays = 0;
    };
    struct Answer {
        std::optional<InitializationFailureReason> failure;
        std::string message;
        int delayFrames = 1;
    };

    void LoadConsole(const std::filesystem::path& path);
    void LoadKeys(const StoreSettings& settings);
    void LoadLedger();
    void SaveLedger() const;
    // Renewals due by now on the platform clock; true when any was added.
    bool Renew() const;
    // Adds the console's products among `definitions`; the ids added.
    std::vector<std::string> AddProducts(const std::vector<ProductDefinition>& definitions);
    void RefreshReceipt(StoreProduct& product) const;
    void RefreshReceipts() const;
    std::string ReceiptOf(const StoreTransaction& t) const;
    StoreTransaction* Find(const std::string& transactionId);
    StoreProduct* Product(const std::string& id);
    std::string NextTransactionId() const;
    PurchaseOutcome TakeOutcome(const std::string& sku);

    // Runs `task` on the main thread after `frames` frames, unless the store is gone by then.
    void Later(int frames, std::function<void()> task);
    void Deliver(const std::string& transactionId);
    void DeliverUnconfirmed(const std::vector<std::string>& productIds);
    void Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message);
    void FinishRestore(Done callback);

    std::filesystem::path dataFolder_;
    Clock clock_;
    std::map<std::string, ConsoleEntry> console_;
    std::string seed_;
    std::string publicKey_;

    std::weak_ptr<StoreListener> listener_;
    bool initialized_ = false;
    mutable std::vector<StoreProduct> products_;

    mutable std::vector<StoreTransaction> ledger_;
    std::vector<std::string> cancelled_;
    mutable std::int64_t sequence_ = 0;

    std::map<std::string, std::deque<PurchaseOutcome>> outcomes_;
    Answer init_;
    Answer fetch_;
    Completion completion_ = Completion::Immediate;
    std::vector<std::function<void()>> held_;
    std::string platform_ = "android";
    bool restoreSucceeds_ = true;
    std::string restoreError_ = "restore failed";
    int restoreCalls_ = 0;
    std::string subscriptionsPage_ = "https://store.example/account/subscriptions";
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
