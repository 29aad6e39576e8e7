#pragma once
// The daily quiz show of the main trivia title: one episode a day from the
// packaged question text (30 games, then game 1 again), three rounds each.
// The manager owns today's questions, the day's progress (a JSON save in the
// enciphering preference layer), the stake knobs, the day roll-over and the
// two daily reminders. The board and popups read it; the quiz controller
// records each answer through UpdateSave.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "events/framework/DailyQuizQuestionData.h"

class Notification;

// Today's episode.
class DailyQuizData {
public:
    std::vector<DailyQuizQuestionData> round1Questions;
    std::vector<DailyQuizQuestionData> round2Questions;
    DailyQuizQuestionData round3Question;
};

// The day's progress: per question 0 open, 1 right, -1 wrong.
class DailyQuizDataSave {
public:
    std::string startTime;
    std::string endTime;
    int currentGame = 1;
    std::vector<int> round1Saves = std::vector<int>(9, 0);
    std::vector<int> round2Saves = std::vector<int>(9, 0);
    int round3Save = 0;
    int round1Total = 0;
    int round2Total = 0;
    bool round1Completed = false;
    bool round2Completed = false;
    bool finalRoundCompleted = false;

    // The members in this order.
    std::string ToJson() const;
    // None when the text is no save.
    static std::optional<DailyQuizDataSave> FromJson(const std::string& text);
};

class DailyQuizShowManager : public MonoSingleton<DailyQuizShowManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/DailyQuizShowManager";
    static constexpr int MAX_GAME = 30;
    static constexpr int kFinalRound = 3;
    static constexpr int kQuestionsPerRound = 9;
    static constexpr const char* DAILY_QUIZ_SAVE_PREF = "daily_quiz_save";
    static constexpr const char* DAILY_QUIZ_SHOW_LPN = "daily_quiz_show_lpn";
    static constexpr const char* DAILY_QUIZ_SEEN_START_POPUP = "daily_quiz_seen_start_popup";
    static constexpr const char* kRewardSource = "Quiz Show";
    static constexpr int kStartReminderHour = 11;
    static constexpr int kEndReminderHour = 19;
    // Reminders older than this many days at the first sync are withdrawn.
    static constexpr int kStaleReminderDays = 3;

    std::optional<std::string> dailyQuizDataText;
    int unlockLevel = 5;
    int currentGameNum = 1;
    std::vector<int> round1Costs{10, 20, 30};
    std::vector<int> round2Costs{20, 40, 60};
    int finalRoundGem = 30;
    std::shared_ptr<DailyQuizData> currentQuizData;
    std::shared_ptr<DailyQuizDataSave> currentQuizSave;
    // The question on the board now: set by the cell tap, read by the answer
    // button for its stake.
    std::shared_ptr<DailyQuizQuestionData> CurrentQuestion;

    // Registers for the sync, loads the text, restores or rolls the day.
    void InitMonoSingleton() override;
    void OnDestroy() override;

    bool IsEnabled() const;
    int UnlockLevel() const { return unlockLevel; }
    const std::vector<int>& Round1Costs() const { return round1Costs; }
    const std::vector<int>& Round2Costs() const { return round2Costs; }
    int FinalRoundAward() const { return finalRoundGem; }
    std::shared_ptr<DailyQuizData> GetCurrentQuizData() const { return currentQuizData; }
    std::shared_ptr<DailyQuizDataSave> CurrentQuizSave() const { return currentQuizSave; }
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value) { isPlaying = value; }
    bool HasSeenStartPopupToday() const;
    void SetHasSeenStartPopupToday(bool value);
    // 1 without a save; else 4 once the final is done, 3 after round 2, 2 after round 1, else 1.
    int CurrentRound() const;
    bool IsQuizDataValid() const { return dailyQuizDataText.has_value(); }

    void SetSave();
    void InitFreshSave();
    void ParseQuizEcon();
    void UpdateSave(int round, int questionIndex, bool correct);
    void TrackRoundComplete();
    // The time to the save's end; rolls the day over once it has passed.
    engine::TimeSpan GetRemainingTime();
    // Plans today's (or tomorrow's) start and end reminders.
    void SetLPN();
    static std::string GetExpertCategory(const std::string& category);

    void OnServerSync(const Notification& note);
    // Reads "q_s" from the knobs and withdraws stale reminders.
    void ApplyServerSync();

    // The manager exists and a show question is being played.
    static bool IsShowPlaying() {
        DailyQuizShowManager* manager = Instance();
        return manager && manager->IsPlaying();
    }

    static void Register();

private:
    void WriteSave(const DailyQuizDataSave& save);
    bool isPlaying = false;
    bool observing_ = false;
    bool synced_ = false;
};
