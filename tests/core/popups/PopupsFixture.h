#pragma once
// The settings and help windows on a lobby stage of the main title: a title
// behaviour whose switches each test sets, window queues, sound and music
// players, the notification plugin on the device stand-in, a user sync that
// only counts its requests, and a tracker that keeps what it is offered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/KVHelpMenuPopup.h"
#include "core/app/KVSettingsMiniPopup.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "services/FacebookPlugin.h"
#include "services/LocalNotificationsPlugin.h"
#include "services/Tracker.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace popups_test {

// The shared title behaviour with the switches the settings window reads set by the test.
class SwitchMeta : public MetaGameBehavior {
public:
    bool soundButtons = true;
    bool fbConnect = false;
    bool fbShare = true;
    bool localization = false;
    bool alwaysRemoveAds = true;
    SceneType scene = SceneType::Lobby;

    bool supportsMiniSettingsPopupSoundButtons() const override { return soundButtons; }
    bool supportsFBConnect() const override { return fbConnect; }
    bool supportsFBShare() const override { return fbShare; }
    bool supportsLocalization() const override { return localization; }
    bool purchasesAlwaysRemoveAds() const override { return alwaysRemoveAds; }
    SceneType getActiveSceneType() const override { return scene; }
};

// A user sync that counts the syncs asked of it and sends none.
class CountingSync : public ServerHandler {
public:
    int flushes = 0;
    void RequestDataFlush(bool, bool) override { ++flushes; }
};

// Every event offered, with its data.
class RecordingTracker : public Tracker {
public:
    RecordingTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.push_back({eventName, data});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name;
        return n;
    }
    std::vector<std::pair<std::string, engine::Json>> events;
};

class PopupsTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        meta = std::make_shared<SwitchMeta>();
        App::myBehavior->metaGameBehavior = meta;
        App::player->credits = 1000;
        LocalNotificationsPlugin::ResetStatics();
        LocalNotificationsPlugin::Initialize("Zorbalee", true);
        // The social SDK starts as the app starts it; its login task comes with the start.
        StartSocialNetwork();
        // The sound switch tracks through the application's tracker manager.
        App::trackerManager = TrackerManager::Instance();
        App::trackerManager->addTracker(&tracker);
        LoadStage("Stage", [this] { BuildStage(); });
        Step(2);
    }
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Instance()) trackers->removeTracker(&tracker);
        App::trackerManager = nullptr;
        LocalNotificationsPlugin::ResetStatics();
        FacebookPlugin::ResetStatics();
        TriviaSceneTest::TearDown();
    }

    static void StartSocialNetwork() {
        FacebookPlugin::ResetStatics();
        FacebookPlugin::init("NativeCallbacks", "Zorbalee Trivia");
    }

    void BuildStage() {
        trivia_scene::AddSceneBase();
        KVAudioController& audio = trivia_scene::AddSilentAudio();
        engine::GameObject* musicObject = engine::GameObject::Create("Music", &audio.gameObject());
        musicObject->AddComponent<engine::AudioSource>();
        audio.music = &musicObject->AddComponent<KVMusicController>();
        canvas = trivia_scene::AddPortraitCanvas();
        sync = &engine::GameObject::Create("Sync")->AddComponent<CountingSync>();
    }

    // Opens the window through the main queue and lets it come in.
    template <class T>
    T* Open() {
        auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<T>(false);
        RunFor(0.6);
        return window;
    }
    KVSettingsMiniPopup* OpenSettings() { return Open<KVSettingsMiniPopup>(); }

    // A live window of type T anywhere (any queue), or null.
    template <class T>
    static T* Find() {
        return engine::Object::FindObjectOfType<T>();
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& component) {
        return component && component->gameObject().activeInHierarchy();
    }

    // The names of the toggles placed in the window, in order.
    static std::vector<std::string> ToggleNames(const KVSettingsMiniPopup& popup) {
        std::vector<std::string> names;
        if (!popup.transform_button_toggles_parent) return names;
        engine::Transform& parent = *popup.transform_button_toggles_parent;
        for (int i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i)->gameObject().name());
        return names;
    }
    static engine::Toggle* ToggleNamed(const KVSettingsMiniPopup& popup, const std::string& name) {
        engine::Transform* t = popup.transform_button_toggles_parent->Find(name);
        return t ? t->gameObject().GetComponent<engine::Toggle>() : nullptr;
    }
    static std::string PathOf(const engine::Component& c) { return c.transform().GetPath(); }

    // A real tap at the centre of the object at `path`.
    static ::testing::AssertionResult Tapped(const std::string& path) {
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ", clicked "
                                             << tap.clickedPath << ")";
    }

    std::shared_ptr<SwitchMeta> meta;
    RecordingTracker tracker;
    engine::GameObject* canvas = nullptr;
    CountingSync* sync = nullptr;
};

}  // namespace popups_test
