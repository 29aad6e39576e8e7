#include "offers/RegisterOffers.h"

#include <string>

#include "core/app/Kavelin.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/RegisterSceneFlow.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "offers/appreciation/KVAppreciationPackManager.h"
#include "offers/appreciation/KVAppreciationPackPopup.h"
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"
#include "offers/bundles/LimitedTimeBundlesHeader.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPopup.h"
#include "offers/doublelives/ZBL2XLivesOfferStoreItem.h"
#include "offers/doublelives/ZBL2xExtraLivesOfferController.h"
#include "offers/doublelives/ZBLBonusExtraLivesPopup.h"
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"
#include "offers/fomo/FOMOPackEventFeature.h"
#include "offers/freebies/ZBLFreebiesButton.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "offers/freebies/ZBLFreebiesPopup.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/fomo/KVFOMOSalePopup.h"
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/PiggyBankV2Handler.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "offers/zblpiggybank/ZBLPiggyBankPopup.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/gemsale/ZBLGemSalePopup.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/lowprice/LowPricePointStarterPackPopup.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"
#include "offers/starterpack/KVStarterPackButton.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/starterpack/KVStarterPackPopup.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "store/screens/StoreScreenTemplates.h"
#include "titles/editions/HVSLimitedTimeBundlesPopup.h"

namespace {

constexpr const char* kMainTitleFolder = "game/Zorbalee/";
constexpr const char* kGemSaleManager = "Managers/ZBLGemSaleController";
constexpr const char* kLowPriceManager = "Managers/LowPricePointStarterPackController";
constexpr const char* kPiggyBankManager = "Managers/ZBLPiggyBankManager";

void AddStarterPackController(engine::GameObject& root) { root.AddComponent<KVStarterPackController>(); }

// Where the three starter offers live: the sale and the low-price pack run the
// whole run beside the other managers; the starter pack's controller is part of
// the main title's lobby and game scene, a new one per scene, so its start-up
// rule sees the scene it starts in.
void PlaceStarterOffers() {
    engine::TypeRegistry::Register<KVStarterPackController>("KVStarterPackController");
    engine::TypeRegistry::Register<ZBLGemSaleController>("ZBLGemSaleController");
    engine::TypeRegistry::Register<LowPricePointStarterPackController>("LowPricePointStarterPackController");
    const std::string title = kMainTitleFolder;
    engine::Templates::Register(title + "Prefabs/LobbyPieces/KVStarterPackController", &AddStarterPackController);
    engine::Templates::Register(title + kGameScenePiecesFolder + "KVStarterPackController", &AddStarterPackController);
    engine::Templates::Register(kGemSaleManager,
                                [](engine::GameObject& root) { root.AddComponent<ZBLGemSaleController>(); });
    engine::Templates::Register(kLowPriceManager, [](engine::GameObject& root) {
        root.AddComponent<LowPricePointStarterPackController>();
    });
    KVManagerLoader::AddManagerTemplate(kGemSaleManager, {Kavelin::GameNames::Zorbalee});
    KVManagerLoader::AddManagerTemplate(kLowPriceManager, {Kavelin::GameNames::Zorbalee});
}

// The gem bank's manager runs in every title; only titles whose catalogue
// holds its package can sell it. The double lives offer is the main title's.
void PlaceBankAndLivesOffers() {
    engine::TypeRegistry::Register<ZBLPiggyBankManager>("ZBLPiggyBankManager");
    engine::TypeRegistry::Register<ZBL2xExtraLivesOfferController>("ZBL2xExtraLivesOfferController");
    engine::Templates::Register(kPiggyBankManager,
                                [](engine::GameObject& root) { root.AddComponent<ZBLPiggyBankManager>(); });
    engine::Templates::Register(ZBL2xExtraLivesOfferController::kTemplatePath, [](engine::GameObject& root) {
        // The editor values: tier 0, not timed, from the earliest date, no unlock level.
        auto& offer = root.AddComponent<ZBL2xExtraLivesOfferController>();
        offer.offerTier = 0;
        offer.saleDuration = 0;
        offer.startDate = engine::DateTime{};
        offer.unlockLevel = 0;
    });
    KVManagerLoader::AddManagerTemplate(kPiggyBankManager);
    KVManagerLoader::AddManagerTemplate(ZBL2xExtraLivesOfferController::kTemplatePath,
                                        {Kavelin::GameNames::Zorbalee});
}

// The bundles' manager lives for the run in every title; its title switches
// decide what it does. The popup has a look of its own in the religious edition.
void PlaceBundles() {
    LimitedTimeBundlesManager::Register();
    LimitedTimeBundlesPopup::Register();
    HVSLimitedTimeBundlesPopup::Register();
    engine::TypeRegistry::Register<LimitedTimeBundlesHeader>("LimitedTimeBundlesHeader");
    engine::TypeRegistry::Register<LimitedTimeBundlePackDisplay>("LimitedTimeBundlePackDisplay");
    StoreScreenTemplates::RegisterInStoreFolder(LimitedTimeBundlesManager::kHeaderTemplate,
                                                &LimitedTimeBundlesHeader::BuildTemplate);
    StoreScreenTemplates::RegisterInStoreFolder(LimitedTimeBundlesManager::kItemTemplate,
                                                &LimitedTimeBundlePackDisplay::BuildTemplate);
}

}  // namespace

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
    ZBLFreeFridayEventHandler::Register();
    NewUserFlashSaleEventHandler::Register();
    PiggyBankHandler::Register();
    // The coin piggy bank: its handler by name, its window and its row.
    PiggyBankV2Handler::ResetStatics();
    PiggyBankV2Handler::Register();
    LowPricePointStarterPackController::Register();
    KVStarterPackPopup::Register();
    KVStarterPackButton::Register();
    ZBLGemSalePopup::Register();
    LowPricePointStarterPackPopup::Register();
    ZBLPiggyBankButton::Register();
    ZBLPiggyBankPopup::Register();
    ZBL2xExtraLivesOfferController::Register();
    ZBL2XLivesOfferStoreItem::Register();
    ZBLBonusExtraLivesPopup::Register();
    PlaceStarterOffers();
    PlaceBankAndLivesOffers();
    FOMOPackEventFeature::Register();
    KVFOMOSalePopup::Register();
    KVWaterfallSaleManager::Register();
    PlaceBundles();
    // The progressive sale: both handler forms, its spawners, windows and row.
    ZBLProgressiveIAPHandler::ResetStatics();
    ZBLProgressiveIAPHandler::Register();
    // The appreciation pack runs in every title (only default-table titles can
    // sell it); the freebies ladder is the main title's.
    KVAppreciationPackManager::Register();
    KVAppreciationPackPopup::Register();
    ZBLFreebiesManager::Register();
    ZBLFreebiesPopup::Register();
    engine::TypeRegistry::Register<ZBLFreebiesButton>("ZBLFreebiesButton");
}
