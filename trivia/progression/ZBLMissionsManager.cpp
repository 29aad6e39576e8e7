#include "trivia/progression/ZBLMissionsManager.h"

#include "framework/behaviour/MetaGameBehavior.h"

bool ZBLMissionsManager::ShowNewMission() {
    if (currentMissionId.empty() || currentMissionId == shownMissionId) return false;
    if (!MetaGameBehavior::Current().ShowUGUIMonolith("ZBLNewMissionPopup", false)) return false;
    shownMissionId = currentMissionId;
    return true;
}
