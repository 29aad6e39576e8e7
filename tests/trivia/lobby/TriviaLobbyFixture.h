#pragma once
// The main trivia title's lobby widgets on a portrait stage: the shared lobby
// build (which brings the title's play button and pieces, the trivia save
// among them), the window queues, the theme, silent general sounds, a spend
// recorder, and a game scene that only notes when it loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/app/SceneBackdrop.h"
#include "core/persistence/Player.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "core/util/TweenCoinsText.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/render/Image.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "services/Tracker.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/progression/ZBLPlayButton.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLStarMultiplierPicker.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace trivia_lobby_test {

// Records the coin spends with their source.
class SpendRecorder : public Tracker {
public:
    SpendRecorder() { AddEvent("Coins Spent"); }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        if (eventName == "Coins Spent") spends.push_back(data);
    }
    std::vector<engine::Json> spends;
};

class TriviaLobbyTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        App::player->credits = 1000;
        TrackerManager::Instance()->addTracker(&spends);
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) { BuildStage(); });
        // The quiz scene itself is not under test: its load is.
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {});
        engine::SceneManager::sceneLoaded().Add([this](engine::Scene& s, engine::LoadSceneMode) {
            if (s.name() == "Game") gameLoadedAt.push_back(engine::Time::timeAsDouble());
        });
    }
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Instance()) trackers->removeTracker(&spends);
        TriviaSceneTest::TearDown();
    }

    // The economy the lobby reads.
    static ZBLEcon& Econ() { return ZBLDataParser::Econ(); }

    // The stage with the player at `level`; the lobby's widgets built and started.
    void Load(int level) {
        App::player->SetLevel(level);
        engine::SceneManager::LoadScene("Stage");
        Step(2);
    }

    void BuildStage() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
        trivia_scene::AddSilentAudio();
        JNXWindowQueueController::BuildSceneContent();
        UGUIDynamicPlacementManager::BuildSceneContent();
        canvas = SceneBackdrop::Build(SceneBackdrop::Lobby(), "Zorbalee");
        LobbyWidgets::Build(*canvas);
    }

    static ZBLPlayButton& Play() {
        engine::GameObject* go = engine::GameObject::Find("Canvas/ZBL_Button_Green/PlayButton");
        EXPECT_NE(go, nullptr) << "the lobby has no play button";
        auto* play = go ? go->GetComponent<ZBLPlayButton>() : nullptr;
        EXPECT_NE(play, nullptr) << "the lobby's play button is not the trivia one";
        return *play;
    }
    static ZBLStarMultiplierPicker& Picker() {
        engine::GameObject* go = engine::GameObject::Find("Canvas/StarMultiplierPicker");
        EXPECT_NE(go, nullptr) << "the lobby has no star multiplier picker";
        return *go->GetComponent<ZBLStarMultiplierPicker>();
    }
    static ZBLPlayerPersistenceManager& Save() { return *ZBLDataParser::Instance()->playerPersistance; }

    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string CostShown(ZBLPlayButton& play) { return play.entryCostText->getCoinText()->text(); }

    // A real tap at the centre of the object; false with the reason when it missed.
    static ::testing::AssertionResult Tapped(const std::string& path) {
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ", clicked "
                                             << tap.clickedPath << ")";
    }

    // How often the general clip `clip` played.
    static int Played(KVAudioDefinition::GeneralClip clip) {
        return trivia_scene::Played("general" + std::to_string(static_cast<int>(clip)));
    }

    // Object names of the main window queue, head first.
    static std::vector<std::string> MainQueue() { return trivia_scene::QueueNames("queue_main"); }

    // Draws the next frame and writes it to the test output's screenshots folder.
    void SaveShot(const std::string& name) { lastShot = TriviaSceneTest::SaveShot(name); }

    engine::GameObject* canvas = nullptr;
    SpendRecorder spends;
    // Game-clock times at which the game scene loaded.
    std::vector<double> gameLoadedAt;
    engine::render::Image lastShot;
};

}  // namespace trivia_lobby_test
