#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

#include "core/util/DateTimeCheat.h"

void ZBLQuestionOfTheDayManager::CheckQOTD() {
    ++checks;
    CheckLPN();
}

void ZBLQuestionOfTheDayManager::CheckLPN() {
    const engine::DateTime now = DateTimeCheat::Now();
    engine::DateTime at = now.Date().AddHours(kNotificationHour);
    if (now > at) at = at.AddDays(1);
    plannedNotification = at;
}
