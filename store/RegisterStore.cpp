#include "store/RegisterStore.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/TypeRegistry.h"
#include "store/FeaturedOfferManager.h"
#include "store/GemsCollectAnimationInstantiator.h"
#include "store/GemsParticles.h"
#include "store/GemsStatView.h"
#include "store/KVSubscriptionManager.h"
#include "store/PackagesManager.h"
#include "store/PurchaseProxy.h"

void RegisterStore() {
    FeaturedOfferManager::ResetStatics();
    KVSubscriptionManager::ResetStatics();
    PackagesManager::ClearPackages();
    PurchaseProxy::ResetStatics();
    engine::TypeRegistry::Register<GemsStatView>("GemsStatView");
    engine::TypeRegistry::Register<GemsParticles>("GemsParticles");
    engine::TypeRegistry::Register<GemsCollectAnimationInstantiator>("GemsCollectAnimationInstantiator");
    NotificationCenter::RegisterHandler<GemsStatView>(GemsStatView::kUpdateMessage, &GemsStatView::OnBalanceUpdateMessage);
}
