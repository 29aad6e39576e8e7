#pragma once
// The level loop of a daily phrase: the standard loop with the day's phrase
// and tokens, no stars, coins or level for a solve, every save into the day's
// status, and the end of the phrase handed to the daily controller. It sits
// beside the standard controller on the game scene's controller object and
// runs while the gameplay mode is qotd. A language change goes to the lobby.
#include "titles/phrase/OMBGameplayController.h"

class Notification;

class OMBPhraseOfTheDayGameplayController : public OMBGameplayController {
public:
    static constexpr const char* kOnLocalize = "OnLocalize";
    static constexpr const char* kTrackingSource = "Daily Phrases";

    void Start() override;
    void Init() override;
    bool CheckAnswer(bool triggerCallbackOnlyOnCorrect, bool solveModeUsed) override;
    void RevealAnswer() override;
    void SpendGems(int gems, const std::string& source) override;
    void ProcessLevelComplete(bool success) override;
    bool IsTutorialLevel() override { return false; }
    bool IsKeyboardTutorial() override { return false; }
    bool IsTokenFeatureTutorial() override { return false; }
    void UpdateGameSave(const StatePtr& updatedData) override;
    OMBGameplayMode ModeServed() const override { return OMBGameplayMode::qotd; }

    void OnLocalize(const Notification& notification);

    static void Register();

protected:
    void OnDisable() override;

private:
    bool observing_ = false;
};
