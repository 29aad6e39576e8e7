#pragma once
// A canvas on a 540 x 960 screen with an event system, the game registered and
// a fresh player store, for buttons and page displays built in the test.
#include <gtest/gtest.h>

#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "platform/Platform.h"
#include "tests/support/GameFixture.h"

namespace buttons_test {

class ButtonsTest : public hbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        events = &engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Step(1);
    }
    void TearDown() override {
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // A rect child of `parent` (the canvas when null), `size` units, with an image.
    engine::GameObject& Box(const std::string& name, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, parent ? parent : canvas);
        go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        go->AddComponent<engine::Image>();
        return *go;
    }
    engine::PointerEventData Pointer() {
        engine::PointerEventData data(events);
        data.button = engine::PointerEventData::InputButton::Left;
        return data;
    }

    engine::EventSystem* events = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace buttons_test
