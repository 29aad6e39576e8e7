#pragma once
// The main title's game scene as far as the level-complete window needs it:
// the window queues, the question bank on the packaged content, the quiz
// controller, the ads controller and silent game sounds, with a wall clock
// that follows the simulated frame clock. The title behaviour records scene
// loads instead of loading. Quizzes end through the controller's own
// completion, which pays a won quiz before the window opens.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/input/EventSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MonolithWindows.h"
#include "core/util/DateTimeCheat.h"
#include "services/AdsUIController.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "tests/social/competition/PortraitAssets.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace levelcomplete_test {

class LevelCompleteTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock();
        meta = trivia_scene::RecordSceneLoads();
        App::player->SetLevel(5);
        App::player->credits = 1000;
        App::player->_stars = 400;
        App::player->gems = 25;
        LoadStage("Game", [this] { BuildScene(); });
        Step(2);
        // The scene starts a quiz with its category offer; these tests begin
        // where a quiz ends.
        if (JNXWindowManager* queue = JNXWindowQueueController::Instance()->GetWindowManagerForQueue(monolith::kQueueName))
            queue->CloseAllWindows();
        Step(20);
        engine::AudioSystem::ClearHistory();
    }

    void BuildScene() {
        trivia_scene::AddSceneBase();
        trivia_scene::AddSilentAudio();
        ads = &engine::GameObject::Create("Ads")->AddComponent<AdsUIController>();
        parser = &engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
    }

    static ZBLEcon& Econ() { return ZBLDataParser::Econ(); }
    static long long Coins() { return App::player->credits.ToLong(); }
    static int Stars() { return App::player->stars(); }
    ZBLPlayerPersistenceManager& Save() { return *parser->playerPersistance; }

    // A quiz of the packaged "Animals" bank whose answers scored `points`
    // (one answer per entry, all right).
    std::shared_ptr<ZBLQuizProgress> Quiz(const std::vector<int>& points) {
        auto quiz = std::make_shared<ZBLQuizProgress>();
        quiz->quizCategory = "Animals";
        quiz->quizLength = static_cast<int>(points.size());
        quiz->correctAnswerRequirement = quiz->quizLength;
        for (int p : points) {
            ZBLQuestionHistory entry;
            entry._questionID = "q" + std::to_string(quiz->previousQuestions.size());
            entry.pointsGained = p;
            quiz->previousQuestions.push_back(entry);
        }
        controller->currentGame = quiz;
        return quiz;
    }
    // The quiz ends the way the controller ends it; the window opens as the
    // controller opens it and steps until it shows.
    ZBLLevelCompleteV2& Finish(bool won, const std::vector<int>& points) {
        auto quiz = Quiz(points);
        if (!won) quiz->previousQuestions.back().pointsGained = 0;
        controller->ProcessQuizComplete(won);
        return OpenWindow();
    }
    ZBLLevelCompleteV2& OpenWindow() {
        MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLevelCompleteV2>(false);
        return WaitForWindow();
    }
    ZBLLevelCompleteV2& WaitForWindow() {
        for (int i = 0; i < 60; ++i) {
            if (ZBLLevelCompleteV2* w = Window<ZBLLevelCompleteV2>(); w && w->gameObject().activeInHierarchy()) {
                Step(1);  // its start
                return *w;
            }
            Step(1);
        }
        for (const auto& e : log().Entries()) std::cerr << e.message << "\n";
        ADD_FAILURE() << "no level-complete window";
        throw std::runtime_error("no level-complete window");
    }

    // The shown or waiting window of that type in the main queue, or null.
    template <class T>
    T* Window() {
        auto* queues = JNXWindowQueueController::Instance();
        return queues ? queues->GetWindowForQueue<T>(monolith::kQueueName) : nullptr;
    }
    template <class T>
    T* Flyout() {
        auto* queues = JNXWindowQueueController::Instance();
        return queues ? queues->GetWindowForQueue<T>(monolith::kFlyoutQueueName) : nullptr;
    }
    template <class T>
    bool Showing(const char* queue = monolith::kQueueName) {
        T* w = Window<T>();
        (void)queue;
        return w && w->gameObject().activeInHierarchy();
    }

    // Particles alive in an emitter's trail.
    static int Flying(CurrencyParticles* effect) {
        return effect && effect->trailParticles ? effect->trailParticles->particleCount() : 0;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }

    // Runs until the sequence reached its final buttons (at most `limit` s).
    void RunToButtons(ZBLLevelCompleteV2& w, double limit = 20) {
        for (double t = 0; t < limit && !w.finished(); t += 0.1) RunFor(0.1);
        ASSERT_TRUE(w.finished());
    }

    bool Logged(engine::LogLevel level, const std::string& fragment) {
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
        return false;
    }

    // The portrait event started and running on collection "A" of a small
    // asset (`collections` and "Special Rewards"), with `stars` gathered.
    OMBPortraitCollectionController& PortraitEvent(int stars, const std::vector<std::string>& collections = {"A"}) {
        engine::GameObject* dataObject = engine::GameObject::Create("KVPortraitDataController");
        dataObject->SetActive(false);
        KVPortraitDataController& data = dataObject->AddComponent<KVPortraitDataController>();
        data.getEcon = portrait_test::Asset(collections, true);
        dataObject->SetActive(true);
        auto& portraits = engine::GameObject::Create("Portraits")->AddComponent<OMBPortraitCollectionController>();
        Step(1);
        OMBPortraitProgress event;
        event.collectionStartTime = DateTimeCheat::UtcNow();
        event.chosenCollection = "A";
        event.starsCollected = stars;
        portraits.currentProgress(event);
        return portraits;
    }

    // Saves the current frame under the test output's screenshots folder.
    void Shot(const std::string& name) { SaveShot("level_complete_" + name); }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    AdsUIController* ads = nullptr;
    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
};

}  // namespace levelcomplete_test
