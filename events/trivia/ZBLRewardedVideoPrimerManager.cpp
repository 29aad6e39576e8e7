#include "events/trivia/ZBLRewardedVideoPrimerManager.h"

#include "framework/behaviour/MetaGameBehavior.h"

bool ZBLRewardedVideoPrimerManager::TryShowRewardedVidPrimerPopup() {
    if (!primerActive) return false;
    MetaGameBehavior::Current().ShowUGUIMonolith("ZBLRewardVideoPrimerPopup", false);
    return true;
}
