#pragma once
// Turns the store's answers into game effects. A delivered purchase is matched
// to its model (the current purchase of the same product, else the stored
// "iap_unresolved", else one rebuilt from the catalogue), its receipt is
// checked by the back-end, and only a verified one is granted: listeners may
// change the model first, then the contents, the statistics and the tracking,
// then one save. The store hears that the purchase is done only after that
// save, so a crash or a failed request never loses or doubles a purchase:
// the store delivers it again, and the ledger "iap_granted" (transaction ids
// granted here whose report to the back-end is still owed) stops a second grant.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "store/purchases/NativePurchase.h"

class Notification;
class PurchaseModel;

// The listeners of a purchase being processed. Each gets the model by
// reference and may change or replace it. Unlike engine::Event a listener's
// exception is not swallowed: it ends the raise and reaches the caller, which
// then grants nothing.
class PostProcessPurchaseDelegate {
public:
    using Listener = std::function<void(std::shared_ptr<PurchaseModel>&)>;

    int Add(Listener listener);
    bool Remove(int token);
    void Clear() { listeners_.clear(); }
    int count() const { return static_cast<int>(listeners_.size()); }
    // In registration order; a listener removed meanwhile is skipped, one added
    // meanwhile waits for the next raise.
    void Invoke(std::shared_ptr<PurchaseModel>& model);

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastToken_ = 0;
};

// Whose statistics RegisterPurchase books: a store purchase (on the game
// clock, removing ads where the title says so) or a paid subscription period
// (on the server clock, restarting the levels played since a purchase).
enum class PurchaseStatistics { Purchase, Subscription };

class PurchasesHandler : public DefaultHandler<PurchasesHandler> {
public:
    static constexpr const char* ON_RESTORE_TRANSACTIONS_SUCCESS = "OnRestoreTransactionsSuccess";
    static constexpr const char* kGrantedKey = "iap_granted";
    static constexpr const char* kPurchasesPath = "/api/purchases/";
    static constexpr int kTimeoutSeconds = 20;

    // Before anything is granted.
    static inline PostProcessPurchaseDelegate OnProcessPurchase;
    // Last, after the grant has been saved.
    static inline engine::Event<const PurchaseModel&> OnPurchaseCompleted;
    // The store or the back-end refused the current purchase.
    static inline engine::Event<const PurchaseModel&> OnPurchaseFailure;
    // Paid for but not granted yet: the store or the back-end has not settled it.
    static inline engine::Event<const PurchaseModel&> OnPurchasePending;
    // The listeners are registered with the purchase manager.
    static inline bool initialized = false;

    void AwakeLogic() override;
    // Registers the success and error listeners with the purchase manager, once.
    void Initialize();

    void OnPurchaseComplete(const NativePurchase& record);
    void OnPurchaseFailed(const NativePurchase& record);

    // False for the subscription packages ("golden_ticket", "silver_ticket").
    static bool DeterminePackageType(const std::string& packageId);
    // Fills a rebuilt model from its catalogue package: every currency, sale
    // price and price.
    static void PurchasedCredits(PurchaseModel& model);
    // The player's purchase statistics.
    static void RegisterPurchase(PurchaseModel& model, PurchaseStatistics kind = PurchaseStatistics::Purchase);

    // The transaction ids in "iap_granted".
    static std::vector<std::string> GrantedLedger();

    // Sends again what is owed: receipts still to verify and granted reports
    // still unanswered. Runs at every user-sync answer.
    void RetryOwed();
    void OnServerResponded(const Notification& notification);

    // Receipts delivered and not settled yet (waiting for or retrying the back-end).
    size_t WaitingCount() const { return waiting_.size(); }

    static void Register();
    static void ResetStatics();

protected:
    void OnDestroy() override;

private:
    struct Waiting {
        NativePurchase record;
        std::shared_ptr<PurchaseModel> model;
        bool wasCurrent = false;
        bool inFlight = false;
        bool pendingRaised = false;
    };

    void Verify(const std::string& transactionId);
    void OnVerifyAnswer(const std::string& transactionId, const std::shared_ptr<engine::Json>& answer);
    void Grant(Waiting w);
    void AlreadyGranted(Waiting w, bool toThisPlayer);
    void Refused(Waiting w, const std::string& error);
    void StayPending(Waiting& w);
    void ReportGranted(const std::string& transactionId);
    void OnReportAnswer(const std::string& transactionId, const std::shared_ptr<engine::Json>& answer);

    std::map<std::string, Waiting> waiting_;
    std::set<std::string> reportsInFlight_;
    bool listening_ = false;
};
