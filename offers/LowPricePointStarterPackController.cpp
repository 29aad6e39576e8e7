/*
 * Gates the low-price popup on an active offer and the scene showing.
 */
#include "offers/LowPricePointStarterPackController.h"

#include "framework/behaviour/MetaGameBehavior.h"

bool LowPricePointStarterPackController::TryShowPopup() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!offerActive || meta.getActiveSceneType() != SceneType::Game ||
        meta.getOverlayedSceneType() == SceneType::Store)
        return false;
    // Counted before the window is requested, so it rises even if none opens.
    ++timerStarts;
    return meta.ShowUGUIMonolith("LowPricePointStarterPackPopup", false) != nullptr;
}
