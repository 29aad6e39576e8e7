/*
 * Checks scene loading, unloading and activation. The fixture registers three scenes whose
 * builders each make one root with a Recorder, and it turns the SceneManager signals into strings,
 * so tests can compare scene events and object callbacks separately. Requests are queued and
 * carried out during a later step, which is why tests step the engine, or run it until an
 * operation is done, before looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

using Strings = std::vector<std::string>;

class Scenes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        for (const char* name : {"Boot", "Lobby", "Game"}) {
            // The builder runs long after this loop. Capturing the pointer by value is enough
            // because it refers to a string literal.
            SceneManager::RegisterScene(name, [name](Scene&) {
                auto* root = GameObject::Create(std::string(name) + "Root");
                root->AddComponent<Recorder>(name);
            });
        }
        SceneManager::sceneLoaded().Add([this](Scene& s, LoadSceneMode m) {
            events.push_back(std::string("loaded ") + s.name() + (m == LoadSceneMode::Additive ? " +" : ""));
        });
        SceneManager::sceneUnloaded().Add([this](Scene& s) { events.push_back("unloaded " + s.name()); });
        SceneManager::activeSceneChanged().Add([this](Scene*, Scene* now) {
            events.push_back("active " + (now ? now->name() : std::string("none")));
        });
    }
    Strings events;
};

// Registration order sets the build index, so Boot is 0. The starting scene "Untitled" is unloaded
// first, then Boot becomes active, and the loaded signal comes last. The new root gets its full
// set of callbacks, Awake to LateUpdate, within that one step.
TEST_F(Scenes, LoadTakesEffectNextFrameAndWakesObjectsAfterTheBuilder) {
    SceneManager::LoadScene("Boot");
    EXPECT_FALSE(SceneManager::IsLoaded("Boot"));
    Step();
    ASSERT_TRUE(SceneManager::IsLoaded("Boot"));
    Scene* boot = SceneManager::GetActiveScene();
    EXPECT_EQ(boot->name(), "Boot");
    EXPECT_EQ(boot->buildIndex(), 0);
    ASSERT_EQ(boot->rootCount(), 1);
    EXPECT_EQ(boot->GetRootGameObjects()[0]->name(), "BootRoot");
    EXPECT_EQ(events, (Strings{"unloaded Untitled", "active Boot", "loaded Boot"}));
    EXPECT_EQ(Journal(), (Strings{"Boot:Awake", "Boot:OnEnable", "Boot:Start", "Boot:Update", "Boot:LateUpdate"}));
}

// An object marked DontDestroyOnLoad outlives the scene it was created in, while Boot's own root
// is destroyed and gets OnDestroy. The count of 1 at the end shows that the place holding kept
// objects is not counted as a scene.
TEST_F(Scenes, AdditiveLoadThenUnloadOfTheFirstKeepsKeptObjects) {
    SceneManager::LoadScene("Boot");
    Step();
    auto* kept = GameObject::Create("App");
    // Refs test false once their object is destroyed, so both fates can be checked after the
    // unload.
    Ref<GameObject> keptRef(kept);
    DontDestroyOnLoad(kept);
    Ref<GameObject> bootRoot(GameObject::Find("BootRoot"));
    events.clear();

    auto load = SceneManager::LoadSceneAsync("Lobby", LoadSceneMode::Additive);
    ASSERT_TRUE(load);
    ASSERT_TRUE(engine().RunUntil([&] { return load->isDone(); }, 10));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot") << "additive loads leave the active scene";
    // Lobby is made active before Boot goes, so the change of active scene is recorded ahead of
    // the unload.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Lobby"));

    auto unload = SceneManager::UnloadSceneAsync("Boot");
    ASSERT_TRUE(unload);
    ASSERT_TRUE(engine().RunUntil([&] { return unload->isDone(); }, 10));
    EXPECT_FALSE(SceneManager::IsLoaded("Boot"));
    EXPECT_FALSE(bootRoot);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(keptRef->activeInHierarchy());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(events, (Strings{"loaded Lobby +", "active Lobby", "unloaded Boot"}));
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Boot:OnDestroy"), Journal().end());
}

// With activation withheld, progress stays at 0.9 however many frames pass, and the scene does not
// count as loaded. Once allowed, one step finishes it, and the completed signal fires once.
TEST_F(Scenes, AsyncLoadHeldAtNineTenthsCompletesWhenAllowed) {
    auto op = SceneManager::LoadSceneAsync("Game");
    op->SetAllowSceneActivation(false);
    int completions = 0;
    op->completed().Add([&](AsyncOperation&) { ++completions; });
    Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(SceneManager::IsLoaded("Game"));
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(SceneManager::IsLoaded("Game"));
    EXPECT_EQ(completions, 1);
}

// Operations run strictly in request order. The second is free to activate, yet it stays at
// progress 0 until the first is released.
TEST_F(Scenes, AHeldOperationHoldsBackTheOnesBehindIt) {
    auto first = SceneManager::LoadSceneAsync("Lobby", LoadSceneMode::Additive);
    first->SetAllowSceneActivation(false);
    auto second = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    Step(10);
    EXPECT_FALSE(second->isDone());
    EXPECT_FLOAT_EQ(second->progress(), 0.0f);
    first->SetAllowSceneActivation(true);
    ASSERT_TRUE(engine().RunUntil([&] { return second->isDone(); }, 10));
    EXPECT_TRUE(SceneManager::IsLoaded("Lobby"));
    EXPECT_TRUE(SceneManager::IsLoaded("Game"));
}

// Both requests made before the step are carried out in it, in order, giving two scenes. The later
// single load then removes both, not just the active one.
TEST_F(Scenes, SingleLoadReplacesEveryLoadedScene) {
    SceneManager::LoadScene("Boot");
    SceneManager::LoadScene("Lobby", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    SceneManager::LoadScene("Game");
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "Game");
    EXPECT_EQ(GameObject::Find("BootRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(Scenes, NewObjectsGoToTheActiveScene) {
    SceneManager::LoadScene("Boot");
    SceneManager::LoadScene("Lobby", LoadSceneMode::Additive);
    Step();
    // Lobby was loaded last, but additively, so Boot is still the active scene.
    EXPECT_EQ(GameObject::Create("x")->scene()->name(), "Boot");
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Lobby"));
    EXPECT_EQ(GameObject::Create("y")->scene()->name(), "Lobby");
}

// An unknown name logs one error from each load call, two in all, and the async form also returns
// null. Unloading is refused for the only loaded scene and for Lobby, which is registered but not
// loaded.
TEST_F(Scenes, FailuresAreReportedNotHidden) {
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
    SceneManager::LoadScene("Boot");
    Step();
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Boot"), nullptr) << "the last loaded scene stays";
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Lobby"), nullptr);
    EXPECT_TRUE(SceneManager::IsLoaded("Boot"));
}

// The exception is logged and goes no further. The scene still counts as loaded, and what the
// builder made before throwing stays in it.
TEST_F(Scenes, ABuilderThatThrowsStillLeavesALoadedScene) {
    SceneManager::RegisterScene("Broken", [](Scene&) {
        GameObject::Create("made before the throw");
        throw std::runtime_error("bad scene");
    });
    SceneManager::LoadScene("Broken");
    Step();
    EXPECT_TRUE(SceneManager::IsLoaded("Broken"));
    EXPECT_NE(GameObject::Find("made before the throw"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "bad scene"));
}

}  // namespace
