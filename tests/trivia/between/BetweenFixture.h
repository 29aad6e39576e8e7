#pragma once
// The main title's game scene as the between-question window sees it: the
// fixture question bank, the quiz controller and stars manager, the question
// screen in a portrait canvas, the real window queues, silent sound and music,
// the tooltip placement, and a title behaviour that records scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/input/EventSystem.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/progression/ZBLQuestionCompleteV2.h"
#include "trivia/progression/ZBLQuizProgressIcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "HbTestPaths.h"

namespace between_test {

using trivia_scene::Played;

class BetweenTest : public trivia_test::TriviaTest {
protected:
    void SetUp() override {
        TriviaTest::SetUp();
        engine::Log::SetEcho(false);
        CopyArt();
        trivia_scene::FollowFrameClock(engine::DateTime(2026, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
        engine::Screen::SetSize(540, 960);
        Econ().unlockAllCategories = true;
        SetLevel(5);
        meta = trivia_scene::RecordSceneLoads();
        meta->activeScene = SceneType::Lobby;
        meta->noAds = false;
        BuildStage();
        Step(1);
        // Made outside the game scene the controller starts nothing of its own.
        meta->activeScene = SceneType::Game;
        engine::AudioSystem::ClearHistory();
    }
    void TearDown() override {
        engine::UiSystem::SetRenderer(nullptr);
        engine::WallClock::Reset();
        TriviaTest::TearDown();
    }

    // The window's packaged pictures, next to the fixture question bank.
    void CopyArt() {
        const char* pictures[] = {"game/Zorbalee/UI/QuestionScreen/chest_wooden.png",
                                  "game/Zorbalee/UI/QuestionScreen/chest_silver.png",
                                  "game/Zorbalee/UI/QuestionScreen/chest_golden.png",
                                  "game/Zorbalee/UI/QuestionComplete/icon_fill.png"};
        for (const char* picture : pictures) {
            const std::filesystem::path to = contentDir / picture;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(std::filesystem::path(HB_CONTENT_DIR) / picture, to,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    void BuildStage() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto& audio = trivia_scene::AddSilentAudio({"Show Answer Option", "Counting Down", "Time Up"});
        audio.definition->gameplayMusic.push_back(engine::AudioClip::Silent("gameplay_music", 600));
        audio.definition->menuMusic.push_back(engine::AudioClip::Silent("menu_music", 600));
        auto* musicObject = engine::GameObject::Create("Music", &audio.gameObject());
        auto& music = musicObject->AddComponent<KVMusicController>();
        music.source = &musicObject->AddComponent<engine::AudioSource>();
        music.definition = audio.definition;
        audio.music = &music;

        canvas = trivia_scene::AddPortraitCanvas();
        JNXWindowQueueController::BuildSceneContent();
        UGUIDynamicPlacementManager::BuildSceneContent();

        parser = &MakeParser();
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
        engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        screen = engine::Templates::Instantiate(ZBLGameplayUI::kTemplatePath, &canvas->transform())
                     ->GetComponent<ZBLGameplayUI>();
        screen->shuffleSeed = 7;
    }

    ZBLPlayerPersistenceManager& Save() { return *parser->playerPersistance; }

    // Picks "Animals" through the controller; the intro opens.
    ZBLQuizProgress& Pick(int length = 5, int required = 5) {
        Save().GetSubCatProgress("Animals").seenQuestions.clear();
        Save().setCurrentAvailableCategories({"Animals", "Baseball", "Music R&B"});
        controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
        ZBLQuizProgress& quiz = *controller->currentGame;
        quiz.quizLength = length;
        quiz.correctAnswerRequirement = required;
        Step(1);
        return quiz;
    }

    // The window showing, or null.
    ZBLQuestionComplete* Shown() const {
        ZBLQuestionComplete* found = nullptr;
        for (ZBLQuestionComplete* w : engine::Object::FindObjectsOfType<ZBLQuestionComplete>())
            if (w->gameObject().activeInHierarchy() && !w->gameObject().markedForDestroy()) found = w;
        return found;
    }
    ZBLQuestionCompleteV2* ShownV2() const { return dynamic_cast<ZBLQuestionCompleteV2*>(Shown()); }
    int ShownCount() const {
        int n = 0;
        for (ZBLQuestionComplete* w : engine::Object::FindObjectsOfType<ZBLQuestionComplete>())
            if (w->gameObject().activeInHierarchy() && !w->gameObject().markedForDestroy()) ++n;
        return n;
    }
    // Frames until the window has faded in.
    void Settle() { RunFor(0.3); }

    // Presses the main button (START QUIZ, NEXT QUESTION or the win caption).
    void PressMain() {
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->nextQuestionButton->gameObject().activeSelf());
        w->nextQuestionButton->onClick().Invoke();
    }
    // Taps the answer on the question screen once its buttons are revealed,
    // then waits for the next window.
    void Answer(bool right) {
        RunFor(4.6);
        const ZBLQuizProgress& quiz = *controller->currentGame;
        const std::string answer = right ? quiz.currentQuestionData->answer
                                         : quiz.currentQuestionData->incorrectAnswers.at(0);
        ZBLQuestionButton* button = nullptr;
        for (auto& b : screen->questionButtons)
            if (b->myAnswer == answer) button = b.get();
        ASSERT_NE(button, nullptr) << answer;
        button->GetComponent<engine::Button>()->onClick().Invoke();
        RunFor(ZBLMainController::AnswerResultWait() + 0.3);
    }
    // START QUIZ, then `right` answered in order, each followed by NEXT QUESTION
    // except the last (whose window stays open).
    void Play(const std::vector<bool>& right) {
        Settle();
        PressMain();
        for (size_t i = 0; i < right.size(); ++i) {
            Answer(right[i]);
            if (i + 1 < right.size()) {
                RunFor(3.5);
                PressMain();
            }
        }
    }

    // Renders a frame and writes it to the test output.
    void Shot(const std::string& name) { hbtest::SaveScreenshot(engine(), name); }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    engine::GameObject* canvas = nullptr;
    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
    ZBLGameplayUI* screen = nullptr;
};

}  // namespace between_test
