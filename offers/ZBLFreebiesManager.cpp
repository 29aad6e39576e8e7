/*
 * Stores the purchase point and the shown flag before asking for the window, whatever that request
 * returns.
 */
#include "offers/ZBLFreebiesManager.h"

#include "framework/behaviour/MetaGameBehavior.h"

MXRWindow* ZBLFreebiesManager::ShowPopup(TrackerPurchasePoints purchasePoint) {
    trackerPurchasePoint = purchasePoint;
    ShowedPopup = true;
    return MetaGameBehavior::Current().ShowUGUIMonolith("ZBLFreebiesPopup", false);
}
