#pragma once
// The sports edition's pick-a-card level-complete screen: the base card game
// and failure page, a reveal that posts the coin balance, a post-game page of
// chapter progress without missions, a next quiz free below the paying level,
// and a home button whose way home shows an advert.
#include "engine/routine/Routine.h"
#include "trivia/progression/ZBLLevelComplete.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class BKVLevelComplete : public ZBLLevelComplete {
public:
    static constexpr const char* kTemplatePath = "game/Brockvale/Prefabs/Windows/ZBLLevelComplete";

    // ---- fields ----
    // The failure page's cost group, hidden below the paying level.
    engine::Ref<engine::GameObject> failureTryAgainCostBalance;
    engine::Ref<engine::ParticleSystem> confettiParticle;
    // What the last reveal and the last next-quiz tap did (read by the debug page and tests).
    int coinParticlesPlayed = 0;
    int lastEntryDebit = -1;

    // The economy's paying level: below it a new quiz is free.
    static int costStartLevel();
    // The chapter progress of the post-game page: the chapter length while a
    // chapter reward is due (not at level 1), else (level - 1) modulo it.
    static int ChapterProgress();

    // ---- overrides, in slot order ----
    engine::Routine animateReveal(engine::Ref<ZBLPickerGameButton> selected, bool rerollAvailable) override;
    engine::Routine SetupPostMinigameState(bool fromPreGameState) override;
    void NextQuizButtonClicked() override;
    void HomeButtonClicked() override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowCostGroupForLevel();
};
