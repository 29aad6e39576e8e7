/*
 * Runs the application's life cycle and holds the shared services that other code reaches through
 * static accessors. Awake keeps one instance across scenes; Start then loads the player, builds
 * the main modules, creates the start-up components and calls the title's startApp. Scene loads
 * and pauses later save the player and request data flushes. Nearly all state is static, so it
 * outlives a single component and has to be cleared by ResetStatics before a fresh engine is used.
 */
#include "core/app/App.h"

#include "devtools/panel/EngineLoggerListener.h"

#include <exception>
#include <thread>

#include "core/app/AppConfigs.h"
#include "core/app/GDPRHelper.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/net/DLCManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/net/StorageManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/D.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "titles/answers/CVNEcon.h"
#include "titles/editions/BKVEcon.h"
#include "titles/editions/HVSEcon.h"
#include "titles/phrase/OMBEcon.h"
#include "trivia/quiz/ZBLEcon.h"
#include "ui/themes/ThemesHandler.h"

bool App::initialServerCallDone = false;
bool App::appStarted = false;
std::vector<float> App::sceneLoadingTimes;
// Zero means that no scene load is being timed.
float App::sceneStartedLoading = 0;
std::function<void()> App::onAppQuitAction;
Kavelin::GameNames App::game = Kavelin::GameNames::None;
std::unique_ptr<GameBehavior> App::myBehavior;
std::unique_ptr<GameEcon> App::myGameEcon;
// Null until awakeApp has run, which is also how awakeApp knows that it has not run yet.
std::unique_ptr<std::vector<std::unique_ptr<AppComponent>>> App::components;
std::shared_ptr<AppConfigs> App::config;
bool App::created = false;
engine::Ref<engine::GameObject> App::objectContainer;
std::unique_ptr<harbrook::storage::StorageManager> App::storageManager;
std::unique_ptr<harbrook::net::JsonApiRequester> App::networkManager;
// The two manager pointers are borrowed from their singletons; App never deletes them.
TrackerManager* App::trackerManager = nullptr;
InAppPurchasesManager* App::inAppPurchasesManager = nullptr;
engine::Ref<DLCManager> App::dlcManager;
engine::Ref<ThemesHandler> App::themesHandler;
std::shared_ptr<Player> App::player;
bool App::isQuitting = false;
int App::quitToken_ = 0;

App::App() = default;
App::~App() = default;

void App::Register() {
    engine::TypeRegistry::Register<App>("App");
    // Awake and OnDestroy pass this same text to the notification center, so the three must change
    // together.
    NotificationCenter::RegisterHandler<App>("OnServerResponded", &App::OnServerResponded);
}

// Tokens are zeroed without unsubscribing, so this belongs at the start of a fresh engine and not
// in the middle of a run. It also frees the start-up components, whose plain pointers
// InitMainThreadComponents holds while it is running.
void App::ResetStatics() {
    DeviceIdPlugin::ResetStatics();
    initialServerCallDone = false;
    appStarted = false;
    sceneLoadingTimes.clear();
    sceneStartedLoading = 0;
    onAppQuitAction = nullptr;
    game = Kavelin::GameNames::None;
    myBehavior.reset();
    myGameEcon.reset();
    components.reset();
    config.reset();
    created = false;
    objectContainer.reset();
    storageManager.reset();
    networkManager.reset();
    trackerManager = nullptr;
    inAppPurchasesManager = nullptr;
    dlcManager.reset();
    themesHandler.reset();
    player.reset();
    isQuitting = false;
    quitToken_ = 0;
}

// ---- creation ----

void App::Awake() {
    // An App on a second game object, for example when its scene is loaded again, removes itself.
    // Its persisted_ stays false, which makes Start and OnDestroy skip the work of the kept
    // instance.
    if (created && objectContainer.get() != &gameObject()) {
        engine::Destroy(&gameObject());
        return;
    }
    transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
    created = true;
    objectContainer = &gameObject();
    persisted_ = true;

    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->AddObserver(this, "OnServerResponded");
    // The callback captures this, so the token is kept for OnDestroy to remove it; otherwise a
    // later scene load would call into a destroyed object.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneLoaded(scene, mode); });
    // Quit_event is static and needs no instance, so it is subscribed once per run and stays
    // subscribed when this object goes.
    if (!quitToken_) quitToken_ = engine::Application::quitting().Add([] { Quit_event(); });
}

void App::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    if (!persisted_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, "OnServerResponded");
}

// ---- start ----

void App::Start() {
    if (!persisted_) return;
    engine::Log::Info("startApp ");

    ::Player* record = Player();
    if (!record) engine::Log::Error("error creating Player");

    // The key carries the choice made for a new player into later runs. In the first run isNew is
    // true and the key is written; in the next isNew may be false, but the key leads to the same
    // branch. An existing player without the key keeps the default mode.
    if ((record && record->isNew) || engine::PlayerPrefs::HasKey("no_cprefs")) {
        CPlayerPrefs::useRijndael(false);
        engine::PlayerPrefs::SetInt("no_cprefs", 1);
        engine::PlayerPrefs::Save();
    }

    // The order matters: components and startApp may use the modules built here. Components that
    // run on a worker have finished when startApp is called, while main-thread ones begin only at
    // the end of a frame and so come after it.
    initMainModules();
    awakeApp();
    startApp();
    GDPRHelper::RequestLocation();
    if (ServerHandler* sync = ServerHandler::Instance()) sync->RequestDataFlush(false, false);
}

void App::initMainModules() {
    AppConfigs* configs = Configuration();
    if (!configs) engine::Log::Error("Couldn't initialize data, something is very wrong.");
    // Without a configuration the salt, requester and storage are skipped, but the managers below
    // are still set up.
    if (configs) CPlayerPrefs::setSalt(configs->appConfig->prefsSalt);

    // The requester and the knob store are built from the configuration's
    // addresses; without one the run goes on without them.
    if (configs && !networkManager) {
        const ApplicationConfig& app = *configs->appConfig;
        // The callback looks the requester up when it is called instead of capturing it, because
        // networkManager is not yet assigned during construction and may be reset later. It does
        // nothing while there is none.
        networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            app.ProductionServerURL, [] {
                if (auto* requester = App::ApiRequester()) requester->Dequeue();
            },
            LogServer(), app.GetAdminURL(), true);
        networkManager->UserAgent =
            std::string(engine::Application::kProductName) + "/" + DeviceIdPlugin::GetClientVersion() + " (" + DeviceProperties::Platform() + ")";
        // The back-end serves every title and picks the title's knob sections by it.
        if (Game() != Kavelin::GameNames::None && !Kavelin::NameOf(Game()).empty())
            networkManager->GameTitle = std::string(Kavelin::NameOf(Game()));
    }
    if (configs && !storageManager) {
        const ApplicationConfig& app = *configs->appConfig;
        // The parts are joined with a slash: "data" and "quiz" give "data/quiz".
        storageManager =
            std::make_unique<harbrook::storage::StorageManager>(app.ResourcesDataPath + "/" + app.gamePathName);
        storageManager->initialize();
    }
    if (!trackerManager) trackerManager = TrackerManager::Instance();
    if (!inAppPurchasesManager) inAppPurchasesManager = InAppPurchasesManager::Instance();
    if (!PurchasesHandler::Instance())
        engine::Log::Error("PurchasesHandler.Instance was not instantiated for some odd reason.");
    // Before any purchase completes, so the first one of the run earns its tier points too.
    if (GameBehavior* behavior = getBehavior(); behavior && behavior->metaGameBehavior &&
                                                 behavior->metaGameBehavior->supportsBonusRewards())
        KVBonusRewardsHandler::Instance();
    if (!SubscriptionHandler::Instance())
        engine::Log::Error("SubscriptionHandler.Instance was not instantiated for some odd reason.");
    // Both handlers are added to the kept game object, so they survive scene changes along with
    // App.
    if (!dlcManager) dlcManager = &gameObject().AddComponent<DLCManager>();
    // The leading :: is needed because App::ThemesHandler, a static function, hides the class name
    // here. The handler is created even when themes are off; the accessor does the filtering.
    if (!themesHandler) themesHandler = &gameObject().AddComponent<::ThemesHandler>();
    // Called this late so that an override finds the requester, storage and managers already set
    // up.
    initCustomBackend();
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetSleepTimeout(engine::Application::kSleepSystemSetting);
}

void App::awakeApp() {
    // Makes a second call harmless: components are created once per run.
    if (components) return;
    components = std::make_unique<std::vector<std::unique_ptr<AppComponent>>>();
    std::vector<AppComponent*> mainThread;
    for (const AppComponentType& type : GameComponents()) {
        // With A (worker), B (main thread) and C (worker), A is created and finished, B is created
        // and set aside, C is created and finished, and B starts later in the routine. The loop
        // never deletes these pointers, since the components list is the owner.
        AppComponent* component = type.create(GameComponentArguments());
        if (component->RunInMainThread()) {
            mainThread.push_back(component);
            continue;
        }
        // Joined at once: start-up stays sequential and needs no lock.
        std::thread worker([component, name = type.name] {
            // An exception leaving a thread's function would end the whole process, so it is
            // logged here and the next component still gets its turn.
            try {
                component->initAsynchronous();
            } catch (const std::exception& e) {
                engine::Log::Exception(name + ".onStartApp: " + e.what());
            } catch (...) {
                engine::Log::Exception(name + ".onStartApp: unknown exception");
            }
        });
        worker.join();
    }
    StartRoutine(InitMainThreadComponents(std::move(mainThread)));
}

// The list is taken by value so that it lives in the routine's own frame after awakeApp has
// returned.
engine::Routine App::InitMainThreadComponents(std::vector<AppComponent*> list) {
    // Every start lands at the end of a frame, three frames after the previous one.
    co_await engine::EndOfFrame{};
    // If the routine begins in frame 10, three components start at the ends of frames 10, 13 and
    // 16.
    for (AppComponent* component : list) {
        try {
            component->initializeOnMainThread();
        } catch (const std::exception& e) {
            engine::Log::Exception(component->componentName + ".initializeOnMainThread: " + e.what());
        } catch (...) {
            engine::Log::Exception(component->componentName + ".initializeOnMainThread: unknown exception");
        }
        // The waits stand outside the try block, so a component that failed is followed by the
        // same pause.
        co_await engine::EndOfFrame{};
        co_await engine::EndOfFrame{};
        co_await engine::EndOfFrame{};
    }
    co_await engine::EndOfFrame{};
}

void App::StartUpdateComponents() {
    if (!components) return;
    for (auto& c : *components) c->onStartUpdate();
}

// ---- server answers, scenes, pause, quit ----

void App::OnServerResponded(const Notification&) { OnServerUpdatedData(); }

void App::SceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    // The first load seen by this instance only hooks up the log listener; saving, flushing and
    // timing begin with the second.
    if (isFistSceneLoad) {
        isFistSceneLoad = false;
        EngineLoggerListener::RegisterForLogs();
        return;
    }
    if (::Player* record = Player()) record->SaveState();
    if (ServerHandler* sync = ServerHandler::Instance()) sync->RequestDataFlush(false, false);
    float now = engine::Time::time();
    // A start at 12.0 and a load at 14.5 record 2.5 seconds and clear the timer. A load without
    // StartSceneLoadingTimer is not recorded, and one ending at the very same time stays pending.
    if (sceneStartedLoading != 0 && sceneStartedLoading < now) {
        sceneLoadingTimes.push_back(now - sceneStartedLoading);
        sceneStartedLoading = 0;
    }
}

void App::OnApplicationPause(bool paused) {
    // Pauses during start-up are ignored until appStarted is set.
    if (!appStarted) return;
    if (paused) {
        if (::Player* record = Player()) {
            // The invariant culture keeps the text the same under any device language, and the
            // stamp is set before SaveState so that it is part of the save.
            record->Properties().LastSeenDateString =
                engine::DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant());
            record->SaveState();
        }
    } else if (ServerHandler* sync = ServerHandler::Instance()) {
        sync->RequestDataFlush(false, false);
    }
    if (components)
        for (auto& c : *components) c->onApplicationPause(paused);
    // Cleared after the components were told, so their resume handlers still see a new player as
    // new. It reads player directly, which avoids creating a record just for this.
    if (!paused && player) player->isNew = false;
}

void App::Quit_event() {
    TrackingComponent::TrackSession(true, false);
    // Set before the quit action, so that code called from it gets true from IsQuitting.
    isQuitting = true;
    if (onAppQuitAction) onAppQuitAction();
}

void App::Quit() {
    TrackingComponent::TrackSession(true, true);
    isQuitting = true;
    engine::Application::Quit();
}

void App::StartSceneLoadingTimer() { sceneStartedLoading = engine::Time::time(); }

// ---- accessors ----

Player* App::Player() {
    // Without a cached record, the kept App is asked first and then the scene is searched, which
    // covers calls made before Awake. A null answer is not cached, so a later call tries again.
    if (player) return player.get();
    App* app = objectContainer ? objectContainer->GetComponent<App>() : nullptr;
    if (!app) app = engine::Object::FindObjectOfType<App>();
    if (!app || !app->playerData) return nullptr;
    std::shared_ptr<::Player> record = app->playerData->CreateOfSameClass();
    app->playerData = record;
    // Stored before Load, so a call to App::Player from inside Load gets this record instead of
    // starting a second one.
    player = record;
    record->Load();
    return record.get();
}

AppConfigs* App::Configuration() {
    // Only a found configuration is cached; while there is none, each call searches and logs
    // again.
    if (!config) {
        App* app = objectContainer ? objectContainer->GetComponent<App>() : nullptr;
        if (!app) app = engine::Object::FindObjectOfType<App>();
        if (app) config = app->appConfigs;
    }
    if (!config) engine::Log::Error("Dashit?");
    return config.get();
}

GameBehavior* App::getBehavior() {
    // Built from the title current at the first call; a later SetGame leaves the cached object
    // unchanged.
    if (!myBehavior) myBehavior = std::make_unique<GameBehavior>(game);
    return myBehavior.get();
}

// A subclass of the title's economy class matches too (an HVSEcon suits title 17).
bool App::DoesEconMatchGame() {
    GameEcon* econ = myGameEcon.get();
    if (!econ) return false;
    switch (static_cast<int>(game)) {
        case 17:
        case 24: return dynamic_cast<ZBLEcon*>(econ) != nullptr;
        case 19: return dynamic_cast<OMBEcon*>(econ) != nullptr;
        case 23: return dynamic_cast<CVNEcon*>(econ) != nullptr;
        case 25: return dynamic_cast<HVSEcon*>(econ) != nullptr;
        case 26: return dynamic_cast<BKVEcon*>(econ) != nullptr;
        // Titles not listed accept whatever economy is cached: after a switch from 19 to an
        // unlisted title, the OMBEcon stays.
        default: return true;
    }
}

// A replacement holds its constructor defaults until the next knob read.
GameEcon* App::getGameEcon() {
    // These cases must agree with DoesEconMatchGame; a mismatch would rebuild the economy on each
    // call and lose its values. For title 19 a cached plain GameEcon fails the check and an
    // OMBEcon takes its place. Replacing destroys the old object, so callers should not hold the
    // pointer across a title change.
    if (myGameEcon && DoesEconMatchGame()) return myGameEcon.get();
    switch (static_cast<int>(game)) {
        case 17:
        case 24: myGameEcon = std::make_unique<ZBLEcon>(); break;
        case 19: myGameEcon = std::make_unique<OMBEcon>(); break;
        case 23: myGameEcon = std::make_unique<CVNEcon>(); break;
        case 25: myGameEcon = std::make_unique<HVSEcon>(); break;
        case 26: myGameEcon = std::make_unique<BKVEcon>(); break;
        default: myGameEcon = std::make_unique<GameEcon>(); break;
    }
    return myGameEcon.get();
}

void App::ReplaceGameEcon(std::unique_ptr<GameEcon> econ, const std::type_info& wanted) {
    // Both types are logged before the assignment below destroys the old economy. The new one must
    // still pass DoesEconMatchGame, or the next getGameEcon replaces it again.
    if (myGameEcon) {
        engine::Log::Error("required type of " + engine::TypeRegistry::ClassNameOf(std::type_index(wanted)));
        engine::Log::Error("type of " + engine::TypeRegistry::ClassNameOf(std::type_index(typeid(*myGameEcon))));
    }
    myGameEcon = std::move(econ);
}

bool App::IsCurrentGameFromTriviaFamily() {
    using Kavelin::GameNames;
    return game == GameNames::Zorbalee || game == GameNames::Wendmark || game == GameNames::Halvesta ||
           game == GameNames::Brockvale;
}

// App keeps ownership of what these accessors return. The results are null before initMainModules
// has run, and storage and requester stay null without a configuration.
harbrook::storage::StorageManager* App::Storage() { return storageManager.get(); }
harbrook::net::JsonApiRequester* App::ApiRequester() { return networkManager.get(); }
TrackerManager* App::Tracker() { return trackerManager; }
InAppPurchasesManager* App::Purchases() { return inAppPurchasesManager; }
DLCManager* App::DLC() { return dlcManager.get(); }

ThemesHandler* App::ThemesHandler() {
    // Reads the cached configuration directly, so asking for themes early gives null without a
    // search or an error line.
    AppConfigs* configs = config.get();
    if (!configs || !configs->gameConfig->themesEnabled) return nullptr;
    return themesHandler.get();
}

// The caller's matcher does the type test, which is what makes the static_cast in GetComponent
// valid; type serves only the log text. If several components match, the one created first wins.
AppComponent* App::FindComponent(bool (*matches)(const AppComponent*), const std::type_info& type) {
    if (!components || components->empty()) {
        D::LogClientError("App :: Components are null", "default", nullptr);
        return nullptr;
    }
    for (auto& c : *components)
        if (matches(c.get())) return c.get();
    D::LogClientError("App :: Component " + engine::TypeRegistry::ClassNameOf(std::type_index(type)) + " not found.",
                      "default", nullptr);
    return nullptr;
}
