// The application root: title loading, the kept root, the start order and the
// start-up components, the deferred-ready message, server answers, scene loads
// and pause.
#include <gtest/gtest.h>


#include "core/app/AppLoader.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NativeCallbacks.h"
#include "core/app/TrackingComponent.h"
#include "core/app/UpdatePrompt.h"
#include "core/app/WordTrackingComponent.h"
#include "core/net/DLCManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "framework/behaviour/GameBehavior.h"
#include "services/DeviceIdPlugin.h"
#include "services/FacebookPlugin.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "platform/links/InstalledApps.h"
#include "tests/core/app/AppFixture.h"
#include "tests/core/app/Probes.h"
#include "titles/phrase/OMBPlayer.h"

namespace {

using app_test::Journal;
using engine::GameObject;
using engine::SceneManager;

// Starts the application root from scenes and templates, then drives frames, messages, scene loads
// and pauses and checks what the root did. One group of tests boots the packaged content, one
// writes its own selector text, and one uses probe components that write their calls to a shared
// journal. Much of the state looked at is static in App, the journal and the preferences, so
// fixtures and multi-case tests reset it between runs. A scene or template has to be registered
// before it is loaded, and the root starts only when frames run after that.
void RegisterEmptyScene(const std::string& name) { SceneManager::RegisterScene(name, [](engine::Scene&) {}); }

// ---- the packaged start: Bootstrap, selector "Zorbalee", its template ----

class BootstrapTest : public app_test::RealContentTest {
protected:
    // The empty scene gives the tests somewhere to go, to show what survives leaving Bootstrap.
    void SetUp() override {
        RealContentTest::SetUp();
        RegisterEmptyScene("Other");
    }
    // Loading alone does not complete the start, so three frames are run before a test looks at
    // the result.
    void Boot() {
        SceneManager::LoadScene("Bootstrap");
        Step(3);
    }
};

TEST_F(BootstrapTest, RootComesFromTheTitleTemplateAndIsKept) {
    Boot();
    auto apps = Apps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_NE(dynamic_cast<WordApp*>(apps[0]), nullptr);
    // Only the start of the name is compared, so a suffix on the instantiated object is accepted.
    EXPECT_EQ(apps[0]->gameObject().name().rfind("WordApp_Zorbalee", 0), 0u);
    EXPECT_EQ(App::Game(), Kavelin::GameNames::Zorbalee);
    EXPECT_EQ(Kavelin::currentGame, Kavelin::GameNames::Zorbalee);
    EXPECT_TRUE(App::HasAppStarted());
    EXPECT_EQ(engine::Object::FindObjectsOfType<AppLoader>().size(), 0u);  // the loader removed itself
    // Held as a Ref so that the check after the scene change can ask whether the object still
    // exists.
    engine::Ref<App> root(apps[0]);

    SceneManager::LoadScene("Other");
    Step(2);
    EXPECT_TRUE(root);
    EXPECT_EQ(Apps().size(), 1u);

    // A reloaded first scene makes a second root, which removes itself.
    SceneManager::LoadScene("Bootstrap");
    Step(3);
    ASSERT_EQ(Apps().size(), 1u);
    // The survivor has to be the first root; a count of one would also hold if the new root had
    // replaced it.
    EXPECT_EQ(Apps()[0], root.get());
    // One start line over both loads shows that the second root went away without starting the
    // application again.
    EXPECT_EQ(LogCount("startApp "), 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<NativeCallbacks>().size(), 1u);
}

TEST_F(BootstrapTest, ModulesAndTheNineComponents) {
    Boot();
    ASSERT_NE(App::ApiRequester(), nullptr);
    // The agent is an optional that the next line reads, so an empty one has to stop the test.
    ASSERT_TRUE(App::ApiRequester()->UserAgent);
    EXPECT_EQ(*App::ApiRequester()->UserAgent, "Tallowmere/" + DeviceIdPlugin::GetClientVersion() + " (android)");
    EXPECT_EQ(App::ApiRequester()->GameTitle, std::optional<std::string>("Zorbalee"));
    EXPECT_FALSE(DeviceIdPlugin::GetClientVersion().empty());
    EXPECT_NE(App::Storage(), nullptr);
    EXPECT_NE(App::Tracker(), nullptr);
    EXPECT_NE(App::Purchases(), nullptr);
    EXPECT_NE(App::DLC(), nullptr);
    EXPECT_EQ(App::ThemesHandler(), nullptr);  // themes are off in the packaged game configuration
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kSleepNever);

    ASSERT_TRUE(App::components);
    std::vector<std::string> names;
    for (const auto& c : *App::components) names.push_back(c->componentName);
    // The order counts here, not just the set of names, because the components are started in list
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"PurchasesComponent", "AdsComponent", "WordTrackingComponent",
                                               "DeeplinkComponent", "LocalNotificationsComponent",
                                               "UpdatePromptComponent", "FacebookComponent", "ViralComponent",
                                               "UserConsentComponent"}));
    for (const auto& c : *App::components) {
        // Components get the display name, which differs from the selector's "Zorbalee", and they
        // all share one callback object.
        EXPECT_EQ(c->gameName, "Zorbalee Trivia");
        EXPECT_EQ(c->objectName, "NativeCallbacks");
    }

    // Main-thread starts are spread over the next frames: purchases first.
    RunFor(1.0);
    EXPECT_TRUE(App::Purchases()->IsInitialized());
    EXPECT_TRUE(App::Purchases()->logging);
    EXPECT_FALSE(App::Purchases()->InitialProducts().empty());
    EXPECT_FALSE(App::Purchases()->DelayedProducts().empty());
    auto* indexing = platform::Platform::Current()->Indexing();
    ASSERT_EQ(indexing->Actions().size(), 1u);
    EXPECT_EQ(indexing->Actions()[0].name, "Play Zorbalee Trivia");
    EXPECT_EQ(indexing->Actions()[0].url, "https://zorbalee.harbrook-games.example");
}

// A title chosen for the run wins over the selector, names itself to the
// back-end, and leaves the packaged selector as it was.
class ChosenTitleTest : public BootstrapTest {
protected:
    void TearDown() override {
        // The override is static and would carry over into the next test, so it is cleared even
        // when this one fails.
        AppLoader::SetTitleOverride(std::nullopt);
        BootstrapTest::TearDown();
    }
};

TEST_F(ChosenTitleTest, TheRunTitleReplacesTheSelectorsForThisRunOnly) {
    const auto selector = engine::Resources::LoadText(AppLoader::kSelectorPath);
    // Set before Boot, because the loader picks the title while Bootstrap is loading.
    AppLoader::SetTitleOverride(Kavelin::GameNames::Ombrisa);
    Boot();
    auto apps = Apps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0]->gameObject().name().rfind("WordApp_Ombrisa", 0), 0u);
    EXPECT_EQ(App::Game(), Kavelin::GameNames::Ombrisa);
    EXPECT_NE(dynamic_cast<OMBPlayer*>(App::Player()), nullptr);
    ASSERT_NE(App::ApiRequester(), nullptr);
    EXPECT_EQ(App::ApiRequester()->GameTitle, std::optional<std::string>("Ombrisa"));
    // Read again after the boot: the override must work without rewriting the packaged file.
    EXPECT_EQ(engine::Resources::LoadText(AppLoader::kSelectorPath), selector);
    EXPECT_EQ(selector, std::optional<std::string>("Zorbalee"));
}

TEST_F(BootstrapTest, ComponentLookupByBaseType) {
    // Before the boot there is no component list at all. The lookup answers null and logs it, with
    // a different message from the one for a type missing in an existing list.
    EXPECT_EQ(App::GetComponent<TrackingComponent>(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "App :: Components are null"));
    Boot();
    EXPECT_NE(App::GetComponent<WordTrackingComponent>(), nullptr);
    // Asking for the base class finds the derived component, so callers need not know which
    // tracker the title uses.
    EXPECT_EQ(App::GetComponent<TrackingComponent>(), App::GetComponent<WordTrackingComponent>());
    EXPECT_EQ(App::GetComponent<app_test::ProbeA>(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "default : App :: Component Probe"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, " not found."));
}

TEST_F(BootstrapTest, DeferredReadyOnceAfterTheManagerLoaderThenUiReady) {
    // Notes the frame of each delivery and whether the manager loader had finished by then, which
    // can only be seen from inside the handler.
    struct Watcher : engine::Behaviour {
        std::vector<int> frames;
        bool loaderStarted = false;
        void Heard(const Notification&) {
            frames.push_back(engine::Time::frameCount());
            loaderStarted = KVManagerLoader::hasLoadedManagers;
        }
    };
    // This ties the message to a method of the class; the AddObserver call below then subscribes
    // the one instance. Both are needed for a delivery.
    NotificationCenter::RegisterHandler<Watcher>("OnDeferredReady", &Watcher::Heard);
    GameObject* go = GameObject::Create("Watcher");
    // The watcher has to outlive the loads of Bootstrap and Other to be able to count a second
    // message.
    engine::DontDestroyOnLoad(go);
    Watcher& w = go->AddComponent<Watcher>();
    NotificationCenter::DefaultCenter()->AddObserver(&w, "OnDeferredReady");
    double postedAt = -1, uiReadyAt = -1;
    int uiReadyCount = 0;
    WordApp::DeferredGameUIReadyEvent.Add([&] {
        uiReadyAt = engine::Time::timeAsDouble();
        ++uiReadyCount;
    });

    SceneManager::LoadScene("Bootstrap");
    // Finds the frame in which the application started, giving it up to ten frames; -1 means not
    // yet.
    int startFrame = -1;
    for (int i = 0; i < 10 && startFrame < 0; ++i) {
        Step();
        if (App::HasAppStarted()) startFrame = engine::Time::frameCount();
    }
    ASSERT_GE(startFrame, 0);
    while (w.frames.empty() && engine::Time::frameCount() < startFrame + 30) Step();
    ASSERT_EQ(w.frames.size(), 1u);
    // Time does not move between steps, so this is still the time of the frame that delivered the
    // message.
    postedAt = engine::Time::timeAsDouble();
    EXPECT_GT(w.frames[0], startFrame);
    EXPECT_TRUE(w.loaderStarted);
    EXPECT_FALSE(WordApp::DeferredEventHasFired());

    // The second event comes one second after the first: 0.9 seconds is too early, and 0.2 more
    // makes 1.1.
    RunFor(0.9);
    EXPECT_EQ(uiReadyCount, 0);
    RunFor(0.2);
    EXPECT_EQ(uiReadyCount, 1);
    EXPECT_TRUE(WordApp::DeferredEventHasFired());
    // The tolerance is one and a half frames at 60 per second, or 0.025 seconds, since the event
    // can only fire on a frame.
    EXPECT_NEAR(uiReadyAt - postedAt, 1.0, 1.5 / 60.0);

    // A further scene load and three seconds of frames must not bring either event a second time.
    SceneManager::LoadScene("Other");
    RunFor(3.0);
    EXPECT_EQ(w.frames.size(), 1u);
    EXPECT_EQ(uiReadyCount, 1);
}

TEST_F(BootstrapTest, ServerAnswersHandTheUpdatePromptItsKnobSection) {
    Boot();
    // The prompt's settings are stored as JSON text under the section's name and are read when a
    // server answer arrives, not when they are written.
    engine::PlayerPrefs::SetString("update_prompt", R"({"android_version_code": "2.6", "android_url": "store"})");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    ASSERT_TRUE(UpdatePrompt::configuration);
    EXPECT_EQ(UpdatePrompt::configuration->getString("android_version_code"), "2.6");
    // With the section gone, the next answer must replace the old configuration with an empty one,
    // neither keeping the old values nor leaving it null.
    engine::PlayerPrefs::DeleteKey("update_prompt");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    ASSERT_TRUE(UpdatePrompt::configuration);
    EXPECT_FALSE(UpdatePrompt::configuration->Contains("android_version_code"));
}

TEST_F(BootstrapTest, SocialStartAfterFiveSeconds) {
    Boot();
    // Boot has already used three frames, and 4.8 seconds on top still falls short of five; the
    // next 0.4 goes past it.
    RunFor(4.8);
    EXPECT_FALSE(FacebookPlugin::IsInitialized());
    RunFor(0.4);
    EXPECT_TRUE(FacebookPlugin::IsInitialized());
}

// ---- the title selector ----

class SelectorTest : public app_test::GameTest {};

TEST_F(SelectorTest, SelectorTextPicksTheTitle) {
    // The text has to match a title exactly. A trailing line break, a different case or an empty
    // text all give Glimfen, for which no root appears.
    struct Case {
        const char* text;
        Kavelin::GameNames game;
        bool root;
    } cases[] = {
        {"Zorbalee", Kavelin::GameNames::Zorbalee, true},
        {"Zorbalee\n", Kavelin::GameNames::Glimfen, false},
        {"zorbalee", Kavelin::GameNames::Glimfen, false},
        {"", Kavelin::GameNames::Glimfen, false},
        {"Ombrisa", Kavelin::GameNames::Ombrisa, true},
        {"Brockvale", Kavelin::GameNames::Brockvale, true},
    };
    bool first = true;
    for (const auto& c : cases) {
        if (!first) {
            // Each case needs a fresh engine, and a fresh engine needs the game registered again.
            // The first case uses the engine the fixture has already set up.
            StopEngine();
            StartEngine(std::string());
            RegisterGame();
        }
        first = false;
        // Written before the load, because Bootstrap reads the selector.
        WriteContent("perGameConfigs/currentGame.txt", c.text);
        SceneManager::LoadScene("Bootstrap");
        Step(2);
        SCOPED_TRACE(std::string("selector \"") + c.text + "\"");
        EXPECT_EQ(App::Game(), c.game);
        EXPECT_EQ(Apps().size(), c.root ? 1u : 0u);
        if (!c.root) {
            // The error names the template that could not be used, which tells this case from a
            // loader that did nothing.
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "WordApp_Glimfen"));
        }
    }
}

TEST_F(SelectorTest, PlayerRecordHasTheTemplatesClass) {
    WriteContent("perGameConfigs/currentGame.txt", "Ombrisa");
    SceneManager::LoadScene("Bootstrap");
    Step(2);
    EXPECT_NE(dynamic_cast<OMBPlayer*>(App::Player()), nullptr);
}

// ---- the start on a probe root ----

class ProbeStartTest : public app_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The journal is static and would still hold the lines of the test before.
        Journal::Clear();
        app_test::RegisterProbeTemplates();
        RegisterEmptyScene("Other");
        sync = &app_test::InstallCountingSync();
    }
    void TearDown() override {
        // The pause test fixes the clock, which is shared, so it is released here for the tests
        // that follow.
        engine::WallClock::Reset();
        GameTest::TearDown();
    }
    // Creates the root without running a frame, so the caller decides when it starts. The null
    // check does not stop the helper, which goes on to use the object.
    App& Instantiate(const char* path = app_test::kProbeTemplate) {
        GameObject* go = engine::Templates::Instantiate(path);
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<App>();
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : Journal::lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // Counts the user syncs; set anew for each test by SetUp.
    app_test::CountingSync* sync = nullptr;
};

TEST_F(ProbeStartTest, StartOrderAndComponentThreads) {
    Instantiate();
    Step();
    ASSERT_TRUE(App::HasAppStarted());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "startApp "));
    ASSERT_NE(App::player, nullptr);
    EXPECT_TRUE(App::player->isNew);

    // Components are created in order; the worker's start ends before the next exists.
    std::vector<std::string> creation;
    for (const auto& l : Journal::lines)
        if (l.rfind("create:", 0) == 0 || l.rfind("start:", 0) == 0 || l.rfind("end:", 0) == 0) creation.push_back(l);
    // W starts on the worker and its end is logged before T is even created, so the main thread
    // waits for it.
    EXPECT_EQ(creation, (std::vector<std::string>{"create:A", "create:W", "start:W:worker", "end:W", "create:T",
                                                  "create:B"}));
    EXPECT_EQ(sync->flushes, 1);  // the first user sync

    RunFor(0.5);
    auto* a = App::GetComponent<app_test::ProbeA>();
    auto* t = App::GetComponent<app_test::ProbeT>();
    auto* b = App::GetComponent<app_test::ProbeB>();
    ASSERT_TRUE(a && t && b);
    // Main-thread starts are three frames apart. W is not among them, so T follows A directly and
    // B comes six frames after A.
    EXPECT_EQ(t->initFrame - a->initFrame, 3);
    EXPECT_EQ(b->initFrame - t->initFrame, 3);  // a throwing start does not stop the next
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "probe failure in T"));
    // T is listed although it throws, because it writes its line first. W is missing because it
    // started on the worker.
    EXPECT_EQ(Lines("init:"), (std::vector<std::string>{"init:A", "init:T", "init:B"}));
}

TEST_F(ProbeStartTest, CipherSwitchByPlayerAndMarker) {
    struct Case {
        bool storedPlayer;
        bool marker;
        bool enciphering;
    } cases[] = {
        {false, false, false},  // a new player switches it off for good
        {true, false, true},    // a known player without the marker keeps it
        {true, true, false},
    };
    bool first = true;
    for (const auto& c : cases) {
        if (!first) {
            StopEngine();
            StartEngine(std::string());
            RegisterGame();
            app_test::RegisterProbeTemplates();
        }
        first = false;
        CPlayerPrefs::ResetStatics();  // as in a fresh process
        // The preference store outlives the engine, so values from the case before must go before
        // this case writes its own.
        engine::PlayerPrefs::DeleteAll();
        if (c.storedPlayer) engine::PlayerPrefs::SetInt("player_client_created", 1);
        if (c.marker) engine::PlayerPrefs::SetInt("no_cprefs", 1);
        Instantiate();
        Step();
        SCOPED_TRACE(testing::Message() << "stored " << c.storedPlayer << " marker " << c.marker);
        EXPECT_EQ(CPlayerPrefs::isEnciphering(), c.enciphering);
        // The marker and the cipher exclude each other. In the first case the start itself has to
        // write the marker; in the third it was there already.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("no_cprefs"), !c.enciphering);
        if (!c.enciphering) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("no_cprefs"), 1);
        }
        EXPECT_EQ(App::player->isNew, !c.storedPlayer);
    }
}

TEST_F(ProbeStartTest, ServerAnswersSyncThenKnobsThenComponentHooks) {
    // Put in place before the root exists, so that applying the knobs shows up in the journal.
    App::myGameEcon = std::make_unique<app_test::RecordingEcon>();
    Instantiate();
    RunFor(0.5);
    // Throws on the first message only, so the first answer shows that a failing listener is
    // survived and the second shows the normal course.
    struct SyncListener : engine::Behaviour {
        bool throwOnce = true;
        void Heard(const Notification&) {
            Journal::Add("OnServerSync");
            if (throwOnce) {
                throwOnce = false;
                throw std::runtime_error("listener broke");
            }
        }
    };
    NotificationCenter::RegisterHandler<SyncListener>("OnServerSync", &SyncListener::Heard);
    SyncListener& l = GameObject::Create("SyncListener")->AddComponent<SyncListener>();
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    bus->AddObserver(&l, "OnServerSync");

    Journal::Clear();
    bus->PostNotification(nullptr, "OnServerResponded");
    // The knobs and the component hooks still run after the listener has thrown, in the order
    // sync, knobs, components.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"OnServerSync", "knobs", "first:A", "first:W", "first:T",
                                                        "first:B"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "UpdateData :: listener broke"));
    EXPECT_TRUE(App::initialServerCallDone);

    Journal::Clear();
    bus->PostNotification(nullptr, "OnServerResponded");
    // The first answer set initialServerCallDone, so from now on the components get the later hook
    // in place of the first one.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"OnServerSync", "knobs", "later:A", "later:W", "later:T",
                                                        "later:B"}));
}

TEST_F(ProbeStartTest, DeferredServerDataHookHalfASecondAfterAnAnswer) {
    Instantiate();
    Step();
    int calls = 0;
    WordApp::DeferredServerDataReady = [&] { ++calls; };
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    // The delay is half a second: 0.45 is too early, and 0.1 more makes 0.55.
    RunFor(0.45);
    EXPECT_EQ(calls, 0);
    RunFor(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProbeStartTest, FirstSceneLoadNeitherSavesNorSyncsLaterOnesDoBoth) {
    // Here the scene creates the root, as in a real start, so the root's own scene is the first
    // load it could react to.
    SceneManager::RegisterScene("WithRoot", [](engine::Scene&) { engine::Templates::Instantiate(app_test::kProbeTemplate); });
    SceneManager::LoadScene("WithRoot");
    Step(2);
    ASSERT_TRUE(App::HasAppStarted());
    EXPECT_EQ(sync->flushes, 1);  // the start's sync only

    for (int load = 1; load <= 2; ++load) {
        // A new id for each load shows that this load saved the player, and not an earlier one.
        App::Player()->id = "id-" + std::to_string(load);
        SceneManager::LoadScene("Other");
        Step(2);
        // One sync from the start plus one for each later load: 2, then 3.
        EXPECT_EQ(sync->flushes, 1 + load);
        EXPECT_EQ(engine::PlayerPrefs::GetString("player_id"), "id-" + std::to_string(load));
    }
}

TEST_F(ProbeStartTest, LoadingTimesAreRecordedForTimedLoads) {
    SceneManager::RegisterScene("WithRoot", [](engine::Scene&) { engine::Templates::Instantiate(app_test::kProbeTemplate); });
    SceneManager::LoadScene("WithRoot");
    Step(2);
    RunFor(0.5);
    App::StartSceneLoadingTimer();
    // Frames have to pass between starting the timer and the load, or the recorded time could be
    // zero.
    Step(3);
    SceneManager::LoadScene("Other");
    Step(2);
    ASSERT_EQ(App::GetLoadingTimes().size(), 1u);
    EXPECT_GT(App::GetLoadingTimes()[0], 0.0f);
    // Zero means that no timed load is running. The value is reset once the time is recorded,
    // which is why the next load adds nothing.
    EXPECT_EQ(App::sceneStartedLoading, 0.0f);
    SceneManager::LoadScene("Other");  // not timed
    Step(2);
    EXPECT_EQ(App::GetLoadingTimes().size(), 1u);
}

TEST_F(ProbeStartTest, PauseStoresLastSeenAndSavesResumeSyncs) {
    Instantiate();
    Step();
    // A fixed clock makes the stored text predictable to the second.
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc));
    Journal::Clear();
    engine::Application::SetPaused(true);
    // No frame is run after the pause: the date must be set and saved within the call itself.
    EXPECT_EQ(App::Player()->Properties().LastSeenDateString, "2026-03-04 05:06:07");
    EXPECT_EQ(engine::PlayerPrefs::GetString("last_seen_date"), "2026-03-04 05:06:07");
    // Still the one sync from the start, so pausing saves locally but does not sync.
    EXPECT_EQ(sync->flushes, 1);
    EXPECT_TRUE(App::Player()->isNew);

    engine::Application::SetPaused(false);
    EXPECT_EQ(sync->flushes, 2);
    // The player counts as new through the pause and stops being new on resume.
    EXPECT_FALSE(App::Player()->isNew);
    // The flush stands between the two groups: the sync comes before the first component hears of
    // the resume.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"pause:A", "pause:W", "pause:T", "pause:B", "flush", "resume:A",
                                                        "resume:W", "resume:T", "resume:B"}));
}

TEST_F(ProbeStartTest, ResumeBeforeTheStartDoesNothing) {
    Instantiate();  // not started before the next frame
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    // A resume that comes before the start must not sync, since the start does its own sync one
    // frame later.
    EXPECT_EQ(sync->flushes, 0);
    EXPECT_TRUE(Lines("resume:").empty());
    Step();
    EXPECT_EQ(sync->flushes, 1);
}

TEST_F(ProbeStartTest, MissingConfigurationKeepsTheAppUpWithoutModules) {
    Instantiate(app_test::kProbeNoConfigTemplate);
    // Long enough to take in the delayed parts of the start, such as the five-second social one,
    // so that they too run without modules.
    RunFor(7.0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Couldn't initialize data, something is very wrong."));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Dashit?"));
    EXPECT_EQ(App::ApiRequester(), nullptr);
    EXPECT_EQ(App::Storage(), nullptr);
    EXPECT_TRUE(App::HasAppStarted());
    ASSERT_TRUE(App::components);
    // The four probe components are created all the same, only with an empty game name.
    EXPECT_EQ(App::components->size(), 4u);
    EXPECT_EQ(App::components->front()->gameName, "");
}

TEST_F(ProbeStartTest, QuitTracksAndRunsTheQuitHook) {
    Instantiate();
    Step();
    int hook = 0;
    App::onAppQuitAction = [&] { ++hook; };
    // Shut down by hand, so that the hook's effect can be checked before TearDown.
    engine().Shutdown();
    EXPECT_TRUE(App::IsQuitting());
    EXPECT_EQ(hook, 1);
}

}  // namespace

namespace {

class AccessorTest : public app_test::GameTest {};

TEST_F(AccessorTest, TriviaFamilyByTitleNumber) {
    struct Case {
        // Given as plain numbers and cast below. 19 and 23 lie between the matching 17 and 24, so
        // a simple range test would give a wrong answer.
        int title;
        bool trivia;
    } cases[] = {{17, true}, {24, true}, {25, true}, {26, true}, {23, false}, {19, false}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        App::SetGame(static_cast<Kavelin::GameNames>(c.title));
        EXPECT_EQ(App::IsCurrentGameFromTriviaFamily(), c.trivia) << c.title;
    }
}

TEST_F(AccessorTest, EconomyIsKeptAndReplacedWhenAskedForAnotherClass) {
    GameEcon* first = App::getGameEcon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(App::getGameEcon(), first);
    // The kept object already is a GameEcon, so asking by that class returns it and logs nothing.
    EXPECT_EQ(App::GetGameSpecificEcon<GameEcon>(), first);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);

    // The kept economy is not of this class, so it is replaced and both class names are logged.
    // The old pointer is not used after this.
    auto* recording = App::GetGameSpecificEcon<app_test::RecordingEcon>();
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(App::getGameEcon(), recording);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "required type of RecordingEcon"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "type of GameEcon"));
    EXPECT_EQ(App::GetGameSpecificEcon<GameEcon>(), recording);  // a subclass is an answer

    GameBehavior* behavior = App::getBehavior();
    App::SetGame(Kavelin::GameNames::Ombrisa);
    // Unlike the economy, the behavior does not follow a change of title: the first call decides
    // which one is kept.
    EXPECT_EQ(App::getBehavior(), behavior);  // built once, never rebuilt
}

}  // namespace
