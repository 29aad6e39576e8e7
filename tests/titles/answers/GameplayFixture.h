#pragma once
// The guess-the-answers game scene as the lobby's play button loads it: a
// player, the title's behaviour recording window requests and scene loads, a
// tracker keeping every event in order, a timeline tracker keeping the round
// maps it is handed, and an ads controller keeping interstitial requests.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/TrackerManager.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "services/AdsUIController.h"
#include "services/KVTimelineTracker.h"
#include "services/Tracker.h"
#include "tests/titles/answers/AnswersFixture.h"
#include "titles/answers/CVNGameplayController.h"
#include "ui/windows/KVMessagePopup.h"
#include "tests/support/RecordingTracker.h"

namespace answers_test {

using hbtest::RecordingTracker;
using hbtest::TrackedEvent;

// The title's behaviour; the message popup (and what a test adds to
// `realWindows`) opens for real, every other window request is only recorded,
// and scene loads are recorded instead of run.
class AnswersMeta : public CVNMetaGameBehavior {
public:
    using CVNMetaGameBehavior::ShowUGUIMonolith;
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override {
        requests.push_back(type);
        if (!realWindows.count(type)) return nullptr;
        MXRWindow* window = CVNMetaGameBehavior::ShowUGUIMonolith(type, showNext);
        lastWindow = window;
        return window;
    }
    void LoadScene(SceneType type, bool) override { loads.push_back(type); }

    std::set<std::string> realWindows{"KVMessagePopup"};
    std::vector<std::string> requests;
    std::vector<SceneType> loads;
    engine::Ref<MXRWindow> lastWindow;
};

// The title's timeline tracker, keeping what it is handed.
class RecordingTimeline : public CVNTimelineTracker {
public:
    void LevelComplete(const engine::Json& properties) override { rounds.push_back(properties); }
    std::vector<engine::Json> rounds;
};

class GameplayTest : public AnswersTest {
protected:
    void SetUp() override {
        AnswersTest::SetUp();
        engine::Log::SetEcho(false);
        TrackerManager::Instance()->addTracker(&tracker);
        meta = std::make_shared<AnswersMeta>();
        App::myBehavior->metaGameBehavior = meta;
        App::player->SetLevel(3);
        App::player->SetLevelProgress(0);
        App::player->credits = 1000;
        App::player->gems = 500;
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        AnswersTest::TearDown();
    }

    // Three small questions of the title's file format, and one whose
    // answers differ in a single letter.
    static constexpr const char* kQuestions =
        "T-1\tName a pet\tDOG,PUPPY\t30\tCAT,KITTEN\t25\tFISH\t15\tBIRD\t10\tHAMSTER\t5\n"
        "T-2\tName something with wheels\tBUS\t40\tBIKE,BICYCLE\t20\tTRAIN\t15\tTRUCK\t10\tWAGON\t5\n"
        "T-3\tName a colour\tRED\t30\tBLUE\t25\tGREEN\t20\tYELLOW\t15\tPINK\t10\n"
        "T-4\tName a three-letter word\tCAT\t30\tCAR\t20\tCAN\t10\n";

    // Loads the game scene with the question file `questions` (none: the
    // packaged files) and runs until the controller has started its level.
    CVNGameplayController& Stage(const char* questions = kQuestions) {
        if (questions) WriteContent("game/Corvane/Levels/Standard/CVNQuestions_en.txt", questions);
        engine::GameObject* services = engine::GameObject::Create("Services");
        engine::DontDestroyOnLoad(services);
        ads = &services->AddComponent<AdsUIController>();
        timeline = &services->AddComponent<RecordingTimeline>();
        engine::SceneManager::LoadScene("Game");
        Step(2);
        CVNGameplayController* controller = CVNGameplayController::Instance();
        EXPECT_NE(controller, nullptr) << "the title's game scene has no controller";
        return *controller;
    }

    // Types `text` key by key, as the keyboard sends it.
    static void Type(CVNGameplayController& game, const std::string& text) {
        for (char c : text) game.OnLetterPressed(c);
    }
    // Types and submits, as the submit button does.
    static void Guess(CVNGameplayController& game, const std::string& text) {
        Type(game, text);
        game.CheckAnswer();
    }
    static CVNPhaseState& Round(CVNGameplayController& game) {
        EXPECT_NE(game.CurrentPhase(), nullptr);
        return *game.CurrentPhase();
    }
    // The property names of a tracked map, in order.
    static std::vector<std::string> Keys(const engine::Json& j) {
        std::vector<std::string> out;
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
        return out;
    }

    RecordingTracker tracker;
    std::shared_ptr<AnswersMeta> meta;
    AdsUIController* ads = nullptr;
    RecordingTimeline* timeline = nullptr;
};

}  // namespace answers_test
