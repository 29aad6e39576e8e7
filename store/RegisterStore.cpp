#include "store/RegisterStore.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/TypeRegistry.h"
#include "store/FeaturedOfferManager.h"
#include "engine/object/GameObject.h"
#include "store/GameStoreManager.h"
#include "store/GemsCollectAnimationInstantiator.h"
#include "store/KVStoreProxy.h"
#include "framework/popups/PlaceholderWindow.h"
#include "store/GemsParticles.h"
#include "store/GemsStatView.h"
#include "store/GoldenApplesManager.h"
#include "store/KVSubscriptionManager.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchasePointTracker.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"

void RegisterStore() {
    FeaturedOfferManager::ResetStatics();
    GoldenApplesManager::ResetStatics();
    KVSubscriptionManager::ResetStatics();
    PackagesManager::ResetStatics();
    PurchaseProxy::ResetStatics();
    InAppPurchasesManager::ResetStatics();
    PurchasesHandler::ResetStatics();
    PurchasesHandler::Register();
    GameStoreManager::ResetStatics();
    engine::TypeRegistry::Register<KVStoreProxy>("KVStoreProxy");
    engine::TypeRegistry::Register<PurchasePointTracker>("PurchasePointTracker");
    KVStoreProxy::RegisterTemplate();
    engine::TypeRegistry::Register<GemsStatView>("GemsStatView");
    engine::TypeRegistry::Register<GemsParticles>("GemsParticles");
    engine::TypeRegistry::Register<GemsCollectAnimationInstantiator>("GemsCollectAnimationInstantiator");
    NotificationCenter::RegisterHandler<GemsStatView>(GemsStatView::kUpdateMessage, &GemsStatView::OnBalanceUpdateMessage);
}
