/*
 * Brings the store subsystem to its starting state and makes its types known to the engine. Static
 * state left by an earlier run is reset, handlers and managers are registered, and component types
 * are entered in the type registry under string names. Window templates and the gem balance
 * message are hooked up along the way.
 */
#include "store/RegisterStore.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/TypeRegistry.h"
#include "store/FeaturedOfferManager.h"
#include "engine/object/GameObject.h"
#include "store/screens/GameStoreManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreController.h"
#include "store/screens/KVStoreProxy.h"
#include "store/screens/StoreScreenTemplates.h"
#include "store/currency/GemsParticles.h"
#include "store/currency/GemsStatView.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchasePointTracker.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "services/AdsUIController.h"
#include "store/currency/GoldenApplesEffectController.h"
#include "store/currency/GoldenApplesManager.h"
#include "store/currency/GoalsManager.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "store/currency/KVBonusRewardsLevelUpPopup.h"
#include "store/currency/KVBonusRewardsPopup.h"
#include "store/currency/KVBonusRewardsStoreDisplay.h"
#include "store/currency/KVCurrencyInfoPopups.h"
#include "store/currency/KVStarsBalance.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/subscriptions/GoldenTicketProfileAvatarDisplayModifier.h"
#include "store/subscriptions/GoldenTicketStoreItem.h"
#include "store/subscriptions/KVSubscriptionButton.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "store/subscriptions/SubscriptionHandler.h"

void RegisterStore() {
    FeaturedOfferManager::Register();
    // Drops the listeners of the award event, so code that wants awards must subscribe after this
    // point.
    GoldenApplesManager::ResetStatics();
    KVSubscriptionManager::ResetStatics();
    PackagesManager::ResetStatics();
    PurchaseProxy::ResetStatics();
    // Destroys the purchases manager and its product lists; a pointer from an earlier Instance
    // call must not be kept across this.
    InAppPurchasesManager::ResetStatics();
    // Reset comes before Register, so a listener added while registering isn't cleared again.
    PurchasesHandler::ResetStatics();
    PurchasesHandler::Register();
    SubscriptionHandler::ResetStatics();
    SubscriptionHandler::Register();
    KVSubscriptionManager::Register();
    KVSubscriptionPopup::Register();
    KVSubscriptionButton::Register();
    GoldenTicketStoreItem::Register();
    GoldenTicketProfileAvatarDisplayModifier::Register();
    // Forgets the category the next store opening was to scroll to.
    GameStoreManager::ResetStatics();
    engine::TypeRegistry::Register<KVStoreProxy>("KVStoreProxy");
    engine::TypeRegistry::Register<PurchasePointTracker>("PurchasePointTracker");
    KVStoreProxy::RegisterTemplate();
    engine::TypeRegistry::Register<KVStoreController>("KVStoreController");
    engine::TypeRegistry::Register<GameStoreManager>("GameStoreManager");
    GameStoreUI::Register();
    StoreScreenTemplates::Register();
    engine::TypeRegistry::Register<GemsStatView>("GemsStatView");
    engine::TypeRegistry::Register<GemsParticles>("GemsParticles");
    engine::TypeRegistry::Register<GemsCollectAnimationInstantiator>("GemsCollectAnimationInstantiator");
    // Routes the balance update message to the stat view's member function, so senders need only
    // the message name.
    NotificationCenter::RegisterHandler<GemsStatView>(GemsStatView::kUpdateMessage, &GemsStatView::OnBalanceUpdateMessage);
    engine::TypeRegistry::Register<KVBonusRewardsHandler>("KVBonusRewardsHandler");
    engine::TypeRegistry::Register<GoalsManager>("GoalsManager");
    engine::TypeRegistry::Register<GoldenCurrencyCollectAnimationInstantiator>("GoldenCurrencyCollectAnimationInstantiator");
    // This event belongs to the adverts controller, not the store, so listeners added to it
    // earlier by other code are lost here.
    AdsUIController::onAdToggled.Clear();
    KVBonusRewardsStoreDisplay::Register();
    KVBonusRewardsPopup::Register();
    KVBonusRewardsLevelUpPopup::Register();
    RegisterCurrencyInfoPopups();
    Tovrin::KVStarsBalance::Register();
    // Its statics were reset near the top; only the registration happens here.
    GoldenApplesManager::Register();
    GoldenApplesEffectController::Register();
}
