#pragma once
// The pieces of the main title's game scene the trivia suites stage their
// windows in: a title behaviour that records scene loads, silent game sounds,
// a portrait canvas, a wall clock that follows the simulated frame clock, the
// window queues' contents, and a fixture running the title on the packaged
// content with a player.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/input/EventSystem.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVSoundController.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindowQueue.h"
#include "tests/support/NotificationRecords.h"

namespace trivia_scene {

// The main title's behaviour with its scene loads recorded instead of run;
// the active scene and the no-ads switch are the title's own unless a test
// sets them.
class StageMeta : public ZBLMetaGameBehavior {
public:
    SceneType getActiveSceneType() const override {
        return activeScene ? *activeScene : ZBLMetaGameBehavior::getActiveSceneType();
    }
    void LoadScene(SceneType type, bool immediate) override {
        loads.push_back(type);
        immediateLoads.push_back(immediate);
    }
    bool CanShowNoAdsBtn() const override { return noAds ? *noAds : ZBLMetaGameBehavior::CanShowNoAdsBtn(); }
    // Off: the quiz ends on the card-game window, as in the premium title.
    bool IsV2LevelComplete() const override { return v2LevelComplete; }
    bool v2LevelComplete = true;
    // Windows of these types fail to open, as a broken template would.
    using ZBLMetaGameBehavior::ShowUGUIMonolith;
    MXRWindow* ShowUGUIMonolith(const std::string& windowType, bool showNext) override {
        if (unavailableWindows.count(windowType)) return nullptr;
        return ZBLMetaGameBehavior::ShowUGUIMonolith(windowType, showNext);
    }
    std::set<std::string> unavailableWindows;

    std::optional<SceneType> activeScene;
    std::optional<bool> noAds;
    std::vector<SceneType> loads;
    std::vector<bool> immediateLoads;
};

// Makes a StageMeta the running title's behaviour.
inline std::shared_ptr<StageMeta> RecordSceneLoads() {
    auto meta = std::make_shared<StageMeta>();
    App::myBehavior->metaGameBehavior = meta;
    return meta;
}

// The wall clock reads `base` plus the simulated time since the engine started.
inline void FollowFrameClock(engine::DateTime base = engine::DateTime::UtcNow()) {
    engine::WallClock::SetSource([base] { return base.AddSeconds(engine::Time::unscaledTimeAsDouble()); });
}

// The event system and the themes every window needs, and the window queues
// unless a test leaves them out.
inline void AddSceneBase(bool windowQueues = true) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
    if (windowQueues) JNXWindowQueueController::BuildSceneContent();
}

// An audio controller with a sound player, every general clip and the given
// game clips silent (0.1 s general, `gameClipLength` game clips).
inline KVAudioController& AddSilentAudio(std::initializer_list<const char*> gameClips = {},
                                         float gameClipLength = 0.1f) {
    auto* audioRoot = engine::GameObject::Create("Audio");
    auto& audio = audioRoot->AddComponent<KVAudioController>();
    auto definition = std::make_shared<KVAudioDefinition>();
    for (int i = 0; i < KVAudioDefinition::kGeneralClipCount; ++i)
        definition->generalClips.push_back(engine::AudioClip::Silent("general" + std::to_string(i), 0.1f));
    for (const char* id : gameClips)
        definition->gameSpecificClips.push_back({id, {engine::AudioClip::Silent(id, gameClipLength)}});
    audio.definition = definition;
    auto* soundObject = engine::GameObject::Create("Sound", audioRoot);
    soundObject->AddComponent<engine::AudioSource>();
    audio.sound = &soundObject->AddComponent<KVSoundController>();
    return audio;
}

// How often the sound `id` played since the history was cleared.
inline int Played(const std::string& id) {
    int n = 0;
    for (const auto& record : engine::AudioSystem::history())
        if (record.clip == id) ++n;
    return n;
}

// A canvas scaled from the game's 1080x1920 layout, matching width and height evenly.
inline engine::GameObject* AddPortraitCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    return canvas;
}

// Object names of a queue's windows, head first.
inline std::vector<std::string> QueueNames(const std::string& queue) {
    std::vector<std::string> names;
    auto* controller = JNXWindowQueueController::Instance();
    if (JNXWindowManager* m = controller ? controller->GetWindowManagerForQueue(queue) : nullptr)
        for (const auto& w : m->queue().uguiWindowQueue) names.push_back(w ? w->name() : "<gone>");
    return names;
}

// A title (the main one unless a suite says otherwise) running on the
// packaged content, with a player; the title's state is dropped again after
// the test.
class TriviaSceneTest : public hbtest::GameTest {
protected:
    bool UseRealContent() const override { return true; }
    virtual Kavelin::GameNames Title() const { return Kavelin::GameNames::Zorbalee; }

    void SetUp() override {
        GameTest::SetUp();
        UseTitle(Title());
        App::player = std::make_shared<Player>();
        hbtest::StartNotifications();
    }
    void TearDown() override {
        engine::UiSystem::SetRenderer(nullptr);
        engine::WallClock::Reset();
        App::myBehavior.reset();
        App::player.reset();
        App::myGameEcon.reset();
        App::config.reset();
        GameTest::TearDown();
        platform::Platform::Uninstall();
    }

    // Registers the scene `name` built by `build` and loads it.
    void LoadStage(const std::string& name, std::function<void()> build) {
        engine::SceneManager::RegisterScene(name, [build = std::move(build)](engine::Scene&) { build(); });
        engine::SceneManager::LoadScene(name);
    }

    // Writes the next frame to the build's screenshots folder and returns it.
    engine::render::Image SaveShot(const std::string& name) { return hbtest::SaveScreenshot(engine(), name); }
};

}  // namespace trivia_scene
