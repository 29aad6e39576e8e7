#pragma once
// The main title's scene with its window queues, themes, a portrait canvas,
// the category model and icons, and a title behaviour that records scene
// loads and answers the scene type a test sets; windows open for real.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "framework/behaviour/MonolithWindows.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindowQueue.h"

namespace popups_test {

class PopupsTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
        meta->activeScene = SceneType::Game;
        App::player->SetLevel(5);
        LoadStage("Stage", [this] { BuildStage(); });
        Step(2);
    }

    void BuildStage() {
        trivia_scene::AddSceneBase();
        parser = &engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        canvas = trivia_scene::AddPortraitCanvas();
    }

    // A template built under the canvas.
    engine::GameObject& Build(const std::string& path) {
        engine::GameObject* go = engine::Templates::Instantiate(path, &canvas->transform());
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }

    // A new queue head activates 0.15 s after it became the head.
    void Activate() { Step(12); }

    // Object names of a queue's windows, head first.
    std::vector<std::string> Order(const char* queue = monolith::kQueueName) { return trivia_scene::QueueNames(queue); }
    std::string Shown(const char* queue) {
        auto* controller = JNXWindowQueueController::Instance();
        engine::GameObject* shown = controller ? controller->CurrentWindowForQueue(queue) : nullptr;
        return shown && shown->activeInHierarchy() ? shown->name() : std::string();
    }

    // A real tap at the centre of the button's object, through the raycast:
    // whatever covers the button would take it instead.
    ::testing::AssertionResult TapCentre(const engine::Component& button) {
        engine::UiSystem::UpdateLayoutAndOrder();
        const engine::GameObject& object = button.gameObject();
        engine::Vector2 centre;
        if (!engine::testing::ScreenCenter(object, centre))
            return ::testing::AssertionFailure() << object.name() << " has no place on screen";
        const engine::testing::TapResult r = engine::testing::TapAt(centre);
        if (!r.delivered) return ::testing::AssertionFailure() << "tap at " << object.name() << ": " << r.error;
        if (!r.clicked || !r.clicked->transform().IsChildOf(&object.transform()))
            return ::testing::AssertionFailure() << "the tap at " << object.name() << " hit " << r.hitPath
                                                 << " and clicked " << r.clickedPath;
        return ::testing::AssertionSuccess();
    }

    // Renders the screen into the suite's screenshot folder for review.
    void Shot(const std::string& name) { SaveShot(name); }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    ZBLDataParser* parser = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace popups_test
