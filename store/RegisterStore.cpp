#include "store/RegisterStore.h"

#include "store/FeaturedOfferManager.h"
#include "store/KVSubscriptionManager.h"
#include "store/PackagesManager.h"

void RegisterStore() {
    FeaturedOfferManager::ResetStatics();
    KVSubscriptionManager::ResetStatics();
    PackagesManager::ClearPackages();
}
