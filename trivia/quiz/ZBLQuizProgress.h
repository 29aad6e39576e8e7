#pragma once
// The record of one quiz of the main trivia title: the sub-category it draws
// from, its length, the wanted difficulty per question slot, the chest and
// entry tier it started with, the live state of the question on screen and
// one history entry per answer. Every count that decides the outcome is
// derived from the history. Not saved: it lives for one quiz.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "trivia/quiz/ChestType.h"
#include "trivia/quiz/QuestionData.h"

class ZBLExpert;
class ZBLSubCategoryData;

// The live state of the question on screen.
class ZBLGameplayState {
public:
    // The wrong answers in file order, then the correct one.
    std::vector<std::string> activeButtons;
    float quizDuration = 0;
    // "" = no answer yet; "!" = the clock ran out.
    std::string selectedAnswer;
    engine::DateTime quizStartTime = engine::DateTime::MinValue;
    int hintsUsed = 0;
    int freehintsUsed = 0;
    int extraLivesUsed = 0;
    int pointsEarned = 0;
    bool extraLifePurchased = false;
    bool rerollQuestionPowerupUsed = false;
    bool freererollQuestionPowerupUsed = false;
    std::map<std::string, std::shared_ptr<const ZBLExpert>> expertHintedAnswers;
    bool freeExpertAnswer = false;
    bool closedExpertsWithoutUsingSpeedup = false;

    bool hasSelectedAnswer() const { return !selectedAnswer.empty(); }
};

// One answered question.
class ZBLQuestionHistory {
public:
    ZBLQuestionHistory() = default;
    ZBLQuestionHistory(const ZBLGameplayState& prevState, const QuestionData& qd);
    virtual ~ZBLQuestionHistory() = default;

    std::string _questionID;
    int questionDifficulty = 0;
    int extraLivesUsed = 0;
    int hintsUsed = 0;
    int freehintsused = 0;
    bool rerollQuestionPowerUpUsed = false;
    bool freererollQuestionPowerUpUsed = false;
    int pointsGained = 0;
    bool ranOutOfTime = false;
    bool extraLifePurchased = false;
    bool expertAnswerUsed = false;
    bool freeexpertAnswerUsed = false;
    bool closedExpertsWithoutUsingSpeedup = false;
    float questionMaxDuration = 0;
    engine::DateTime questionStartTime;
    engine::DateTime questionEndTime;

    const std::string& questionID() const { return _questionID; }
    bool answeredCorrectly() const { return pointsGained > 0; }
    bool extraLifeUsed() const { return extraLivesUsed > 0; }
    bool hintUsed() const { return hintsUsed > 0; }
    bool freehintUsed() const { return freehintsused > 0; }
    // Seconds from start to end; the clock length when that is not positive.
    double questionTimeTaken() const;
    // The per-question tracking properties, in their reporting order.
    engine::Json GetTrackingData() const;
    virtual std::string ToString() const;
};

// The rank step of the last correct answer, for the question screen.
class ZBLCategoryRankProgress {
public:
    std::string categoryName;
    int rank = 0;
    float lastRankProgress = 0;
    float currentRankProgress = 0;
};

class ZBLQuizProgress {
public:
    // An empty record (the daily quiz show's placeholder quiz).
    ZBLQuizProgress();
    // A quiz over a sub-category bank.
    explicit ZBLQuizProgress(std::shared_ptr<ZBLSubCategoryData> quizCategoryData);
    virtual ~ZBLQuizProgress() = default;

    // ---- virtual operations, in slot order ----
    // Winning this quiz raises the player level.
    virtual bool quizLevelsPlayer() const { return true; }
    // Picks the next question into currentQuestionData; a replacement after an
    // extra life keeps the slot.
    virtual void GetNextQuestion(bool extraLifeQuestion);

    // A new live state, then the next question.
    void AdvanceQuiz(bool extraLifeQuestion);

    // ---- derived counts over the history ----
    int countedAnswers() const;
    int correctAnswers() const { return countedAnswers(); }
    // Entries without an extra life, in order; none for an empty history.
    std::shared_ptr<std::vector<ZBLQuestionHistory>> countedAnswerData() const;
    int incorrecctAnswers() const;
    int totalPointsGained() const;
    int hintsUsedThisQuiz() const;
    bool freeHintWasUsedThisQuiz() const;
    int rerollsUsedThisQuiz() const;
    bool freeRerollWasUsedThisQuiz() const;
    int extraLivesUsedThisQuiz() const;
    int expertHintWasUsed() const;
    bool freeexpertHintWasUsed() const;
    int speedUpOptOutsThisQuiz() const;
    // countedAnswers reached quizLength.
    bool SuccessfullyCompleted() const { return countedAnswers() >= quizLength; }

    // Coins before the card multiplier.
    int GetQuizBaseReward() const;
    int GetQuizBaseStarReward() const { return totalPointsGained(); }

    // Adds a level-end tracking property; a key already there is kept (logged).
    void InjectTrackingInfo(const std::string& key, const engine::Json& value);
    // A copy of the injected properties, or none.
    std::shared_ptr<engine::Json> GetAdditionalTrackingInfo() const;

    // ---- fields, in declared order ----
    std::string quizCategory;
    int quizLength = 7;
    std::shared_ptr<ZBLGameplayState> currentGameplayState;
    std::shared_ptr<QuestionData> currentQuestionData;
    std::vector<ZBLQuestionHistory> previousQuestions;
    int correctAnswerRequirement = 7;
    int quizProgressIndex = -1;
    std::shared_ptr<ZBLSubCategoryData> myData;
    bool quizCompleted = false;
    int quizLevel = 0;
    bool removeTwoHintUsed = false;
    bool rerollQuestionUsed = false;
    ChestType myChest = ChestType::Wooden;
    bool hasCollectedChest = false;
    bool hasRerolledChest = false;
    int starMultiplierIndex = 0;
    int finalStarReward = 0;
    int finalCoinReward = 0;
    int selectedMulitplier = 0;
    std::shared_ptr<ZBLCategoryRankProgress> categoryRankProgress;
    std::string associatedEventID;
    bool justCompletedDifficulty = false;
    std::vector<int> myArrayIndex;
    std::shared_ptr<engine::Json> injectedTrackingInfo;

    // Written by the shared rules' callers until the quiz flow derives it;
    // SuccessfullyCompleted() is the history's answer.
    bool successfullyCompletedQuiz = false;
};
