#pragma once
// A fresh engine with the game registered, a title's configuration and
// strategy, a player, the theme handler and a full-screen canvas: the scene a
// payout plays in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Kavelin.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/GameBehavior.h"
#include "platform/Platform.h"
#include "tests/support/GameFixture.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/themes/ThemesHandler.h"

namespace currency_test {

class CurrencyTest : public hbtest::GameTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        GameTest::SetUp();
        UseTitle(Kavelin::GameNames::Zorbalee);
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) { BuildStage(); });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
    }
    void TearDown() override {
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // The title, and a player who stays when a test switches titles.
    static void UseTitle(Kavelin::GameNames game) {
        GameTest::UseTitle(game);
        if (!App::player) App::player = std::make_shared<Player>();
    }

    void BuildStage() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
    }

    static Player& player() { return *App::Player(); }

    // A template of the title's "StatViews" folder, made under the canvas.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::Templates::Instantiate(CurrencyTemplates::PathFor("Zorbalee", name),
                                              &(parent ? parent : canvas)->transform());
    }
    // An object under the canvas holding a component of type T (woken at once).
    template <class T>
    T& MakeWith(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, parent ? parent : canvas);
        return go->AddComponent<T>();
    }

    static std::string Shown(const TweenCoinsText* text) {
        return text && text->getCoinText() ? text->getCoinText()->text() : std::string("<none>");
    }

    // An amount as the coin labels write it (the economy's whole-number format).
    static std::string Coins(int amount) { return engine::Decimal(amount).ToString("#,##0"); }

    // Frames until `done` holds; false after `seconds` of simulated time.
    template <class F>
    bool RunUntilTrue(F done, double seconds = 20) {
        return engine().RunUntil(done, static_cast<int>(seconds * 60) + 1);
    }

    int LogCount(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace currency_test
