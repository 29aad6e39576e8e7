/*
 * Gives the lobby tests a bare scene and a fresh player, and builds the button row on demand.
 * SetUp only registers the scene's builder; Load sets the level, loads the scene, which fills
 * canvas, and then hangs the row on that canvas. The lookups for elements and tooltips search the
 * live scene, so they are of use only after a load. The player, behaviour and config live in App's
 * static state, which TearDown clears before the engine goes down.
 */
#pragma once
// A stage with the lobby's button row made from the lobby templates, the
// overlay, the placement manager and the window queues, for the Zorbalee
// title with a fresh player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "platform/Platform.h"
#include "social/competition/KVLeaderboardManager.h"
#include "social/competition/TournamentsManager.h"
#include "tests/support/GameFixture.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace lobby_test {

class LobbyTest : public hbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        // Nothing listens there: every probe fails fast.
        NetworkConnectivityPinger::SetProbeUrl("http://127.0.0.1:1/ping");
        // The builder runs at the load, not here, and points canvas at the new scene's object.
        // Pointers taken before a second Load belong to the old scene and must be fetched again.
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            engine::GameObject::Create("Leaderboards")->AddComponent<KVLeaderboardManager>();
            engine::GameObject::Create("Tournaments")->AddComponent<TournamentsManager>();
            canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
            scaler.SetReferenceResolution({1080, 1920});
            scaler.SetMatchWidthOrHeight(0.5f);
            JNXWindowQueueController::BuildSceneContent();
        });
    }
    void TearDown() override {
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // Loads the stage with the player at `level` and the lobby row built.
    void Load(int level) {
        // The level has to be in place before the row is built, so that the elements find it in
        // their first evaluation.
        App::player->SetLevel(level);
        engine::SceneManager::LoadScene("Stage");
        Step(1);
        LobbyUnlockables::Build(*canvas);
        Step(2);
    }
    // A reference to the live settings, so tests can write to it; they do so before Load, for the
    // same reason as the level.
    static GameEcon& Econ() { return *App::getGameEcon(); }
    template <class T>
    T& Element(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(std::string("Canvas/UnlockableRow/") + name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<T>();
    }
    static std::vector<DynamicToolTip*> Tooltips() { return engine::Object::FindObjectsOfType<DynamicToolTip>(); }
    static std::string TooltipText() {
        auto tips = Tooltips();
        return tips.empty() ? std::string("<none>") : tips[0]->topToolTipText->text();
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace lobby_test
