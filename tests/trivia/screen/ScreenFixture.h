#pragma once
// The question screen's template in a portrait canvas, with the quiz
// controller, a blocker, silent game sounds and a wall clock that follows the
// simulated frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/util/ScreenCamera.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/Image.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace screen_test {

using trivia_scene::Played;

class ScreenTest : public trivia_scene::TriviaSceneTest {
protected:
    virtual bool WithWindowQueues() const { return false; }

    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock();
        App::player->_level = 5;
        LoadStage("Stage", [this] { BuildStage(); });
        Step(1);
        engine::AudioSystem::ClearHistory();
    }
    void TearDown() override {
        ZBLMainController::QAHACK_HURRY = false;
        ZBLTimerDisplay::QAHACK_NO_TIMER_END = false;
        TriviaSceneTest::TearDown();
    }

    virtual void BuildStage() {
        // The theme's currency views (the quiz show's coins), and the window
        // queues for the tests of windows: with them the controller also opens
        // its between-question window over the screen.
        trivia_scene::AddSceneBase(WithWindowQueues());
        trivia_scene::AddSilentAudio({"Show Answer Option", "Counting Down", "Time Up"});

        canvas = trivia_scene::AddPortraitCanvas();
        // As in the game scene, the screen renders through the scene's main
        // camera, below the window managers' cameras.
        ScreenCamera::RenderThrough(*canvas->GetComponent<engine::Canvas>(), &ScreenCamera::CreateMainCamera());
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
        screen = engine::Templates::Instantiate(ZBLGameplayUI::kTemplatePath, &canvas->transform())
                     ->GetComponent<ZBLGameplayUI>();
        screen->shuffleSeed = 7;
        controller->OnQuestionAnswered = [this](bool) {
            answers.push_back(controller->currentGame->currentGameplayState->selectedAnswer);
        };
    }

    // A quiz on screen of one question with three wrong answers.
    std::shared_ptr<ZBLQuizProgress> Quiz(const std::string& category = "Animals") {
        auto quiz = std::make_shared<ZBLQuizProgress>();
        quiz->quizCategory = category;
        auto q = std::make_shared<QuestionData>();
        q->question = "Which animal sleeps standing up?";
        q->answer = "Horse";
        q->incorrectAnswers = {"Cat", "Owl", "Frog"};
        quiz->currentQuestionData = q;
        quiz->currentGameplayState = std::make_shared<ZBLGameplayState>();
        quiz->currentGameplayState->activeButtons = {"Cat", "Owl", "Frog", "Horse"};
        quiz->currentGameplayState->quizDuration = 30;
        quiz->correctAnswerRequirement = 5;
        controller->currentGame = quiz;
        return quiz;
    }

    ZBLQuestionButton& ButtonOf(const std::string& answer) {
        for (auto& b : screen->questionButtons)
            if (b->myAnswer == answer) return *b;
        ADD_FAILURE() << "no button for " << answer;
        return *screen->questionButtons[0];
    }
    static float Alpha(ZBLQuestionButton& b) {
        auto* group = b.GetComponent<engine::CanvasGroup>();
        return group ? group->alpha() : 1.0f;
    }
    bool Blocking() const { return ZBLScreenBlocker::Instance()->IsBlocking(); }

    // Starts the question and runs the reveal to its end.
    std::shared_ptr<ZBLQuizProgress> Revealed() {
        auto quiz = Quiz();
        screen->StartGameplay(quiz);
        RunFor(4.5);
        return quiz;
    }

    engine::GameObject* canvas = nullptr;
    ZBLMainController* controller = nullptr;
    ZBLGameplayUI* screen = nullptr;
    // The answers the controller took, in order.
    std::vector<std::string> answers;
};

}  // namespace screen_test
