#pragma once
// The question of the day. Here its notification planning: each check
// replaces the pending reminder with one at 16:00 today, or tomorrow once
// that hour has passed. The quiz itself comes with the trivia core.
#include <string>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "trivia/quiz/ZBLEcon.h"

class ZBLQuestionOfTheDayManager : public MonoSingleton<ZBLQuestionOfTheDayManager> {
public:
    static constexpr const char* kNotificationTitle = "Question of the Day";
    static constexpr const char* kNotificationMessage = "Question of the Day is now available!";
    static constexpr int kNotificationHour = 16;

    // A question-of-the-day quiz is played.
    bool IsPlaying = false;
    // The planned reminder's local time; the earliest date while none is planned.
    engine::DateTime plannedNotification{};
    int checks = 0;

    // The primary category the quiz controller plays the question set under.
    static constexpr const char* QOTD_QUESTION_SET_CATEGORY = "QOTD";
    // The question set: "QOTD_AllQuestions", with "_es" or "_pt" in those languages.
    ZBLCategorySelectionInfo GetRandomSubCategory() const;
    // The bonus reward for the second question, else the normal one.
    ZBLReward GetReward(bool isBonus) const;

    // Re-plans the reminder; shows no window.
    void CheckQOTD();
    void CheckLPN();
};
