/*
 * Supplies the level rules that the base element asks for on each evaluation, reading thresholds
 * from component fields or from the title's economy.
 */
#include "ui/widgets/lobby/UnlockableElements.h"

#include "core/app/App.h"
#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "ui/widgets/lobby/UnlockableRules.h"

namespace unlockable_rules {
GameEcon* Econ() { return App::getGameEcon(); }
int TitleLevel() { return MetaGameBehavior::Current().PlayerLevel(); }
}  // namespace unlockable_rules

using namespace unlockable_rules;

// With unhideLevel 5 and unlockLevel 8, the button is hidden at 4, locked from 5 to 7 and open at
// 8.
bool KVUnlockableUIElementByLevel::FeatureHidden() { return TitleLevel() < unhideLevel; }
bool KVUnlockableUIElementByLevel::FeatureLocked() { return TitleLevel() < unlockLevel; }

bool UnlockableUIFriendInviter::FeatureHidden() {
    GameEcon* econ = Econ();
    if (!econ) return true;
    const int display = econ->friendInvButtonDisplayLevel;
    // A negative display level turns the button off at every level. This rule reads the account's
    // level, not the title's.
    return display < 0 || Level() < display;
}

bool UnlockableUIStoreButton::FeatureHidden() {
    GameEcon* econ = Econ();
    return !econ || !IsEnabledAndLevelMet(TitleLevel(), econ->storeButtonDisplayLevel);
}

void UnlockableUIStoreButton::SetNewState(UiLockedState state) {
    if (state != UiLockedState::Hidden && buttonToLock) buttonToLock->gameObject().SetActive(true);
}
