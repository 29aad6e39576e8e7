/*
 * Opens the starter pack popup at one player level, setting the purchase point first.
 */
#include "offers/KVStarterPackController.h"

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

bool KVStarterPackController::TryShowPopup() {
    if (CPlayerPrefs::HasKey(kPromptedKey) || !featureRelevant()) return false;
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // Equality, not a minimum: a player already past the level gets no popup.
    if (meta.PlayerLevel() != App::getGameEcon()->starterPackLevel) return false;
    ap = TrackerPurchasePoints::StarterPackLevelComplete;
    return meta.ShowUGUIMonolith("KVStarterPackPopup", false) != nullptr;
}
