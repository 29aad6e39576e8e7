#pragma once
// The quiz missions: one small goal at a time (answer ten questions, earn fifty
// stars) that pays coins, or gems once a day. The manager holds the current
// mission, counts the game's events towards it once the player has seen it,
// replaces an unfinished mission at the day change, pays the reward when a
// level-complete screen collects it, keeps its state in the plain preference
// store under "ZBL_MISSIONS" and plans the daily reminders. It is one of the
// manager loader's managers of the trivia titles, kept across scenes.
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "trivia/progression/MissionDefinition.h"

namespace engine {
class Random;
}

class ZBLMissionsManager : public MonoSingleton<ZBLMissionsManager> {
public:
    static constexpr const char* PP_MISSIONS_KEY = "ZBL_MISSIONS";
    static constexpr int DAILY_NOTIF_HOUR = 11;
    static constexpr int DAILY_NOTIF_DAYS = 7;
    static constexpr int kDefaultUnlockLevel = 5;
    static constexpr const char* kTemplatePath = "Managers/ZBLMissionsManager";
    static constexpr const char* kNotificationTitle = "Missions are Ready!";
    static constexpr const char* kNotificationMessage = "Have you collected your Gems from today\u2019s Mission yet?";

    // ---- fields, in declared order ----
    std::vector<MissionDefinition> missions;
    int missionProgress = 0;
    bool missionShown = false;
    bool initialized = false;
    std::optional<MissionDefinition> currentMission;
    int missionIndex = -1;
    std::string category;
    engine::DateTime startDate = engine::DateTime::MinValue;
    engine::DateTime lastGemRewardDate = engine::DateTime::UnixEpoch;
    int PrevProgress = 0;

    // The draws of missions and categories; the shared source when null.
    engine::Random* random = nullptr;

    ~ZBLMissionsManager() override;

    // Load, plan the reminders, assign a first mission when unlocked, listen
    // to the star awards.
    void InitMonoSingleton() override;

    // ---- static entry points: nothing without a manager ----
    // Every answered question (a time-out is a wrong one).
    static void TrackAnswerQuestion(bool correct);
    // Every finished quiz, won or lost, with its sub-category.
    static void TrackLevelComplete(const std::string& subCategory);
    // Stars and portraits; other goal types are counted elsewhere.
    static void EarnCurrency(GoalType type, int amount);
    static void OnStarAwarded(int stars);
    // Debug: counts `levels` finished quizzes with no sub-category.
    static void HackAddLevels(int levels);

    // ---- instance operations ----
    int UnlockLevel() const;
    bool IsUnlocked() const;
    // The current mission after the day and assignment rules; none while
    // locked or not started.
    const MissionDefinition* CurrentMission();
    bool IsCompleted();
    float BarProgress();
    bool IsGemReward();
    std::string GetMissionText();
    // Pays a completed mission and assigns the next one.
    void CollectReward();
    // Opens the new-mission popup for a mission not yet shown; true when it opened.
    bool ShowNewMission();
    void Hack_AssignNextMission() { AssignNextMission(); }
    void Hack_CompleteMission();

    // The reward's tracking source: "Mission {goal}{suffix}".
    static std::string RewardSource(const MissionDefinition& mission);

    void LoadProgression();
    void SaveProgression();
    // Kills the pending reminders and posts seven, by the device's clock.
    // Asked before the notification bridge has started, it plans them on the
    // first frame after the start instead, so they are not lost.
    void ScheduleNotifications();
    // Draws a new current mission, or none when no entry can be assigned.
    void AssignNextMission();
    // A candidate index other than `excluded` and not in `tried`; -1 for none.
    int GetRandomMission(int excluded, const std::vector<int>& tried = {});
    std::string GetRandomCategory();

    static void Register();

protected:
    void Update() override;

private:
    engine::Random& Rng();
    void CountAnswer(bool correct);
    void CountLevel(const std::string& subCategory);
    void CountCurrency(GoalType type, int amount);

    int starToken_ = -1;
    bool remindersWaiting_ = false;
};
