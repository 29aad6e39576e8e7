#include "offers/RegisterOffers.h"

#include "offers/FOMOPackEventHandler.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/LimitedTimeBundlesManager.h"
#include "offers/NewUserFlashSaleEventHandler.h"
#include "offers/ZBLPiggyBankManager.h"
#include "offers/ZBLFreeFridayEventHandler.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"

void RegisterOffers() {
    LimitedTimeBundlesManager::ResetStatics();
    FOMOPackEventHandler::ResetStatics();
    NewUserFlashSaleEventHandler::ResetStatics();
    KVStarterPackController::ResetStatics();
    ZBLPiggyBankButton::ResetStatics();
    PiggyBankHandler::ResetStatics();
    ZBLFreeFridayEventHandler::ResetStatics();
    ZBLGemSaleController::ResetStatics();
    ZBLGemSaleController::Register();
    LowPricePointStarterPackController::Register();
}
