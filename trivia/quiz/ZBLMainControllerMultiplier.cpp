/*
 * Stores the player's chosen index into the econ's variable multiplier list in the player prefs.
 * The getter answers 0 while the feature is disabled or the player's level is too low, and the
 * setter caps the index at the last entry.
 */
#include <algorithm>

#include "core/persistence/CPlayerPrefs.h"
#include "framework/economy/GameEcon.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {
constexpr const char* kMultiplierKey = "curMulti";
}

int ZBLMainController::currentMultiplier() {
    if (!GameEcon::IsEnabledAndLevelMet(ZBLDataParser::PlayerLevel(), ZBLDataParser::Econ().variableEntryUnlock))
        return 0;
    return CPlayerPrefs::GetInt(kMultiplierKey, 0);
}

void ZBLMainController::setCurrentMultiplier(int value) {
    // With four multipliers the last index is 3, so a request for 5 is stored as 3.
    const int last = static_cast<int>(ZBLDataParser::Econ().variableMultipliers.size()) - 1;
    CPlayerPrefs::SetInt(kMultiplierKey, std::min(value, last));
}
