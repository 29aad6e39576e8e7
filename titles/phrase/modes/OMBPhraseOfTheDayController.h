#pragma once
// The daily phrases of the phrase title: up to three phrases a calendar day
// (game clock) from their own list, each with its own tokens and reward; one
// wrong solve ends the day's set. The controller decides whether the mode is
// on and open, keeps the day's status, draws and saves the day's phrase, pays
// the rewards and plans the 16:00 reminder. It is one of the manager
// loader's managers, so it lives across the lobby and game scene loads.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "framework/behaviour/SceneType.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBLevelObject.h"
#include "titles/phrase/modes/OMBQotdStatus.h"

class OMBGameplayState;

class OMBPhraseOfTheDayController : public MonoSingleton<OMBPhraseOfTheDayController> {
public:
    static constexpr const char* kTemplatePath = "Managers/OMBPhraseOfTheDayController";
    // The drawn phrases of the list, a JSON array in the enciphered store.
    static constexpr const char* kUsedIndexesKey = "qotdLvlProg";
    static constexpr const char* kRewardSource = "Daily Phrases";
    static constexpr const char* kNotificationTitle = "Daily Phrases";
    static constexpr const char* kNotificationMessage = "Daily Phrases are now available!";
    static constexpr int kNotificationHour = 16;
    static constexpr const char* kKillNotificationLog = "Killing LPN due to completing QOTD before LPN trigger time";
    static constexpr const char* kNoCandidateLog = "zero available QOTD levels, this should never happen";
    static constexpr const char* kRewardPopup = "OMBPhraseOfTheDayRewardPopup";
    static constexpr const char* kIncorrectPopup = "OMBQotdIncorrectPopup";
    static constexpr const char* kFailIncorrectGuess = "Incorrect Guess";

    std::unique_ptr<OMBQotdStatus> Status;
    // Phrases per day.
    int maxPOTDLevels = 3;

    // A new status read from the store; hears the scene loads.
    void InitMonoSingleton() override;
    // The lobby ends a daily phrase in play (not saved).
    void OnSceneLoaded(SceneType scene);

    bool IsPlaying() const { return Status && Status->IsPlaying; }
    // On at an unlock level of 0 or more, in English, with at least two phrases in the list.
    bool IsFeatureEnabled() const;
    // On, the unlock level reached, and a new day or phrases left today.
    bool IsEligible() const;
    // A new day: progress 0 and no saved phrase, counted from today. Not saved.
    void CheckStatusReset();
    // Starts the daily phrases: the mode, the day's reset, the save and the game scene.
    void Play();
    // The reward entry of the current progress.
    OMBQOTDPhrase GetReward() const;

    // Fills the state of a daily phrase: the saved one when it reads, else a
    // newly drawn phrase on a fresh state. No phrase is set when none can be drawn.
    void SetupLevel(std::shared_ptr<OMBGameplayState>& newGame);
    // The phrase at `definedIndex`; outside the list a new one is drawn and
    // `definedIndex` gets its position. Null when the list gives no candidate.
    const OMBLevelObject* GetNextOMBQOTDLevel(int& definedIndex);
    // Stores the state's text as the day's save (and saves); none empties it unsaved.
    void UpdateSavedGame(const OMBGameplayState* state);

    // A daily phrase ended: the reward window for a right one; for a wrong one
    // the day's set ends and the wrong-answer window opens.
    void CompleteQuestion(bool correctAnswer);
    // Pays the reward (twice for a video) and counts the phrase.
    void CollectReward(bool adReward);
    // The next phrase of the day, at once.
    void StartNextQOTDQuestion();
    // Ends the day's set and goes to the lobby.
    void Complete();
    // Asked on every scene change by the title's behaviour.
    void CheckQOTD();
    // Plans today's reminder once a day before 16:00; withdraws it when the
    // day's set ended before then.
    void CheckLPN();

    // The phrase list, read once.
    const std::vector<OMBLevelObject>& Levels() const;
    // The drawn indexes; an unreadable value reads as none.
    static std::vector<int> UsedIndexes();
    static void SetUsedIndexes(const std::vector<int>& used);

    static void Register();

protected:
    void OnDisable() override;

private:
    // The set ended before 16:00 on a day whose reminder was planned: it goes.
    void KillLPNIfEndedBeforeTrigger();
    void EndSetEarly();

    mutable std::optional<std::vector<OMBLevelObject>> levels_;
    int sceneToken_ = 0;
    // The day the reminder was last withdrawn this run, so it is withdrawn once.
    engine::DateTime killedOn_ = engine::DateTime::MinValue;
};
