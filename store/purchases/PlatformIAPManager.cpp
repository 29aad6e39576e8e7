/*
 * Carries purchases between the purchase manager and the platform's store service. Init hands the
 * product definitions to the service, and OnInitialized receives the controller and extensions
 * that the later calls work through; the delayed products are fetched next, and success raises the
 * inventory event. Deliveries and failures arrive as listener callbacks, become NativePurchase
 * records and go to the manager's listeners. A delivered purchase is left pending until
 * ConfirmPendingPurchase is called for it.
 */
#include "store/purchases/PlatformIAPManager.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/runtime/Application.h"
#include "platform/Platform.h"
#include "store/purchases/InAppPurchasesManager.h"

namespace {

// Compared with purchaseState in the receipt's inner JSON; a match makes BuildRecord set
// IsPending.
constexpr int kPurchaseStatePending = 4;

platform::ProductKind KindOf(ProductType type) {
    switch (type) {
        case ProductType::Subscription: return platform::ProductKind::Subscription;
        case ProductType::NonConsumable: return platform::ProductKind::NonConsumable;
        // Leaves the switch for the return below, so a value outside the enum is treated as a
        // consumable too.
        case ProductType::Consumable: break;
    }
    return platform::ProductKind::Consumable;
}

std::vector<platform::ProductDefinition> Definitions(const std::vector<ProductDetails>& products) {
    std::vector<platform::ProductDefinition> out;
    // The sku fills both the id and the store's own id, so a record's Sku, taken from the store's
    // id, can also be used to look the product up.
    for (const ProductDetails& p : products) out.push_back({p.sku, p.sku, KindOf(p.productType)});
    return out;
}

PurchaseFailureReason ReasonOf(platform::PurchaseFailureReason reason) {
    using P = platform::PurchaseFailureReason;
    // Mapped case by case rather than cast, so the two enums need not share their numbering.
    // Unknown and unlisted values both end as Unknown.
    switch (reason) {
        case P::PurchasingUnavailable: return PurchaseFailureReason::PurchasingUnavailable;
        case P::ExistingPurchasePending: return PurchaseFailureReason::ExistingPurchasePending;
        case P::ProductUnavailable: return PurchaseFailureReason::ProductUnavailable;
        case P::SignatureInvalid: return PurchaseFailureReason::SignatureInvalid;
        case P::UserCancelled: return PurchaseFailureReason::UserCancelled;
        case P::PaymentDeclined: return PurchaseFailureReason::PaymentDeclined;
        case P::DuplicateTransaction: return PurchaseFailureReason::DuplicateTransaction;
        case P::Unknown: break;
    }
    return PurchaseFailureReason::Unknown;
}

std::string Text(const engine::Json& object, const char* key) {
    auto it = object.find(key);
    // A missing key and a value that is not a string both give an empty text, so BuildRecord can
    // read optional fields without checks of its own.
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void PlatformIAPManager::Init(const std::vector<ProductDetails>& products,
                              const std::vector<ProductDetails>& delayedProducts, std::weak_ptr<PlatformIAPManager> self) {
    // Stored before Initialize is called, because OnInitialized reads both fields and would find
    // them unset if the service answered within that call.
    delayed_ = Definitions(delayedProducts);
    hasDelayed_ = true;
    platform::Platform* device = platform::Platform::Current();
    service_ = device ? device->Store() : nullptr;
    if (!service_) {
        engine::Log::Warning("PlatformIAPManager: no in-app purchase service on this device");
        return;
    }
    service_->Initialize(std::move(self), Definitions(products));
}

// Gives the controller only while the current device still has the service that Init started. Once
// the service is replaced or gone the result is null, not a stale pointer, so callers must test it
// on each use.
platform::StoreController* PlatformIAPManager::Controller() const {
    platform::Platform* device = platform::Platform::Current();
    return controller_ && device && device->Store() == service_ ? controller_ : nullptr;
}

platform::StoreExtensions* PlatformIAPManager::Extensions() const {
    platform::Platform* device = platform::Platform::Current();
    return extensions_ && device && device->Store() == service_ ? extensions_ : nullptr;
}

void PlatformIAPManager::OnInitialized(platform::StoreController* controller, platform::StoreExtensions* extensions) {
    engine::Log::Info("PlatformIAPManager: in-app purchases initialised");
    controller_ = controller;
    extensions_ = extensions;
    // Set before the delayed fetch, so purchases need not wait for it. If that fetch fails, the
    // manager stays initialised but the inventory event is not raised from here.
    if (manager_ && !manager_->initialized) manager_->initialized = true;
    if (!hasDelayed_) return RaiseInventory();
    controller_->FetchAdditionalProducts(
        delayed_, [this] { RaiseInventory(); },
        [](platform::InitializationFailureReason reason, const std::string& message) {
            engine::Log::Warning(std::string("Fetching failed for the specified reason: ") +
                                 platform::InitializationFailureReasonName(reason) + "\n" + message);
        });
}

void PlatformIAPManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
    OnInitializeFailed(reason, "");
}

void PlatformIAPManager::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) {
    // Only logs. If the store never initialised, controller_ stays null and a later Purchase is
    // answered with PurchasingUnavailable.
    engine::Log::Error(std::string("PlatformIAPManager: initialisation failed: ") +
                       platform::InitializationFailureReasonName(reason) + (message.empty() ? "" : " " + message));
}

void PlatformIAPManager::RaiseInventory() {
    platform::StoreController* controller = Controller();
    if (!controller) return;
    const std::vector<platform::StoreProduct> products = controller->all();
    // Listeners get a reference to a local list that ends with this call, so they must copy
    // whatever they keep.
    inventoryReceived.Invoke(products);
}

void PlatformIAPManager::Purchase(const std::string& sku) {
    platform::StoreController* controller = Controller();
    if (!controller) {
        // The service went away after it initialised: answer rather than leave the purchase hanging.
        NativePurchase failed(sku, PurchaseFailureReason::PurchasingUnavailable);
        failed.PurchaseId = sku;
        failed.SetErrorString("The in-app purchase service is not available");
        if (manager_) {
            // Both kinds of listener are told, because the sku alone does not show whether the
            // product is a subscription.
            manager_->notify(false, failed);
            manager_->notifySubscription(false, failed);
        }
        return;
    }
    // The outcome comes later through the listener callbacks: ProcessPurchase on delivery,
    // OnPurchaseFailed otherwise.
    controller->InitiatePurchase(sku);
}

// Fills the record in stages and returns what it has as soon as a stage is missing. The receipt is
// a JSON object, its Payload is an object inside it, and that payload's "json" field is a string
// holding another JSON document, which needs a second parse. A caller may therefore get a record
// with a sku but no transaction id or token.
NativePurchase PlatformIAPManager::BuildRecord(const platform::StoreProduct& product) {
    NativePurchase record(product.definition.storeSpecificId);
    record.PurchaseId = product.definition.storeSpecificId;
    record.IsSubscription = product.definition.type == platform::ProductKind::Subscription;
    if (!product.hasReceipt) return record;
    // Parsing with exceptions turned off yields a value that is not an object when the text is
    // malformed, and the check below catches it.
    const engine::Json receipt = engine::Json::parse(product.receipt, nullptr, false);
    if (!receipt.is_object()) {
        engine::Log::Warning("PlatformIAPManager: unreadable receipt for " + record.Sku);
        return record;
    }
    record.TransactionId = Text(receipt, "TransactionID");
    // The product's own transaction id stands in when the receipt carries none, so
    // ConfirmPendingPurchase has one to send back.
    if (record.TransactionId.empty()) record.TransactionId = product.transactionID;
    auto payload = receipt.find("Payload");
    if (payload == receipt.end() || !payload->is_object()) return record;
    record.OriginalJson = Text(*payload, "json");
    record.Signature = Text(*payload, "signature");
    const engine::Json purchase = engine::Json::parse(record.OriginalJson, nullptr, false);
    if (!purchase.is_object()) return record;
    record.SetToken(Text(purchase, "purchaseToken"));
    record.PackageName = Text(purchase, "packageName");
    auto state = purchase.find("purchaseState");
    // The state must be present and an integer: 4 marks the record pending, while a missing state,
    // another number or the text "4" does not.
    record.IsPending = state != purchase.end() && state->is_number_integer() && state->get<int>() == kPurchaseStatePending;
    return record;
}

platform::ProcessingResult PlatformIAPManager::ProcessPurchase(const platform::StoreProduct& product) {
    const NativePurchase record = BuildRecord(product);
    if (manager_) {
        // A delivery goes to one kind of listener only, chosen by product type, so that a
        // subscription is not also handled as an ordinary purchase.
        if (record.IsSubscription)
            manager_->notifySubscription(true, record);
        else
            manager_->notify(true, record);
    }
    // Pending, not Complete: the store keeps the payment until the grant has
    // been saved and confirmed, so a failed grant or a crash never loses it.
    return platform::ProcessingResult::Pending;
}

void PlatformIAPManager::ConfirmPendingPurchase(const NativePurchase& purchase) {
    platform::StoreController* controller = Controller();
    // Without a controller nothing is confirmed and the purchase stays pending in the store.
    if (!controller) return;
    platform::StoreProduct product;
    // Starts from the store's own product when it knows the sku, then sets the id and transaction
    // from the record. An unknown sku is still confirmed, with just those two fields filled.
    if (const platform::StoreProduct* known = controller->WithId(purchase.Sku)) product = *known;
    product.definition.id = purchase.Sku;
    product.transactionID = purchase.TransactionId;
    controller->ConfirmPendingPurchase(product);
}

void PlatformIAPManager::Failed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason,
                                const std::string& message) {
    // Falls back to the general id when the store-specific one is empty, so listeners can still
    // tell which product failed.
    NativePurchase record(product.definition.storeSpecificId.empty() ? product.definition.id
                                                                     : product.definition.storeSpecificId,
                          ReasonOf(reason));
    record.PurchaseId = record.Sku;
    record.IsSubscription = product.definition.type == platform::ProductKind::Subscription;
    // The error string gets the fixed reason name, while the store's own wording goes to RawError
    // and may be empty. Token() returns this same text, so it must not be read as a token on a
    // failed record.
    record.SetErrorString(PurchaseFailureReasonText(record.ErrorCode));
    record.RawError = message;
    if (!manager_) return;
    // Unlike a delivery, a failure reaches both kinds of listener; IsSubscription on the record
    // tells them which kind of product it was.
    manager_->notify(false, record);
    manager_->notifySubscription(false, record);
}

void PlatformIAPManager::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
    Failed(product, reason, "");
}

void PlatformIAPManager::OnPurchaseFailed(const platform::StoreProduct& product,
                                          const platform::PurchaseFailureDescription& description) {
    Failed(product, description.reason, description.message);
}

void PlatformIAPManager::RestoreTransactions(RestoreCallback callback) {
    platform::StoreExtensions* extensions = Extensions();
    // Only iOS with live extensions passes the request on, and the store then owns the callback.
    // In every other case the callback, if there is one, gets false before this method returns.
    if (engine::Application::platform() == "ios" && extensions) return extensions->RestoreTransactions(std::move(callback));
    if (callback) callback(false, "Manager is not initialized");
}

bool PlatformIAPManager::IsSubscribedTo(const std::string& sku) {
    platform::StoreController* controller = Controller();
    const platform::StoreProduct* product = controller ? controller->WithId(sku) : nullptr;
    if (!product) {
        engine::Log::Error("PlatformIAPManager: product " + sku + " is not available");
        return false;
    }
    platform::StoreExtensions* extensions = Extensions();
    // The receipt is tested first, so the extensions are asked only about a product that has one.
    // With the extensions gone the answer is false.
    return product->hasReceipt && extensions && extensions->IsSubscribed(*product);
}

std::optional<NativePurchase> PlatformIAPManager::GetLastSubscriptions(const std::string& sku) {
    platform::StoreController* controller = Controller();
    const platform::StoreProduct* product = controller ? controller->WithId(sku) : nullptr;
    // Requires a known product of subscription type with a receipt. The record is then built
    // afresh from the receipt on each call, not remembered from an earlier delivery.
    if (!product || product->definition.type != platform::ProductKind::Subscription || !product->hasReceipt)
        return std::nullopt;
    return BuildRecord(*product);
}
