/*
 * Reads mission records from packaged JSON. LoadList fetches the object and passes it to
 * ListFromJson, which turns each entry of "missions" into a record and drops those without a known
 * goal type. Problems gather in the caller's list, or in a local one if none is given, and each
 * function logs just the ones added during its own run.
 */
#include "trivia/progression/MissionDefinition.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "trivia/progression/ConfigRecordReader.h"
#include "ui/themes/KVResources.h"

namespace {

// ParseGoalType searches this table, so a new goal type must be added here as well as to the
// switch in GoalTypeName, or its name will be rejected.
constexpr GoalType kAllGoalTypes[] = {GoalType::ANSWER_QUESTION, GoalType::COMPLETE_LEVEL,
                                      GoalType::CORRECT_ANSWERS, GoalType::LEVEL_IN_CATEGORY,
                                      GoalType::EARN_STARS,      GoalType::EARN_USER_PORTRAIT};

// Starting at `from` skips what the caller's list already held: with two old entries and one new
// one, only problems[2] is logged.
void LogProblems(const std::vector<std::string>& problems, size_t from) {
    for (size_t i = from; i < problems.size(); ++i) engine::Log::Error("MissionDefinition: " + problems[i]);
}

}  // namespace

const char* MissionDefinition::GoalTypeName(GoalType type) {
    switch (type) {
        case GoalType::ANSWER_QUESTION: return "ANSWER_QUESTION";
        case GoalType::COMPLETE_LEVEL: return "COMPLETE_LEVEL";
        case GoalType::CORRECT_ANSWERS: return "CORRECT_ANSWERS";
        case GoalType::LEVEL_IN_CATEGORY: return "LEVEL_IN_CATEGORY";
        case GoalType::EARN_STARS: return "EARN_STARS";
        case GoalType::EARN_USER_PORTRAIT: return "EARN_USER_PORTRAIT";
    }
    // Reached only for a value that is none of the cases above.
    return "";
}

std::optional<GoalType> MissionDefinition::ParseGoalType(std::string_view name) {
    // The match is exact, including case: "EARN_STARS" is found, "earn_stars" is not.
    for (GoalType t : kAllGoalTypes)
        if (name == GoalTypeName(t)) return t;
    return std::nullopt;
}

std::string MissionDefinition::DefaultPath() { return KVResources::gameResourcesPath() + "config/ZBLMissions"; }

std::vector<MissionDefinition> MissionDefinition::ListFromJson(const engine::Json& json,
                                                               std::vector<std::string>* problems) {
    std::vector<std::string> local;
    // The local list stands in for a null argument, so problems are still logged when the caller
    // does not want them.
    std::vector<std::string>& list = problems ? *problems : local;
    const size_t before = list.size();
    ConfigRecordReader reader(&list);
    std::vector<MissionDefinition> missions;
    if (!json.is_object()) {
        reader.Problem("", "not a JSON object");
    } else {
        reader.Array(
            json, "missions", "",
            [&](const engine::Json& e, const std::string& at) {
                MissionDefinition mission;
                std::string type;
                if (!reader.Text(e, "goalType", at, type, true)) return;
                auto parsed = ParseGoalType(type);
                if (!parsed) {
                    reader.Problem(at + ".goalType", type + " is not a goal type");
                    return;
                }
                mission.goalType = *parsed;
                // The numbers are optional: a missing or unfit one leaves the record's default,
                // and the mission is still kept.
                reader.Int(e, "goal", at, mission.goal);
                reader.Int(e, "gemReward", at, mission.gemReward);
                reader.Int(e, "coinsReward", at, mission.coinsReward);
                missions.push_back(mission);
            },
            true);
    }
    LogProblems(list, before);
    return missions;
}

std::vector<MissionDefinition> MissionDefinition::LoadList(std::string_view resourcePath,
                                                           std::vector<std::string>* problems) {
    std::vector<std::string> local;
    std::vector<std::string>& list = problems ? *problems : local;
    const size_t before = list.size();
    ConfigRecordReader reader(&list);
    auto json = reader.LoadObject(resourcePath);
    if (!json) {
        // Logged here only on failure. LoadObject adds a problem only when it returns nothing, and
        // on success ListFromJson logs its own, so nothing is logged twice.
        LogProblems(list, before);
        return {};
    }
    return ListFromJson(*json, &list);
}
