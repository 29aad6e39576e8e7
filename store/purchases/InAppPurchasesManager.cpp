/*
 * Stands between the game and the platform store. Init splits the products into two sets and hands
 * them to the platform manager; received inventory comes back as prices for the packages. A
 * purchase through the ProxyKey overload is first saved to prefs and then sent to the platform,
 * and notify and notifySubscription pass results on to the registered listeners. The saved copy
 * lets the purchase model be rebuilt when the one in memory is gone.
 */
#include "store/purchases/InAppPurchasesManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/D.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/payments/StoreService.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PlatformIAPManager.h"
#include "store/purchases/PurchaseModel.h"

namespace {
// The single owner of the instance, shared by Instance and ResetStatics and created empty on first
// use.
std::unique_ptr<InAppPurchasesManager>& Slot() {
    static std::unique_ptr<InAppPurchasesManager> instance;
    return instance;
}

// A case-sensitive substring test on the internal id: "credits_100" belongs to the first set,
// "gems_100" to the delayed one.
bool InFirstSet(const ProductDetails& p) {
    return p.internalId.find("credits") != std::string::npos || p.internalId.find("removeAds") != std::string::npos;
}

// Adding the same action twice would make it run twice for one purchase. This depends on
// PurchaseAction having a meaningful equality, as does RemoveFrom.
void AddOnce(std::vector<PurchaseAction>& list, const PurchaseAction& action) {
    if (std::find(list.begin(), list.end(), action) == list.end()) list.push_back(action);
}

void RemoveFrom(std::vector<PurchaseAction>& list, const PurchaseAction& action) {
    list.erase(std::remove(list.begin(), list.end(), action), list.end());
}
}  // namespace

InAppPurchasesManager::InAppPurchasesManager() : platformManager_(std::make_shared<PlatformIAPManager>(this)) {}

InAppPurchasesManager::~InAppPurchasesManager() = default;

// Creates the manager on demand, also after ResetStatics, so a pointer obtained before a reset
// must not be kept.
InAppPurchasesManager* InAppPurchasesManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<InAppPurchasesManager>();
    return Slot().get();
}

void InAppPurchasesManager::ResetStatics() {
    Slot().reset();
    // These flags do not belong to the instance, so destroying it would leave their old values for
    // the next one.
    inPurchaseIntent = false;
    QueryInventorySucceeded = false;
}

void InAppPurchasesManager::Init(const std::vector<ProductDetails>& products) {
    if (initialized) return;
    // Init may be called again as long as initialized is false; clearing keeps such a repeat from
    // listing products twice.
    initialProducts_.clear();
    delayedProducts_.clear();
    for (const ProductDetails& p : products) (InFirstSet(p) ? initialProducts_ : delayedProducts_).push_back(p);
    // Subscribed once however often Init runs, otherwise one inventory would be handled several
    // times.
    if (!inventorySubscribed_) {
        inventorySubscribed_ = true;
        platformManager_->inventoryReceived.Add(
            [this](const std::vector<platform::StoreProduct>& list) { HandleInventorySucceededEvent(list); });
    }
    platformManager_->Init(initialProducts_, delayedProducts_, platformManager_);
}

// This overload buys nothing: it logs the wrong route and returns false. The one taking a ProxyKey
// starts a purchase.
bool InAppPurchasesManager::Purchase(const PurchaseModel& model) {
    engine::Log::Info("InAppPurchasesManger.Purchase :: " + model.ToShortString());
    D::LogClientError("A purchase attempt was made via App.Purchases.Purchase() without going through "
                      "PurchaseProxy.Purchase(). Please use the PurchaseProxy purchase methods instead.",
                      "default", nullptr);
    return false;
}

bool InAppPurchasesManager::Purchase(const PurchaseModel& model, ProxyKey) {
    engine::Log::Info("InAppPurchasesManger.Purchase :: " + model.ToShortString());
    // Set before the check below; on that failure path notify calls the error listeners and clears
    // it again.
    inPurchaseIntent = true;
    if (!initialized) {
        NativePurchase failed(model.Sku.value_or(""), PurchaseFailureReason::PurchasingUnavailable);
        failed.SetErrorString("InAppPurchasesManager not initialized");
        notify(false, failed);
        engine::Log::Error("InAppPurchasesManager not initialized, purchase failed.");
        return false;
    }
    // Cloned, saved and flushed before the platform is asked, so the details of the purchase are
    // already stored if the app ends while the store is still working.
    currentPurchase = std::make_shared<PurchaseModel>(PurchaseModel::Clone(model));
    engine::PlayerPrefs::SetString(PURCHASE_PREF_KEY, currentPurchase->Serialize(JsonFormatting::Indented));
    PrefsSerializationManager::SavePlayerPrefs();
    platformManager_->Purchase(model.Sku.value_or(""));
    // True means that the request was passed on, not that the purchase succeeded; the outcome goes
    // to the listeners.
    return true;
}

// Returns null both for an empty entry and for text that yields no model, with a warning in either
// case, so callers must test the result.
std::shared_ptr<PurchaseModel> InAppPurchasesManager::DeserializeCurrentPurchaseFromPrefs() const {
    const std::string text = engine::PlayerPrefs::GetString(PURCHASE_PREF_KEY, "");
    std::shared_ptr<PurchaseModel> model = text.empty() ? nullptr : PurchaseModel::Deserialize(text);
    if (!model) engine::Log::Warning("InAppPurchasesManager: failed to deserialize '" + text + "'");
    return model;
}

void InAppPurchasesManager::ClearPurchaseFromPrefs() {
    currentPurchase.reset();
    // An empty string is the mark for "no purchase" that the reading method above checks for.
    engine::PlayerPrefs::SetString(PURCHASE_PREF_KEY, "");
}

void InAppPurchasesManager::addPurchaseListener(const PurchaseAction& success, const PurchaseAction& error) {
    AddOnce(purchaseSuccess_, success);
    AddOnce(purchaseError_, error);
}

void InAppPurchasesManager::addSubscriptionListener(const PurchaseAction& success, const PurchaseAction& error) {
    AddOnce(subscriptionSuccess_, success);
    AddOnce(subscriptionError_, error);
}

// Takes the actions out of the purchase and the subscription lists alike, so one call undoes
// either kind of registration. An action that is not listed is ignored.
void InAppPurchasesManager::RemovePurchaseListeners(const PurchaseAction& success, const PurchaseAction& error) {
    RemoveFrom(purchaseSuccess_, success);
    RemoveFrom(subscriptionSuccess_, success);
    RemoveFrom(purchaseError_, error);
    RemoveFrom(subscriptionError_, error);
}

void InAppPurchasesManager::Notify(std::vector<PurchaseAction>& list, const NativePurchase& record) {
    // A copy: a listener may add or remove listeners while it runs.
    const std::vector<PurchaseAction> listeners = list;
    // The try encloses the whole loop: an exception is logged and ends this round, so listeners
    // later in the list are not called for this record. The exception does not reach the caller,
    // and the purchase intent is cleared in every case.
    try {
        for (const PurchaseAction& action : listeners) action(record);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("InAppPurchasesManager: a purchase listener failed: ") + e.what());
    } catch (...) {
        engine::Log::Exception("InAppPurchasesManager: a purchase listener failed");
    }
    inPurchaseIntent = false;
}

void InAppPurchasesManager::notify(bool success, const NativePurchase& record) {
    Notify(success ? purchaseSuccess_ : purchaseError_, record);
}

void InAppPurchasesManager::notifySubscription(bool success, const NativePurchase& record) {
    Notify(success ? subscriptionSuccess_ : subscriptionError_, record);
}

void InAppPurchasesManager::HandleInventorySucceededEvent(const std::vector<platform::StoreProduct>& products) {
    engine::Log::Info("HandleInventorySucceededEvent");
    AppConfigs* configs = App::Configuration();
    StoreConfig* store = configs ? configs->storeConfig.get() : nullptr;
    std::map<std::string, std::string> prices;
    for (const platform::StoreProduct& p : products) {
        engine::Log::Info("sku: " + p.definition.id + " - " + p.metadata.localizedPriceString);
        // Translates the store's sku into the id used by the packages. A product without a known
        // id is logged but gets no price, and without a store config the map stays empty. If two
        // skus share an id, the later one wins.
        std::optional<std::string> id = store ? store->GetId(p.definition.id) : std::nullopt;
        if (id && !id->empty()) prices[*id] = p.metadata.localizedPriceString;
    }
    PackagesManager::UpdateCreditsFromStore(prices);
    // Set after the prices were handed over, and also when none of the products matched.
    QueryInventorySucceeded = true;
}

void InAppPurchasesManager::RestorePreviousPurchases() {
    constexpr const char* kPrefix = "InAppUrchasesManager: RestorePreviousPurchases ";
    if (!initialized) {
        engine::Log::Error(std::string(kPrefix) + "InAppPurchasesManager not initialized");
        return;
    }
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // platform answers.
    platformManager_->RestoreTransactions([](bool ok, const std::string& error) {
        if (!ok) {
            engine::Log::Error(std::string(kPrefix) + error);
            return;
        }
        engine::Log::Info(std::string(kPrefix) + "restoreTransactionsFinished");
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->PostNotification(nullptr, "OnRestoreTransactionsSuccess");
    });
}

bool InAppPurchasesManager::IsSubscribedTo(const std::string& sku) { return platformManager_->IsSubscribedTo(sku); }

std::optional<NativePurchase> InAppPurchasesManager::GetLastSubscription(const std::string& sku) {
    return platformManager_->GetLastSubscriptions(sku);
}

void InAppPurchasesManager::ConfirmPendingPurchase(const NativePurchase& purchase) {
    platformManager_->ConfirmPendingPurchase(purchase);
}

void InAppPurchasesManager::Log(const std::string& text) const {
    if (logging) engine::Log::Info(text);
}
