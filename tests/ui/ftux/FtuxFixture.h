/*
 * Gives each test a loaded scene with a canvas and a ready overlay, and small helpers to fill it
 * and read it back. SetUp registers a scene builder, loads the scene and steps a frame before it
 * looks up the overlay, so the canvas and overlay pointers are usable only after that. Box and Row
 * create elements that belong to the scene, while ScreenOf and StandInsUnder report where elements
 * are and which placeholders remain.
 */
#pragma once
// A stage with an event system, a screen canvas, the overlay and the
// placement manager, for the Zorbalee title with a fresh player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/persistence/Player.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/GameBehavior.h"
#include "platform/Platform.h"
#include "tests/support/GameFixture.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace ftux_test {

class FtuxTest : public hbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        // The builder runs when the scene is loaded, not here. It captures this to fill in canvas,
        // which is null until then.
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
            // Canvas units follow this reference, with width and height weighing equally, so a
            // size of 120 need not be 120 screen pixels.
            scaler.SetReferenceResolution({1080, 1920});
            scaler.SetMatchWidthOrHeight(0.5f);
            JNXWindowQueueController::BuildSceneContent();
            UGUIDynamicPlacementManager::BuildSceneContent();
            GameMaskOverlay::BuildSceneContent();
        });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
        overlay = GameMaskOverlay::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use overlay
        // without a null check.
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override {
        // The App members are static and would carry over into the next test. They are released
        // before the engine goes down, and the platform is removed last.
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 size = {120, 120}) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
        go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        go->AddComponent<engine::Image>();
        return *go;
    }
    // Three buttons A, B, C in a horizontal row in the middle of the canvas.
    engine::GameObject& Row() {
        engine::GameObject& row = Box("Row", *canvas, {600, 140});
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetSpacing(20);
        // With control and expansion off, the group only positions its children and they keep
        // their own size: three boxes of 120 and two gaps of 20 take 400 of the 600 units.
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        for (const char* name : {"A", "B", "C"}) Box(name, row).AddComponent<engine::Button>();
        // The layout needs a frame to place the buttons before a test reads their positions.
        Step(1);
        return row;
    }
    static engine::Vector2 ScreenOf(const engine::Transform& t) {
        engine::Vector3 p = t.position();
        return {p.x, p.y};
    }
    // Looks at direct children only. Searching backwards from position 0 can match only at the
    // start of the name, so "[MaskStandIn] B" counts and "B" does not.
    static int StandInsUnder(const engine::Transform& parent) {
        int n = 0;
        for (int i = 0; i < parent.childCount(); ++i)
            if (parent.GetChild(i)->gameObject().name().rfind(GameMaskOverlay::kStandInPrefix, 0) == 0) ++n;
        return n;
    }

    engine::GameObject* canvas = nullptr;
    GameMaskOverlay* overlay = nullptr;
};

}  // namespace ftux_test
