// The purchase road: the proxy, the purchase manager and the store wrapper
// over the device's store stand-in, from the buy request to the listeners.
#include <gtest/gtest.h>

#include <functional>

#include "core/app/NotificationCenter.h"
#include "core/app/TrackingComponent.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"
#include "engine/io/Files.h"
#include "engine/runtime/Application.h"
#include "store/purchases/PlatformIAPManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/store/purchases/PurchaseRoadFixture.h"

namespace {

using engine::Json;
using platform::PurchaseOutcome;
using platform::TransactionState;
using purchase_road::PurchaseRoadTest;
using P = TrackerPurchasePoints;

// These are the store's own ids. Models are looked up by the title's internal id, such as
// id_credits3, and the proxy fills in the matching Sku during the purchase.
constexpr const char* kCredits3Sku = "com.harbrook.zorbalee.credits3";
constexpr const char* kNoAdsSku = "com.harbrook.zorbalee.removeads4";
constexpr const char* kGoldenSku = "com.harbrook.zorbalee.golden_ticket_subscription";

// Hears "OnRestoreTransactionsSuccess".
class RestoreHeard : public engine::Behaviour {
public:
    // Shared by all instances and not reset by a restart, so a test must set it to 0 before it
    // counts.
    static inline int count = 0;
    void Heard(const Notification&) { ++count; }
};

class PurchaseRoad : public PurchaseRoadTest {};

// The start takes two answers in two frames: the first makes the manager initialised, the second
// brings the remaining products and triggers the price merge. Code that needs store prices must
// therefore wait for QueryInventorySucceeded, not just for IsInitialized.
TEST_F(PurchaseRoad, StartSendsTheFirstSetThenFetchesTheRestAndMergesPrices) {
    const struct {
        const char* storePrice;  // empty: the console's
        const char* shown;
    } cases[] = {{"", "$4.99"}, {"4,99 €", "4,99 €"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new device keeps the cases apart. The second one expects a log count of 0 before its
        // fetch although the first ended at 1, so the log has to start empty as well.
        Restart(true);
        // Set before Init, so that the store's first answer already carries the price. The first
        // case leaves it alone and expects $4.99.
        if (*c.storePrice) Store().SetPrice(kCredits3Sku, c.storePrice);
        records.Register(Manager());
        Manager().Init(App::Configuration()->storeConfig->GetProductDetails());
        std::vector<std::string> first, later;
        for (const ProductDetails& p : Manager().InitialProducts()) first.push_back(p.internalId);
        for (const ProductDetails& p : Manager().DelayedProducts()) later.push_back(p.internalId);
        // The first set may hold just credits and removeAds products; an id of another kind here
        // would mean that the split has changed.
        for (const std::string& id : first)
            EXPECT_TRUE(id.find("credits") != std::string::npos || id.find("removeAds") != std::string::npos) << id;
        EXPECT_NE(std::find(first.begin(), first.end(), "id_credits3"), first.end());
        EXPECT_NE(std::find(later.begin(), later.end(), "id_gems3"), later.end());
        // Compares sizes, so a configured product that falls out of both sets is noticed.
        EXPECT_EQ(first.size() + later.size(), App::Configuration()->storeConfig->GetProductDetails().size());

                EXPECT_FALSE(Manager().IsInitialized()) << "the store answers in a later frame";
        Step();
        EXPECT_TRUE(Manager().IsInitialized());
        EXPECT_FALSE(InAppPurchasesManager::QueryInventorySucceeded) << "prices wait for the fetched set";
        EXPECT_EQ(LogCount(engine::LogLevel::Info, "HandleInventorySucceededEvent"), 0);
        Step();
        EXPECT_TRUE(InAppPurchasesManager::QueryInventorySucceeded);
        EXPECT_EQ(LogCount(engine::LogLevel::Info, "HandleInventorySucceededEvent"), 1);
        // The package's regular_price is read after the merge, so it shows the store's text as it
        // came, currency sign and decimal comma included.
        EXPECT_EQ((*PackagesManager::GetPackageById("id_credits3"))["regular_price"], c.shown);
        EXPECT_EQ((*PackagesManager::GetPackageById("id_gems3"))["regular_price"], "$4.99") << "from the fetched set";
        // Further frames must not run the inventory handler again.
        Step(3);
        EXPECT_EQ(LogCount(engine::LogLevel::Info, "HandleInventorySucceededEvent"), 1) << "once per run";
    }
}

// Each case is a closure run on a new device. A failed ASSERT leaves just its own closure, so the
// later cases still run, and the trace names the one that failed.
TEST_F(PurchaseRoad, EdgeCases) {
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"an unknown id buys nothing",
         [this] {
             Ready();
             PurchaseModel model = Model("id_credits3");
             // Changed after the lookup, because Model() itself fails the test for an id that has
             // no package.
             model.id = "id_not_sold_anywhere";
             EXPECT_FALSE(PurchaseProxy::Purchase(model));
             // The refusal comes before any side effect: no stored purchase, no tracked intent and
             // no store transaction.
             EXPECT_FALSE(engine::PlayerPrefs::HasKey(InAppPurchasesManager::PURCHASE_PREF_KEY));
             EXPECT_TRUE(Intents().empty());
             EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "NO SKU for id_not_sold_anywhere found!"));
             EXPECT_TRUE(Store().Transactions().empty());
         }},
        {"the model's purchase point wins, an unknown one takes the current",
         [this] {
             Ready();
             PurchaseProxy::currentPurchasePoint = P::Lobby_Store;
             PurchaseModel kept = Model("id_credits3");
             kept.trackerPurchasePoint = P::GT_Store;
             ASSERT_TRUE(PurchaseProxy::Purchase(kept));
             EXPECT_EQ(kept.trackerPurchasePoint, P::GT_Store);
             // This model keeps the point it was built with, which counts as unknown, so the proxy
             // writes the current one into the caller's model.
             PurchaseModel taken = Model("id_credits3");
             ASSERT_TRUE(PurchaseProxy::Purchase(taken));
             EXPECT_EQ(taken.trackerPurchasePoint, P::Lobby_Store);
             // The first purchase used GT_Store from its own model, and that must not replace the
             // proxy's current point.
             EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), P::Lobby_Store);
         }},
        {"an accepted purchase is stored with its sku and marks the pause as a transaction",
         [this] {
             Ready();
             // Both are static and may hold a value from earlier, so they are cleared first;
             // otherwise the Transaction checks below could pass without the purchase having set
             // them.
             TrackingComponent::currentIntent = TrackingComponent::lastIntent = AppPauseIntent::None;
             PurchaseModel model = Model("id_credits3");
             ASSERT_TRUE(PurchaseProxy::Purchase(model));
             // Reads the stored purchase back from its preference text, which proves that the text
             // alone is enough to rebuild an equal model with its sku, as a later run has to do.
             std::shared_ptr<PurchaseModel> stored = PurchaseModel::Deserialize(Unresolved());
             ASSERT_TRUE(stored);
             EXPECT_EQ(stored->Sku, std::optional<std::string>(kCredits3Sku));
             EXPECT_EQ(*stored, model);
             EXPECT_NE(Unresolved().find("\n"), std::string::npos) << "indented";
             ASSERT_TRUE(Manager().CurrentPurchase());
             EXPECT_EQ(*Manager().CurrentPurchase(), model);
             EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Transaction);
             EXPECT_EQ(TrackingComponent::LastIntent(), AppPauseIntent::Transaction);
             EXPECT_TRUE(InAppPurchasesManager::inPurchaseIntent);
         }},
        {"a failure reaches both error lists",
         [this] {
             Ready();
             // The "*" applies the outcome to whatever product is bought next, instead of to one
             // sku.
             Store().QueueOutcome("*", PurchaseOutcome::UserCancelled);
             PurchaseModel model = Model("id_credits3");
             ASSERT_TRUE(PurchaseProxy::Purchase(model));
             Step();
             ASSERT_EQ(records.error.size(), 1u);
             // A failed one-time product is reported to the subscription error list too. An error
             // listener must therefore look at the record's Sku before it takes the failure as its
             // own.
             ASSERT_EQ(records.subscriptionError.size(), 1u);
             EXPECT_EQ(records.subscriptionError[0].ErrorCode, PurchaseFailureReason::UserCancelled);
         }},
        {"a listener registered twice is called once",
         [this] {
             Ready();
             // Ready has registered the same recorder already. Register builds new action objects,
             // so the manager must know a duplicate by its target and method, not by the object's
             // identity.
             records.Register(Manager());
             PurchaseModel model = Model("id_credits3");
             ASSERT_TRUE(PurchaseProxy::Purchase(model));
             Step();
             EXPECT_EQ(records.success.size(), 1u);
             // The same two actions in the subscription lists too; a removal takes them from all four.
             using R = purchase_road::Records;
             const PurchaseAction success = PurchaseAction::Member<&R::OnSuccess>(&records);
             const PurchaseAction error = PurchaseAction::Member<&R::OnError>(&records);
             // Now the recorder's purchase actions sit in the purchase lists and the subscription
             // lists, beside the subscription actions that Register added.
             Manager().addSubscriptionListener(success, error);
             Manager().RemovePurchaseListeners(success, error);
             // Sends four notifications, a success and an error through each pair of lists. The
             // purchase actions are gone, so success stays at the 1 from the real purchase and
             // error at 0, while each subscription action hears its one call.
             for (bool ok : {true, false}) {
                 Manager().notify(ok, NativePurchase("x"));
                 Manager().notifySubscription(ok, NativePurchase("x"));
             }
             EXPECT_EQ(records.success.size(), 1u);
             EXPECT_TRUE(records.error.empty());
             EXPECT_EQ(records.subscriptionSuccess.size(), 1u) << "the subscription's own action stays";
             EXPECT_EQ(records.subscriptionError.size(), 1u);
         }},
        {"restoring on android fails without asking the store",
         [this] {
             Ready();
             // Ready has checked that the manager is initialised, so the refusal below comes from
             // the platform name and not from a missing start.
             engine().application().platform = "android";
             Manager().RestorePreviousPurchases();
             EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                          "InAppUrchasesManager: RestorePreviousPurchases Manager is not initialized"));
             EXPECT_EQ(Store().RestoreCalls(), 0);
         }},
        {"a purchase before initialisation fails at once",
         [this] {
             // Registers without Init, so the manager has listeners but no products yet.
             records.Register(Manager());
             PurchaseModel model = Model("id_credits3");
             EXPECT_FALSE(PurchaseProxy::Purchase(model));
             // No Step comes before this check: the error is delivered inside the Purchase call,
             // unlike store failures, which arrive in a later frame. It also goes to the purchase
             // error list alone.
             ASSERT_EQ(records.error.size(), 1u);
             // The record names the store's sku, so the proxy had resolved the id before the
             // manager refused.
             EXPECT_EQ(records.error[0].Sku, kCredits3Sku);
             EXPECT_EQ(records.error[0].ErrorCode, PurchaseFailureReason::PurchasingUnavailable);
             EXPECT_EQ(records.error[0].ErrorString(), "InAppPurchasesManager not initialized");
             EXPECT_TRUE(records.subscriptionError.empty());
             EXPECT_FALSE(InAppPurchasesManager::inPurchaseIntent);
             EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "InAppPurchasesManager not initialized, purchase failed."));
             EXPECT_TRUE(Intents().empty());
             EXPECT_FALSE(engine::PlayerPrefs::HasKey(InAppPurchasesManager::PURCHASE_PREF_KEY));
         }},
        {"a direct call to the manager is refused",
         [this] {
             Ready();
             PurchaseModel model = Model("id_credits3");
             // Filled in by hand as the proxy would do, so the refusal cannot be put down to a
             // missing sku.
             model.Sku = kCredits3Sku;
             EXPECT_FALSE(Manager().Purchase(model));
             EXPECT_TRUE(log().Contains(
                 engine::LogLevel::Error,
                 "default : A purchase attempt was made via App.Purchases.Purchase() without going through "
                 "PurchaseProxy.Purchase(). Please use the PurchaseProxy purchase methods instead."));
             EXPECT_FALSE(engine::PlayerPrefs::HasKey(InAppPurchasesManager::PURCHASE_PREF_KEY));
             EXPECT_FALSE(Manager().CurrentPurchase());
             // Gives a late store answer two frames to show up before the ledger and the listeners
             // are checked for silence.
             Step(2);
             EXPECT_TRUE(Store().Transactions().empty());
             EXPECT_EQ(records.Total(), 0u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(true);
        c.run();
    }
}

// Follows each outcome from the queue to the listeners. A failure goes to both error lists and
// leaves no transaction; a success goes to the one list that fits the product's kind and leaves
// one transaction, still unconfirmed.
TEST_F(PurchaseRoad, EveryStoreOutcomeReachesItsListeners) {
    const struct {
        const char* id;
        PurchaseOutcome outcome;
        // Empty means that the success listeners are called. That includes Deferred, which is
        // delivered as a pending success and not as an error.
        std::optional<PurchaseFailureReason> failure;
        bool subscription;
    } cases[] = {
        {"id_credits3", PurchaseOutcome::Complete, std::nullopt, false},
        {"id_credits3", PurchaseOutcome::UserCancelled, PurchaseFailureReason::UserCancelled, false},
        {"id_credits3", PurchaseOutcome::PaymentDeclined, PurchaseFailureReason::PaymentDeclined, false},
        {"id_credits3", PurchaseOutcome::ProductUnavailable, PurchaseFailureReason::ProductUnavailable, false},
        {"id_credits3", PurchaseOutcome::ExistingPurchasePending, PurchaseFailureReason::ExistingPurchasePending, false},
        {"id_credits3", PurchaseOutcome::DuplicateTransaction, PurchaseFailureReason::DuplicateTransaction, false},
        {"id_credits3", PurchaseOutcome::SignatureInvalid, PurchaseFailureReason::SignatureInvalid, false},
        {"id_credits3", PurchaseOutcome::Unknown, PurchaseFailureReason::Unknown, false},
        {"id_credits3", PurchaseOutcome::Deferred, std::nullopt, false},
        {"id_golden_ticket_subscription", PurchaseOutcome::Complete, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << static_cast<int>(c.outcome));
        Restart(true);
        Ready();
        Store().QueueOutcome("*", c.outcome);
        PurchaseModel model = Model(c.id);
        ASSERT_TRUE(PurchaseProxy::Purchase(model));
        EXPECT_EQ(records.Total(), 0u) << "nothing inside the purchase call";
        EXPECT_TRUE(InAppPurchasesManager::inPurchaseIntent);
        // Restart cleared the tracker's events, so exactly one intent belongs to this case. It is
        // sent when the purchase is accepted, before the outcome is known, so cancelled purchases
        // count too.
        ASSERT_EQ(Intents().size(), 1u);
        // The event's "sku" field carries the title's internal id, not the store's sku.
        EXPECT_EQ(Intents()[0], (Json{{"sku", c.id}}));
        Step();
        EXPECT_FALSE(InAppPurchasesManager::inPurchaseIntent) << "cleared by the answer";
        // The purchase stays unresolved until the completion step clears it, failures included.
        EXPECT_EQ(PurchaseModel::Deserialize(Unresolved())->Sku, model.Sku);

        if (c.failure) {
            ASSERT_EQ(records.error.size(), 1u);
            ASSERT_EQ(records.subscriptionError.size(), 1u);
            EXPECT_TRUE(records.success.empty() && records.subscriptionSuccess.empty());
            for (const NativePurchase& r : {records.error[0], records.subscriptionError[0]}) {
                EXPECT_EQ(r.Sku, kCredits3Sku);
                EXPECT_EQ(r.ErrorCode, *c.failure);
                // ErrorString holds the name of the reason, while the store's own message is kept
                // apart in RawError.
                EXPECT_EQ(r.ErrorString(), PurchaseFailureReasonText(*c.failure));
                EXPECT_FALSE(r.RawError.empty());
            }
            EXPECT_TRUE(Store().Transactions().empty());
            continue;
        }
        const std::vector<NativePurchase>& heard = c.subscription ? records.subscriptionSuccess : records.success;
        const std::vector<NativePurchase>& silent = c.subscription ? records.success : records.subscriptionSuccess;
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_TRUE(silent.empty());
        EXPECT_TRUE(records.error.empty() && records.subscriptionError.empty());
        const NativePurchase r = heard[0];
        ASSERT_EQ(Store().Transactions().size(), 1u);
        // A snapshot taken before any approval. Its state is still Deferred after ApproveDeferred,
        // so the new state is read from Transactions() again further down.
        const platform::StoreTransaction tx = Store().Transactions()[0];
        EXPECT_EQ(r.Sku, model.Sku.value());
        EXPECT_EQ(r.PurchaseId, model.Sku.value());
        EXPECT_EQ(r.TransactionId, tx.id);
        EXPECT_EQ(r.Token(), tx.token);
        EXPECT_EQ(r.PackageName, "com.harbrook.zorbalee");
        EXPECT_EQ(r.Platform, "android");
        EXPECT_EQ(r.IsSubscription, c.subscription);
        const Json purchase = Json::parse(r.OriginalJson);
        EXPECT_EQ(purchase["orderId"], tx.orderId);
        EXPECT_EQ(purchase["productId"], model.Sku.value());
        // The signature is over the exact purchase text, with the key the stand-in published.
        const std::string pub =
            engine::Files::ReadText(keep / "device" / platform::StoreService::kPublicKeyFile).value_or("");
        // The key is the file's first line; without a newline find gives npos and substr takes the
        // whole text. OriginalJson is passed as it was received, not printed again from the parsed
        // object, because a change of spacing or key order would break the signature.
        EXPECT_TRUE(engine::Ed25519::Verify(engine::Encoding::Base64Decode(pub.substr(0, pub.find('\n'))).value_or(""),
                                            r.OriginalJson, engine::Encoding::Base64Decode(r.Signature).value_or("")));
        // A deferred payment reaches the same listener twice under one TransactionId: first with
        // IsPending true, then with false once it is approved. A listener that grants goods has to
        // wait for the second call.
        if (c.outcome == PurchaseOutcome::Deferred) {
            EXPECT_TRUE(r.IsPending);
            EXPECT_EQ(tx.state, TransactionState::Deferred);
            Store().ApproveDeferred(tx.id);
            Step();
            ASSERT_EQ(records.success.size(), 2u);
            EXPECT_FALSE(records.success[1].IsPending);
            EXPECT_EQ(records.success[1].TransactionId, tx.id);
            EXPECT_EQ(Store().Transactions()[0].state, TransactionState::Paid);
        } else {
            EXPECT_FALSE(r.IsPending);
            EXPECT_EQ(tx.state, TransactionState::Paid) << "paid, not confirmed: the grant has not been saved yet";
        }
    }
}

// Confirmation works per transaction, not per product. Both payments are for the same sku, yet
// confirming the first leaves the second Paid, and that one is delivered again in the next run.
TEST_F(PurchaseRoad, APaymentStaysUnconfirmedUntilTheGameConfirmsIt) {
    Ready();
    for (int i = 0; i < 2; ++i) {
        PurchaseModel model = Model("id_credits3");
        ASSERT_TRUE(PurchaseProxy::Purchase(model));
        // The store answers in this frame, so the first purchase is finished before the second one
        // starts.
        Step();
    }
    ASSERT_EQ(records.success.size(), 2u);
    Manager().ConfirmPendingPurchase(records.success[0]);
    ASSERT_EQ(Store().Transactions().size(), 2u);
    EXPECT_EQ(Store().Transactions()[0].state, TransactionState::Confirmed);
    EXPECT_EQ(Store().Transactions()[1].state, TransactionState::Paid);
    const std::string unconfirmed = records.success[1].TransactionId;

    Restart();
    records.Clear();
    // The listeners are registered before the start, so the payment delivered again within these
    // frames lands in the fresh records.
    Ready();
    ASSERT_EQ(records.success.size(), 1u) << "only the unconfirmed payment comes back";
    EXPECT_EQ(records.success[0].TransactionId, unconfirmed);
    EXPECT_FALSE(Manager().CurrentPurchase()) << "a new run has no purchase in progress";
}

TEST_F(PurchaseRoad, RestoreOnTheAppleFormRedeliversOwnedPacks) {
    engine().application().platform = "ios";
    Store().SetPlatform("ios");
    Ready();
    RestoreHeard::count = 0;
    RestoreHeard& heard = engine::GameObject::Create("Restore")->AddComponent<RestoreHeard>();
    // Two steps are needed: this ties the notification's name to a method of the type, and
    // AddObserver below names the object that hears it.
    NotificationCenter::RegisterHandler<RestoreHeard>("OnRestoreTransactionsSuccess", &RestoreHeard::Heard);
    ASSERT_NE(NotificationCenter::DefaultCenter(), nullptr);
    NotificationCenter::DefaultCenter()->AddObserver(&heard, "OnRestoreTransactionsSuccess");
    PurchaseModel noAds = Model("id_removeAds4");
    ASSERT_TRUE(PurchaseProxy::Purchase(noAds));
    Step();
    ASSERT_EQ(records.success.size(), 1u);
    // Confirmed first, so the second delivery below is the work of the restore and not the repeat
    // that an unconfirmed payment gets.
    Manager().ConfirmPendingPurchase(records.success[0]);

    Manager().RestorePreviousPurchases();
    // The call itself delivers nothing; the pack and the notification come in the frames that
    // follow.
    EXPECT_EQ(records.success.size(), 1u);
    Step(2);
    ASSERT_EQ(records.success.size(), 2u);
    EXPECT_EQ(records.success[1].Sku, kNoAdsSku);
    // A restored pack keeps its first transaction id, which lets a listener tell it from a new
    // payment.
    EXPECT_EQ(records.success[1].TransactionId, records.success[0].TransactionId);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info,
                               "InAppUrchasesManager: RestorePreviousPurchases restoreTransactionsFinished"));
    EXPECT_EQ(RestoreHeard::count, 1);

    // The failing case logs the store's message, sends no notification and delivers no packs, so
    // both counts stay where the successful restore left them.
    Store().SetRestoreOutcome(false, "the account is locked");
    Manager().RestorePreviousPurchases();
    Step(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "InAppUrchasesManager: RestorePreviousPurchases the account is locked"));
    EXPECT_EQ(RestoreHeard::count, 1);
    EXPECT_EQ(records.success.size(), 2u);
}

// Subscription state is worked out from the platform clock when it is asked for: the test moves
// `now` and asks at once, with no frame in between.
TEST_F(PurchaseRoad, SubscriptionsRenewOnThePlatformClockUntilCancelled) {
    Ready();
    EXPECT_FALSE(Manager().IsSubscribedTo(kGoldenSku));
    PurchaseModel golden = Model("id_golden_ticket_subscription");
    ASSERT_TRUE(PurchaseProxy::Purchase(golden));
    Step();
    ASSERT_EQ(records.subscriptionSuccess.size(), 1u);
    const std::string first = records.subscriptionSuccess[0].TransactionId;
    EXPECT_TRUE(Json::parse(records.subscriptionSuccess[0].OriginalJson)["freeTrial"].get<bool>());
    EXPECT_TRUE(Manager().IsSubscribedTo(kGoldenSku)) << "in the trial";

    // 3 * 86400 + 60 is 259260 seconds, so the three days of the trial are over by one minute.
    now += 3 * 86400 + 60;  // past the trial's end
    EXPECT_TRUE(Manager().IsSubscribedTo(kGoldenSku)) << "renewed by itself";
    std::optional<NativePurchase> last = Manager().GetLastSubscription(kGoldenSku);
    ASSERT_TRUE(last);
    // A renewal is a transaction of its own, with a new id and freeTrial false, so the id of the
    // first purchase does not identify the running period.
    EXPECT_NE(last->TransactionId, first);
    EXPECT_TRUE(last->IsSubscription);
    EXPECT_FALSE(Json::parse(last->OriginalJson)["freeTrial"].get<bool>());

    Store().CancelSubscription(kGoldenSku);
    EXPECT_TRUE(Manager().IsSubscribedTo(kGoldenSku)) << "paid for this week";
    // The clock is now 10 days and 60 seconds past the purchase. Cancelling did not cut the paid
    // week short, but it stopped the next renewal, so the subscription has lapsed.
    now += 7 * 86400;
    EXPECT_FALSE(Manager().IsSubscribedTo(kGoldenSku));
    // The two lookups fail quietly for the caller: a one-time product gives an empty optional, and
    // an id the store does not know gives false plus a line in the error log.
    EXPECT_FALSE(Manager().GetLastSubscription("com.harbrook.zorbalee.credits3")) << "not a subscription";
    EXPECT_FALSE(Manager().IsSubscribedTo("com.harbrook.zorbalee.not_sold"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "com.harbrook.zorbalee.not_sold is not available"));
}

TEST_F(PurchaseRoad, AListenerThatThrowsEndsThatNotificationOnly) {
    struct Thrower {
        static void Throw(const NativePurchase&) { throw std::runtime_error("listener broke"); }
    };
    // Added before Ready registers the recorder, so it stands first in both purchase lists and the
    // recorder's actions come after it.
    Manager().addPurchaseListener(&Thrower::Throw, &Thrower::Throw);
    Ready();
    PurchaseModel model = Model("id_credits3");
    ASSERT_TRUE(PurchaseProxy::Purchase(model));
    Step();
    // The exception stops the rest of this list but does not leave Step. It is logged, and the
    // purchase intent flag is cleared all the same, so the next purchase is not blocked by a stale
    // flag.
    EXPECT_TRUE(records.success.empty()) << "after the thrower in the list";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "listener broke"));
    EXPECT_FALSE(InAppPurchasesManager::inPurchaseIntent);
    // The next notification runs again from the start of the list.
    Manager().notifySubscription(true, NativePurchase("s"));
    EXPECT_EQ(records.subscriptionSuccess.size(), 1u);
}

// Calls BuildRecord on hand-made products. The purchase details sit two levels deep: the receipt
// is JSON, and its Payload holds a "json" field whose text has to be parsed once more.
TEST_F(PurchaseRoad, ReceiptDataIsReadOnlyWhenTheStoreGivesIt) {
    const struct {
        const char* receipt;
        bool hasReceipt;
        // Fields are filled as far as the receipt can be read. In the T2 case the outer text gives
        // the transaction id, but the inner text is an array and not an object, so token and
        // package stay empty.
        std::string transaction, token, package;
        // True just for the receipt whose inner purchaseState is 4; an unreadable receipt does not
        // count as pending.
        bool pending;
    } cases[] = {
        {"", false, "", "", "", false},
        {"not json", true, "", "", "", false},
        {R"({"Store":"LocalStore","TransactionID":"T1","Payload":{"json":"{\"packageName\":\"a.b\",\"purchaseToken\":\"tok\",\"purchaseState\":4}","signature":"c2ln"}})",
         true, "T1", "tok", "a.b", true},
        {R"({"Store":"LocalStore","TransactionID":"T2","Payload":{"json":"[1]","signature":"c2ln"}})", true, "T2", "",
         "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receipt);
        platform::StoreProduct p;
        // The sku and the subscription flag come from the product's definition, so they are right
        // even when there is no usable receipt.
        p.definition = {"sku.x", "sku.x", platform::ProductKind::Subscription};
        p.hasReceipt = c.hasReceipt;
        p.receipt = c.receipt;
        const NativePurchase r = PlatformIAPManager::BuildRecord(p);
        EXPECT_EQ(r.Sku, "sku.x");
        EXPECT_EQ(r.PurchaseId, "sku.x");
        EXPECT_TRUE(r.IsSubscription);
        EXPECT_EQ(r.TransactionId, c.transaction);
        EXPECT_EQ(r.Token(), c.token);
        EXPECT_EQ(r.PackageName, c.package);
        EXPECT_EQ(r.IsPending, c.pending);
    }
    // One text for the token and the failure text.
    NativePurchase n("s", PurchaseFailureReason::PaymentDeclined);
    // Writing either one overwrites the other, so a failure record has no token to offer and its
    // text must not be used as one.
    n.SetToken("t");
    EXPECT_EQ(n.ErrorString(), "t");
    n.SetErrorString("e");
    EXPECT_EQ(n.Token(), "e");
    // A default record already carries a real failure reason, not a neutral value.
    EXPECT_EQ(NativePurchase().ErrorCode, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_STREQ(PurchaseFailureReasonText(PurchaseFailureReason::DuplicateTransaction), "DuplicateTransaction");
}

TEST_F(PurchaseRoad, AStoreThatFailsToStartLeavesPurchasesUnavailable) {
    // Must be set before Init, which is what asks the store to start.
    Store().SetInitOutcome(platform::InitializationFailureReason::AppNotKnown, "unknown app");
    records.Register(Manager());
    Manager().Init(App::Configuration()->storeConfig->GetProductDetails());
    // As many frames as Ready allows; Ready itself cannot be used, since it expects the start to
    // succeed.
    Step(3);
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "AppNotKnown unknown app"));
    PurchaseModel model = Model("id_credits3");
    // A failed start ends like no start at all: the proxy returns false and the listener gets
    // PurchasingUnavailable at once.
    EXPECT_FALSE(PurchaseProxy::Purchase(model));
    ASSERT_EQ(records.error.size(), 1u);
    EXPECT_EQ(records.error[0].ErrorCode, PurchaseFailureReason::PurchasingUnavailable);

    // A failed fetch leaves the first set usable and logs why.
    Restart();
    // The failed start of the first half went with the platform that Restart uninstalled, so here
    // the first set is answered and just the fetch fails.
    Store().SetFetchOutcome(platform::InitializationFailureReason::NoProductsAvailable, "offline");
    records.Register(Manager());
    Manager().Init(App::Configuration()->storeConfig->GetProductDetails());
    Step(3);
    EXPECT_TRUE(Manager().IsInitialized());
    // Without the fetched set the price merge does not run, so the flag stays false although the
    // manager is initialised.
    EXPECT_FALSE(InAppPurchasesManager::QueryInventorySucceeded);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "Fetching failed for the specified reason: NoProductsAvailable\noffline"));
    PurchaseModel credits = Model("id_credits3");
    // Works because id_credits3 belongs to the first set, which does not depend on the fetch.
    EXPECT_TRUE(PurchaseProxy::Purchase(credits));
}

// In the main title: buys one pack through the proxy once per store answer,
// then restarts on the same folders and gets the unconfirmed payments again.
TEST_F(PurchaseRoad, CarriesEveryStoreAnswerBackToItsListeners) {
    Ready();
    const struct {
        PurchaseOutcome outcome;
        bool delivered;
        std::optional<PurchaseFailureReason> failure;
    } answers[] = {
        {PurchaseOutcome::Complete, true, std::nullopt},
        {PurchaseOutcome::UserCancelled, false, PurchaseFailureReason::UserCancelled},
        {PurchaseOutcome::PaymentDeclined, false, PurchaseFailureReason::PaymentDeclined},
        {PurchaseOutcome::Deferred, true, std::nullopt},
    };
    std::vector<std::string> paid;
    // A running total across the loop: records.Clear() empties the recorder but not the tracker's
    // events, so the count goes from 1 to 4, failures included.
    size_t intents = 0;
    for (const auto& a : answers) {
        SCOPED_TRACE(static_cast<int>(a.outcome));
        records.Clear();
        // Queued for this one sku instead of "*", and used up by the purchase below, so each round
        // gets its own answer.
        Store().QueueOutcome(kCredits3Sku, a.outcome);
        PurchaseProxy::currentPurchasePoint = P::Lobby_Store;
        PurchaseModel model = Model("id_credits3");
        ASSERT_TRUE(PurchaseProxy::Purchase(model));
        ASSERT_EQ(Intents().size(), ++intents);
        EXPECT_EQ(Intents().back()["sku"], "id_credits3");
        std::shared_ptr<PurchaseModel> stored = PurchaseModel::Deserialize(Unresolved());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Sku, std::optional<std::string>(kCredits3Sku));
        EXPECT_EQ(stored->trackerPurchasePoint, P::Lobby_Store);
        EXPECT_EQ(records.Total(), 0u);
        Step();
        EXPECT_FALSE(InAppPurchasesManager::inPurchaseIntent);
        if (a.failure) {
            ASSERT_EQ(records.error.size(), 1u);
            ASSERT_EQ(records.subscriptionError.size(), 1u);
            EXPECT_EQ(records.error[0].ErrorCode, *a.failure);
            EXPECT_TRUE(records.success.empty());
            continue;
        }
        ASSERT_EQ(records.success.size(), 1u);
        EXPECT_TRUE(records.subscriptionSuccess.empty());
        // Must be a copy: the approval further down appends to records.success, which may move its
        // elements, and r is still read after that.
        const NativePurchase r = records.success[0];
        EXPECT_EQ(r.Sku, kCredits3Sku);
        EXPECT_FALSE(r.TransactionId.empty());
        EXPECT_FALSE(r.Token().empty());
        EXPECT_FALSE(r.Signature.empty());
        EXPECT_EQ(r.PackageName, "com.harbrook.zorbalee");
        if (a.outcome == PurchaseOutcome::Deferred) {
            EXPECT_TRUE(r.IsPending);
            Store().ApproveDeferred(r.TransactionId);
            Step();
            ASSERT_EQ(records.success.size(), 2u);
            EXPECT_FALSE(records.success[1].IsPending);
            EXPECT_EQ(records.success[1].TransactionId, r.TransactionId);
        }
        // Added once per payment, even though the deferred one was delivered twice. Failed rounds
        // have left the loop body earlier and add nothing.
        paid.push_back(r.TransactionId);
    }
    // The ledger: two payments, both paid and waiting for the grant to be confirmed.
    std::vector<std::string> ledger;
    for (const platform::StoreTransaction& t : Store().Transactions()) {
        EXPECT_EQ(t.productId, kCredits3Sku);
        EXPECT_EQ(t.state, TransactionState::Paid);
        ledger.push_back(t.id);
    }
    // Checks order and number together: the Complete payment first, then the approved Deferred
    // one, with no entry for the two failures.
    EXPECT_EQ(ledger, paid);

    // The records were cleared at the start of the last round, so back() is the approved Deferred
    // payment. Confirming it leaves the Complete one, paid[0], as the payment that must come back.
    Manager().ConfirmPendingPurchase(records.success.back());
    Restart();
    records.Clear();
    Ready();
    ASSERT_EQ(records.success.size(), 1u) << "the still unconfirmed payment is delivered again";
    EXPECT_EQ(records.success[0].TransactionId, paid[0]);
    EXPECT_FALSE(records.success[0].IsPending);
    // Neither the confirmation nor the restart clears the stored purchase. It is the one written
    // by the last accepted Purchase call.
    EXPECT_EQ(PurchaseModel::Deserialize(Unresolved())->Sku, std::optional<std::string>(kCredits3Sku))
        << "the stored purchase survives for the completion step";
}

}  // namespace
