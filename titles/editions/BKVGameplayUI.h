#pragma once
// The sports edition's question screen: the main quiz's screen without
// question videos or category ranks, a top bar that trades the extra-life
// view for the golden-currency view during the question of the day, and the
// answer feedback shown over the hint button.
#include <memory>
#include <string>

#include "trivia/quiz/ZBLGameplayUI.h"

namespace engine {
class HorizontalLayoutGroup;
class Text;
}  // namespace engine

class BKVGameplayUI : public ZBLGameplayUI {
public:
    static constexpr const char* kTemplatePath = "game/Brockvale/Gameplay/ZBLGameplayUI";
    // The top bar's side padding outside the question of the day.
    static constexpr int kTopbarPadding = 150;

    // ---- overrides, in slot order ----
    std::string gameName() const override { return "Brockvale"; }
    void StartGameplay(std::shared_ptr<ZBLQuizProgress> quiz) override;
    void UpdateGameState(std::shared_ptr<ZBLQuizProgress> quiz) override;

    // ---- fields, in declared order ----
    engine::Ref<engine::HorizontalLayoutGroup> topbarHorizontal;
    engine::Ref<engine::GameObject> topbarExtraLifeStateView;
    engine::Ref<engine::GameObject> topbarGemStateView;
    engine::Ref<engine::GameObject> topbarGoldenStateView;
    // The extra-life view's number: the free lives ready now.
    engine::Ref<engine::Text> topbarExtraLifeCount;

    // The top bar for the running entry: paddings, which views show.
    void SetupTopBar();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
