#pragma once
// The main title's game scene as far as the category selection needs it: the
// window queues, the question bank on the packaged content, the icons, the quiz
// controller and game sounds, with a wall clock that follows the simulated
// frame clock. The title behaviour records scene loads instead of loading.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MonolithWindows.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindowQueue.h"

namespace selection_test {

using trivia_scene::Played;

class SelectionTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock();
        meta = trivia_scene::RecordSceneLoads();
        App::player->SetLevel(5);
        // Not the game scene, so the controller waits for the test to init it.
        LoadStage("Stage", [this] { BuildScene(); });
        Step(2);
        engine::AudioSystem::ClearHistory();
    }

    void BuildScene() {
        trivia_scene::AddSceneBase();
        trivia_scene::AddSilentAudio({"RollingCategory", "ZBLCategorySelected"}, 0.05f);
        engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        parser = &engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
    }

    static void SetLevel(int level) { App::player->SetLevel(level); }
    static ZBLEcon& Econ() { return ZBLDataParser::Econ(); }
    ZBLPlayerPersistenceManager& Save() { return *parser->playerPersistance; }

    // The shown or waiting window of that type in a queue, or null. (The
    // queue controller's own lookup makes a window when there is none.)
    template <class T>
    T* Window(const char* queueName = monolith::kQueueName) {
        auto* queues = JNXWindowQueueController::Instance();
        JNXWindowManager* manager = queues ? queues->GetWindowManagerForQueue(queueName) : nullptr;
        if (!manager) return nullptr;
        for (const auto& w : manager->queue().uguiWindowQueue)
            if (w && !w->markedForDestroy())
                if (T* t = w->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* Flyout() {
        return Window<T>(monolith::kFlyoutQueueName);
    }
    ZBLCategorySelection* Selection() { return Window<ZBLCategorySelection>(); }

    // Opens the selection through the controller and steps until it shows.
    ZBLCategorySelection& Open() {
        controller->Init(std::nullopt, false, false);
        ZBLCategorySelection* s = Selection();
        EXPECT_NE(s, nullptr) << "no selection window";
        if (!s) throw std::runtime_error("no selection window");
        for (int i = 0; i < 60 && !s->gameObject().activeInHierarchy(); ++i) Step(1);
        EXPECT_TRUE(s->gameObject().activeInHierarchy());
        return *s;
    }
    // Opens it and lets a spin settle.
    ZBLCategorySelection& OpenSettled() {
        ZBLCategorySelection& s = Open();
        RunFor(2.5);
        return s;
    }

    static std::vector<std::string> Offered(const ZBLCategorySelection& s) {
        std::vector<std::string> out;
        for (const auto& c : s.prevInitCategories) out.push_back(c.categoryName);
        return out;
    }
    static bool Tappable(const engine::Button* b) {
        return b && b->gameObject().activeInHierarchy() && b->interactable();
    }
    static bool CategoryButtonsTappable(ZBLCategorySelection& s) {
        for (auto& b : s.catButtons)
            if (!b || !b->MyButton()->interactable()) return false;
        return true;
    }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
};

}  // namespace selection_test
