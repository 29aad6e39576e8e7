#pragma once
// The religious edition's level-complete window: the card game's cards carry
// their value as a "3x" label, the screen after the pick shows the stars, the
// chapter bar of twelve levels and the piggy bank instead of missions,
// tournaments and portraits, and the next quiz is free below
// `costStartLevel`. Home opens the feature menu, whose way home shows an
// interstitial.
#include "trivia/progression/ZBLLevelComplete.h"

class ZBLPiggyBankButton;

class HVSLevelComplete : public ZBLLevelComplete {
public:
    static constexpr const char* kTemplatePath = "game/Halvesta/Prefabs/Windows/ZBLLevelComplete";
    // The player level the chapter index was last raised for (plain preference).
    static constexpr const char* kSwapperLevelKey = "HVS_swapper_level";
    static constexpr int kCostStartLevel = 3;

    // ---- editor references, in declared order ----
    // Below this player level the next quiz is free and the cost displays hide.
    int costStartLevel = 1;
    engine::Ref<engine::GameObject> failureTryAgainCostBalance;
    engine::Ref<engine::GameObject> postMinigameNextCostBalance;
    engine::Ref<ZBLPiggyBankButton> piggyBankButton;

    // ---- overrides, in slot order ----
    engine::Routine StartMinigame() override;
    engine::Routine SetupPostMinigameState(bool fromPreGameState) override;
    void NextQuizButtonClicked() override;
    void HomeButtonClicked() override;

    // The chapter count the bar shows after the pick, of twelve.
    static int ChapterCount();
    // The piggy bank's manager exists and is unlocked.
    static bool PiggyBankStepRuns();
    // The chapter index rises once per rewarded level; true when it rose now.
    static bool RaiseChapterIndexForReward();
    // The next quiz's charge: the entry cost, or 0 below `costStartLevel`.
    int NextQuizCost() const;

    static void BuildTemplate(engine::GameObject& root);
    // The edition's layout under `root`, wired into `window` (a test may bring a subclass).
    static void BuildLayout(engine::GameObject& root, HVSLevelComplete& window);
    static void Register();

protected:
    void Awake() override;

private:
    bool HasRunningEventHandlers() const;
};
