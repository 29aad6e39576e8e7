#pragma once
// The question of the day: once per calendar day of the game clock the player
// may answer a question of one fixed set from the lobby, and a right answer
// offers a bonus question. The manager decides whether it is on and open
// today, starts and ends it, pays its rewards and keeps the daily 16:00
// reminder planned. It is one of the manager loader's managers, so its
// playing state survives the loads between the lobby and the game scene.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQotdStatus.h"

class ZBLQuestionOfTheDayManager : public MonoSingleton<ZBLQuestionOfTheDayManager> {
public:
    static constexpr const char* kNotificationTitle = "Question of the Day";
    static constexpr const char* kNotificationMessage = "Question of the Day is now available!";
    static constexpr const char* kRewardSource = "Question of the Day Event";
    static constexpr int kNotificationHour = 16;
    static constexpr const char* kTemplatePath = "Managers/ZBLQuestionOfTheDayManager";

    // The primary category the quiz controller plays the question set under.
    static constexpr const char* QOTD_QUESTION_SET_CATEGORY = "QOTD";

    std::unique_ptr<ZBLQotdStatus> Status;

    // A new status read from the store, then the reminder planned.
    void InitMonoSingleton() override;

    // Off at a negative unlock level; on in English, and in the religious
    // edition also in Spanish and Portuguese.
    bool IsFeatureEnabled() const;
    // On, the unlock level reached and today's question not started yet.
    bool IsEligible() const;
    // A question of the day is being played (this run only).
    bool IsPlaying() const { return Status && Status->playing; }
    // True while the question of the day is on (false without a manager).
    static bool IsQotdPlaying() {
        ZBLQuestionOfTheDayManager* qotd = Instance();
        return qotd && qotd->IsPlaying();
    }

    // Re-plans the reminder; shows no window.
    void CheckQOTD();
    // Replaces the pending reminder with one at 16:00 today, or tomorrow once
    // that hour has passed, and saves the status.
    void CheckLPN();

    // Uses up the day and loads the game scene in question-of-the-day entry.
    void Play();
    // Ends it: the low-gem check, not playing any more, back to the lobby.
    void Complete();
    // Pays the reward into the wallet.
    void CollectReward(const ZBLReward& reward);

    // The question set: "QOTD_AllQuestions", with "_es" or "_pt" in those languages.
    ZBLCategorySelectionInfo GetRandomSubCategory() const;
    // The bonus reward for the second question, else the normal one.
    ZBLReward GetReward(bool isBonus) const;

    static void Register();
};
