#include "offers/RegisterOffers.h"

#include "offers/FOMOPackEventHandler.h"
#include "offers/KVStarterPackController.h"
#include "offers/LimitedTimeBundlesManager.h"
#include "offers/NewUserFlashSaleEventHandler.h"
#include "offers/ZBLPiggyBankManager.h"
#include "offers/ZBLFreeFridayEventHandler.h"

void RegisterOffers() {
    LimitedTimeBundlesManager::ResetStatics();
    FOMOPackEventHandler::ResetStatics();
    NewUserFlashSaleEventHandler::ResetStatics();
    KVStarterPackController::ResetStatics();
    ZBLPiggyBankButton::ResetStatics();
    PiggyBankHandler::ResetStatics();
    ZBLFreeFridayEventHandler::ResetStatics();
}
