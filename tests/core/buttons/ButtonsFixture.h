#pragma once
// A fresh engine with the device stand-ins and the game registered, a title
// meta behaviour that records window requests, a canvas with an event system
// and helpers for windows and the click sound.
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVSoundController.h"
#include "ui/windows/MXRWindow.h"

namespace buttons_test {

// One window request as the title's meta behaviour received it.
struct WindowRequest {
    std::string type;
    bool showNext = false;
    // What the screen looked like at the time of the request.
    bool requesterWindowActive = false;
    size_t soundsPlayed = 0;
};

// Answers the scene kind from a settable value and records window requests;
// scene loads go to the shared base.
class RecordingMeta : public MetaGameBehavior {
public:
    SceneType activeType = SceneType::Lobby;
    std::vector<WindowRequest> requests;
    int pauseMenus = 0;
    engine::Ref<engine::GameObject> watchedWindow;

    SceneType getActiveSceneType() const override { return activeType; }
    MXRWindow* ShowUGUIMonolith(const std::string& windowType, bool showNext) override {
        requests.push_back({windowType, showNext, watchedWindow && watchedWindow->activeSelf(),
                            engine::AudioSystem::history().size()});
        return nullptr;
    }
    engine::GameObject* OpenPauseMenu() override {
        ++pauseMenus;
        return nullptr;
    }
};

class ButtonsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        engine::Screen::SetSize(540, 960);

        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        meta = std::make_shared<RecordingMeta>();
        App::myBehavior->metaGameBehavior = meta;
        App::player = std::make_shared<Player>();

        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) { BuildStage(); });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
    }
    void TearDown() override {
        App::myBehavior.reset();
        App::player.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // The scene every test starts in: an event system and a canvas.
    void BuildStage() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
    }

    // A window object (an MXRWindow on a full-screen rect) under the canvas.
    engine::GameObject* MakeWindow(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, canvas);
        auto& rect = *go->GetComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        go->AddComponent<MXRWindow>();
        return go;
    }

    // An instance of a widget template under `parent` (the canvas by default),
    // named after the template.
    engine::GameObject* Place(const char* path, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::Templates::Instantiate(path, &(parent ? parent : canvas)->transform());
        if (go) go->SetName(engine::Templates::NameOf(path));  // not "...(Clone)", so paths read plainly
        return go;
    }

    // An audio controller with a sound player whose default button clip is "click".
    void AddAudio() {
        engine::GameObject* go = engine::GameObject::Create("Audio");
        auto& controller = go->AddComponent<KVAudioController>();
        auto definition = std::make_shared<KVAudioDefinition>();
        definition->buttonClips = {engine::AudioClip::Silent("click", 0.2f), engine::AudioClip::Silent("back", 0.2f)};
        controller.definition = definition;
        engine::GameObject* player = engine::GameObject::Create("Sound", go);
        player->AddComponent<engine::AudioSource>();
        controller.sound = &player->AddComponent<KVSoundController>();
        Step(1);
    }
    static int ClicksHeard() {
        int n = 0;
        for (const auto& record : engine::AudioSystem::history()) n += record.clip == "click" && record.oneShot;
        return n;
    }

    // Taps the object at `path`; false (with the reason) when the tap did not reach it.
    ::testing::AssertionResult Tapped(const std::string& path) {
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ")";
    }

    int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries()) n += e.message.find(fragment) != std::string::npos;
        return n;
    }

    std::shared_ptr<RecordingMeta> meta;
    engine::GameObject* canvas = nullptr;
};

}  // namespace buttons_test
