/*
 * Picks the one button the QA bot should press next in the quiz and passes its name to the
 * autopilot manager. The choice rests on the scene type last stored by OnSceneLoaded and, in the
 * game scene, on the window now at the front of the main queue. All the work happens inside
 * IsExecutable, which returns false on every path, so it is called for its side effect. No step of
 * the road is remembered: each call works out the next button from what is on screen.
 */
#include "devtools/qabot/ZBLAutopilotGameplay.h"

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "devtools/qabot/AutopilotManager.h"
#include "devtools/qabot/AutopilotTools.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace harbrook::Autopilot {

namespace {

// The answer buttons that show the running question's right answer.
std::string RightAnswerButtonName() {
    // An empty name means there is nothing to press: no quiz is running, it is completed, its
    // question isn't set up yet, or the screen is absent. IsExecutable then queues nothing.
    ZBLMainController* controller = ZBLMainController::Instance();
    ZBLQuizProgress* quiz = controller ? controller->currentGame.get() : nullptr;
    if (!quiz || quiz->quizCompleted || !quiz->currentGameplayState || !quiz->currentQuestionData) return {};
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    if (!screen) return {};
    std::string name;
    // The loop has no early exit, so if several buttons carry the right answer the last one is
    // pressed.
    for (const auto& button : screen->questionButtons)
        if (button && button->myAnswer == quiz->currentQuestionData->answer) name = button->gameObject().name();
    return name;
}

}  // namespace

bool ZBLAutopilotGameplay::IsExecutable() {
    const Player* player = App::Player();
    // The random number is drawn only for a player above LevelsToTest. With LevelsToTest at 10, a
    // level 10 player is never skipped here, while a level 11 player has about three calls in ten
    // do nothing.
    if (player && LevelsToTest < player->level() && engine::Random::Shared().NextDouble() < kSkipChance) return false;

    std::string next;
    if (sceneType == SceneType::Lobby) {
        next = kPlayButton;
    } else if (sceneType == SceneType::Game) {
        JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
        engine::GameObject* window =
            queues ? queues->CurrentWindowForQueue(JNXWindowQueueController::kMainQueue) : nullptr;
        // The window's content is tested in order: category choice, question complete, level
        // complete. The answer buttons are tried when none of these is found, which includes
        // having no window at all.
        if (ZBLCategorySelection* selection = window ? window->GetComponentInChildren<ZBLCategorySelection>() : nullptr) {
            categorySelection = selection;
            AutopilotTools::Log("ZBLAutopilotGameplay ZBLCategorySelection");
            std::vector<std::string> names;
            for (const auto& button : selection->catButtons)
                if (button) names.push_back(button->gameObject().name());
            if (!names.empty()) {
                // The index relies on an exclusive upper bound: three names give 0, 1 or 2. Null
                // buttons were left out above, so each index has a name.
                next = names[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(names.size())))];
                AutopilotTools::LogError("ZBLAutopilotGameplay: " + next);
            }
        } else if (window && window->GetComponentInChildren<ZBLQuestionComplete>()) {
            next = kNextQuestion;
        } else if (window && window->GetComponentInChildren<ZBLLevelCompleteV2>()) {
            next = kPostQuestion;
        } else {
            next = RightAnswerButtonName();
        }
    }
    // With no name found, the instructions already pending are left as they are.
    if (!next.empty())
        if (AutopilotManager* manager = AutopilotManager::Instance()) manager->AddInstruction({next}, true);
    return false;
}

}  // namespace harbrook::Autopilot
