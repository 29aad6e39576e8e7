#pragma once
// One level of the guess-the-answers title and its rounds. A round holds its
// own copy of the question, so the answers it finds (and the spelling each was
// found by) belong to that round alone. Nothing here is saved: leaving the
// game scene drops the level.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "titles/answers/CVNLevelObject.h"

class CVNEcon;

class CVNPhaseState {
public:
    // The guess never grows past this many characters.
    static constexpr size_t kMaxWordLength = 28;

    CVNPhaseState() = default;
    // The found answers point into levelData, so a round is never copied.
    CVNPhaseState(const CVNPhaseState&) = delete;
    CVNPhaseState& operator=(const CVNPhaseState&) = delete;

    CVNLevelObject levelData;
    int levelIndex = 0;
    int pointMulitplier = 1;
    std::string currentWordForSubmission;
    // The answer the last submission found or repeated; null at start.
    const CVNAnswer* lastSubmittedAnswer = nullptr;
    int incorrectGuesses = 0;
    // Answers of levelData, in the order found.
    std::vector<CVNAnswer*> discoveredAnswers;
    bool submittedSynonym = false;
    int hintsUsed = 0;
    // Every submission of the round, trailing white space removed.
    std::vector<std::string> playerSubmittedAnswersRawData;
    bool endedEarly = false;
    bool processedDontGiveUp = false;
    // 0 until the X's are cleared; then how the last clearing was paid (1 video, 2 coins, 3 gems).
    int retryUsed = 0;

    // ---- the guess ----
    // A letter, or a space after a letter; nothing once the guess is full.
    void AppendLetterToCurrentWord(char c);
    void BackSpaceCharacter();
    // The fuzzy correction of the guess: the first spelling in answer order
    // (found or not) close enough to it.
    std::pair<bool, std::string> IsAnswerValid() const;
    // Empty for an empty guess; else the corrected spelling or the guess as typed.
    std::string GetCurrentWordForSubmission() const;

    // ---- submissions ----
    // True when the word found an answer not yet found. A repeat of a found
    // answer sets submittedSynonym; anything else adds one X.
    bool ProcessWordSubmit(const std::string& word);
    // Finds one hidden answer, picked at random, through its default spelling.
    // False when every answer is found already.
    bool ProcessHint();

    // ---- reading the round ----
    bool IsDiscovered(const CVNAnswer& answer) const;
    // The answers not yet found, in question order.
    std::vector<const CVNAnswer*> HiddenAnswers() const;
    std::vector<const CVNAnswer*> FoundAnswers() const;
    bool MaxIncorrectGuesses() const;
    bool PhaseComplete() const;
    bool AllAnswersCorrect() const;
    bool SuccessfullyCompletedLevel() const;
    // Computed on every call: clearing the X's restores a round's points.
    int GetPhaseTotalPoints() const;
    int GetAdjustedAnswerPoints(const CVNAnswer& answer) const;

private:
    static const CVNEcon& Econ();
};

class CVNGameplayState {
public:
    std::vector<std::shared_ptr<CVNPhaseState>> pastPhases;
    std::shared_ptr<CVNPhaseState> currentPhase;
    // The player level when the level began.
    int trackingLevel = 0;
    // What the running live events report about themselves, taken at the start.
    engine::Json associatedEvents = engine::Json::object();
    int TotalRemoveXsUsed = 0;
    // Set once the level's result is tracked and paid.
    bool levelCompleted = false;

    // Appends the current round to pastPhases, once.
    void RecordCurrentPhase();
    // A new current round with the question at the player's progress. False,
    // and no current round, when no question can be had.
    bool SetNewPhase();
    bool IsLastPhase() const;
    int GetTotalHintUsed() const;
    int GetQuizBaseStarReward() const;
    int GetTotalStarReward() const { return GetQuizBaseStarReward(); }
    int GetTotalCoinReward() const { return GetQuizBaseStarReward(); }
    // floor(quizRewardConstant × questionEntryCost).
    int GetQuizBaseReward() const;
    bool IsRecorded(const CVNPhaseState& phase) const;

    // ---- the current round (nothing without one) ----
    void AppendLetterToCurrentWord(char c);
    void BackSpaceCharacter();
    std::string GetCurrentWordForSubmission() const;
    bool ProcessWordSubmit(const std::string& word);
    bool PhaseComplete() const;
    bool MaxIncorrectGuesses() const;
    int GetPhaseTotalPoints() const;
};
