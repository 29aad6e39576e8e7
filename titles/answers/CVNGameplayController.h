#pragma once
// The rule engine of a guess-the-answers level, a component of the game scene:
// it starts the level and its rounds, edits and submits the player's guesses,
// gives hints, ends rounds, and tracks, pays and closes the level. The
// keyboard, the answer board and the popups of the title call it through
// Instance().
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "titles/answers/CVNGameplayState.h"
#include "titles/phrase/OMBGameplayController.h"

class CVNGameplayController : public MonoSingleton<CVNGameplayController> {
public:
    static constexpr const char* kLevelCompletePopup = "CVNLevelCompletePopup";
    static constexpr const char* kNoQuestionsTitle = "SORRY";
    static constexpr const char* kNoQuestionsMessage = "No questions are available right now.";
    static constexpr const char* kRewardSource = "Level Complete";
    // Key 7 only clicks.
    static constexpr char kClickKey = 7;
    static constexpr char kBackspaceKey = 8;

    // Nothing changes it here; the hint reminder plays only while it is normal.
    static inline OMBGameplayMode currentGameplayMode = OMBGameplayMode::normal;

    std::shared_ptr<CVNGameplayState> currentGame;
    // Extra properties of the next "Level Complete"; made by the first injection.
    std::shared_ptr<engine::Json> injectedTrackingInfo;

    // ---- the level ----
    // Starts a level: the due popups, an event refresh, the new level state,
    // its first round and "Level Start".
    virtual void Init();
    // Records the current round and starts the next; an interstitial first
    // when asked. Without a question the player is told and sent home.
    void StartNextPhase(bool playAds);

    // ---- the player's input ----
    // A letter, a space (32), a backspace (8) or the click key (7).
    void OnLetterPressed(char key);
    // Submits the typed guess after the fuzzy correction.
    void CheckAnswer();
    // Submits a word unchanged.
    void SubmitWords(const std::string& word);
    // One hidden answer for `cost` gems, taken with the source `tracking`.
    void DoHint(int cost, const std::string& tracking);

    // ---- ending rounds ----
    // Ends the round, then starts the next or completes the level.
    void ProcessPhaseComplete();
    // Consumes the round's question and tracks it; once per round.
    void ProcessEndPhase(bool fromHomeButton);
    // After a bought early end: the next round, or the level after the last.
    void EndPhaseEarly();
    // Tracks the level, pays it, raises the player level, tells the live
    // events and asks for the results window; once per level.
    void LevelComplete();
    // The flash after a good last round: something found, at most 2 X's.
    bool CheckShowScreenFlashy() const;
    // The retry of the don't-give-up choice: the X's go, the answers stay.
    void ClearAllXs(int retryType);
    // The end-round choice: the round ends with its X's.
    void DontClearAllXs();

    // ---- debug shortcuts (test devices) ----
    // Completes every round with at least one found answer, then tracks the
    // level, raises the player level on success and tells the live events.
    void Hack_CompleteLevel();
    // The title has no chapters.
    void Hack_CompleteChapter() {}

    // Adds a property to the next "Level Complete"; a repeated key keeps the first value.
    void InjectTrackingInfo(const std::string& key, const engine::Json& value);
    // "I", "II", "III" for 1 to 3, else the number.
    static std::string GetRemoNumber(int num);

    // The round being played, or null.
    CVNPhaseState* CurrentPhase() const { return currentGame ? currentGame->currentPhase.get() : nullptr; }

    static void Register();
    static void ResetStatics() { currentGameplayMode = OMBGameplayMode::normal; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void TrackLevelStart();
    void TrackQuestionData(const CVNPhaseState& phase, bool fromHomeButton);
    void TrackPlayerAnswers(const CVNPhaseState& phase);
    void TrackLevelComplete(bool success);
    void PayLevel();
    void ShowNoQuestions();

    // The round whose question was consumed last, so no round counts twice.
    const CVNPhaseState* endedPhase_ = nullptr;
};
