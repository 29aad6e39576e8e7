#pragma once
// One entry of the missions list (goal type, goal, rewards) and the list
// asset: the title's packaged JSON {"missions": [...]}, in list order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

// What a mission counts; the missions manager uses these values.
enum class GoalType {
    ANSWER_QUESTION = 0,
    COMPLETE_LEVEL = 1,
    CORRECT_ANSWERS = 2,
    LEVEL_IN_CATEGORY = 3,
    EARN_STARS = 4,
    EARN_USER_PORTRAIT = 5
};

class MissionDefinition {
public:
    GoalType goalType = GoalType::ANSWER_QUESTION;
    int goal = 1;
    int gemReward = 0;
    int coinsReward = 0;

    // The goal type by its member name, or none.
    static std::optional<GoalType> ParseGoalType(std::string_view name);
    static const char* GoalTypeName(GoalType type);

    // "<title root>config/ZBLMissions".
    static std::string DefaultPath();
    // The list at a resource path; empty (logged) when the resource is missing
    // or not a JSON object. An entry with an unknown goal type is skipped and
    // logged; with `problems` the faults are also listed there.
    static std::vector<MissionDefinition> LoadList(std::string_view resourcePath,
                                                   std::vector<std::string>* problems = nullptr);
    static std::vector<MissionDefinition> ListFromJson(const engine::Json& json,
                                                       std::vector<std::string>* problems = nullptr);
};
