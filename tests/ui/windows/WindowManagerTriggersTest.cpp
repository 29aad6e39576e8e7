// The automatic popup triggers of the window manager and its camera mapping.
#include "tests/ui/windows/WindowsFixture.h"

#include "core/app/AppPauseIntent.h"
#include "core/app/SceneDictator.h"
#include "core/app/TrackingComponent.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Camera.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "ui/windows/KVWindowManager.h"

namespace windows_test {
namespace {

// Lets a test choose the active scene type. Lobby is the default because popups are allowed there.
class SceneMeta : public MetaGameBehavior {
public:
    SceneType activeType = SceneType::Lobby;
    SceneType getActiveSceneType() const override { return activeType; }
};

// The defaulted comparison lets whole lists of runs be compared, so an extra or repeated run fails
// as well as a wrong one.
struct EntryRun {
    bool fromMinimize;
    std::string entry;
    bool operator==(const EntryRun&) const = default;
};

// Notes each request and does not call the base class, so no popup opens during these tests.
class RecordingQueue : public PopupPriorityQueue {
public:
    std::vector<EntryRun> runs;
    void RunDefaultPopupQueue(bool fromMinimize, const std::string& entry) override {
        runs.push_back({fromMinimize, entry});
    }
};

class TriggersTest : public WindowsTest {
protected:
    // Builds the app state that the triggers read. The base fixture comes first, then the config,
    // then the behaviour that carries the replaceable scene type. lastIntent is static and is
    // reset so that a value from an earlier test cannot hold back a popup.
    void SetUp() override {
        WindowsTest::SetUp();
        App::config = std::make_shared<AppConfigs>();
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        meta = std::make_shared<SceneMeta>();
        App::myBehavior->metaGameBehavior = meta;
        WordApp::deferredEventHasFired = true;
        TrackingComponent::lastIntent = AppPauseIntent::None;
        // The game object owns the queue; the fixture keeps a plain pointer to read the runs.
        queue = &engine::GameObject::Create("Popups")->AddComponent<RecordingQueue>();
        ASSERT_NE(KVWindowManager::Instance(), nullptr);
        Step(1);
    }
    std::shared_ptr<SceneMeta> meta;
    RecordingQueue* queue = nullptr;
};

TEST_F(TriggersTest, UiReadyRunsThePopupEntryOnce) {
    WordApp::DeferredGameUIReadyEvent.Invoke();
    EXPECT_EQ(queue->runs, (std::vector<EntryRun>{{false, "OnWordAppUIReady"}}));
}

// Leaving for an ad or a transaction is not a real absence, so coming back from it must not open
// popups. The intent is set once per case and has to hold for both the pause and the focus round.
TEST_F(TriggersTest, AResumeRunsTheEntryOnlyWithoutAPauseIntent) {
    struct Case {
        AppPauseIntent intent;
        bool runs;
    };
    for (const Case& c : {Case{AppPauseIntent::None, true}, Case{AppPauseIntent::Ads, false},
                          Case{AppPauseIntent::Transaction, false}}) {
        SCOPED_TRACE(std::string(AppPauseIntentName(c.intent)));
        queue->runs.clear();
        TrackingComponent::lastIntent = c.intent;
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
        const std::vector<EntryRun> expected =
            c.runs ? std::vector<EntryRun>{{true, "OnApplicationFocus"}} : std::vector<EntryRun>{};
        EXPECT_EQ(queue->runs, expected);
        // Cleared so that each way of returning must give exactly one run of its own. Both report
        // the same entry name.
        queue->runs.clear();
        engine::Application::SetFocused(false);
        engine::Application::SetFocused(true);
        EXPECT_EQ(queue->runs, expected) << "regaining focus counts as a return too";
    }
}

// The type passed to the event decides whether the entry runs. Store expects an empty list even
// though the active scene type remains Lobby.
TEST_F(TriggersTest, SceneLoadsRunTheEntryWhereTheSceneTypeAllowsPopups) {
    struct Case {
        SceneType type;
        bool runs;
    };
    for (const Case& c : {Case{SceneType::Lobby, true}, Case{SceneType::Game, true}, Case{SceneType::Store, false}}) {
        SCOPED_TRACE(std::string(SceneTypeName(c.type)));
        queue->runs.clear();
        SceneDictator::Instance()->OnSceneLoaded.Invoke(c.type);
        // The entry's own scene check reads the active scene; keep it allowing.
        const std::vector<EntryRun> expected = c.runs ? std::vector<EntryRun>{{false, "OnScreenChanged"}} : std::vector<EntryRun>{};
        EXPECT_EQ(queue->runs, expected);
    }
    EXPECT_FALSE(KVWindowManager::Instance()->waitingForGeneration()) << "no title waits for level generation";
}

// A title that waits for its level to be generated before game-scene popups.
class GeneratingGameplay : public GameplayBehavior {
public:
    // Switched off by the test to stand for a finished level.
    bool generating = true;
    bool WaitForGenerationBeforeGamePopups() const override { return generating; }
};

// The first half lets the wait end normally, the second cancels it. A run after a wait carries its
// own suffix, so it can be told from one started directly by a scene load.
TEST_F(TriggersTest, AGameSceneWaitsForGenerationAndAnotherSceneChangeCancelsTheWait) {
    auto gameplay = std::make_shared<GeneratingGameplay>();
    App::myBehavior->gameplayBehavior = gameplay;
    KVWindowManager* manager = KVWindowManager::Instance();
    SceneDictator::Instance()->OnSceneLoaded.Invoke(SceneType::Game);
    EXPECT_TRUE(manager->waitingForGeneration());
    Step(5);
    EXPECT_TRUE(queue->runs.empty()) << "nothing while the level is generated";
    gameplay->generating = false;
    // No event announces the end of generation, so the manager has to notice the changed answer
    // within these steps.
    Step(2);
    EXPECT_EQ(queue->runs, (std::vector<EntryRun>{{false, "OnScreenChanged:AfterGeneration"}}));
    EXPECT_FALSE(manager->waitingForGeneration());

    queue->runs.clear();
    gameplay->generating = true;
    SceneDictator::Instance()->OnSceneLoaded.Invoke(SceneType::Game);
    // A Lobby load would normally run the entry itself; while a wait is pending it is used up by
    // the cancelling.
    SceneDictator::Instance()->OnSceneLoaded.Invoke(SceneType::Lobby);
    EXPECT_FALSE(manager->waitingForGeneration()) << "the next scene change only cancels the wait";
    gameplay->generating = false;
    // Generation is over now, so a wait that was still alive would run its entry in these steps.
    Step(3);
    EXPECT_TRUE(queue->runs.empty());
}

TEST_F(TriggersTest, WorldPositionThroughAnotherCamera) {
    // Returns a child of the camera object, because the mapping is given two transforms and has to
    // find each camera from there.
    auto make = [](const char* name, engine::Vector3 at, float size) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform().SetPosition(at);
        auto& camera = root->AddComponent<engine::Camera>();
        camera.SetOrthographicSize(size);
        engine::GameObject* child = engine::GameObject::Create("Item", root);
        return child;
    };
    engine::GameObject* self = make("SelfCam", {100, 0, -10}, 5);
    engine::GameObject* target = make("TargetCam", {0, 0, -10}, 10);
    target->transform().SetPosition({4, 2, 0});
    // The offset from the target camera is scaled by 5 / 10 and added to the position of the own
    // camera: 100 + 4 * 0.5 = 102 and 0 + 2 * 0.5 = 1.
    const engine::Vector3 mapped = KVWindowManager::GetWorldPosInSelCamera(self->transform(), target->transform());
    // Same screen point: 4 and 2 units of a camera twice as wide are 2 and 1 here.
    EXPECT_NEAR(mapped.x, 102, 1e-3f);
    EXPECT_NEAR(mapped.y, 1, 1e-3f);
}

}  // namespace
}  // namespace windows_test
