/*
 * Acts as an app store on the device itself: prices come from a console file, payments go into a
 * ledger file, and receipts are signed with an Ed25519 key. A purchase is saved as Paid or
 * Deferred, reaches the listener through Deliver on the main thread, and becomes Confirmed when
 * the listener answers Complete or calls ConfirmPendingPurchase. Entries still Paid are offered
 * again after Initialize. Subscriptions have no timer; calls that read them first let Renew catch
 * up. InitiatePurchase is refused until Initialize has succeeded.
 */
#include "platform/payments/StoreService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/io/Files.h"

#ifndef HB_STORE_CONSOLE
#define HB_STORE_CONSOLE "platform/payments/store_console.json"
#endif

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPurchaseStateBought = 0;
constexpr int kPurchaseStatePending = 4;
constexpr std::int64_t kDaySeconds = 24 * 3600;

// These texts are stored in the ledger and must match KindFrom. If one were renamed, saved entries
// would read back as Consumable and Renew would miss their periods.
const char* KindName(ProductKind kind) {
    switch (kind) {
        case ProductKind::NonConsumable: return "nonconsumable";
        case ProductKind::Subscription: return "subscription";
        case ProductKind::Consumable: break;
    }
    return "consumable";
}

ProductKind KindFrom(const std::string& name) {
    if (name == "nonconsumable") return ProductKind::NonConsumable;
    if (name == "subscription") return ProductKind::Subscription;
    return ProductKind::Consumable;
}

const char* StateName(TransactionState state) {
    switch (state) {
        case TransactionState::Confirmed: return "confirmed";
        case TransactionState::Deferred: return "deferred";
        case TransactionState::Paid: break;
    }
    return "paid";
}

// Unknown or absent states read as Paid, which is still owed to the listener, so such an entry is
// delivered again instead of being lost.
TransactionState StateFrom(const std::string& name) {
    if (name == "confirmed") return TransactionState::Confirmed;
    if (name == "deferred") return TransactionState::Deferred;
    return TransactionState::Paid;
}

// Products are named under the app ("com.maker.app.item"): the app is the id without its last part.
std::string AppPackageOf(const std::string& sku) {
    const size_t dot = sku.rfind('.');
    return dot == std::string::npos ? std::string() : sku.substr(0, dot);
}

// Counts the delay down by posting itself again: with frames 3 the task runs in the third posted
// call. Tasks hold a raw pointer to the service, so the token is checked at each hop and the task
// is dropped once the service is gone.
void PostAfter(std::weak_ptr<int> alive, int frames, std::function<void()> task) {
    engine::MainThread::Post([alive = std::move(alive), frames, task = std::move(task)]() mutable {
        if (alive.expired()) return;
        if (frames > 1) return PostAfter(std::move(alive), frames - 1, std::move(task));
        task();
    });
}

}  // namespace

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

// Products are not listed yet after loading; AddProducts does that by matching definitions against
// the console. The ledger may thus hold payments for products nobody has listed. The clock gives
// seconds while ledger times are milliseconds, hence the factor 1000 where it is read.
StoreService::StoreService(StoreSettings settings, Clock clock)
    : dataFolder_(settings.dataFolder), clock_(std::move(clock)) {
    LoadConsole(settings.consolePath.empty() ? std::filesystem::path(HB_STORE_CONSOLE) : settings.consolePath);
    LoadKeys(settings);
    LoadLedger();
}

StoreService::~StoreService() = default;

// ---- files ----

void StoreService::LoadConsole(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Warning("Store: no product console at " + path.string() + "; no product is on sale");
        return;
    }
    const Json doc = Json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("prices") || !doc["prices"].is_object()) {
        engine::Log::Error("Store: the product console " + path.string() + " is not a console; no product is on sale");
        return;
    }
    for (const auto& [sku, price] : doc["prices"].items())
        if (price.is_string()) console_[sku].price = price.get<std::string>();
    if (doc.contains("trialDays") && doc["trialDays"].is_object())
        for (const auto& [sku, days] : doc["trialDays"].items()) {
            // Trial days attach only to a sku that has a price, so prices are read first. Using
            // console_[sku] here would create an entry and put an unpriced product on sale.
            // Negative counts become 0, no trial.
            auto it = console_.find(sku);
            if (it != console_.end() && days.is_number_integer()) it->second.trialDays = std::max(0, days.get<int>());
        }
}

// Tries the seed from the settings, then the one in the data folder, then generates a pair. A
// candidate counts only if it decodes and yields a public key, and both halves are set together so
// receipts match the published key.
void StoreService::LoadKeys(const StoreSettings& settings) {
    if (!settings.signingSeed.empty()) {
        std::optional<std::string> seed = engine::Encoding::Base64Decode(settings.signingSeed);
        std::optional<std::string> pub = seed ? engine::Ed25519::PublicKeyOf(*seed) : std::nullopt;
        if (pub) {
            seed_ = *seed;
            publicKey_ = *pub;
            if (!settings.publicKey.empty() && settings.publicKey != PublicKeyBase64())
                engine::Log::Error("Store: the given public key does not belong to the given seed; using the seed's");
            return;
        }
        engine::Log::Error("Store: the given signing seed is no Base64 32-byte seed; using the device's own pair");
    }
    const std::filesystem::path seedPath = dataFolder_ / kPrivateKeyFile;
    if (std::optional<std::string> text = engine::Files::ReadText(seedPath)) {
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
        std::optional<std::string> seed = engine::Encoding::Base64Decode(*text);
        std::optional<std::string> pub = seed ? engine::Ed25519::PublicKeyOf(*seed) : std::nullopt;
        if (pub) {
            seed_ = *seed;
            publicKey_ = *pub;
        } else {
            engine::Log::Error("Store: the signing key in the data folder is unreadable; making a new pair");
        }
    }
    // Still empty means neither source gave a usable seed. The new one is saved so the public key
    // stays the same after a restart; if that fails, the pair lasts for this run only.
    if (seed_.empty()) {
        engine::Ed25519::KeyPair pair = engine::Ed25519::Generate();
        seed_ = pair.seed;
        publicKey_ = pair.publicKey;
        if (!engine::Files::WriteAtomic(seedPath, engine::Encoding::Base64Encode(seed_) + "\n",
                                        engine::FileMode::OwnerOnly))
            engine::Log::Error("Store: cannot keep the signing key in " + seedPath.string());
    }
    const std::filesystem::path pubPath = dataFolder_ / kPublicKeyFile;
    const std::string pubText = PublicKeyBase64() + "\n";
    if (engine::Files::ReadText(pubPath) != pubText) engine::Files::WriteAtomic(pubPath, pubText);
}

void StoreService::LoadLedger() {
    const std::filesystem::path path = dataFolder_ / kLedgerFile;
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) return;
    const Json doc = Json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.value("transactions", Json()).is_array()) {
        // Kept aside rather than overwritten: it may hold payments someone has to look at.
        std::error_code ec;
        std::filesystem::rename(path, path.string() + ".bad", ec);
        engine::Log::Error("Store: the payment ledger is unreadable; moved aside to " + path.string() + ".bad");
        return;
    }
    if (doc.contains("sequence") && doc["sequence"].is_number_integer()) sequence_ = doc["sequence"].get<std::int64_t>();
    for (const Json& t : doc["transactions"]) {
        // Guarded one by one, so a bad entry costs only itself. The id and productId are required;
        // other fields have defaults when absent, but a wrong type throws and skips the entry.
        try {
            StoreTransaction tx;
            tx.id = t.at("id").get<std::string>();
            tx.productId = t.at("productId").get<std::string>();
            tx.kind = KindFrom(t.value("kind", std::string()));
            tx.state = StateFrom(t.value("state", std::string()));
            tx.purchaseTimeMs = t.value("purchaseTime", std::int64_t(0));
            tx.orderId = t.value("orderId", std::string());
            tx.token = t.value("token", std::string());
            tx.freeTrial = t.value("freeTrial", false);
            tx.expiryTimeMs = t.value("expiryTime", std::int64_t(0));
            if (tx.id.empty() || tx.productId.empty()) throw std::invalid_argument("no id or product");
            ledger_.push_back(std::move(tx));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Store: a ledger entry is malformed (") + e.what() + "); skipped");
        }
    }
    if (doc.contains("cancelledSubscriptions") && doc["cancelledSubscriptions"].is_array())
        for (const Json& sku : doc["cancelledSubscriptions"])
            if (sku.is_string()) cancelled_.push_back(sku.get<std::string>());
    // Keeps the counter from starting below the number of entries: a stored 3 with five entries
    // becomes 5, and the next id is numbered 6.
    sequence_ = std::max<std::int64_t>(sequence_, static_cast<std::int64_t>(ledger_.size()));
}

// Writes the whole state, so it has to follow each change to the ledger or the cancellations. A
// failed write is logged and the change lives on in memory.
void StoreService::SaveLedger() const {
    Json doc;
    doc["sequence"] = sequence_;
    Json list = Json::array();
    for (const StoreTransaction& t : ledger_) {
        Json e;
        e["id"] = t.id;
        e["productId"] = t.productId;
        e["kind"] = KindName(t.kind);
        e["state"] = StateName(t.state);
        e["purchaseTime"] = t.purchaseTimeMs;
        e["orderId"] = t.orderId;
        e["token"] = t.token;
        if (t.kind == ProductKind::Subscription) {
            e["freeTrial"] = t.freeTrial;
            e["expiryTime"] = t.expiryTimeMs;
        }
        list.push_back(std::move(e));
    }
    doc["transactions"] = std::move(list);
    doc["cancelledSubscriptions"] = cancelled_;
    if (!engine::Files::WriteAtomic(dataFolder_ / kLedgerFile, doc.dump(2)))
        engine::Log::Error("Store: cannot write the payment ledger");
}

std::string StoreService::PublicKeyBase64() const { return engine::Encoding::Base64Encode(publicKey_); }

// ---- products and receipts ----

std::vector<std::string> StoreService::AddProducts(const std::vector<ProductDefinition>& definitions) {
    std::vector<std::string> added;
    for (const ProductDefinition& d : definitions) {
        // The console is searched by storeSpecificId if there is one, while listed products and
        // ledger entries go by the definition's own id.
        auto entry = console_.find(d.storeSpecificId.empty() ? d.id : d.storeSpecificId);
        if (entry == console_.end()) {
            engine::Log::Warning("Store: product " + d.id + " is not on sale in the console");
            continue;
        }
        // An id already listed, or repeated within this call, is passed over and left out of the
        // result, which names new products only.
        if (Product(d.id)) continue;
        StoreProduct p;
        p.definition = d;
        p.metadata.localizedPriceString = entry->second.price;
        products_.push_back(std::move(p));
        added.push_back(d.id);
    }
    Renew();
    RefreshReceipts();
    return added;
}

// The receipt a product shows: a consumable its latest undelivered-or-unconfirmed
// payment; a non-consumable or subscription its latest payment of any state.
void StoreService::RefreshReceipt(StoreProduct& product) const {
    // Payments are appended in order, so the last match is the latest. With an older one Paid and
    // a newer one Confirmed, a consumable shows the older and a non-consumable the newer.
    const StoreTransaction* shown = nullptr;
    for (const StoreTransaction& t : ledger_) {
        if (t.productId != product.definition.id) continue;
        const bool owned = product.definition.type == ProductKind::Consumable
                               ? t.state != TransactionState::Confirmed
                               : true;
        if (owned) shown = &t;
    }
    product.hasReceipt = shown != nullptr;
    product.receipt = shown ? ReceiptOf(*shown) : std::string();
    product.transactionID = shown ? shown->id : std::string();
}

void StoreService::RefreshReceipts() const {
    for (StoreProduct& p : products_) RefreshReceipt(p);
}

// The purchase is dumped once, and that same string is both signed and embedded under "json". The
// signature covers its exact bytes, so reformatting or rebuilding the text between the two uses
// could break it.
std::string StoreService::ReceiptOf(const StoreTransaction& t) const {
    Json purchase;
    purchase["orderId"] = t.orderId;
    purchase["packageName"] = AppPackageOf(t.productId);
    purchase["productId"] = t.productId;
    purchase["purchaseTime"] = t.purchaseTimeMs;
    purchase["purchaseState"] = t.state == TransactionState::Deferred ? kPurchaseStatePending : kPurchaseStateBought;
    purchase["purchaseToken"] = t.token;
    if (t.kind == ProductKind::Subscription) {
        purchase["freeTrial"] = t.freeTrial;
        purchase["expiryTime"] = t.expiryTimeMs;
    }
    const std::string text = purchase.dump();
    Json receipt;
    receipt["Store"] = "LocalStore";
    receipt["TransactionID"] = t.id;
    receipt["Payload"] = {{"json", text},
                          {"signature", engine::Encoding::Base64Encode(engine::Ed25519::Sign(seed_, text).value_or(""))}};
    return receipt.dump();
}

// Reading the list adds renewals that have fallen due. Receipts are rebuilt only if there were
// any, since each rebuild signs again.
const std::vector<StoreProduct>& StoreService::all() const {
    if (Renew()) RefreshReceipts();
    return products_;
}

const StoreProduct* StoreService::WithId(const std::string& id) const {
    for (const StoreProduct& p : all())
        if (p.definition.id == id) return &p;
    return nullptr;
}

StoreProduct* StoreService::Product(const std::string& id) {
    for (StoreProduct& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

// Points into ledger_, which purchases and renewals append to. Look the id up again after a call
// that may do so.
StoreTransaction* StoreService::Find(const std::string& transactionId) {
    for (StoreTransaction& t : ledger_)
        if (t.id == transactionId) return &t;
    return nullptr;
}

std::string StoreService::NextTransactionId() const {
    // A store's ids are unique across devices: the device's key marks them.
    std::uint32_t mark = 2166136261u;
    // A 32-bit FNV-1a hash that wraps in unsigned arithmetic. With mark 0x1a2b3c4d and sequence_
    // at 41 the id becomes "LS-1a2b3c4d-0000000042".
    for (unsigned char c : publicKey_) mark = (mark ^ c) * 16777619u;
    char buf[48];
    std::snprintf(buf, sizeof buf, "LS-%08x-%010lld", static_cast<unsigned>(mark), static_cast<long long>(++sequence_));
    return buf;
}

std::vector<StoreTransaction> StoreService::Transactions() const {
    Renew();
    return ledger_;
}

// ---- subscriptions ----

bool StoreService::Renew() const {
    // Finds each subscription's newest settled period and appends follow-ups until one ends in the
    // future. If the last ended at E, a period lasts P and it is now E + 2P, three are added,
    // ending at E + P, E + 2P and E + 3P.
    const std::int64_t nowMs = clock_() * 1000;
    bool renewed = false;
    // Holds indexes, not pointers, because the push_back below can move the ledger's storage.
    std::map<std::string, size_t> latest;
    for (size_t i = 0; i < ledger_.size(); ++i)
        if (ledger_[i].kind == ProductKind::Subscription && ledger_[i].state != TransactionState::Deferred)
            latest[ledger_[i].productId] = i;
    for (auto& [sku, index] : latest) {
        if (std::find(cancelled_.begin(), cancelled_.end(), sku) != cancelled_.end()) continue;
        // A period with no end of its own (a damaged entry) is not renewed.
        while (ledger_[index].expiryTimeMs > 0 && ledger_[index].expiryTimeMs <= nowMs) {
            StoreTransaction next;
            next.id = NextTransactionId();
            next.productId = sku;
            next.kind = ProductKind::Subscription;
            next.state = TransactionState::Confirmed;  // renewals are settled by the store itself
            // Starts where the previous period ended, not now, so a late call leaves no gap or
            // overlap.
            next.purchaseTimeMs = ledger_[index].expiryTimeMs;
            next.expiryTimeMs = next.purchaseTimeMs + kSubscriptionPeriodSeconds * 1000;
            next.orderId = next.id;
            next.token = engine::SecureRandom::Hex(16);
            ledger_.push_back(std::move(next));
            index = ledger_.size() - 1;
            renewed = true;
        }
    }
    if (renewed) SaveLedger();
    return renewed;
}

// Tests the newest period that is not deferred. One ending exactly now no longer counts, in line
// with Renew, which treats that instant as due. A cancelled subscription stays active until its
// period ends.
bool StoreService::IsSubscribed(const StoreProduct& product) const {
    Renew();
    const StoreTransaction* last = nullptr;
    for (const StoreTransaction& t : ledger_)
        if (t.productId == product.definition.id && t.kind == ProductKind::Subscription &&
            t.state != TransactionState::Deferred)
            last = &t;
    return last && last->expiryTimeMs > clock_() * 1000;
}

// Only keeps Renew from adding periods; the current one runs to its end. Buying the product again
// lifts the cancellation.
void StoreService::CancelSubscription(const std::string& sku) {
    Renew();  // a renewal already due is not undone
    if (std::find(cancelled_.begin(), cancelled_.end(), sku) == cancelled_.end()) cancelled_.push_back(sku);
    SaveLedger();
}

// ---- the calls ----

void StoreService::Later(int frames, std::function<void()> task) {
    PostAfter(alive_, std::max(1, frames), std::move(task));
}

void StoreService::Initialize(std::weak_ptr<StoreListener> listener, const std::vector<ProductDefinition>& products) {
    listener_ = std::move(listener);
    // Copied now, so a SetInitOutcome during the delay affects the next Initialize and not this
    // one.
    const Answer answer = init_;
    Later(answer.delayFrames, [this, answer, products] {
        std::shared_ptr<StoreListener> l = listener_.lock();
        if (!l) return;
        if (answer.failure) {
            if (answer.message.empty())
                l->OnInitializeFailed(*answer.failure);
            else
                l->OnInitializeFailed(*answer.failure, answer.message);
            return;
        }
        initialized_ = true;
        std::vector<std::string> ids;
        // AddProducts does not return products listed earlier, so their ids are gathered here;
        // without them a new listener would miss their unconfirmed payments.
        for (const StoreProduct& p : products_) ids.push_back(p.definition.id);
        for (const std::string& id : AddProducts(products)) ids.push_back(id);
        // The listener learns that the store is ready before it gets a purchase. The initialized_
        // flag is already set, so it may buy from inside this call.
        l->OnInitialized(this, this);
        DeliverUnconfirmed(ids);
    });
}

void StoreService::FetchAdditionalProducts(const std::vector<ProductDefinition>& products,
                                           std::function<void()> onSuccess,
                                           std::function<void(InitializationFailureReason, const std::string&)> onFailure) {
    const Answer answer = fetch_;
    Later(answer.delayFrames, [this, answer, products, onSuccess = std::move(onSuccess),
                               onFailure = std::move(onFailure)] {
        if (answer.failure) {
            if (onFailure) onFailure(*answer.failure, answer.message);
            return;
        }
        const std::vector<std::string> added = AddProducts(products);
        if (onSuccess) onSuccess();
        // Offers only payments of products this call added, and only after the success callback
        // has run.
        DeliverUnconfirmed(added);
    });
}

// Uses the product's own queue first, then "*", each outcome once; with nothing queued the answer
// is Complete. If "*" holds UserCancelled and the product PaymentDeclined, three purchases give
// PaymentDeclined, UserCancelled and Complete.
PurchaseOutcome StoreService::TakeOutcome(const std::string& sku) {
    for (const std::string& key : {sku, std::string("*")}) {
        auto it = outcomes_.find(key);
        if (it == outcomes_.end() || it->second.empty()) continue;
        PurchaseOutcome o = it->second.front();
        it->second.pop_front();
        return o;
    }
    return PurchaseOutcome::Complete;
}

void StoreService::InitiatePurchase(const std::string& productId) {
    if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "The store is not initialised");
    StoreProduct* product = Product(productId);
    if (!product)
        return Fail(productId, PurchaseFailureReason::ProductUnavailable, "The product is not available in this store");
    // Taken after both refusals, so a purchase that could not start uses up no queued outcome.
    const PurchaseOutcome outcome = TakeOutcome(productId);
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    switch (outcome) {
        case PurchaseOutcome::Complete:
        case PurchaseOutcome::Deferred: {
            StoreTransaction t;
            t.id = NextTransactionId();
            t.productId = productId;
            t.kind = product->definition.type;
            t.state = outcome == PurchaseOutcome::Deferred ? TransactionState::Deferred : TransactionState::Paid;
            t.purchaseTimeMs = clock_() * 1000;
            t.orderId = t.id;
            t.token = engine::SecureRandom::Hex(16);
            if (t.kind == ProductKind::Subscription) {
                // An earlier transaction of this product in any state, even Deferred, rules out a
                // trial. This must run before the new entry is appended, or it would find itself.
                const bool first = std::none_of(ledger_.begin(), ledger_.end(),
                                                [&](const StoreTransaction& o) { return o.productId == productId; });
                const int trialDays = console_[productId].trialDays;
                t.freeTrial = first && trialDays > 0;
                // A 3-day trial ends 3 * 86400 * 1000 = 259200000 ms after the purchase time.
                t.expiryTimeMs =
                    t.purchaseTimeMs + (t.freeTrial ? trialDays * kDaySeconds : kSubscriptionPeriodSeconds) * 1000;
                cancelled_.erase(std::remove(cancelled_.begin(), cancelled_.end(), productId), cancelled_.end());
            }
            // Copied because t is moved away next. The tasks carry the id and not a pointer, as
            // the ledger can change before they run.
            const std::string id = t.id;
            ledger_.push_back(std::move(t));
            SaveLedger();  // paid before anything is delivered
            RefreshReceipt(*product);
            // Held keeps back completed payments only. A deferred one is still announced, with the
            // pending state in its receipt, and stays Deferred in the ledger.
            if (outcome == PurchaseOutcome::Complete && completion_ == Completion::Held) {
                held_.push_back([this, id] { Deliver(id); });
                return;
            }
            return Later(1, [this, id] { Deliver(id); });
        }
        case PurchaseOutcome::UserCancelled: reason = PurchaseFailureReason::UserCancelled; break;
        case PurchaseOutcome::PaymentDeclined: reason = PurchaseFailureReason::PaymentDeclined; break;
        case PurchaseOutcome::ProductUnavailable: reason = PurchaseFailureReason::ProductUnavailable; break;
        case PurchaseOutcome::ExistingPurchasePending: reason = PurchaseFailureReason::ExistingPurchasePending; break;
        case PurchaseOutcome::DuplicateTransaction: reason = PurchaseFailureReason::DuplicateTransaction; break;
        case PurchaseOutcome::SignatureInvalid: reason = PurchaseFailureReason::SignatureInvalid; break;
        case PurchaseOutcome::Unknown: reason = PurchaseFailureReason::Unknown; break;
    }
    Fail(productId, reason, std::string("The purchase failed: ") + PurchaseFailureReasonName(reason));
}

void StoreService::Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message) {
    Later(1, [this, productId, reason, message] {
        std::shared_ptr<StoreListener> l = listener_.lock();
        if (!l) return;
        // An id that is not listed is reported through a product with just its ids filled in.
        StoreProduct bare;
        const StoreProduct* product = Product(productId);
        if (!product) {
            bare.definition.id = bare.definition.storeSpecificId = productId;
            product = &bare;
        }
        l->OnPurchaseFailed(*product, PurchaseFailureDescription{productId, reason, message});
    });
}

// Offers one transaction to the listener and settles it by the answer. Without a listed product or
// a live listener nothing changes, so a Paid entry waits for DeliverUnconfirmed. An entry declined
// in the meantime is not found and nothing happens.
void StoreService::Deliver(const std::string& transactionId) {
    StoreTransaction* t = Find(transactionId);
    if (!t) return;
    StoreProduct* product = Product(t->productId);
    std::shared_ptr<StoreListener> l = listener_.lock();
    if (!product || !l) return;  // delivered again once the product is known
    // Shows this very transaction, which need not be the one RefreshReceipt would pick, for
    // instance when an older one is delivered again.
    product->hasReceipt = true;
    product->receipt = ReceiptOf(*t);
    product->transactionID = t->id;
    const StoreProduct shown = *product;  // the listener may fetch or buy meanwhile
    const ProcessingResult result = l->ProcessPurchase(shown);
    // Looked up afresh: a purchase made inside ProcessPurchase appends to ledger_ and can leave
    // the old pointer dangling. The product is fetched again below for the same reason.
    t = Find(transactionId);
    // Only Paid moves to Confirmed; a Deferred payment needs approval first. With an answer other
    // than Complete the entry stays Paid until it is confirmed or offered again.
    if (t && result == ProcessingResult::Complete && t->state == TransactionState::Paid) {
        t->state = TransactionState::Confirmed;
        SaveLedger();
    }
    if ((product = Product(shown.definition.id))) RefreshReceipt(*product);
}

void StoreService::DeliverUnconfirmed(const std::vector<std::string>& productIds) {
    // Ids are collected first, because Deliver runs listener code that can change ledger_ during a
    // loop over it.
    std::vector<std::string> due;
    for (const StoreTransaction& t : ledger_)
        if (t.state == TransactionState::Paid &&
            std::find(productIds.begin(), productIds.end(), t.productId) != productIds.end())
            due.push_back(t.id);
    for (const std::string& id : due) Deliver(id);
}

// Settles a purchase whose delivery was not answered with Complete. The transactionID in the given
// product selects the entry, which must belong to that product. Confirming twice does nothing, and
// a Deferred payment is left alone.
void StoreService::ConfirmPendingPurchase(const StoreProduct& product) {
    StoreTransaction* t = Find(product.transactionID);
    if (!t || t->productId != product.definition.id) {
        engine::Log::Warning("Store: no transaction \"" + product.transactionID + "\" of " + product.definition.id +
                             " to confirm");
        return;
    }
    if (t->state != TransactionState::Paid) return;
    engine::Log::Info("Store: " + t->id + " confirmed");
    t->state = TransactionState::Confirmed;
    SaveLedger();
    if (StoreProduct* p = Product(product.definition.id)) RefreshReceipt(*p);
}

// Makes the payment Paid and delivers it again, now with the bought state in its receipt. It is
// saved first, so after a restart DeliverUnconfirmed still finds it.
void StoreService::ApproveDeferred(const std::string& transactionId) {
    StoreTransaction* t = Find(transactionId);
    if (!t || t->state != TransactionState::Deferred) {
        engine::Log::Warning("Store: no deferred payment " + transactionId);
        return;
    }
    t->state = TransactionState::Paid;
    SaveLedger();
    if (completion_ == Completion::Held) {
        held_.push_back([this, transactionId] { Deliver(transactionId); });
        return;
    }
    Later(1, [this, transactionId] { Deliver(transactionId); });
}

// Removes the entry altogether, so the product falls back to an earlier payment's receipt or to
// none. The sequence is not lowered, which keeps the removed id from being issued again.
void StoreService::DeclineDeferred(const std::string& transactionId) {
    auto it = std::find_if(ledger_.begin(), ledger_.end(), [&](const StoreTransaction& t) {
        return t.id == transactionId && t.state == TransactionState::Deferred;
    });
    if (it == ledger_.end()) {
        engine::Log::Warning("Store: no deferred payment " + transactionId);
        return;
    }
    const std::string productId = it->productId;
    ledger_.erase(it);
    SaveLedger();
    if (StoreProduct* p = Product(productId)) RefreshReceipt(*p);
    Fail(productId, PurchaseFailureReason::PaymentDeclined, "The deferred payment was declined");
}

// Works for a transaction in any state: a Confirmed one reaches ProcessPurchase again but keeps
// its state.
void StoreService::Redeliver(const std::string& transactionId) {
    Later(1, [this, transactionId] { Deliver(transactionId); });
}

void StoreService::Release() {
    // Held purchases and restores go to Later in the order they were kept and are not run here.
    // The completion mode is untouched, so while it is Held new ones are kept back again.
    std::vector<std::function<void()>> held = std::move(held_);
    held_.clear();
    for (auto& task : held) Later(1, std::move(task));
}

// ---- restore ----

void StoreService::RestoreTransactions(Done callback) {
    ++restoreCalls_;
    // An empty callback becomes one that does nothing, so FinishRestore can call it unchecked.
    if (!callback) callback = [](bool, const std::string&) {};
    if (completion_ == Completion::Held) {
        held_.push_back([this, callback] { FinishRestore(callback); });
        return;
    }
    Later(1, [this, callback] { FinishRestore(callback); });
}

// Delivers again the newest settled payment of each listed non-consumable and each running
// subscription; consumables are left out. Deliveries run inside this call, before the callback
// reports success, which it also does when there was nothing to restore.
void StoreService::FinishRestore(Done callback) {
    if (platform_ != "ios") return callback(false, "Restoring purchases is not offered on this platform");
    if (!restoreSucceeds_) return callback(false, restoreError_);
    Renew();
    std::vector<std::string> due;
    for (const StoreProduct& p : products_) {
        if (p.definition.type == ProductKind::Consumable) continue;
        // Keeps the id and not a pointer, because IsSubscribed below may renew and so append to
        // ledger_.
        std::string last;
        for (const StoreTransaction& t : ledger_)
            if (t.productId == p.definition.id && t.state != TransactionState::Deferred) last = t.id;
        if (last.empty()) continue;
        if (p.definition.type == ProductKind::Subscription && !IsSubscribed(p)) continue;
        due.push_back(last);
    }
    for (const std::string& id : due) Deliver(id);
    callback(true, "");
}

// ---- control surface ----

void StoreService::QueueOutcome(const std::string& skuOrAll, PurchaseOutcome outcome) {
    outcomes_[skuOrAll].push_back(outcome);
}

// No failure means success. Unlike a queued purchase outcome, this answer is not used up and holds
// for later calls of Initialize until it is set again.
void StoreService::SetInitOutcome(std::optional<InitializationFailureReason> failure, std::string message,
                                  int delayFrames) {
    init_ = Answer{failure, std::move(message), std::max(1, delayFrames)};
}

void StoreService::SetFetchOutcome(std::optional<InitializationFailureReason> failure, std::string message,
                                   int delayFrames) {
    fetch_ = Answer{failure, std::move(message), std::max(1, delayFrames)};
}

// A sku the console lacks gets an entry here, so a later AddProducts accepts it. A product already
// listed shows the new price at once.
void StoreService::SetPrice(const std::string& sku, std::string localizedPrice) {
    console_[sku].price = localizedPrice;
    if (StoreProduct* p = Product(sku)) p->metadata.localizedPriceString = std::move(localizedPrice);
}

}  // namespace platform
