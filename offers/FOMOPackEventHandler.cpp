/*
 * Spaces the FOMO popup by player level, measured from the level saved when it last showed.
 */
#include "offers/FOMOPackEventHandler.h"

#include "core/app/App.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

bool FOMOPackEventHandler::CanLevelShow() const {
    const GameEcon* econ = App::getGameEcon();
    const int interval = econ ? econ->FOMOLevelInterval : 2;
    // Last showed at 5 with interval 2: level 6 gives 1 and fails, level 7 passes.
    return MetaGameBehavior::Current().PlayerLevel() - ShowedLevel() >= interval;
}

int FOMOPackEventHandler::ShowedLevel() const { return engine::PlayerPrefs::GetInt(kShowedLevelKey, 0); }

void FOMOPackEventHandler::SetShowedLevel() {
    engine::PlayerPrefs::SetInt(kShowedLevelKey, MetaGameBehavior::Current().PlayerLevel());
    engine::PlayerPrefs::Save();
}
