/*
 * Sets up one title's platform, configuration, behaviour and player, then loads a scene with an
 * event system, theme handler, window queue controller and scaled canvas. The title is chosen
 * before the scene loads, so App is filled in when the scene's objects are created. Derived tests
 * pick another title by overriding Title(), let a new head window open with Activate(), and read a
 * queue with Order(), which reaches the manager through Queue().
 */
#pragma once
// A title's scene with the window queue controller and a player, for windows
// opened through the title's routing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Kavelin.h"
#include "core/persistence/Player.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/MXRWindowQueue.h"

namespace stage_test {

class WindowStageTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }
    virtual Kavelin::GameNames Title() const { return Kavelin::GameNames::Zorbalee; }

    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        // Preferences are cleared before the game and its player are set up, so values stored by
        // an earlier test cannot leak in.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        engine::Screen::SetSize(540, 960);
        UseTitle(Title());
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
            JNXWindowQueueController::BuildSceneContent();
            canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
            // The 540x960 screen is half of this reference in both directions, so width and height
            // ask for the same scale and the match weight makes no difference.
            scaler.SetReferenceResolution({1080, 1920});
            scaler.SetMatchWidthOrHeight(0.5f);
        });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
    }
    void TearDown() override {
        // The App objects are released while the engine still runs; the platform goes last, after
        // the engine fixture.
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    void UseTitle(Kavelin::GameNames game) {
        App::SetGame(game);
        App::config = AppConfigs::LoadForTitle(std::string(Kavelin::NameOf(game)));
        App::myBehavior = std::make_unique<GameBehavior>(game);
        // An existing player is kept, so a second call in a test changes title, configuration and
        // behaviour but not the player's state.
        if (!App::player) App::player = std::make_shared<Player>();
    }

    JNXWindowManager* Queue(const char* name) {
        auto* controller = JNXWindowQueueController::Instance();
        return controller ? controller->GetWindowManagerForQueue(name) : nullptr;
    }
    // Object names of a queue's windows, head first.
    std::vector<std::string> Order(const char* queue = monolith::kQueueName) {
        std::vector<std::string> names;
        // A queue that cannot be found gives the same empty list as one without windows. A window
        // whose reference is empty stays in the list as "<gone>", so the positions of the others
        // still count.
        if (JNXWindowManager* m = Queue(queue))
            for (const auto& w : m->queue().uguiWindowQueue) names.push_back(w ? w->name() : "<gone>");
        return names;
    }
    // A new head activates 0.15 s after it became the head.
    void Activate() { Step(12); }

    engine::GameObject* canvas = nullptr;
};

}  // namespace stage_test
