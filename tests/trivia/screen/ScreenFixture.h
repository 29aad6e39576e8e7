#pragma once
// The question screen's template in a portrait canvas, with the quiz
// controller, a blocker, silent game sounds and a wall clock that follows the
// simulated frame clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Kavelin.h"
#include "core/persistence/Player.h"
#include "engine/input/EventSystem.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "framework/behaviour/GameBehavior.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVSoundController.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace screen_test {

class ScreenTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }
    virtual bool WithWindowQueues() const { return false; }

    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        const engine::DateTime base = engine::DateTime::UtcNow();
        engine::WallClock::SetSource([base] { return base.AddSeconds(engine::Time::unscaledTimeAsDouble()); });
        engine::Screen::SetSize(540, 960);
        App::SetGame(Kavelin::GameNames::Zorbalee);
        App::config = AppConfigs::LoadForTitle(std::string(Kavelin::NameOf(Kavelin::GameNames::Zorbalee)));
        App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        App::player->_level = 5;
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) { BuildStage(); });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
        engine::AudioSystem::ClearHistory();
    }
    void TearDown() override {
        ZBLMainController::QAHACK_HURRY = false;
        ZBLTimerDisplay::QAHACK_NO_TIMER_END = false;
        engine::WallClock::Reset();
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    void BuildStage() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The theme's currency views (the quiz show's coins).
        engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
        // The window queues, for the tests of windows: with them the controller
        // also opens its between-question window over the screen.
        if (WithWindowQueues()) JNXWindowQueueController::BuildSceneContent();
        auto* audioRoot = engine::GameObject::Create("Audio");
        auto& audio = audioRoot->AddComponent<KVAudioController>();
        auto definition = std::make_shared<KVAudioDefinition>();
        for (int i = 0; i < KVAudioDefinition::kGeneralClipCount; ++i)
            definition->generalClips.push_back(engine::AudioClip::Silent("general" + std::to_string(i), 0.1f));
        for (const char* id : {"Show Answer Option", "Counting Down", "Time Up"})
            definition->gameSpecificClips.push_back({id, {engine::AudioClip::Silent(id, 0.1f)}});
        audio.definition = definition;
        auto* soundObject = engine::GameObject::Create("Sound", audioRoot);
        soundObject->AddComponent<engine::AudioSource>();
        audio.sound = &soundObject->AddComponent<KVSoundController>();

        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
        screen = engine::Templates::Instantiate(ZBLGameplayUI::kTemplatePath, &canvas->transform())
                     ->GetComponent<ZBLGameplayUI>();
        screen->shuffleSeed = 7;
        controller->OnQuestionAnswered = [this](bool) {
            answers.push_back(controller->currentGame->currentGameplayState->selectedAnswer);
        };
    }

    // How often the game sound `id` played since the set-up.
    static int Played(const std::string& id) {
        int n = 0;
        for (const auto& record : engine::AudioSystem::history())
            if (record.clip == id) ++n;
        return n;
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

    // Renders one frame to "screenshots/<name>.png" in the test output and returns it.
    engine::render::Image SaveShot(const std::string& name) {
        engine::render::OffscreenRenderer renderer;
        engine::UiSystem::SetRenderer(&renderer);
        Step(1);
        const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/" + name + ".png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(renderer.SaveScreenshot(path)) << path;
        engine::render::Image frame = renderer.Capture();
        engine::UiSystem::SetRenderer(nullptr);
        return frame;
    }

    engine::GameObject* canvas = nullptr;
    ZBLMainController* controller = nullptr;
    ZBLGameplayUI* screen = nullptr;
    // The answers the controller took, in order.
    std::vector<std::string> answers;
};

}  // namespace screen_test
