#include "offers/RegisterOffers.h"

#include "offers/LimitedTimeBundlesManager.h"
#include "offers/ZBLFreeFridayEventHandler.h"

void RegisterOffers() {
    LimitedTimeBundlesManager::ResetStatics();
    ZBLFreeFridayEventHandler::ResetStatics();
}
