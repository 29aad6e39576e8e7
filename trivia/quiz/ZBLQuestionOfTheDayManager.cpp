/*
 * Opens, runs and closes the daily question. At start-up it loads the saved status and plans the
 * reminder. Play marks the day as used, saves that and loads the game scene, while Complete clears
 * the playing flag and returns to the lobby. Eligibility rests on the saved date together with the
 * economy's unlock level. Rewards are read from the same economy, and CollectReward pays them on
 * request.
 */
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/text/Decimal.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "engine/json/Json.h"
#include "services/LocalNotificationsPlugin.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

const ZBLQotdEcon& QotdEcon() { return App::GetGameSpecificEcon<ZBLEcon>()->qotdEcon; }

}  // namespace

void ZBLQuestionOfTheDayManager::InitMonoSingleton() {
    MonoSingleton<ZBLQuestionOfTheDayManager>::InitMonoSingleton();
    Status = std::make_unique<ZBLQotdStatus>();
    // Loading has to come before CheckLPN, which saves the status. The other way round, the stored
    // date would be overwritten with the earliest time and a used day would open again.
    Status->LoadFromJSON();
    CheckLPN();
}

bool ZBLQuestionOfTheDayManager::IsFeatureEnabled() const {
    if (QotdEcon().unlockLevel < 0) return false;
    const std::string language = MetaGameBehavior::Current().GetCurrentLanguage();
    if (language == "en") return true;
    return App::Game() == Kavelin::GameNames::Halvesta && (language == "es" || language == "pt");
}

bool ZBLQuestionOfTheDayManager::IsEligible() const {
    if (!IsFeatureEnabled()) return false;
    Player* player = App::Player();
    if (!player || player->level() < QotdEcon().unlockLevel) return false;
    const engine::DateTime last = Status ? Status->LastFinishedTime : engine::DateTime::MinValue;
    // Only calendar days are compared. A question started at 23:50 is followed by a new one just
    // after midnight, and a clock set back before the saved day keeps it closed.
    return last.Date() < DateTimeCheat::Now().Date();
}

void ZBLQuestionOfTheDayManager::CheckQOTD() { CheckLPN(); }

void ZBLQuestionOfTheDayManager::CheckLPN() {
    // The pending reminder is removed first, so repeated calls don't pile up.
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_QUESTION_OF_THE_DAY);
    const engine::DateTime today = DateTimeCheat::Today();
    engine::DateTime at = today.AddHours(kNotificationHour);
    // Counted from midnight, 24 + 16 = 40 hours is 16:00 tomorrow. At exactly 16:00 the time is
    // still today's.
    if (DateTimeCheat::Now() > at) at = today.AddHours(24 + kNotificationHour);
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_QUESTION_OF_THE_DAY, at,
                                               NotificationInterval::NO_INTERVAL, kNotificationTitle,
                                               kNotificationMessage, {{"notification_type", "Question of the Day"}},
                                               NotificationPriority::DEFAULT, true);
    if (Status) Status->SaveToJSON();
}

void ZBLQuestionOfTheDayManager::Play() {
    // This is static, so it outlives the scene load and tells the game scene how it was entered.
    // It must be set before LoadScene.
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    if (Status) {
        Status->LastFinishedTime = DateTimeCheat::Now().Date();
        Status->playing = true;
        // Saved before the scene loads, so leaving in the middle of a question doesn't win back
        // the day.
        Status->SaveToJSON();
    }
    MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
}

void ZBLQuestionOfTheDayManager::Complete() {
    // Done before the lobby load, while the game scene's controller can still be reached.
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->CheckShouldShowLowGems();
    if (Status) Status->playing = false;
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
}

void ZBLQuestionOfTheDayManager::CollectReward(const ZBLReward& reward) {
    Player* player = App::Player();
    if (!player) return;
    // A type other than these two pays nothing, and neither does a call without a player.
    switch (reward.rewardType) {
        case ZBLReward::RewardType::GEM: player->AddGems(reward.rewardAmount, kRewardSource, ""); break;
        case ZBLReward::RewardType::COIN:
            player->AddCredits(engine::Decimal(reward.rewardAmount), kRewardSource, "", nullptr, true);
            break;
    }
}

ZBLCategorySelectionInfo ZBLQuestionOfTheDayManager::GetRandomSubCategory() const {
    std::string name = "QOTD_AllQuestions";
    const std::string language = MetaGameBehavior::Current().GetCurrentLanguage();
    if (language == "es" || language == "pt") name += "_" + language;
    return ZBLCategorySelectionInfo(name);
}

ZBLReward ZBLQuestionOfTheDayManager::GetReward(bool isBonus) const {
    const ZBLQotdEcon& econ = QotdEcon();
    return isBonus ? econ.bonusReward : econ.normalReward;
}

void ZBLQuestionOfTheDayManager::Register() {
    engine::TypeRegistry::Register<ZBLQuestionOfTheDayManager>("ZBLQuestionOfTheDayManager");
    // Every title's manager loader lists it; only the trivia titles have one.
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        // In other titles the template still exists but its root stays without the manager, so
        // callers must expect Instance to be null.
        if (App::IsCurrentGameFromTriviaFamily()) root.AddComponent<ZBLQuestionOfTheDayManager>();
    });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
