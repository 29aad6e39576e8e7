#pragma once
// The main quiz's road for the QA bot: the lobby's play button, a category,
// the intro, the right answers, the between-question screens and the level
// complete's next quiz.
#include "devtools/qabot/AutopilotGameplay.h"
#include "framework/behaviour/SceneType.h"

class ZBLCategorySelection;

namespace harbrook::Autopilot {

class ZBLAutopilotGameplay : public AutopilotGameplay {
public:
    static constexpr const char* kPlayButton = "ZBL_Button_Green";
    static constexpr const char* kNextQuestion = "NextQuestionButton";
    static constexpr const char* kPostQuestion = "postQuestionButton";
    static constexpr double kSkipChance = 0.3;

    SceneType sceneType = SceneType::Bootstrap;
    engine::Ref<ZBLCategorySelection> categorySelection;

    // Queues the next instruction (replacing the pending ones); never runs an
    // action of its own.
    bool IsExecutable() override;
    void RunAction() override {}
    void OnSceneLoaded(SceneType type) override { sceneType = type; }
};

}  // namespace harbrook::Autopilot
