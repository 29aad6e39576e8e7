#pragma once
// Puts a missions manager into a known state: its list and a current mission
// started today on the game clock.
#include <string>
#include <utility>
#include <vector>

#include "core/util/DateTimeCheat.h"
#include "trivia/progression/MissionDefinition.h"
#include "trivia/progression/ZBLMissionsManager.h"

namespace trivia_test {

inline MissionDefinition Mission(GoalType type, int goal, int gems = 0, int coins = 0) {
    MissionDefinition m;
    m.goalType = type;
    m.goal = goal;
    m.gemReward = gems;
    m.coinsReward = coins;
    return m;
}

inline void SetMission(ZBLMissionsManager& manager, std::vector<MissionDefinition> list, int index, int progress,
                       bool shown, std::string category = "") {
    manager.missions = std::move(list);
    manager.missionIndex = index;
    manager.currentMission = manager.missions.at(index);
    manager.missionProgress = progress;
    manager.PrevProgress = progress;
    manager.missionShown = shown;
    manager.category = std::move(category);
    manager.startDate = DateTimeCheat::Today();
    manager.initialized = true;
}

}  // namespace trivia_test
