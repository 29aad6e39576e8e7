#pragma once
// A fresh engine with the device stand-ins and the game registered, a title
// meta behaviour whose scene kind the test sets, a player that records what it
// was credited, the sync handler, the award controller and the popup queue.
// Windows open on the real popup canvas; Restart() plays a new run over the
// same preference store.
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "core/app/WordApp.h"
#include "core/net/AwardController.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/windows/KVMessagePopup.h"

namespace awards_test {

// Scene kind from a settable value; the level hook is recorded instead of loading a scene.
class TestMeta : public MetaGameBehavior {
public:
    SceneType activeType = SceneType::Lobby;
    // Queue sizes seen at each OnLevelAwarded.
    std::vector<size_t> levelAwardedWithQueue;

    SceneType getActiveSceneType() const override { return activeType; }
    void OnLevelAwarded() override {
        ServerHandler* handler = ServerHandler::Existing();
        levelAwardedWithQueue.push_back(handler ? handler->currentAwards.size() : 0);
    }
};

struct Credit {
    std::string kind;
    std::string amount;
    std::string source;
};

// Records every credit on its way into the wallet.
class RecordingPlayer : public Player {
public:
    std::vector<Credit> received;
    std::shared_ptr<Player> CreateOfSameClass() const override { return std::make_shared<RecordingPlayer>(); }
    void AddCredits(const engine::Decimal& amount, const std::string& source, const std::string& subSource,
                    const engine::Json* externalParams, bool doTrack) override {
        received.push_back({"credits", amount.ToString(), source});
        Player::AddCredits(amount, source, subSource, externalParams, doTrack);
    }
    void AddGems(int amount, const std::string& source, const std::string& subsource) override {
        received.push_back({"gems", std::to_string(amount), source});
        Player::AddGems(amount, source, subsource);
    }
};

// Counts one message on the bus.
class Listener : public engine::Behaviour {
public:
    int heard = 0;
    void Heard(const Notification&) { ++heard; }
};

class AwardsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        StartRun();
    }
    void TearDown() override {
        EndRun();
        EngineTest::TearDown();
    }

    // A new run over the same preference store, as after the app was closed.
    void Restart() {
        EndRun();
        StopEngine();
        StartEngine(std::string());
        StartRun();
    }

    void StartRun() {
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        RegisterGame();
        engine::Screen::SetSize(540, 960);
        App::config = std::make_shared<AppConfigs>();
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        meta = std::make_shared<TestMeta>();
        App::myBehavior->metaGameBehavior = meta;
        player = std::make_shared<RecordingPlayer>();
        player->id = "p-1";
        App::player = player;
        WordApp::deferredEventHasFired = true;

        engine::SceneManager::RegisterScene("Stage", [](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            JNXWindowQueueController::BuildSceneContent();  // the window queues and the window manager
        });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
        handler = ServerHandler::Instance();
        engine::DontDestroyOnLoad(&handler->gameObject());  // the game keeps its one handler for the run
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        engine::DontDestroyOnLoad(managers);
        controller = &managers->AddComponent<AwardController>();
        managers->AddComponent<PopupPriorityQueue>();
        Step(1);
    }
    void EndRun() {
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        player.reset();
        platform::Platform::Uninstall();
    }

    // A sync answer whose "user" object carries `user`, applied as the sync applies it.
    void Answer(const std::string& userJson) {
        auto answer = std::make_shared<engine::Json>(engine::Json::object());
        (*answer)["user"] = engine::Json::parse(userJson);
        handler->UpdatedFromServer(answer, false);
    }

    engine::Json StoredAwards() const {
        return engine::Json::parse(engine::PlayerPrefs::GetString(ServerHandler::kAwardsPref, "[]"));
    }
    engine::Json StoredNotices() const {
        return engine::Json::parse(engine::PlayerPrefs::GetString(ServerHandler::kMessagesPref, "[]"));
    }

    // The automatic popups, as the UI-ready event runs them.
    void RunPopupQueue() { PopupPriorityQueue::ShowAvailablePopups(false, "OnWordAppUIReady"); }

    KVMessagePopup* Popup() const { return dynamic_cast<KVMessagePopup*>(monolith::Current()); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    // Taps an answer button of the shown popup through the event system; true
    // when the tap reached the button (checked before the popup may go).
    bool TapAnswer(int index) {
        Step(10);  // the popup activates 0.15 s after it became the head of its queue
        KVMessagePopup* popup = Popup();
        EXPECT_NE(popup, nullptr);
        if (!popup) return false;
        engine::Ref<KVMessagePopup> popupRef(popup);
        auto result = engine::testing::Tap(popup->transform().GetPath() + "/Panel/Button" + std::to_string(index));
        const bool reached = result.reachedTarget();
        EXPECT_TRUE(reached) << result.error << " hit " << result.hitPath;
        Step(1);
        // A gem collect answers once its gem animation has ended.
        for (int i = 0; i < 600 && popupRef && popupRef->gemsCollectAnimation &&
                        popupRef->gemsCollectAnimation->IsPlaying();
             ++i)
            Step(1);
        return reached;
    }

    Listener& Watch(const std::string& message) {
        engine::GameObject* go = engine::GameObject::Create("Listener " + message);
        auto& l = go->AddComponent<Listener>();
        NotificationCenter::RegisterHandler<Listener>(message, &Listener::Heard);
        NotificationCenter::DefaultCenter()->AddObserver(&l, message);
        return l;
    }

    // Renders one frame offscreen and writes it under the build folder.
    std::string Screenshot(const std::string& name) {
        last = hbtest::SaveScreenshot(engine(), name);
        return hbtest::ScreenshotPath(name);
    }

    std::shared_ptr<TestMeta> meta;
    std::shared_ptr<RecordingPlayer> player;
    ServerHandler* handler = nullptr;
    AwardController* controller = nullptr;
    engine::render::Image last;
};

}  // namespace awards_test
