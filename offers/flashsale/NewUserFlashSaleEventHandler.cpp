/*
 * Runs the new-user flash sale as an event. The player's level, purchase count and a saved flag
 * decide whether it shows. Init builds the purchase model, publishes the instance and starts
 * listening to purchase results. The button and auto-show methods set purchasePoint before opening
 * the popup, and TryPurchase passes that point on. A completed purchase sets the saved flag, which
 * the completed and hidden tests read first, and then notifies the event controller's observers.
 */
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Format.h"
#include "events/framework/EventListItemContent.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "events/framework/EventTemplates.h"
#include "events/framework/GameEventV2.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/flashsale/EventListItemContentFlashSale.h"
#include "offers/flashsale/NewUserFlashSalePopup.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"

namespace {

using harbrook::plugins::LocalNotificationsPlugin;
using harbrook::plugins::NotificationType;

// Without a ZBLEcon the level is 10. LevelGateMet compares with a strict "greater than", so a
// start level of 10 lets players in from level 11.
int StartLevel() {
    auto* econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    return econ ? econ->flashSaleStartLevel : 10;
}

// Without a ZBLEcon this gives -1, which LevelGateMet passes to GameEcon::IsEnabledAndLevelMet
// like any other setting.
int PurchaserLevel() {
    auto* econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    return econ ? econ->flashSalesPurchaserUnlockLevel : -1;
}

bool Bought() { return CPlayerPrefs::HasKey(NewUserFlashSaleEventHandler::kPurchasedKey) &&
                       CPlayerPrefs::GetBool(NewUserFlashSaleEventHandler::kPurchasedKey); }

}  // namespace

void NewUserFlashSaleEventHandler::ResetStatics() {
    instance = nullptr;
    purchasePoint = TrackerPurchasePoints::Unknown;
}

void NewUserFlashSaleEventHandler::Register() {
    KVEventHandler::RegisterType<NewUserFlashSaleEventHandler>("NewUserFlashSaleEventHandler");
    engine::TypeRegistry::Register<EventListItemContentFlashSale>("EventListItemContentFlashSale");
    // The row is registered once under each title root, so that it can be found from the folder of
    // whichever title is loading it.
    for (const std::string& root : EventTemplates::TitleRoots())
        engine::Templates::Register(EventTemplates::RowContentsFolder(root) + "EventListItemContentFlashSale",
                                    [](engine::GameObject& go) {
                                        EventTemplates::BuildProgressRow(go,
                                                                         go.AddComponent<EventListItemContentFlashSale>());
                                    });
    NewUserFlashSalePopup::Register();
}

// The listeners capture a bare `this`, so they have to be removed before the object goes. The
// instance is cleared only if it is still this handler, because a later one may have taken its
// place in Init.
NewUserFlashSaleEventHandler::~NewUserFlashSaleEventHandler() {
    if (listening_) {
        PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
        PurchasesHandler::OnPurchaseFailure.Remove(failedToken_);
    }
    if (instance == this) instance = nullptr;
}

// ---- status ----

bool NewUserFlashSaleEventHandler::IsPurchaser() const {
    const ::Player* player = App::Player();
    // With no player loaded the answer is false, so the non-purchaser's level gate applies.
    return player && player->num_purchase >= 1;
}

bool NewUserFlashSaleEventHandler::LevelGateMet() const {
    const int level = ZBLDataParser::PlayerLevel();
    if (!IsPurchaser()) return level > StartLevel();
    return GameEcon::IsEnabledAndLevelMet(level, PurchaserLevel());
}

// Being short of the level means different things for the two groups. A purchaser under the gate
// counts as completed, so Init stops early. A non-purchaser at level 8 with a start level of 10 is
// not completed, just hidden by IsEventHidden, and the sale can still open as the level rises.
bool NewUserFlashSaleEventHandler::EventCompleted() {
    if (Bought()) return true;
    if (!IsPurchaser()) return false;
    return !LevelGateMet();
}

bool NewUserFlashSaleEventHandler::IsEventHidden() {
    if (Bought()) return true;
    return !LevelGateMet();
}

bool NewUserFlashSaleEventHandler::EligibleToAutoShow() {
    // The level gate is tested as well, since EventCompleted is false for a non-purchaser who has
    // not reached the start level.
    return !EventCompleted() && LevelGateMet() && hasCompletedLevel && !displayedSaleThisSession_;
}

// ---- life ----

void NewUserFlashSaleEventHandler::Init(const Record& record) {
    myEvent = record;
    // A finished sale is discarded by the controller as invalid.
    if (EventCompleted()) return;
    // Reached by an unfinished sale only. A finished one gets no model, no listeners and no
    // reminder from this call, and does not become the instance.
    SetCurrentPurchaseModel();
    instance = this;
    // Init may run again on the same handler. A second pair of listeners would handle each
    // purchase twice, and its tokens would overwrite the first pair's, which could then no longer
    // be removed.
    if (!listening_) {
        completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add(
            [this](const PurchaseModel& purchase) { HandlePurchaseCompleted(purchase); });
        failedToken_ = PurchasesHandler::OnPurchaseFailure.Add(
            [this](const PurchaseModel& purchase) { HandlePurchaseFailure(purchase); });
        listening_ = true;
    }
    UpdatePushNotification();
}

void NewUserFlashSaleEventHandler::SetCurrentPurchaseModel() {
    std::shared_ptr<engine::Json> package = PackagesManager::GetPackageById(kPackageId);
    // When the catalogue lacks the package, the model built earlier stays in use.
    if (package) currentModel = std::make_shared<PurchaseModel>(*package);
}

engine::DateTime NewUserFlashSaleEventHandler::ReminderTime() {
    // Noon on the day before the sale ends, whatever the hour of the end: March 10 at 18:00 gives
    // March 9 at 12:00.
    return GetTimeEnd().Date().AddDays(-1).AddHours(12);
}

void NewUserFlashSaleEventHandler::UpdatePushNotification() {
    // The old reminder goes first, so a repeated call replaces it with one for the present end
    // time, and a finished sale is left with none.
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_FLASH_SALE);
    if (EventCompleted()) return;
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_FLASH_SALE, ReminderTime(),
                                               std::string(kReminderText), engine::Json());
}

// ---- showing ----

bool NewUserFlashSaleEventHandler::TryAutoShow() {
    // The result says that the sale was due to show. TryShowPopup can still open nothing when the
    // package is missing.
    if (!EligibleToAutoShow()) return false;
    purchasePoint = TrackerPurchasePoints::New_User_Flash_Sale_Gameplay;
    TryShowPopup();
    return true;
}

// The point is set before the popup opens because TryPurchase reads it later, when the player
// buys; each way in overwrites the one before.
void NewUserFlashSaleEventHandler::OnMainMenuButtonPressed(bool /*connected*/) {
    purchasePoint = TrackerPurchasePoints::New_User_Flash_Sale_Event_Item;
    TryShowPopup();
}

void NewUserFlashSaleEventHandler::OnGameButtonPressed(bool /*connected*/) {
    purchasePoint = TrackerPurchasePoints::New_User_Flash_Sale_Gameplay;
    TryShowPopup();
}

void NewUserFlashSaleEventHandler::TryShowPopup() {
    // The catalogue may not have held the package when Init ran, so it is asked once more here.
    if (!currentModel) SetCurrentPurchaseModel();
    // An offer that cannot sell is not shown.
    if (!currentModel) {
        // Logged once per handler, since each tap on the button comes through here.
        if (!missingPackageLogged_) engine::Log::Warning("Flash sale: no \"id_flash_sale\" package in the catalogue");
        missingPackageLogged_ = true;
        return;
    }
    MetaGameBehavior::Current().ShowUGUIMonolith(kPopupWindow, false);
}

void NewUserFlashSaleEventHandler::TryPurchase() {
    if (!currentModel) return;
    // The point has to be set before Purchase starts, so that the purchase is counted for the way
    // the player came in.
    PurchaseProxy::SetCurrentPurchasePoint(purchasePoint);
    PurchaseProxy::Purchase(*currentModel);
}

// ---- purchase results ----

void NewUserFlashSaleEventHandler::HandlePurchaseCompleted(const PurchaseModel& purchase) {
    // The package id may be part of a longer id, so this is a search and not a comparison for
    // equality.
    if (purchase.InternalId().find(kPackageId) != std::string::npos) {
        // The listener is told before the flag is set, so a callback that asks EventCompleted does
        // not see this purchase through the flag yet.
        if (purchaseResult) purchaseResult(true, &purchase);
        // Saved before the notification goes out, so that observers who ask about the event find
        // it completed and hidden.
        CPlayerPrefs::SetBool(kPurchasedKey, true);
        CPlayerPrefs::Save();
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(PurchasesHandler::Instance(), "OnGameEventControllerUpdate");
    }
    // Runs for other purchases too. One of those can turn the player into a purchaser, whose own
    // level gate may end the sale, and the reminder then has to go.
    UpdatePushNotification();
}

void NewUserFlashSaleEventHandler::HandlePurchaseFailure(const PurchaseModel& purchase) {
    // A failure changes no saved state: the listener is told, and the sale stays open for another
    // try.
    if (purchase.InternalId().find(kPackageId) != std::string::npos && purchaseResult) purchaseResult(false, nullptr);
}

// ---- texts ----

std::string NewUserFlashSaleEventHandler::GetMainMenuButtonText() {
    return Localization::Localize("flash_sale_button", "LIMITED TIME SALE\nCOINS AND GEMS");
}

std::string NewUserFlashSaleEventHandler::GetGameButtonText() { return GetMainMenuButtonText(); }

std::string NewUserFlashSaleEventHandler::EventContentItemButtonText() {
    return Localization::Localize("view_sale_upper", "VIEW SALE");
}

void NewUserFlashSaleEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    // The row has no logic of its own: no set-up follows.
    loader.LoadStrictlyTypeNamedPrefab<EventListItemContentFlashSale>();
}

std::string NewUserFlashSaleEventHandler::GetHackPanelEventData() {
    // Shows the two level gates and the purchase count that decide between them; with no player
    // the count reads 0.
    const ::Player* player = App::Player();
    return engine::Format("purchaser unlock level {0}\nnon purchaser unlock level {1}\ntotal purchases: {2}",
                          PurchaserLevel(), StartLevel(), player ? player->num_purchase : 0);
}
