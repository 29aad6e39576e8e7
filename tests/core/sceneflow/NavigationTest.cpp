// The first-scene navigator: the unlock gate, the choice of scene, dropped
// loads, the minigame path; and the scene dictator's active scenes and kinds.
#include <gtest/gtest.h>

#include "core/app/Bootstrapper.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/SceneDictator.h"
#include "devtools/SRDebugger_Instantiator.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/core/sceneflow/SceneFlowFixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// Follows a request for a scene through Bootstrapper to the scene that ends up active. The two
// Handle methods wait for the UnlockSceneLoading notification, and HandleNoDeeplinkMinigame
// chooses by the saved keys; LoadScene goes ahead directly. Either way the name is built from kind
// and theme, the scene loads additively, and the one before it is unloaded after a delay. Table
// tests restart the engine for each row. DictatorTest covers SceneDictator, which picks the active
// scene as scenes come and go and reports their kinds.
class NavigatorTest : public sceneflow_test::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        RegisterPlainScene("Start");
    }
    // The navigator in a first scene of its own, as the Bootstrap scene holds it.
    Bootstrapper& StartNavigator() {
        SceneManager::LoadScene("Start");
        Step(1);
        GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
        Step(1);
        events.clear();
        return *Bootstrapper::Instance();
    }
    void Unlock() { NotificationCenter::DefaultCenter()->PostNotification(nullptr, "UnlockSceneLoading"); }
};

// NoDeeplink and MainGame call the Handle methods, which keep their request until an unlock;
// TwoLoadsInOneFrame calls LoadScene, which drops what it cannot run.
enum class Act { NoDeeplink, MainGame, Unlock, TwoLoadsInOneFrame };

// Inside the fixtures the name Step finds the inherited method that advances frames; the type is
// reachable at namespace scope, as in NavigationCase.
struct Step {
    Act act;
    std::vector<std::string> loadedAfter;  // every scene loaded so far, 1 s after the act
};

struct NavigationCase {
    const char* name;
    int currentMinigame;  // "mxr_mini"; -1: not stored
    int enteredMainGame;  // "mxr_mini_dplnk"
    std::vector<Step> steps;
};

TEST_F(NavigatorTest, NavigationTable) {
    using V = std::vector<std::string>;
    // The queue holds one request: NoDeeplink and then MainGame before the unlock load only Game.
    // In the last row the first navigation uses up the unlock, so MainGame leaves the list at
    // LaunchScene until a second Unlock adds Game.
    const std::vector<NavigationCase> table = {
        {"a request before the unlock runs on the unlock", -1, 0,
         {{Act::NoDeeplink, {}}, {Act::Unlock, {"LaunchScene"}}}},
        {"of two queued requests only the last runs", -1, 0,
         {{Act::NoDeeplink, {}}, {Act::MainGame, {}}, {Act::Unlock, {"Game"}}}},
        {"mxr_mini 0 goes to the lobby", 0, 0, {{Act::Unlock, {}}, {Act::NoDeeplink, {"LaunchScene"}}}},
        {"a stored minigame goes to the minigame scene", 2, 0,
         {{Act::Unlock, {}}, {Act::NoDeeplink, {"minigame_framework"}}}},
        {"a player who reached the lobby goes to the lobby", 2, 1,
         {{Act::Unlock, {}}, {Act::NoDeeplink, {"LaunchScene"}}}},
        {"a deep link goes to the game scene", 0, 0, {{Act::Unlock, {}}, {Act::MainGame, {"Game"}}}},
        {"a load requested during a load is dropped", 0, 0,
         {{Act::Unlock, {}}, {Act::TwoLoadsInOneFrame, {"Game"}}}},
        {"after the first navigation a request waits for another unlock", 0, 0,
         {{Act::Unlock, {}},
          {Act::NoDeeplink, {"LaunchScene"}},
          {Act::MainGame, {"LaunchScene"}},
          {Act::Unlock, V{"LaunchScene", "Game"}}}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        StopEngine();
        SetUp();
        // Keys are stored before the navigator is created, so they are in place whenever it reads
        // them. -1 leaves mxr_mini absent, which leads to the lobby just as 0 does.
        if (c.currentMinigame >= 0) engine::PlayerPrefs::SetInt("mxr_mini", c.currentMinigame);
        engine::PlayerPrefs::SetInt("mxr_mini_dplnk", c.enteredMainGame);
        Bootstrapper& nav = StartNavigator();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            switch (c.steps[i].act) {
                case Act::NoDeeplink: nav.HandleNoDeeplinkMinigame(); break;
                case Act::MainGame: nav.HandleDeeplinkMainGame(); break;
                case Act::Unlock: Unlock(); break;
                case Act::TwoLoadsInOneFrame:
                    // IsLoadingScene is set within this call, so the Lobby request that follows in
                    // the same frame is dropped for good: Game is the only load.
                    nav.LoadScene(SceneType::Game, false);
                    nav.LoadScene(SceneType::Lobby, false);
                    break;
            }
            // Long enough for the load, the quarter second before the unload and the unload
            // itself, so the next act meets a navigator that is free again.
            RunFor(1.0);
            EXPECT_EQ(Loaded(), c.steps[i].loadedAfter);
        }
        // Each load unloaded the scene before it and left the new one active.
        EXPECT_EQ(SceneManager::sceneCount(), 1);
        // back() needs a last step that has loaded something; a row ending in an empty list would
        // be undefined behaviour here.
        EXPECT_EQ(ActiveScene(), c.steps.back().loadedAfter.back());
        EXPECT_FALSE(nav.IsLoadingScene);
    }
}

TEST_F(NavigatorTest, LoadIsAdditiveAndThePreviousSceneGoesAfterAQuarterSecond) {
    Bootstrapper& nav = StartNavigator();
    Unlock();
    nav.HandleNoDeeplinkMinigame();
    EXPECT_TRUE(nav.IsLoadingScene);
    EXPECT_TRUE(nav.hasHandled);
    RunFor(1.0);
    const auto* loaded = Find("loaded", "LaunchScene");
    const auto* unloaded = Find("unloaded", "Start");
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(unloaded, nullptr);
    EXPECT_EQ(loaded->mode, engine::LoadSceneMode::Additive);
    EXPECT_GE(unloaded->time - loaded->time, Bootstrapper::kUnloadDelay - 1e-6);
    // Reaching the lobby stores 1, and from then on the lobby is chosen over a stored minigame.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mxr_mini_dplnk", 0), 1);
}

TEST_F(NavigatorTest, UnknownSceneDoesNotBlockLaterLoads) {
    Bootstrapper& nav = StartNavigator();
    UseTheme(Themes::Neon);
    SceneManager::RegisterScene("Game_Neon", [](engine::Scene&) {});
    // "LaunchScene_Neon" is registered by the game; a kind without a scene is not.
    nav.LoadScene(SceneType::Library, false);
    // If the flag stayed up after a name with no scene, the Game call below would be dropped as a
    // load during a load.
    EXPECT_FALSE(nav.IsLoadingScene);
    nav.LoadScene(SceneType::Game, false);
    RunFor(1.0);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game_Neon"}));
}

TEST_F(NavigatorTest, SavedKeys) {
    Bootstrapper& nav = StartNavigator();
    EXPECT_EQ(nav.CurrentMinigame(), 0);
    nav.SetCurrentMinigame(4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mxr_mini", 0), 4);
    EXPECT_EQ(nav.DeeplinkedWhichMinigame(), -1);
    nav.SetDeeplinkedWhichMinigame(7);
    EXPECT_EQ(nav.DeeplinkedWhichMinigame(), 7);
    EXPECT_FALSE(nav.DeeplinkConsumed());
    nav.SetDeeplinkConsumed(true);
    // The flag is kept as the presence of a string key: true writes it, false deletes it instead
    // of storing another value.
    EXPECT_EQ(engine::PlayerPrefs::GetString("mxr_deeplink_consumed"), "consumed");
    EXPECT_TRUE(nav.DeeplinkConsumed());
    nav.SetDeeplinkConsumed(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("mxr_deeplink_consumed"));
    nav.SetHasEnteredMainGame(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mxr_mini_dplnk", 0), 1);
}

struct MinigameCase {
    const char* name;
    bool testDevice;
    bool debugObjectKept;
};

TEST_F(NavigatorTest, MinigameLoadRemovesTheManagersAndAddsTheDebugInstantiator) {
    const MinigameCase table[] = {{"ordinary device", false, false}, {"test device", true, true}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        StopEngine();
        SetUp();
        if (c.testDevice) CompanyDevices::Instance()->ReturnType(true);
        engine::PlayerPrefs::SetInt("mxr_mini", 1);
        Bootstrapper& nav = StartNavigator();
        engine::Templates::Instantiate(KVManagerLoader::kLoaderTemplate);
        Step(2);
        // Makes sure there is a manager loader to remove; otherwise the empty list checked after
        // the load would prove nothing.
        ASSERT_EQ(engine::Object::FindObjectsOfType<KVManagerLoader>().size(), 1u);
        Unlock();
        nav.HandleNoDeeplinkMinigame();
        RunFor(1.0);
        EXPECT_EQ(Loaded(), (std::vector<std::string>{"minigame_framework"}));
        EXPECT_TRUE(engine::Object::FindObjectsOfType<KVManagerLoader>().empty());
        EXPECT_FALSE(KVManagerLoader::hasLoadedManagers);
        EXPECT_TRUE(SRDebugger_Instantiator::hasInited);
        EXPECT_EQ(GameObject::Find("SR DEBUG INSTANTIATOR") != nullptr, c.debugObjectKept);
    }
}

struct SuffixCase {
    const char* name;
    bool themesOn;
    bool handler;
    Themes theme;
    SceneType type;
    const char* expected;
};

TEST_F(NavigatorTest, SceneNamesCarryTheThemeExceptMinigames) {
    // A kind gives a base name and the theme adds a suffix: Lobby with Neon is LaunchScene plus
    // _Neon. A missing handler, themes switched off or theme None each leave the base name, and
    // Minigame takes no suffix at all.
    const SuffixCase table[] = {
        {"no theme handler", false, false, Themes::None, SceneType::Lobby, "LaunchScene"},
        {"themes off in the configuration", false, true, Themes::Neon, SceneType::Lobby, "LaunchScene"},
        {"theme None", true, true, Themes::None, SceneType::Lobby, "LaunchScene"},
        {"a set theme", true, true, Themes::Neon, SceneType::Lobby, "LaunchScene_Neon"},
        {"a set theme, game scene", true, true, Themes::Flat, SceneType::Game, "Game_Flat"},
        {"a set theme, store scene", true, true, Themes::Vov, SceneType::Store, "GameStoreScene_Vov"},
        {"minigame with a set theme", true, true, Themes::Neon, SceneType::Minigame, "minigame_framework"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        StopEngine();
        SetUp();
        if (c.handler) UseTheme(c.theme);
        // Set after UseTheme, so the row's own value stands; row two needs a theme that is set
        // while themes are off.
        if (App::config) App::config->gameConfig->themesEnabled = c.themesOn;
        EXPECT_EQ(Bootstrapper::SceneNameFor(c.type), c.expected);
    }
    // The themed lobby is a registered scene the navigator loads.
    UseTheme(Themes::Neon);
    // The engine of the last row is still running with themes on, so the suffix applies to this
    // load too.
    Bootstrapper& nav = StartNavigator();
    nav.LoadScene(SceneType::Lobby, false);
    RunFor(1.0);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"LaunchScene_Neon"}));
}

// ---- the scene dictator ----

class DictatorTest : public sceneflow_test::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (const char* name : {"Start", "GameStoreScene", "Leagues"}) RegisterPlainScene(name);
        SceneManager::LoadScene("Start");
        Step(1);
        // Taken after Start has loaded, so loadedKinds does not begin with an entry for Start.
        dictator = SceneDictator::Instance();
        dictator->OnSceneLoaded.Add([this](SceneType t) { loadedKinds.push_back(t); });
        dictator->OnSceneUnloaded.Add([this](SceneType t) { unloadedKinds.push_back(t); });
    }
    SceneDictator* dictator = nullptr;
    std::vector<SceneType> loadedKinds, unloadedKinds;
};

TEST_F(DictatorTest, AcceptedKindsBecomeActiveAndBothEventsCarryKinds) {
    SceneManager::LoadSceneAsync("GameStoreScene", engine::LoadSceneMode::Additive);
    RunFor(0.2);
    EXPECT_EQ(ActiveScene(), "Start");  // a store scene goes on top
    EXPECT_EQ(SceneDictator::lastOverlayedScene, SceneType::Store);
    EXPECT_EQ(dictator->GetOverlayedSceneType(), SceneType::Store);

    SceneManager::LoadSceneAsync("Leagues", engine::LoadSceneMode::Additive);
    RunFor(0.2);
    EXPECT_EQ(ActiveScene(), "Leagues");
    EXPECT_EQ(SceneDictator::lastOverlayedScene, SceneType::Leagues);
    EXPECT_EQ(loadedKinds, (std::vector<SceneType>{SceneType::Store, SceneType::Leagues}));

    SceneManager::UnloadSceneAsync("Leagues");
    RunFor(0.2);
    EXPECT_EQ(unloadedKinds, (std::vector<SceneType>{SceneType::Leagues}));
    // The kind of the scene active after the unload: the first still loaded, "Start".
    EXPECT_EQ(ActiveScene(), "Start");
    // GameStoreScene is still loaded on top, yet the record follows the active scene and does not
    // fall back to Store.
    EXPECT_EQ(SceneDictator::lastOverlayedScene, SceneType::Minigame);  // "Start" matches no kind test
}

TEST_F(DictatorTest, SurvivesTheSceneItWasMadeIn) {
    // Start is replaced by the Single load, and the Ref would test false if the dictator had gone
    // with it. The listeners survive as well, since Leagues reaches loadedKinds.
    engine::Ref<SceneDictator> kept(dictator);
    SceneManager::LoadScene("Leagues");
    Step(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(loadedKinds, (std::vector<SceneType>{SceneType::Leagues}));
    EXPECT_EQ(SceneDictator::Instance(), kept.get());
}

TEST_F(DictatorTest, ActiveKindComesFromTheTitleBehaviour) {
    // The base behaviour has no title logic: it logs and answers Minigame.
    EXPECT_EQ(dictator->GetActiveSceneType(), SceneType::Minigame);
    EXPECT_FALSE(dictator->IsInGameScene());
    EXPECT_GE(LogCount("but behavior logic has not been set up"), 1);

    struct ByName : MetaGameBehavior {
        SceneType getActiveSceneType() const override {
            return GetSceneTypeFromSceneName(engine::SceneManager::GetActiveScene()->name());
        }
    };
    // IsInGameScene() asks the current behaviour, so swapping it changes the answer of the same
    // dictator: with scene Game active it is now true.
    App::getBehavior()->metaGameBehavior = std::make_shared<ByName>();
    SceneManager::RegisterScene("Game", [](engine::Scene&) {});
    SceneManager::LoadScene("Game");
    Step(2);
    EXPECT_TRUE(dictator->IsInGameScene());
}

}  // namespace
