#pragma once
// A level of a special category (promo) in the phrase title: one phrase taken
// from the promo's questions, played with the standard letter loop. It pays
// no tokens, stars or level; its end goes to the promo handler, which counts
// it and opens the promo's window. It is never saved.
#include <string>

#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBGameplayState.h"

class Notification;

class OMBPromoCategoriesGameplayState : public OMBGameplayState {
public:
    // The sub-category name of the promo the level belongs to.
    std::string currentCategory;
};

class OMBPromoCategoriesGameplayController : public OMBGameplayController {
public:
    static constexpr const char* kGemSource = "Promo Categories";
    static constexpr const char* kLocalize = "OnLocalize";
    static constexpr const char* kCannotStart =
        "OMBPromoCategoriesGameplayController: no promo level to play; back to the lobby";

    OMBGameplayMode ModeServed() const override { return OMBGameplayMode::promoCategories; }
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
    engine::Json GatherLevelCompleteTrackingData(bool isSuccess, const std::string& failReason) override;

    // A language change during a promo level returns to the lobby.
    void OnLocalize(const Notification& n);

    // The current game as a promo level; null for any other level.
    static OMBPromoCategoriesGameplayState* PromoState(const OMBGameplayController* controller);
    static OMBPromoCategoriesGameplayState* PromoState(const StatePtr& state);
    static void Register();

protected:
    void OnDisable() override;

private:
    void StopObserving();
    bool observing_ = false;
};
