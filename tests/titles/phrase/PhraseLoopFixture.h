#pragma once
// The phrase game scene as far as the level loop needs it: the level files
// (the shipped ones, or a small file of the test's own), a screen recording
// what the loop asks of it, a stars manager recording its credits, the
// multiplier chest, the title's behaviour recording window requests and scene
// loads, a tracker keeping every event, silent keyboard sounds, and a seeded
// random source.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/text/Unicode.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "store/currency/GoldenApplesManager.h"
#include "tests/support/RecordingTracker.h"
#include "tests/titles/phrase/PhraseFixture.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/results/OMBMultiplerChestGameplayUI.h"
#include "titles/phrase/results/OMBMultiplierChestManager.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "ui/windows/KVMessagePopup.h"

namespace phrase_test {

// The title's behaviour; the message popup opens for real, other window
// requests are only recorded, and scene loads are recorded instead of run.
class PhraseMeta : public OMBMetaGameBehavior {
public:
    using OMBMetaGameBehavior::ShowUGUIMonolith;
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override {
        requests.push_back(type);
        if (type != "KVMessagePopup") return nullptr;
        MXRWindow* window = OMBMetaGameBehavior::ShowUGUIMonolith(type, showNext);
        lastWindow = window;
        return window;
    }
    void LoadScene(SceneType type, bool) override { loads.push_back(type); }
    int Requested(const std::string& type) const {
        return static_cast<int>(std::count(requests.begin(), requests.end(), type));
    }

    std::vector<std::string> requests;
    std::vector<SceneType> loads;
    engine::Ref<MXRWindow> lastWindow;
};

// What the loop asks of the screen, in order; the level-fail end runs as built.
class RecordingScreen : public OMBGameplayUIController {
public:
    void StartGameplay(const StatePtr&) override { calls.push_back("StartGameplay"); }
    void UpdateGameplayState(const StatePtr&) override { calls.push_back("UpdateGameplayState"); }
    void AbortLevel() override {
        calls.push_back("AbortLevel");
        if (onAbort) onAbort();
    }
    void ShowLevelFail(const std::string& failReason) override {
        calls.push_back("ShowLevelFail(" + failReason + ")");
        OMBGameplayUIController::ShowLevelFail(failReason);
    }
    void OnIncorrectAnswerSubmitted() override { calls.push_back("OnIncorrectAnswerSubmitted"); }
    void ShowSolveButtonTutorial() override { calls.push_back("ShowSolveButtonTutorial"); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    std::vector<std::string> calls;
    std::function<void()> onAbort;

protected:
    // Hears none of the loop's events: the loop's own calls are what is recorded.
    void Start() override {}
};

// The stars manager, keeping every credit it is given.
class RecordingStars : public GoldenApplesManager {
public:
    struct Credit {
        int amount;
        std::string source;
    };
    void CreditBalance(int earnedAmount, const std::string& source, bool ignoreSubscriptionBonus,
                       const std::string& subSource, bool skipTrack, const engine::Json* additionalParam) override {
        credits.push_back({earnedAmount, source});
        GoldenApplesManager::CreditBalance(earnedAmount, source, ignoreSubscriptionBonus, subSource, skipTrack,
                                           additionalParam);
    }
    std::vector<Credit> credits;
};

// Counts the messages of one name.
class MessageCounter : public engine::Behaviour {
public:
    void Heard(const Notification&) { ++heard; }
    int heard = 0;
};

class PhraseLoopTest : public PhraseTest {
protected:
    static constexpr const char* kLevelSaveKey = "OMBGPSen";
    static constexpr const char* kChestKey = "OMBGPSCHEST";

    void SetUp() override {
        PhraseTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Random::InitState(20261229);
        TrackerManager::Instance()->addTracker(&tracker);
        meta = std::make_shared<PhraseMeta>();
        App::myBehavior->metaGameBehavior = meta;
        App::player->credits = 1000;
        App::player->gems = 500;
        SetLanguage("en");
        trivia_scene::AddSceneBase();
        audio = &trivia_scene::AddSilentAudio({"KeyboardStandard", "KeyboardNegative"});
        engine::GameObject* shared = engine::GameObject::Create("Managers");
        stars = &shared->AddComponent<RecordingStars>();
        screen = &engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>();
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        PhraseTest::TearDown();
    }

    // A level started by a fresh controller and chest, as the game scene
    // starts one, for a player on `level`.
    OMBGameplayController& Start(int level, OMBMultiplerChestGameplayUI* strip = nullptr) {
        SetPlayerLevel(level);
        if (!parser) parser = &MakeParser();
        if (game) engine::DestroyImmediate(&game->gameObject());
        if (chest) engine::DestroyImmediate(&chest->gameObject());
        game = &engine::GameObject::Create("Level")->AddComponent<OMBGameplayController>();
        chest = &engine::GameObject::Create("Chest")->AddComponent<OMBMultiplierChestManager>();
        chest->gameplayUI = strip;
        Step(1);
        EXPECT_EQ(OMBGameplayController::Instance(), game);
        return *game;
    }
    OMBGameplayState& State() { return *game->currentGame; }

    // Keys as the keyboard sends them.
    void Press(const std::u32string& keys) {
        for (char32_t c : keys) game->OnLetterPressed(c);
    }
    void Press(const std::string& keys) { Press(engine::Utf8ToUtf32(keys)); }
    // Types the right letter of every blank slot, in order.
    void TypeMissingLetters() {
        OMBGameplayState& s = State();
        for (size_t i = 0; i < s.phraseSlotState.size(); ++i)
            if (s.phraseSlotState[i] == OMBLetterSlotState::Blank) game->OnLetterPressed(s.phraseSlotCorrectValue[i]);
    }
    std::string Shown() { return engine::Utf32ToUtf8(State().GetCurrentDisplayString()); }
    static int Slots(const OMBGameplayState& s, OMBLetterSlotState state) {
        return static_cast<int>(std::count(s.phraseSlotState.begin(), s.phraseSlotState.end(), state));
    }
    // The stored level save; false when there is none.
    static bool StoredSave(OMBGameplayState& out) {
        return CPlayerPrefs::HasKey(kLevelSaveKey) &&
               OMBGameplayState::Deserialize(CPlayerPrefs::GetString(kLevelSaveKey), out);
    }
    // The property names of a tracked map, in order.
    static std::vector<std::string> Keys(const engine::Json& j) {
        std::vector<std::string> out;
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
        return out;
    }
    // Counts the messages named `name` from now on.
    MessageCounter& Listen(const std::string& name) {
        NotificationCenter::RegisterHandler<MessageCounter>(name, &MessageCounter::Heard);
        auto& counter = engine::GameObject::Create("Listener " + name)->AddComponent<MessageCounter>();
        NotificationCenter::DefaultCenter()->AddObserver(&counter, name);
        return counter;
    }

    hbtest::RecordingTracker tracker;
    std::shared_ptr<PhraseMeta> meta;
    KVAudioController* audio = nullptr;
    RecordingStars* stars = nullptr;
    OMBDataParser* parser = nullptr;
    RecordingScreen* screen = nullptr;
    OMBGameplayController* game = nullptr;
    OMBMultiplierChestManager* chest = nullptr;
};

// The same scene on the shipped level files.
class PhraseShippedTest : public PhraseLoopTest {
protected:
    bool UseRealContent() const override { return true; }
};

// The same scene on a level file of the test's own, written before Start.
using PhraseOwnFileTest = PhraseLoopTest;

}  // namespace phrase_test
