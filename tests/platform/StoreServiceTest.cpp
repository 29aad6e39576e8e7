// The in-app purchase stand-in: answers in later frames, the payment ledger
// and its redeliveries, signed receipts, subscriptions and restores.
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <optional>

#include "PlatformTestSupport.h"
#include "engine/base/MainThread.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"
#include "engine/io/Files.h"
#include "platform/payments/StoreService.h"

using namespace platform;
using nlohmann::json;

namespace {

constexpr const char* kCoins = "com.test.app.coins";
constexpr const char* kNoAds = "com.test.app.noads";
constexpr const char* kTicket = "com.test.app.ticket";
constexpr const char* kVip = "com.test.app.vip";
constexpr const char* kGhost = "com.test.app.ghost";  // configured, but not on sale

// Records every answer; answers process-purchase as told.
class Recorder : public StoreListener {
public:
    // These are plain pointers that the recorder does not own. Start makes a new Recorder together
    // with each store, so pointers into an earlier store are not carried along.
    void OnInitialized(StoreController* c, StoreExtensions* e) override {
        controller = c;
        extensions = e;
        ++initialized;
    }
    // Records an empty text, so a check on the message also shows that the overload with a message
    // was the one called.
    void OnInitializeFailed(InitializationFailureReason reason) override { initFailures.push_back({reason, ""}); }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
        initFailures.push_back({reason, message});
    }
    ProcessingResult ProcessPurchase(const StoreProduct& product) override {
        // Stores a copy, so later checks see the product as it was at delivery, even after its
        // state in the store has moved on.
        delivered.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        failures.push_back({product.definition.id, reason, ""});
    }
    void OnPurchaseFailed(const StoreProduct&, const PurchaseFailureDescription& d) override { failures.push_back(d); }

    std::vector<std::string> DeliveredTransactions() const {
        std::vector<std::string> out;
        for (const StoreProduct& p : delivered) out.push_back(p.transactionID);
        return out;
    }

    StoreController* controller = nullptr;
    StoreExtensions* extensions = nullptr;
    // A count rather than a flag, so a repeated initialisation would show up.
    int initialized = 0;
    std::vector<std::pair<InitializationFailureReason, std::string>> initFailures;
    std::vector<StoreProduct> delivered;
    std::vector<PurchaseFailureDescription> failures;
    // Pending leaves a delivered payment unconfirmed, and the store delivers it again after a
    // restart. Tests that need it settled set Complete or call ConfirmPendingPurchase.
    ProcessingResult answer = ProcessingResult::Pending;
};

json ReceiptOf(const StoreProduct& p) { return json::parse(p.receipt); }
// The purchase is JSON text inside the receipt's JSON, so it takes a second parse. That inner
// text, byte for byte, is what the signature covers.
json PurchaseJsonOf(const StoreProduct& p) { return json::parse(ReceiptOf(p)["Payload"]["json"].get<std::string>()); }

class StoreServiceTest : public platformtest::PlatformTest {
protected:
    // The base SetUp has to run first because it creates dir_, on which both paths below are
    // built.
    void SetUp() override {
        PlatformTest::SetUp();
        // The queue belongs to the process and not to the fixture; a callback left by an earlier
        // test would otherwise run in this one.
        engine::MainThread::Clear();
        console_ = dir_ / "console.json";
        json c;
        // The price list decides what is on sale. kGhost has no entry here, and that alone makes
        // it unavailable.
        c["prices"] = {{kCoins, "$0.99"}, {kNoAds, "$2.99"}, {kTicket, "$3.99"}, {kVip, "$9.99"}};
        // The ticket gets three trial days and kVip none, so both ways to begin a subscription can
        // be tested.
        c["trialDays"] = {{kTicket, 3}};
        ASSERT_TRUE(engine::Files::WriteAtomic(console_, c.dump()));
        // Kept apart from console.json, so a test can delete the whole folder to empty the ledger
        // without losing the prices.
        data_ = dir_ / "data";
    }
    void TearDown() override {
        // The store goes while its folder still exists; then the callbacks it left are dropped,
        // and last the folder is deleted.
        store_.reset();
        engine::MainThread::Clear();
        PlatformTest::TearDown();
    }

    // A start of the store on the data folder (a restart when one ran before).
    StoreService& Start(StoreSettings extra = {}) {
        // The old store must be gone before a new one opens the same folder, so that two never
        // work on one ledger.
        store_.reset();
        // The data folder is set whatever the caller passed, while the console path is filled in
        // only when empty.
        extra.dataFolder = data_;
        if (extra.consolePath.empty()) extra.consolePath = console_;
        store_ = std::make_unique<StoreService>(extra, Clock());
        // A new recorder starts with empty lists, so what a test reads after a restart belongs to
        // the new store. Start does not initialise the store; the caller does that, or uses Ready.
        listener_ = std::make_shared<Recorder>();
        return *store_;
    }
    static std::vector<ProductDefinition> Products(std::vector<std::string> ids) {
        std::vector<ProductDefinition> out;
        for (const std::string& id : ids) {
            // An id not named below counts as a consumable, which covers kCoins and kGhost.
            ProductKind kind = ProductKind::Consumable;
            if (id == kNoAds) kind = ProductKind::NonConsumable;
            if (id == kTicket || id == kVip) kind = ProductKind::Subscription;
            out.push_back({id, id, kind});
        }
        return out;
    }
    // Started, initialised with every test product, answers drained.
    StoreService& Ready() {
        // Besides the initialisation answer, the frame below also brings payments that are paid
        // but unconfirmed in the ledger. After a restart the delivered list may therefore already
        // be filled when Ready returns.
        Start();
        store_->Initialize(listener_, Products({kCoins, kNoAds, kTicket, kVip, kGhost}));
        Frame();
        EXPECT_EQ(listener_->initialized, 1);
        return *store_;
    }
    static void Frame(int n = 1) {
        // One Drain stands for one frame, so an answer set to arrive after three frames needs
        // three of them.
        for (int i = 0; i < n; ++i) engine::MainThread::Drain();
    }
    // Returns a copy, or nothing when the id is not in the ledger. Look at the result before using
    // it wherever a payment may have been removed.
    std::optional<StoreTransaction> Tx(const std::string& id) const {
        for (const StoreTransaction& t : store_->Transactions())
            if (t.id == id) return t;
        return std::nullopt;
    }

    std::filesystem::path console_, data_;
    std::unique_ptr<StoreService> store_;
    std::shared_ptr<Recorder> listener_;
};

TEST_F(StoreServiceTest, AnswersArriveInALaterFrameOnly) {
    // No failure reason means that initialisation succeeds; the last number is the delay in
    // frames. Two frames must bring nothing and the third the answer.
    Start().SetInitOutcome(std::nullopt, "", 3);
    store_->Initialize(listener_, Products({kCoins}));
    Frame(2);
    EXPECT_EQ(listener_->initialized, 0) << "the set delay is three frames";
    Frame();
    ASSERT_EQ(listener_->initialized, 1);

    listener_->controller->InitiatePurchase(kCoins);
    EXPECT_TRUE(listener_->delivered.empty()) << "nothing inside the call";
    ASSERT_EQ(store_->Transactions().size(), 1u) << "but the payment is already in the ledger";
    // The payment is recorded before the listener hears of it, so a stop between the two cannot
    // lose it.
    EXPECT_EQ(store_->Transactions()[0].state, TransactionState::Paid);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 1u);

    // Refusals follow the same timing as deliveries: nothing inside the call, the answer one frame
    // later.
    store_->QueueOutcome(kCoins, PurchaseOutcome::UserCancelled);
    listener_->controller->InitiatePurchase(kCoins);
    EXPECT_TRUE(listener_->failures.empty());
    Frame();
    EXPECT_EQ(listener_->failures.size(), 1u);
}

TEST_F(StoreServiceTest, ProductsComeFromTheConsole) {
    Ready();
    std::vector<std::string> ids;
    for (const StoreProduct& p : listener_->controller->all()) ids.push_back(p.definition.id);
    EXPECT_EQ(ids, (std::vector<std::string>{kCoins, kNoAds, kTicket, kVip})) << "the ghost is not on sale";
    EXPECT_EQ(listener_->controller->WithId(kNoAds)->metadata.localizedPriceString, "$2.99");
    EXPECT_EQ(listener_->controller->WithId(kGhost), nullptr);

    // The new price is visible at once, without a frame or another initialisation, because the
    // product is looked up again.
    store_->SetPrice(kCoins, "0,99 €");
    EXPECT_EQ(listener_->controller->WithId(kCoins)->metadata.localizedPriceString, "0,99 €");

    // No outcome is queued, yet the purchase fails: a product that is not on sale is refused
    // before any payment is recorded.
    listener_->controller->InitiatePurchase(kGhost);
    Frame();
    ASSERT_EQ(listener_->failures.size(), 1u);
    EXPECT_EQ(listener_->failures[0].productId, kGhost);
    EXPECT_EQ(listener_->failures[0].reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_TRUE(store_->Transactions().empty());
}

TEST_F(StoreServiceTest, EveryOutcomeReachesTheListenerAndTheLedger) {
    const struct {
        PurchaseOutcome outcome;
        std::optional<PurchaseFailureReason> failure;
        // In each row exactly one of failure and recorded is set: a purchase either fails and
        // leaves no ledger entry, or is delivered and has one.
        std::optional<TransactionState> recorded;
        // Read only for delivered purchases, where 0 goes with a paid one and 4 with a deferred
        // one. In the failure rows it is not looked at.
        int purchaseState;
    } cases[] = {
        {PurchaseOutcome::Complete, std::nullopt, TransactionState::Paid, 0},
        {PurchaseOutcome::Deferred, std::nullopt, TransactionState::Deferred, 4},
        {PurchaseOutcome::UserCancelled, PurchaseFailureReason::UserCancelled, std::nullopt, 0},
        {PurchaseOutcome::PaymentDeclined, PurchaseFailureReason::PaymentDeclined, std::nullopt, 0},
        {PurchaseOutcome::ProductUnavailable, PurchaseFailureReason::ProductUnavailable, std::nullopt, 0},
        {PurchaseOutcome::ExistingPurchasePending, PurchaseFailureReason::ExistingPurchasePending, std::nullopt, 0},
        {PurchaseOutcome::DuplicateTransaction, PurchaseFailureReason::DuplicateTransaction, std::nullopt, 0},
        {PurchaseOutcome::SignatureInvalid, PurchaseFailureReason::SignatureInvalid, std::nullopt, 0},
        {PurchaseOutcome::Unknown, PurchaseFailureReason::Unknown, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Without an empty ledger the rows would affect each other: the unconfirmed payment of the
        // Complete row would be delivered again by Ready, and the next row would count two
        // transactions instead of one.
        std::filesystem::remove_all(data_);
        Ready();
        store_->QueueOutcome("*", c.outcome);
        listener_->controller->InitiatePurchase(kCoins);
        Frame();
        if (c.failure) {
            ASSERT_EQ(listener_->failures.size(), 1u);
            EXPECT_EQ(listener_->failures[0].reason, *c.failure);
            EXPECT_EQ(listener_->failures[0].productId, kCoins);
            EXPECT_TRUE(listener_->delivered.empty());
            EXPECT_TRUE(store_->Transactions().empty());
            continue;
        }
        ASSERT_EQ(listener_->delivered.size(), 1u);
        EXPECT_TRUE(listener_->failures.empty());
        const StoreProduct& p = listener_->delivered[0];
        ASSERT_EQ(store_->Transactions().size(), 1u);
        // The recorder answers Pending here, so a completed purchase is still Paid and not yet
        // Confirmed.
        EXPECT_EQ(store_->Transactions()[0].state, *c.recorded);
        EXPECT_EQ(p.transactionID, store_->Transactions()[0].id);
        EXPECT_EQ(PurchaseJsonOf(p)["purchaseState"], c.purchaseState);
        // The ledger on disk says the same.
        const json ledger = json::parse(*engine::Files::ReadText(data_ / StoreService::kLedgerFile));
        EXPECT_EQ(ledger["transactions"][0]["id"], p.transactionID);
    }
}

TEST_F(StoreServiceTest, AQueuedOutcomeIsForItsProductOrForAnyAndIsUsedOnce) {
    Ready();
    store_->QueueOutcome(kNoAds, PurchaseOutcome::PaymentDeclined);
    store_->QueueOutcome("*", PurchaseOutcome::UserCancelled);
    // The first buy of coins skips the outcome meant for kNoAds and takes the "*" one, so it is
    // cancelled. The kNoAds buy takes its own and is declined. The third finds nothing queued and
    // completes.
    for (const char* id : {kCoins, kNoAds, kCoins}) listener_->controller->InitiatePurchase(id);
    Frame();
    ASSERT_EQ(listener_->failures.size(), 2u);
    EXPECT_EQ(listener_->failures[0].productId, kCoins);
    EXPECT_EQ(listener_->failures[0].reason, PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(listener_->failures[1].productId, kNoAds);
    EXPECT_EQ(listener_->failures[1].reason, PurchaseFailureReason::PaymentDeclined);
    ASSERT_EQ(listener_->delivered.size(), 1u) << "the third buy is back to the default";
    EXPECT_EQ(listener_->delivered[0].definition.id, kCoins);
}

TEST_F(StoreServiceTest, ReceiptsAreSignedWithTheDevicesOwnPair) {
    Ready();
    listener_->controller->InitiatePurchase(kCoins);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 1u);
    const StoreProduct& p = listener_->delivered[0];
    ASSERT_TRUE(p.hasReceipt);
    const json receipt = ReceiptOf(p);
    EXPECT_EQ(receipt["Store"], "LocalStore");
    EXPECT_EQ(receipt["TransactionID"], p.transactionID);
    const std::string text = receipt["Payload"]["json"];
    const json purchase = json::parse(text);
    std::vector<std::string> names;
    // The plain json type sorts its keys, so the order in which the fields were written can only
    // be seen through ordered_json.
    const nlohmann::ordered_json inOrder = nlohmann::ordered_json::parse(text);
    for (const auto& [k, v] : inOrder.items()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"orderId", "packageName", "productId", "purchaseTime", "purchaseState",
                                               "purchaseToken"}));
    EXPECT_EQ(purchase["productId"], kCoins);
    EXPECT_EQ(purchase["packageName"], "com.test.app");
    // The clock counts seconds and the receipt milliseconds: 1700000000 becomes 1700000000000.
    EXPECT_EQ(purchase["purchaseTime"], now_ * 1000);
    EXPECT_FALSE(purchase["purchaseToken"].get<std::string>().empty());

    const std::optional<std::string> pubText = engine::Files::ReadText(data_ / StoreService::kPublicKeyFile);
    ASSERT_TRUE(pubText);
    // The file ends with a newline after the Base64 text, so the key is cut there before decoding.
    const std::optional<std::string> pub = engine::Encoding::Base64Decode(pubText->substr(0, pubText->find('\n')));
    const std::optional<std::string> sig = engine::Encoding::Base64Decode(receipt["Payload"]["signature"].get<std::string>());
    ASSERT_TRUE(pub && sig);
    // Verified against the text as received. Dumping the parsed purchase again would sort the keys
    // and change the signed bytes.
    EXPECT_TRUE(engine::Ed25519::Verify(*pub, text, *sig));
    // Flips one bit in the first, middle and last byte in turn; each change alone must make the
    // signature fail, so the whole text is covered and not just a part of it.
    for (size_t at : {size_t(0), text.size() / 2, text.size() - 1}) {
        std::string changed = text;
        changed[at] ^= 0x01;
        EXPECT_FALSE(engine::Ed25519::Verify(*pub, changed, *sig)) << at;
    }
}

TEST_F(StoreServiceTest, TheKeyPairIsMadeOnceAndTheSeedIsPrivate) {
    // Held as a string of its own, because the store it came from is destroyed by the second Start
    // below.
    const std::string first = Start().PublicKeyBase64();
    struct stat st {};
    ASSERT_EQ(::stat((data_ / StoreService::kPrivateKeyFile).c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(engine::Files::ReadText(data_ / StoreService::kPublicKeyFile), first + "\n");
    EXPECT_EQ(Start().PublicKeyBase64(), first) << "a second start reuses the pair";

    // A pair given by the caller wins and leaves the folder alone.
    std::filesystem::remove_all(data_);
    const engine::Ed25519::KeyPair pair = engine::Ed25519::Generate();
    StoreSettings given;
    given.signingSeed = engine::Encoding::Base64Encode(pair.seed);
    given.publicKey = engine::Encoding::Base64Encode(pair.publicKey);
    // The given seed is used from the settings and not written to disk, which the missing private
    // key file shows.
    EXPECT_EQ(Start(given).PublicKeyBase64(), given.publicKey);
    EXPECT_FALSE(engine::Files::Exists(data_ / StoreService::kPrivateKeyFile));

    // An unreadable seed file gives a new pair rather than unsigned receipts.
    std::filesystem::remove_all(data_);
    ASSERT_TRUE(engine::Files::WriteAtomic(data_ / StoreService::kPrivateKeyFile, "not base64!"));
    const std::string fresh = Start().PublicKeyBase64();
    // An Ed25519 public key has 32 bytes. Text that cannot be decoded turns into an empty string
    // here and fails the size check.
    EXPECT_EQ(engine::Encoding::Base64Decode(fresh).value_or("").size(), 32u);
    // The public key file has to follow the new seed, or receipts signed from now on would not
    // verify against it.
    EXPECT_EQ(engine::Files::ReadText(data_ / StoreService::kPublicKeyFile), fresh + "\n");
}

TEST_F(StoreServiceTest, PaidButUnconfirmedPurchasesAreDeliveredAfterEveryStart) {
    Ready();
    listener_->controller->InitiatePurchase(kCoins);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 1u);
    const std::string paid = listener_->delivered[0].transactionID;

    // A restart: the first set lacks the product, so it comes with the fetch.
    Start();
    // The unconfirmed payment is for coins, which this set does not contain, so it is held back
    // and not delivered for an unknown product.
    store_->Initialize(listener_, Products({kNoAds}));
    Frame();
    EXPECT_TRUE(listener_->delivered.empty());
    bool fetched = false;
    listener_->controller->FetchAdditionalProducts(Products({kCoins}), [&] { fetched = true; }, nullptr);
    Frame();
    EXPECT_TRUE(fetched);
    // The same transaction id as before the restart: this is the old payment delivered again, not
    // a new one.
    EXPECT_EQ(listener_->DeliveredTransactions(), std::vector<std::string>{paid});

    // Confirmed, it is not delivered again.
    listener_->controller->ConfirmPendingPurchase(listener_->delivered[0]);
    EXPECT_EQ(Tx(paid)->state, TransactionState::Confirmed);
    Ready();
    EXPECT_TRUE(listener_->delivered.empty());
}

TEST_F(StoreServiceTest, OwnershipAfterConfirmationDependsOnTheKind) {
    Ready();
    // With Complete the store confirms the payment as soon as the listener returns, and no call to
    // ConfirmPendingPurchase is needed.
    listener_->answer = ProcessingResult::Complete;
    listener_->controller->InitiatePurchase(kCoins);
    listener_->controller->InitiatePurchase(kNoAds);
    listener_->controller->InitiatePurchase(kVip);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 3u);
    for (const StoreTransaction& t : store_->Transactions()) EXPECT_EQ(t.state, TransactionState::Confirmed) << t.id;
    EXPECT_FALSE(listener_->controller->WithId(kCoins)->hasReceipt) << "a confirmed consumable is used up";
    EXPECT_TRUE(listener_->controller->WithId(kNoAds)->hasReceipt);
    EXPECT_TRUE(listener_->controller->WithId(kVip)->hasReceipt);
    // Still so after a restart.
    Ready();
    EXPECT_FALSE(listener_->controller->WithId(kCoins)->hasReceipt);
    EXPECT_TRUE(listener_->controller->WithId(kNoAds)->hasReceipt);
}

TEST_F(StoreServiceTest, AHeldPaymentIsRecordedAndDeliveredOnlyAfterRelease) {
    // Held stops the delivery but not the payment: after three frames the listener has nothing
    // while the ledger already has its entry.
    Ready().SetCompletion(Completion::Held);
    listener_->controller->InitiatePurchase(kCoins);
    Frame(3);
    EXPECT_TRUE(listener_->delivered.empty());
    ASSERT_EQ(store_->Transactions().size(), 1u);
    const std::string id = store_->Transactions()[0].id;

    // A crash now: the next start delivers it.
    Ready();
    EXPECT_EQ(listener_->DeliveredTransactions(), std::vector<std::string>{id});

    // Without a crash: Release hands it over in the next frame.
    listener_->delivered.clear();
    store_->SetCompletion(Completion::Held);
    listener_->controller->InitiatePurchase(kNoAds);
    // Release only schedules the delivery, so the listener still has nothing until the next frame.
    store_->Release();
    EXPECT_TRUE(listener_->delivered.empty());
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 1u);
    EXPECT_EQ(listener_->delivered[0].definition.id, kNoAds);
}

TEST_F(StoreServiceTest, DeferredPaymentsWaitForApprovalOrDecline) {
    Ready();
    // Queued twice because each entry serves one purchase; with one, the second purchase would
    // complete at once.
    store_->QueueOutcome(kCoins, PurchaseOutcome::Deferred);
    store_->QueueOutcome(kCoins, PurchaseOutcome::Deferred);
    listener_->controller->InitiatePurchase(kCoins);
    listener_->controller->InitiatePurchase(kCoins);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 2u);
    // Both payments are for the same product, so only the transaction id tells them apart.
    const std::string approved = listener_->delivered[0].transactionID;
    const std::string declined = listener_->delivered[1].transactionID;
    for (const StoreProduct& p : listener_->delivered) EXPECT_EQ(PurchaseJsonOf(p)["purchaseState"], 4);

    // The restart shows that deferred payments stay in the ledger and can still be settled by id
    // afterwards.
    Ready();
    EXPECT_TRUE(listener_->delivered.empty()) << "a deferred payment is not delivered at start";

    listener_->answer = ProcessingResult::Complete;
    store_->ApproveDeferred(approved);
    store_->DeclineDeferred(declined);
    EXPECT_TRUE(listener_->delivered.empty());
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 1u);
    EXPECT_EQ(listener_->delivered[0].transactionID, approved);
    // The receipt is made anew on approval: the transaction id stays, while purchaseState goes
    // from 4 to 0.
    EXPECT_EQ(PurchaseJsonOf(listener_->delivered[0])["purchaseState"], 0);
    EXPECT_EQ(Tx(approved)->state, TransactionState::Confirmed);
    ASSERT_EQ(listener_->failures.size(), 1u);
    EXPECT_EQ(listener_->failures[0].reason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_FALSE(Tx(declined)) << "a declined payment leaves the ledger";
}

TEST_F(StoreServiceTest, RedeliverReplaysAConfirmedReceipt) {
    Ready();
    listener_->answer = ProcessingResult::Complete;
    listener_->controller->InitiatePurchase(kCoins);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 1u);
    // A copy and not a reference, since the second delivery may make the vector move its elements.
    const StoreProduct first = listener_->delivered[0];
    store_->Redeliver(first.transactionID);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 2u);
    // The receipt holds the signature too, so the replay must match the first delivery in every
    // byte.
    EXPECT_EQ(listener_->delivered[1].receipt, first.receipt);
    EXPECT_EQ(store_->Transactions().size(), 1u) << "a replay is no new payment";
}

TEST_F(StoreServiceTest, SubscriptionsRenewWeeklyUntilCancelled) {
    Ready();
    listener_->answer = ProcessingResult::Complete;
    listener_->controller->InitiatePurchase(kTicket);
    Frame();
    ASSERT_EQ(listener_->delivered.size(), 1u);
    const json first = PurchaseJsonOf(listener_->delivered[0]);
    EXPECT_EQ(first["freeTrial"], true);
    // The trial runs three days: 1700000000 + 259200 seconds, times 1000, gives 1700259200000.
    EXPECT_EQ(first["expiryTime"], (now_ + 3 * 86400) * 1000);
    const StoreProduct* ticket = listener_->controller->WithId(kTicket);
    EXPECT_TRUE(store_->IsSubscribed(*ticket));

    now_ += 4 * 86400;  // past the trial: renewed by itself
    // No frame is drained after the clock moves: the renewal is worked out when the store is
    // asked. The product is looked up again to get the receipt of the new period.
    ticket = listener_->controller->WithId(kTicket);
    EXPECT_TRUE(store_->IsSubscribed(*ticket));
    ASSERT_EQ(store_->Transactions().size(), 2u);
    EXPECT_NE(ticket->transactionID, listener_->delivered[0].transactionID);
    const json renewal = PurchaseJsonOf(*ticket);
    EXPECT_EQ(renewal["freeTrial"], false);
    // The renewal starts where the trial ended, on day 3, and not on day 4 when it was noticed, so
    // no time is lost or counted twice.
    EXPECT_EQ(renewal["purchaseTime"], first["expiryTime"]);
    EXPECT_EQ(renewal["expiryTime"], first["expiryTime"].get<std::int64_t>() + 7 * 86400 * 1000LL);

    // Day 18 by now. The periods are days 0 to 3, 3 to 10, 10 to 17 and 17 to 24, which makes four
    // transactions, two of them new.
    now_ += 14 * 86400;  // two more weeks: two more renewals
    EXPECT_TRUE(store_->IsSubscribed(*listener_->controller->WithId(kTicket)));
    EXPECT_EQ(store_->Transactions().size(), 4u);

    store_->CancelSubscription(kTicket);
    EXPECT_TRUE(store_->IsSubscribed(*listener_->controller->WithId(kTicket))) << "paid until the period ends";
    // Day 25, past the end of the last period on day 24. After the cancellation no fifth
    // transaction follows.
    now_ += 7 * 86400;
    EXPECT_FALSE(store_->IsSubscribed(*listener_->controller->WithId(kTicket)));
    EXPECT_EQ(store_->Transactions().size(), 4u);

    // A second purchase starts no trial.
    listener_->controller->InitiatePurchase(kTicket);
    Frame();
    // Reads the latest delivery, since the list still holds the trial purchase from the start of
    // the test.
    EXPECT_EQ(PurchaseJsonOf(listener_->delivered.back())["freeTrial"], false);
    EXPECT_TRUE(store_->IsSubscribed(*listener_->controller->WithId(kTicket)));
    // A subscription without trial days starts paid.
    listener_->controller->InitiatePurchase(kVip);
    Frame();
    EXPECT_EQ(PurchaseJsonOf(listener_->delivered.back())["freeTrial"], false);
    EXPECT_EQ(PurchaseJsonOf(listener_->delivered.back())["expiryTime"], (now_ + 7 * 86400) * 1000);
}

TEST_F(StoreServiceTest, RestoreRedeliversWhatIsOwnedOnTheAppleForm) {
    const struct {
        const char* platform;
        bool succeeds;
        bool ok;
        std::string error;
        size_t delivered;
    } cases[] = {
        {"ios", true, true, "", 2},
        {"ios", false, false, "store says no", 0},
        {"android", true, false, "Restoring purchases is not offered on this platform", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // Clears what the row before bought, which would otherwise be restored too, and lets the
        // ticket begin with a trial again. The clock is not set back between rows; the periods
        // simply count from the later time.
        std::filesystem::remove_all(data_);
        Ready();
        listener_->answer = ProcessingResult::Complete;
        for (const char* id : {kCoins, kNoAds, kVip, kTicket}) listener_->controller->InitiatePurchase(id);
        Frame();
        store_->CancelSubscription(kTicket);
        // Four days end the ticket's three-day trial but not kVip's seven-day period, so kVip is
        // still owned and the ticket is not.
        now_ += 4 * 86400;  // the cancelled trial has ended
        // Drops the four deliveries of the purchases, so that what is counted below comes from the
        // restore.
        listener_->delivered.clear();

        store_->SetPlatform(c.platform);
        // The android row is set to succeed and still gets a refusal, because the platform is what
        // decides there and not this setting.
        store_->SetRestoreOutcome(c.succeeds, "store says no");
        // Stays empty until the callback runs, which keeps "not answered yet" apart from an answer
        // of false.
        std::optional<std::pair<bool, std::string>> answer;
        listener_->extensions->RestoreTransactions([&](bool ok, const std::string& e) { answer.emplace(ok, e); });
        EXPECT_FALSE(answer);
        Frame();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, c.ok);
        EXPECT_EQ(answer->second, c.error);
        ASSERT_EQ(listener_->delivered.size(), c.delivered);
        if (c.delivered) {
            EXPECT_EQ(listener_->delivered[0].definition.id, kNoAds);
            EXPECT_EQ(listener_->delivered[1].definition.id, kVip) << "the coins are used up, the ticket lapsed";
        }
    }
}

TEST_F(StoreServiceTest, InitialisationAndFetchFailuresAreAnsweredAsSet) {
    Start().SetInitOutcome(InitializationFailureReason::AppNotKnown, "no such app");
    store_->Initialize(listener_, Products({kCoins}));
    Frame();
    EXPECT_EQ(listener_->initialized, 0);
    ASSERT_EQ(listener_->initFailures.size(), 1u);
    EXPECT_EQ(listener_->initFailures[0].first, InitializationFailureReason::AppNotKnown);
    EXPECT_EQ(listener_->initFailures[0].second, "no such app");
    EXPECT_FALSE(store_->Initialized());
    // Called on the store itself because the recorder received no controller after the failed
    // initialisation. The refusal still reaches the listener given to Initialize.
    store_->InitiatePurchase(kCoins);
    Frame();
    ASSERT_EQ(listener_->failures.size(), 1u);
    EXPECT_EQ(listener_->failures[0].reason, PurchaseFailureReason::PurchasingUnavailable);

    // The answer is set to come after two frames, so the first one below must leave failed empty.
    Ready().SetFetchOutcome(InitializationFailureReason::NoProductsAvailable, "offline", 2);
    std::optional<std::pair<InitializationFailureReason, std::string>> failed;
    listener_->controller->FetchAdditionalProducts(
        Products({kGhost}), [] { FAIL() << "no success"; },
        [&](InitializationFailureReason r, const std::string& m) { failed.emplace(r, m); });
    Frame();
    EXPECT_FALSE(failed);
    Frame();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->first, InitializationFailureReason::NoProductsAvailable);
    EXPECT_EQ(failed->second, "offline");
}

TEST_F(StoreServiceTest, AnUnreadableLedgerIsKeptAsideNotOverwritten) {
    // Written before the store starts, so the store meets the damaged file when it loads its
    // ledger.
    ASSERT_TRUE(engine::Files::WriteAtomic(data_ / StoreService::kLedgerFile, "{ broken"));
    Ready();
    EXPECT_TRUE(store_->Transactions().empty());
    // The old text is kept next to the new ledger, so records of payments are not destroyed by the
    // next write.
    EXPECT_EQ(engine::Files::ReadText(data_ / (std::string(StoreService::kLedgerFile) + ".bad")), "{ broken");
    listener_->controller->InitiatePurchase(kCoins);
    // No frame was drained and the new store is not initialised, so the one entry was written
    // during InitiatePurchase and read back from disk.
    EXPECT_EQ(Start().Transactions().size(), 1u) << "the new ledger works";
}

TEST_F(StoreServiceTest, AnswersForAStoreThatIsGoneAreDropped) {
    Ready();
    listener_->controller->InitiatePurchase(kCoins);
    // The listener stays alive here, so the empty list below is due to the missing store and not
    // to a missing recipient.
    store_.reset();
    Frame();  // must not touch the destroyed store
    EXPECT_TRUE(listener_->delivered.empty());
    // A listener that is gone hears nothing, and the payment waits for the next start.
    Ready();
    // The coins whose delivery was dropped above arrive now: the payment was in the ledger before
    // the store went away.
    ASSERT_EQ(listener_->delivered.size(), 1u);
    listener_->controller->InitiatePurchase(kNoAds);
    listener_.reset();
    Frame();
    // Both payments, the coins and kNoAds, are still recorded although nobody was there to hear
    // about the second.
    EXPECT_EQ(store_->Transactions().size(), 2u);
}

}  // namespace
