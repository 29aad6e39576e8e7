#pragma once
// The game registered on a full-size portrait screen with a canvas scaled to
// the 1080 x 1920 layout, an event system, and helpers for the decorative
// widgets' tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/GameConfig.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "platform/Platform.h"
#include "tests/support/GameFixture.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/themes/UITheme.h"

namespace widgets_test {

class DecorativeTest : public hbtest::GameTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        GameTest::SetUp();
        UseTitle(Kavelin::GameNames::Zorbalee);
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        Step(1);
    }
    void TearDown() override {
        App::themesHandler.reset();
        App::myBehavior.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // A UI object of `size` in the middle of `parent` (the canvas when null).
    engine::GameObject& Rect(const std::string& name, engine::Vector2 size, engine::GameObject* parent = nullptr,
                             bool active = true) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, parent ? parent : canvas);
        go->SetActive(active);
        go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        return *go;
    }

    // Themes on, with a current theme whose tiles highlight in `highlight`.
    UITheme& UseTheme(engine::Color highlight) {
        App::config->gameConfig->themesEnabled = true;
        ThemesHandler* themes = &engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
        App::themesHandler = themes;
        themes->theme = std::make_shared<UITheme>();
        themes->theme->themeType = Themes::Neon;
        themes->currentThemeType = Themes::Neon;
        themes->theme->themeSettings.tileHighlightColor = highlight;
        return *themes->theme;
    }

    engine::SimulatedClock& clock() { return static_cast<engine::SimulatedClock&>(engine().clock()); }

    engine::GameObject* canvas = nullptr;
};

}  // namespace widgets_test
