#pragma once
// The main title's scene with its window queues, themes, a portrait canvas,
// the category model and icons, and a title behaviour that records scene
// loads and answers the scene type a test sets; windows open for real.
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
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindowQueue.h"

namespace popups_test {

// The main title's behaviour with the scene type under the test's control and
// its scene loads recorded instead of run.
class StageMeta : public ZBLMetaGameBehavior {
public:
    SceneType getActiveSceneType() const override { return activeScene; }
    void LoadScene(SceneType type, bool immediate) override {
        loads.push_back(type);
        immediateLoads.push_back(immediate);
    }
    SceneType activeScene = SceneType::Game;
    std::vector<SceneType> loads;
    std::vector<bool> immediateLoads;
};

class PopupsTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        engine::Screen::SetSize(540, 960);
        const auto game = Kavelin::GameNames::Zorbalee;
        App::SetGame(game);
        App::config = AppConfigs::LoadForTitle(std::string(Kavelin::NameOf(game)));
        App::myBehavior = std::make_unique<GameBehavior>(game);
        meta = std::make_shared<StageMeta>();
        App::myBehavior->metaGameBehavior = meta;
        App::player = std::make_shared<Player>();
        App::player->SetLevel(5);
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) { BuildStage(); });
        engine::SceneManager::LoadScene("Stage");
        Step(2);
    }
    void TearDown() override {
        engine::UiSystem::SetRenderer(nullptr);
        App::myBehavior.reset();
        App::player.reset();
        App::myGameEcon.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    void BuildStage() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
        JNXWindowQueueController::BuildSceneContent();
        parser = &engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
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
    std::vector<std::string> Order(const char* queue = monolith::kQueueName) {
        std::vector<std::string> names;
        auto* controller = JNXWindowQueueController::Instance();
        if (JNXWindowManager* m = controller ? controller->GetWindowManagerForQueue(queue) : nullptr)
            for (const auto& w : m->queue().uguiWindowQueue) names.push_back(w ? w->name() : "<gone>");
        return names;
    }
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
    void Shot(const std::string& name) {
        engine::render::OffscreenRenderer renderer;
        engine::UiSystem::SetRenderer(&renderer);
        Step(1);
        const std::filesystem::path path = std::filesystem::path(HB_BINARY_DIR) / "screenshots" / (name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(renderer.SaveScreenshot(path.string())) << name;
        engine::UiSystem::SetRenderer(nullptr);
    }

    std::shared_ptr<StageMeta> meta;
    ZBLDataParser* parser = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace popups_test
