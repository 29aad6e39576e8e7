#pragma once
// A fresh engine with the device stand-ins and the game registered, plus small
// helpers to watch scene loads and build test scenes.
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "ui/themes/ThemesHandler.h"

namespace sceneflow_test {

// Scene loads and unloads as the engine reports them, with the time.
struct SceneEvent {
    std::string kind;  // "loaded" or "unloaded"
    std::string name;
    engine::LoadSceneMode mode = engine::LoadSceneMode::Single;
    double time = 0;
};

class SceneFlowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        RegisterGame();
        loadedToken_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene& s, engine::LoadSceneMode m) {
            events.push_back({"loaded", s.name(), m, engine::Time::timeAsDouble()});
        });
        unloadedToken_ = engine::SceneManager::sceneUnloaded().Add([this](engine::Scene& s) {
            events.push_back({"unloaded", s.name(), engine::LoadSceneMode::Single, engine::Time::timeAsDouble()});
        });
    }
    void TearDown() override {
        engine::SceneManager::sceneLoaded().Remove(loadedToken_);
        engine::SceneManager::sceneUnloaded().Remove(unloadedToken_);
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // Names of the scenes loaded so far, in order.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.kind == "loaded") out.push_back(e.name);
        return out;
    }
    const SceneEvent* Find(const std::string& kind, const std::string& name) const {
        for (const auto& e : events)
            if (e.kind == kind && e.name == name) return &e;
        return nullptr;
    }
    std::string ActiveScene() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }

    // Themes on with the given theme (None included), through a handler on a kept object.
    void UseTheme(Themes theme) {
        if (!App::config) App::config = std::make_shared<AppConfigs>();
        App::config->gameConfig->themesEnabled = true;
        if (!App::themesHandler) {
            engine::GameObject* go = engine::GameObject::Create("Themes");
            engine::DontDestroyOnLoad(go);
            App::themesHandler = &go->AddComponent<ThemesHandler>();
        }
        App::themesHandler->currentThemeType = theme;
    }

    // A scene with a canvas, an optional background tagged "background_image"
    // (named after the scene) and nothing else.
    static void RegisterPlainScene(const std::string& name, bool taggedBackground = true) {
        engine::SceneManager::RegisterScene(name, [name, taggedBackground](engine::Scene&) {
            engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* bg = engine::GameObject::Create<engine::RectTransform>("Background_" + name, canvas);
            auto& rect = *bg->GetComponent<engine::RectTransform>();
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            bg->AddComponent<engine::Image>();
            if (taggedBackground) bg->SetTag("background_image");
        });
    }

    int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::vector<SceneEvent> events;

private:
    int loadedToken_ = 0;
    int unloadedToken_ = 0;
};

// Counts one message on the bus.
class MessageCounter : public engine::Behaviour {
public:
    std::vector<double> times;
    void Heard(const Notification&) { times.push_back(engine::Time::timeAsDouble()); }
    static MessageCounter& Watch(const std::string& message) {
        NotificationCenter::RegisterHandler<MessageCounter>(message, &MessageCounter::Heard);
        engine::GameObject* go = engine::GameObject::Create("Counter_" + message);
        engine::DontDestroyOnLoad(go);
        auto& counter = go->AddComponent<MessageCounter>();
        NotificationCenter::DefaultCenter()->AddObserver(&counter, message);
        return counter;
    }
};

}  // namespace sceneflow_test
