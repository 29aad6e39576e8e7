#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

#include "core/app/App.h"
#include "core/util/DateTimeCheat.h"
#include "framework/behaviour/MetaGameBehavior.h"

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

ZBLCategorySelectionInfo ZBLQuestionOfTheDayManager::GetRandomSubCategory() const {
    std::string name = "QOTD_AllQuestions";
    const std::string language = MetaGameBehavior::Current().GetCurrentLanguage();
    if (language == "es" || language == "pt") name += "_" + language;
    return ZBLCategorySelectionInfo(name);
}

ZBLReward ZBLQuestionOfTheDayManager::GetReward(bool isBonus) const {
    const ZBLQotdEcon& econ = App::GetGameSpecificEcon<ZBLEcon>()->qotdEcon;
    return isBonus ? econ.bonusReward : econ.normalReward;
}
