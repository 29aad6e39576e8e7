#include "social/competition/OMBPortraitCollectionController.h"

#include <algorithm>

#include "core/app/App.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

bool OMBPortraitCollectionController::IsEnabled() const {
    const GameEcon* econ = App::getGameEcon();
    const int unlock = econ ? econ->portriatCollectionUnlockLevel : 1;
    return MetaGameBehavior::Current().PlayerLevel() >= unlock && !allCollectionsCompleted;
}

int OMBPortraitCollectionController::StarsForCurrentPortrait() const {
    const GameEcon* econ = App::getGameEcon();
    if (!econ || econ->starsPerPortrait.empty()) return 0;
    const auto& table = econ->starsPerPortrait;
    const size_t index = static_cast<size_t>(std::max(0, progress.portraitIndex));
    return table[std::min(index, table.size() - 1)];
}
