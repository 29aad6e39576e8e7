/*
 * Requests the gem sale window when the sale is active and both of its times are set.
 */
#include "offers/ZBLGemSaleController.h"

#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"

bool ZBLGemSaleController::TryShowGemSalePopup() {
    if (!IsActive()) return false;
    const engine::DateTime unset{};
    // One unset time is enough to stop here; the log line tells which of the two it was.
    if (startTime == unset || endTime == unset) {
        engine::Log::Info(engine::Format("start time default at min: {0}, end time default at min: {1}, not showing "
                                         "Gem Sale popup",
                                         startTime == unset ? "True" : "False", endTime == unset ? "True" : "False"));
        return false;
    }
    purchasePoint = TrackerPurchasePoints::gem_sale_popup;
    MetaGameBehavior::Current().ShowUGUIMonolith("ZBLGemSalePopup", false);
    return false;
}
