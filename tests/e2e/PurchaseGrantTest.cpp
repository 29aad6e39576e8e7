// Purchases of the main title on one device against the back-end's receipt
// check: every answer of the back-end, crashes between the steps, and
// replayed deliveries of the store.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "services/Tracker.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/e2e/MainRoadFixture.h"

namespace e2e {
namespace {

using engine::Json;

// Every event with its properties, and every charge.
class DataTracker : public Tracker {
public:
    // The pattern matches any event name, so counts and searches over `events` are not limited to
    // a chosen set of names.
    DataTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& name, const Json& data) override { events.push_back({name, data}); }
    // The amount is dropped; only the properties are kept, and the receipt test searches them.
    void trackCharge(double, const Json& data) override { charges.push_back(data); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; }));
    }
    // Searches from the newest event back and gives null when the name was never tracked. The
    // pointer goes into `events`, so it is good only until the next event is added or the list is
    // cleared.
    const Json* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }
    std::vector<std::pair<std::string, Json>> events;
    std::vector<Json> charges;
};

// The handler's events as they were raised, by package id.
struct Raised {
    // Ids stand in the order the events were raised, and a repeat is kept, so comparing a whole
    // list also catches a purchase that completed twice.
    std::vector<std::string> completed, failed, pending;
    // The bonus-level coins the completed purchases paid on top.
    long long bonusCoins = 0;
    // The handlers capture `this`, so the object has to stay at one address while they can fire.
    // Assigning a fresh Raised over it empties the lists, and the handlers go on writing into the
    // same object.
    void Listen() {
        PurchasesHandler::OnPurchaseCompleted.Add([this](const PurchaseModel& m) {
            completed.push_back(m.InternalId());
            bonusCoins += static_cast<long long>(m.vipAddedCredits.ToDouble());
        });
        PurchasesHandler::OnPurchaseFailure.Add([this](const PurchaseModel& m) { failed.push_back(m.InternalId()); });
        PurchasesHandler::OnPurchasePending.Add([this](const PurchaseModel& m) { pending.push_back(m.InternalId()); });
    }
};

// Joins the device, the store, the handler's events and the back-end's test routes for the
// purchase tests. Its members are public, and the two using lines lift `backend` and `RunUntil` to
// public as well, because the table rows below work on the fixture from plain functions outside
// the class.
class PurchaseDeviceTest : public DeviceTest {
public:
    // A screenshot folder of its own: each device start clears its road's folder.
    PurchaseDeviceTest() { road = "purchases"; }
    using DeviceTest::backend;
    using DeviceTest::RunUntil;

    // Boots and waits for the store to be ready; listens to the handler and the tracker.
    ::testing::AssertionResult Ready() {
        if (auto booted = Boot(); !booted) return booted;
        return Listening();
    }
    ::testing::AssertionResult Listening() {
        // Starting from empty records on each launch makes later expectations speak of the current
        // run of the app only. After a relaunch, an empty `completed` therefore means that this
        // run granted nothing, whatever the run before it did.
        raised = Raised();
        raised.Listen();
        data.events.clear();
        data.charges.clear();
        TrackerManager::Instance()->addTracker(&data);
        // Listening starts before this wait, so a purchase that settles while the store is still
        // starting is recorded too.
        if (!RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0))
            return ::testing::AssertionFailure() << "the store did not start";
        return ::testing::AssertionSuccess();
    }
    void TearDown() override {
        // The manager was given the address of `data`, a member of this fixture, so the tracker is
        // taken out before the base class tears the device down.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&data);
        DeviceTest::TearDown();
    }
    void CrashApp() {
        // Taken out here as in TearDown; Listening() adds the tracker again after the relaunch.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&data);
        Crash();
    }
    ::testing::AssertionResult RelaunchApp() {
        if (auto booted = Relaunch(); !booted) return booted;
        return Listening();
    }

    static platform::StoreService& Store() { return *platform::Platform::Current()->Store(); }
    static PurchasesHandler& Handler() { return *PurchasesHandler::Instance(); }

    static PurchaseModel Model(const std::string& id) {
        std::shared_ptr<Json> package = PackagesManager::GetPackageById(id);
        // A fatal assertion cannot be used in a function that returns a value, so an unknown
        // package records a failure and gives a default model in place of a null dereference.
        EXPECT_TRUE(package) << id;
        return package ? PurchaseModel(harbrook::storage::JsonDictionary(package)) : PurchaseModel();
    }
    // Buys through the proxy; the store's new transaction id.
    std::string Buy(const std::string& id) {
        // The size before the purchase tells a new transaction from an old one: the last entry is
        // returned only when the list grew. An empty string means the store opened no transaction.
        const size_t before = Store().Transactions().size();
        PurchaseModel model = Model(id);
        EXPECT_TRUE(PurchaseProxy::Purchase(model)) << id;
        const auto after = Store().Transactions();
        return after.size() > before ? after.back().id : std::string();
    }
    std::optional<platform::StoreTransaction> Transaction(const std::string& id) const {
        for (const auto& t : Store().Transactions())
            if (t.id == id) return t;
        return std::nullopt;
    }
    bool Confirmed(const std::string& id) const {
        // An id the store does not know counts as not confirmed, so this can be polled before the
        // transaction exists.
        auto t = Transaction(id);
        return t && t->state == platform::TransactionState::Confirmed;
    }

    // ---- the back-end ----
    httplib::Client Client() const { return httplib::Client(backend.Host(), backend.Port()); }
    void Fault(const Json& fault) {
        auto res = Client().Post("/test/faults", engine::Dump(fault), "application/json");
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(res && res->status == 200);
    }
    void ClearFaults() {
        auto res = Client().Delete("/test/faults");
        ASSERT_TRUE(res && res->status == 200);
    }
    // The back-end's state of a transaction ("" when it has no row).
    std::string RowState(const std::string& transactionId) {
        auto res = Client().Get("/test/purchases/" + playerId);
        // A failed request gets a text of its own, because "" is a result some rows expect and a
        // silent back-end must not pass for a missing row.
        if (!res || res->status != 200) return "<no answer>";
        const Json answer = engine::ParseJson(res->body);
        for (const Json& row : answer["purchases"])
            if (row["transaction_id"] == transactionId) return row["state"].get<std::string>();
        return "";
    }
    // The receipt checks the game sent for a transaction.
    int ChecksSent(const std::string& transactionId) {
        auto res = Client().Get("/test/requests");
        int n = 0;
        // Minus one satisfies neither the "at least" waits nor the exact count, so a journal that
        // cannot be read never looks like a sent check.
        if (!res) return -1;
        const Json journal = engine::ParseJson(res->body);
        // The path has to match exactly, which leaves out requests below it such as the granted
        // report. The transaction is found by searching the raw body for its id.
        for (const Json& r : journal["requests"])
            if (r["method"] == "POST" && r["path"] == "/api/purchases/" + playerId &&
                r["body"].get<std::string>().find(transactionId) != std::string::npos)
                ++n;
        return n;
    }
    // Another player of the back-end claims the receipt of a transaction first.
    void ClaimByAnotherPlayer(const std::string& sku, const std::string& transactionId) {
        const platform::StoreProduct* product = Store().WithId(sku);
        // The receipt is read from the store's product, so the product must still carry this very
        // transaction.
        ASSERT_TRUE(product && product->transactionID == transactionId);
        const Json receipt = engine::ParseJson(product->receipt);
        httplib::Client c = Client();
        auto made = c.Post("/api/users", engine::Dump(Json{{"device", "another-device"}}), "application/json");
        ASSERT_TRUE(made && made->status == 200);
        const std::string other = engine::ParseJson(made->body)["user"]["id"].get<std::string>();
        // The claim is made under the other player's id and with that player's session. RowState()
        // asks for this device's player, so the claimed receipt shows up there as "".
        httplib::Headers headers{{"Cookie", hbtest::BackendProcess::SessionCookie(made->get_header_value("Set-Cookie"))}};
        // The package is fixed, so `sku` has to be the store id that belongs to id_credits1.
        Json body{{"sku", sku},
                  {"package", "id_credits1"},
                  {"transaction_id", transactionId},
                  {"purchase_json", receipt["Payload"]["json"]},
                  {"signature", receipt["Payload"]["signature"]}};
        auto claimed = c.Post("/api/purchases/" + other, headers, engine::Dump(body), "application/json");
        ASSERT_TRUE(claimed && claimed->status == 200) << (claimed ? claimed->body : "no answer");
    }

    static long long Wallet() { return Coins(); }
    static int Purchases() { return App::Player()->num_purchase; }
    static std::string Unresolved() { return engine::PlayerPrefs::GetString(InAppPurchasesManager::PURCHASE_PREF_KEY); }
    // Ids of granted purchases whose granted report the back-end has not yet accepted; an id
    // leaves the list once the report went through.
    static std::vector<std::string> Ledger() { return PurchasesHandler::GrantedLedger(); }

    // A sync of the player; its answer retries what is owed.
    void Sync() { ServerHandler::Instance()->RequestDataFlush(false, false); }

    DataTracker data;
    Raised raised;
};

// One back-end answer to a purchase of "id_credits1" (280 coins), from a player with 1,000 coins.
struct ReceiptRow {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Shapes the device before the purchase reaches the back-end (may claim the receipt).
    void (*before)(PurchaseDeviceTest&);
    bool heldDelivery;  // the store holds the delivery until `between` ran
    // Runs once the transaction id is known; null when the row needs no step there.
    void (*between)(PurchaseDeviceTest&, const std::string& tx);
    // Expected end state from here on. The wallet starts at 1000, so a single grant gives 1280 and
    // no grant leaves 1000.
    long long coins;
    int purchases;
    // Goes together with `confirmed` in the rows below: a settled purchase is cleared from the
    // preference and confirmed to the store, an open one is neither.
    bool unresolvedEmpty;
    bool confirmed;
    const char* rowState;
    std::vector<std::string> completed, failed, pending;
    bool transactionFailedTracked;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures;
// without it the struct would be shown as raw bytes.
void PrintTo(const ReceiptRow& row, std::ostream* os) { *os << row.name; }

class ReceiptCheckTest : public PurchaseDeviceTest, public ::testing::WithParamInterface<ReceiptRow> {};

// Runs one purchase per row and compares every place that remembers it: wallet, purchase count,
// unresolved preference, ledger, store, back-end row, raised events and analytics.
TEST_P(ReceiptCheckTest, GrantsOnlyWhatTheBackEndVerified) {
    const ReceiptRow& row = GetParam();
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Ready());
    if (row.before) row.before(*this);
    // Has to be set before the purchase, or the delivery could reach the game before `between` has
    // run.
    if (row.heldDelivery) Store().SetCompletion(platform::Completion::Held);
    const std::string tx = Buy("id_credits1");
    ASSERT_FALSE(tx.empty());
    if (row.between) row.between(*this, tx);
    if (row.heldDelivery) {
        Store().SetCompletion(platform::Completion::Immediate);
        Store().Release();
    }
    // Settled: the back-end's answer came (or, when it hangs, time enough for one).
    RunUntil([&] { return Handler().WaitingCount() == 0 && ChecksSent(tx) >= 1; }, 4.0);
    // The results of both waits are ignored, since a hanging back-end never meets the first one.
    // The expectations below judge whatever state was reached.
    RunUntil([&] { return Ledger().empty(); }, 2.0);
    // A little more time lets a late second grant or event show up before the state is compared.
    RunWithIo(0.2);

    EXPECT_EQ(Wallet(), row.coins);
    EXPECT_EQ(Purchases(), row.purchases);
    EXPECT_EQ(Unresolved().empty(), row.unresolvedEmpty) << Unresolved();
    EXPECT_TRUE(Ledger().empty()) << "no granted report is owed";
    EXPECT_EQ(Confirmed(tx), row.confirmed);
    EXPECT_EQ(RowState(tx), row.rowState);
    EXPECT_EQ(raised.completed, row.completed);
    EXPECT_EQ(raised.failed, row.failed);
    EXPECT_EQ(raised.pending, row.pending);
    // An analytics transaction belongs to a completed purchase only. The replay row clears the
    // events after its first grant, so it expects 0 although its wallet holds 1280.
    EXPECT_EQ(data.Count("Transaction"), row.completed.empty() ? 0 : 1);
    EXPECT_EQ(data.Count("Transaction Failed") > 0, row.transactionFailedTracked);
    if (row.transactionFailedTracked) {
        const Json* failed = data.Last("Transaction Failed");
        ASSERT_TRUE(failed);
        EXPECT_EQ((*failed)["Error Code"], "SignatureInvalid");
    }
}

const std::vector<std::string> kNone;
const std::vector<std::string> kCredits1{"id_credits1"};

// The first two rows end with one grant. A receipt claimed elsewhere is settled without coins: it
// is confirmed and reported as failed. The last three stay unconfirmed and unresolved, and differ
// in what the game raises: a refusal raises a failure, a status 500 raises pending, and a hanging
// request raises nothing because no answer came.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReceiptCheckTest,
    ::testing::Values(
        ReceiptRow{"verified", nullptr, false, nullptr, 1280, 1, true, true, "granted", kCredits1, kNone, kNone, false},
        // The same receipt once more, after it was granted to this player.
        ReceiptRow{"already_granted_here", nullptr, false,
                   [](PurchaseDeviceTest& t, const std::string& tx) {
                       // The ledger has to be empty first. While it still holds the id, it stops a
                       // replay on the device, and the second check awaited below would never be
                       // sent.
                       t.RunUntil([&] { return t.RowState(tx) == "granted" && PurchasesHandler::GrantedLedger().empty(); }, 4.0);
                       // Forgets the first, proper grant, so the row's empty lists speak of the
                       // replay alone. Wallet and purchase count are not reset and must still show
                       // exactly one grant.
                       t.raised = Raised();
                       t.raised.Listen();
                       t.data.events.clear();
                       platform::Platform::Current()->Store()->Redeliver(tx);
                       // The purchase itself sent the first check, so a count of two shows that
                       // the replay was asked about as well.
                       t.RunUntil([&] { return t.ChecksSent(tx) >= 2 && PurchasesHandler::Instance()->WaitingCount() == 0; }, 4.0);
                   },
                   1280, 1, true, true, "granted", kNone, kNone, kNone, false},
        ReceiptRow{"already_granted_elsewhere", nullptr, true,
                   [](PurchaseDeviceTest& t, const std::string& tx) {
                       // The delivery is held while this runs, so the other player's claim reaches
                       // the back-end before the game's own check.
                       t.ClaimByAnotherPlayer("com.harbrook.zorbalee.credits1", tx);
                   },
                   1000, 0, true, true, "", kNone, kCredits1, kNone, false},
        ReceiptRow{"refused",
                   [](PurchaseDeviceTest& t) {
                       // The back-end checks with another key than the store signs with.
                       std::ofstream key(t.backend.StoreKeyPath(), std::ios::trunc);
                       // The private half of the new pair is thrown away, so no receipt signed by
                       // the store can match this key. The stream closes when the lambda ends, so
                       // the file is complete before the purchase starts.
                       key << engine::Encoding::Base64Encode(engine::Ed25519::Generate().publicKey) << "\n";
                   },
                   false, nullptr, 1000, 0, false, false, "", kNone, kCredits1, kNone, true},
        ReceiptRow{"server_error",
                   [](PurchaseDeviceTest& t) { t.Fault({{"path", "/api/purchases*"}, {"status", 500}}); }, false,
                   nullptr, 1000, 0, false, false, "", kNone, kNone, kCredits1, false},
        ReceiptRow{"hanging",
                   [](PurchaseDeviceTest& t) { t.Fault({{"path", "/api/purchases*"}, {"hang", true}}); }, false,
                   nullptr, 1000, 0, false, false, "", kNone, kNone, kNone, false}),
    [](const ::testing::TestParamInfo<ReceiptRow>& info) { return std::string(info.param.name); });

// What the preference file holds under a key, read with a connection of its own.
std::optional<std::string> StoredValue(const std::string& file, const std::string& key) {
    // A second connection sees only what has been committed to the file, not values the running
    // app still holds in memory.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it has to be closed; closing
        // null does nothing.
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            // A NULL value becomes "", while a missing key stays nullopt, so callers can tell the
            // two apart. The text is copied because SQLite frees it with the statement.
            out = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        }
    }
    // The statement goes before the connection, which cannot be closed while a statement is open.
    // Finalizing null, after a failed prepare, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Reads the preference file at the moment the store logs the confirmation. Coins saved only after
// that could be lost in a crash, with the store holding the purchase for finished.
TEST_F(PurchaseDeviceTest, TheGrantIsOnDiskBeforeTheStoreHearsOfIt) {
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Ready());
    std::optional<std::string> coinsAtConfirm, unresolvedAtConfirm;
    int confirms = 0;
    const std::string file = PrefsFile().string();
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        // The test hangs on the wording of the store's log line. If the wording changes,
        // `confirms` stays 0 and the test fails instead of passing unnoticed.
        if (e.message.rfind("Store: ", 0) != 0 || e.message.find(" confirmed") == std::string::npos) return;
        ++confirms;
        coinsAtConfirm = StoredValue(file, "player_credits");
        unresolvedAtConfirm = StoredValue(file, InAppPurchasesManager::PURCHASE_PREF_KEY);
    });
    const std::string tx = Buy("id_credits3");
    ASSERT_TRUE(RunUntil([&] { return Confirmed(tx); }, 6.0));
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(confirms, 1);
    ASSERT_TRUE(coinsAtConfirm);
    // The pack pays 1700 coins on top of the starting 1000.
    EXPECT_EQ(std::stoll(*coinsAtConfirm), 2700) << "the coins were saved before the store was told";
    ASSERT_TRUE(unresolvedAtConfirm);
    // The key is present but empty: the purchase was already cleared from the unresolved list on
    // disk.
    EXPECT_EQ(*unresolvedAtConfirm, "");
}

// Takes the secret parts out of the real receipt and then looks for them in everything logged or
// tracked from before the purchase until its report is done.
TEST_F(PurchaseDeviceTest, NoLogLineOrAnalyticsPropertyCarriesTheReceipt) {
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Ready());
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) { lines.push_back(e.message); });
    // Holding the delivery leaves time to read the receipt from the product before the purchase
    // goes on.
    Store().SetCompletion(platform::Completion::Held);
    const std::string tx = Buy("id_credits3");
    const platform::StoreProduct* product = Store().WithId("com.harbrook.zorbalee.credits3");
    ASSERT_TRUE(product && product->hasReceipt);
    const Json receipt = engine::ParseJson(product->receipt);
    const std::string purchaseJson = receipt["Payload"]["json"].get<std::string>();
    const std::string signature = receipt["Payload"]["signature"].get<std::string>();
    // The payload's `json` field is a string that itself holds JSON, so it is parsed a second time
    // to reach the token.
    const std::string token = engine::ParseJson(purchaseJson)["purchaseToken"].get<std::string>();
    // An empty token would be found at position 0 of every text and make the search below
    // meaningless.
    ASSERT_FALSE(token.empty());
    Store().SetCompletion(platform::Completion::Immediate);
    Store().Release();
    ASSERT_TRUE(RunUntil([&] { return Confirmed(tx) && Ledger().empty(); }, 6.0));
    engine::Log::RemoveSink(sink);
    // Makes sure there is something to search: the purchase really went through analytics.
    ASSERT_EQ(data.Count("Transaction"), 1);

    std::vector<std::string> texts = lines;
    for (const auto& [name, props] : data.events) texts.push_back(name + " " + engine::Dump(props));
    for (const Json& charge : data.charges) texts.push_back(engine::Dump(charge));
    ASSERT_FALSE(data.charges.empty());
    // Compares the whole object, so any additional field, a receipt included, fails the test.
    EXPECT_EQ(data.charges.back()["Purchase_Info"],
              (Json{{"Sku", "com.harbrook.zorbalee.credits3"}, {"TransactionId", tx}, {"PackageName", "com.harbrook.zorbalee"},
                    {"IsSubscription", false}, {"IsPending", false}}));
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find(token), std::string::npos) << text;
        EXPECT_EQ(text.find(signature), std::string::npos) << text;
        EXPECT_EQ(text.find(purchaseJson), std::string::npos) << text;
        // Dumping a property escapes the quotes inside a string, so embedded purchase JSON need
        // not match the raw text above. The bare field name has no quotes and is still found.
        EXPECT_EQ(text.find("purchaseToken"), std::string::npos) << text;
    }
}

// Adds nothing to the fixture; it gives the long scenario a suite name of its own.
class PurchaseGrant : public PurchaseDeviceTest {};

// Three stages on one player, each building on the state the last one left. The wallet goes from
// 1000 to 2700 and then to 2994, and the replays must not move it again.
TEST_F(PurchaseGrant, GrantsOncePerReceiptAcrossCrashesAndReplays) {
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Ready());

    // 1. The receipt check hangs and the app dies before it answers.
    Fault({{"path", "/api/purchases*"}, {"hang", true}});
    const std::string first = Buy("id_credits3");
    ASSERT_FALSE(first.empty());
    // Time enough for the check to go out and hang; without an answer there must be neither coins
    // nor a confirmation.
    RunWithIo(1.0);
    EXPECT_EQ(Wallet(), 1000);
    EXPECT_FALSE(Confirmed(first));
    CrashApp();
    // The fault is lifted only once the app is dead, so the grant that follows has to come from
    // the relaunched app picking up the open transaction.
    ClearFaults();
    ASSERT_TRUE(RelaunchApp());
    ASSERT_TRUE(RunUntil([&] { return Wallet() == 2700 && Confirmed(first) && RowState(first) == "granted"; }, 10.0))
        << "coins " << Wallet() << ", row " << RowState(first);
    // The first id must have left the ledger, otherwise the last stage's replay would be stopped
    // on the device.
    ASSERT_TRUE(RunUntil([&] { return Ledger().empty(); }, 5.0));
    EXPECT_EQ(Purchases(), 1);
    EXPECT_EQ(Unresolved(), "");

    // 2. Granted while the granted report fails; a replay of it is stopped by the ledger.
    // The first purchase reached bonus level 1, so this pack pays its bonus coins too.
    Fault({{"path", "/api/purchases/" + playerId + "/*"}, {"status", 500}});
    // The fault covers only paths below the player's, so the receipt check is still answered and
    // just the granted report fails.
    const std::string second = Buy("id_credits1");
    ASSERT_TRUE(RunUntil([&] { return Confirmed(second); }, 6.0));
    // 2700 + 280 + 14 = 2994. The bonus sum was reset by the relaunch, so it holds this purchase's
    // share alone.
    const long long afterSecond = 2700 + 280 + raised.bonusCoins;
    EXPECT_EQ(raised.bonusCoins, 14);
    EXPECT_EQ(Wallet(), afterSecond);
    RunWithIo(0.5);
    EXPECT_EQ(Ledger(), std::vector<std::string>{second});
    // The back-end has checked the receipt but has not heard of the grant, so its row stays one
    // step behind the device.
    EXPECT_EQ(RowState(second), "verified");
    Store().Redeliver(second);
    RunWithIo(1.0);
    EXPECT_EQ(Wallet(), afterSecond);
    EXPECT_EQ(Purchases(), 2);
    EXPECT_EQ(ChecksSent(second), 1) << "the ledger answers the replay without asking the back-end";
    EXPECT_EQ(Ledger(), std::vector<std::string>{second});
    CrashApp();
    ClearFaults();
    ASSERT_TRUE(RelaunchApp());
    // The ledger outlived the crash, which is what lets the new run send the report.
    ASSERT_TRUE(RunUntil([&] { return Ledger().empty(); }, 10.0)) << "the owed report goes out after the start";
    EXPECT_EQ(RowState(second), "granted");
    EXPECT_EQ(Wallet(), afterSecond);
    EXPECT_EQ(Purchases(), 2);
    // Sending the owed report is not a second purchase: this run has raised no completion.
    EXPECT_TRUE(raised.completed.empty());

    // 3. The first receipt once more: the back-end has granted it already.
    Store().Redeliver(first);
    // Unlike the second id, this one is no longer in the ledger, so the decision is the
    // back-end's.
    ASSERT_TRUE(RunUntil([&] { return ChecksSent(first) >= 2 && Handler().WaitingCount() == 0; }, 6.0));
    RunWithIo(0.5);
    EXPECT_EQ(Wallet(), afterSecond);
    EXPECT_EQ(Purchases(), 2);
    // The prices of the two packs, counted once each.
    EXPECT_FLOAT_EQ(App::Player()->total_purchased, 4.99f + 0.99f);
    EXPECT_TRUE(raised.completed.empty());
    // Counts only since the last relaunch, when the events were cleared, so it covers the owed
    // report and this replay.
    EXPECT_EQ(data.Count("Transaction"), 0);
}

}  // namespace
}  // namespace e2e
