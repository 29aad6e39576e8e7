/*
 * Decides whether a powerup is unlocked and whether it is free, from the player's current level
 * and the tuning that Make copies out of the trivia economy.
 */
#include "trivia/quiz/ZBLPowerup.h"

#include "core/app/App.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "trivia/quiz/ZBLMainController.h"

bool ZBLPowerup::IsUnlocked() const {
    return GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), econ.unlockLevel);
}

bool ZBLPowerup::IsFreeCost() const {
    if (ZBLMainController* controller = ZBLMainController::Instance(); controller && controller->eventEntryType())
        return false;
    if (!IsUnlocked()) return false;
    // With a freeLevelLimit of 5, level 4 plays free and level 5 pays unless forceFree is set.
    return MetaGameBehavior::Current().PlayerLevel() < econ.freeLevelLimit || forceFree;
}

ZBLPowerup ZBLPowerup::Make(ZBLPowerupType type) {
    ZBLPowerup made;
    made.type = type;
    if (ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>()) {
        // A type missing from PowerupData keeps the default tuning; without an economy the time
        // left stays 0 as well.
        if (auto it = econ->PowerupData.find(type); it != econ->PowerupData.end()) made.econ = it->second;
        made.remainingTime = econ->quizDuration - 1;
    }
    return made;
}
