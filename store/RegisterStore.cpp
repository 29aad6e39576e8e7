#include "store/RegisterStore.h"

#include "store/FeaturedOfferManager.h"
#include "store/PackagesManager.h"

void RegisterStore() {
    FeaturedOfferManager::ResetStatics();
    PackagesManager::ClearPackages();
}
