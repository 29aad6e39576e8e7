#pragma once
// The answer streak. The feature is switched off: every reader sees 0 and no
// bonus is paid; only the debug action writes the stored streak.
#include "core/app/Singletons.h"

class ZBLStreakManager : public MonoSingleton<ZBLStreakManager> {
public:
    static constexpr const char* kPrefKey = "zblStreak";
    static constexpr const char* kUpdateMessage = "OnZBLStreakUpdate";

    // The stored streak.
    int currentStreak() const;
    void setCurrentStreak(int value);
    // What every reader is shown: always 0, whatever is stored.
    int getCurrentStreak() const { return 0; }
    int GetBonusStarReward() const { return 0; }
    void BreakStreak() {}
    void OnQuestionAnswered(bool) {}
    void OnLevelComplete(bool, const class ZBLQuizProgress*) {}
    // Debug only: adds up to the economy's cap, tells the streak views, and
    // returns the stored value.
    int AddHackedStreaks(int amount);
};
