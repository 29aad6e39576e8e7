#include "offers/RegisterOffers.h"

#include "offers/LimitedTimeBundlesManager.h"

void RegisterOffers() {
    LimitedTimeBundlesManager::ResetStatics();
}
