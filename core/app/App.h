#pragma once
// The application root: one kept instance per run, built from the title's
// template. It builds the main modules and the title's start-up components,
// hands them start, server answers and pause, and is the service locator every
// feature reaches the player, configuration, behaviours and economy through.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/app/AppComponent.h"
#include "core/app/Kavelin.h"
#include "engine/object/Component.h"
#include "engine/scene/SceneManager.h"

class Notification;
class AppConfigs;
class GameBehavior;
class GameEcon;
class Player;
class TrackerManager;
class InAppPurchasesManager;
class DLCManager;
class ThemesHandler;
namespace harbrook::net {
class JsonApiRequester;
}
namespace harbrook::storage {
class StorageManager;
}
namespace engine {
class Scene;
}

class App : public engine::Behaviour {
public:
    App();
    ~App() override;

    // ---- editor fields of the instance (set by the title template) ----
    std::shared_ptr<AppConfigs> appConfigs;
    // The player record's template: the live record is a new one of its class.
    std::shared_ptr<::Player> playerData;
    bool isFistSceneLoad = true;

    // ---- virtual operations, in slot order ----
    virtual bool LogServer() const { return true; }
    virtual std::vector<AppComponentType> GameComponents() const { return {}; }
    virtual AppComponentArguments GameComponentArguments() const { return {}; }
    virtual void startApp() {}
    virtual void initCustomBackend() {}
    virtual void OnServerUpdatedData() {}

    // ---- static accessors ----
    // The player record, created from the scene's App template and loaded on first use.
    static ::Player* Player();
    // The configuration holder; logs "Dashit?" and answers null when there is none.
    static AppConfigs* Configuration();
    static GameBehavior* getBehavior();
    static GameEcon* getGameEcon();
    static bool DoesEconMatchGame();
    // The economy as an M; a cached economy of another class is replaced (two error lines).
    template <class M>
    static M* GetGameSpecificEcon() {
        if (auto* m = dynamic_cast<M*>(getGameEcon())) return m;
        auto fresh = std::make_unique<M>();
        M* raw = fresh.get();
        ReplaceGameEcon(std::move(fresh), typeid(M));
        return raw;
    }
    static bool IsCurrentGameFromTriviaFamily();
    static harbrook::storage::StorageManager* Storage();
    static harbrook::net::JsonApiRequester* ApiRequester();
    static TrackerManager* Tracker();
    static InAppPurchasesManager* Purchases();
    static DLCManager* DLC();
    // The theme handler while themes are enabled in the game configuration, else null.
    static ::ThemesHandler* ThemesHandler();
    static Kavelin::GameNames Game() { return game; }
    static void SetGame(Kavelin::GameNames value) { game = value; }
    static bool HasAppStarted() { return appStarted; }
    static bool IsQuitting() { return isQuitting; }
    // The first start-up component (creation order) that is a T, or null (logged).
    template <class T>
    static T* GetComponent() {
        return static_cast<T*>(FindComponent([](const AppComponent* c) { return dynamic_cast<const T*>(c) != nullptr; },
                                             typeid(T)));
    }
    static const std::vector<float>& GetLoadingTimes() { return sceneLoadingTimes; }
    static void StartSceneLoadingTimer();
    static void FlushConfigs() {}
    // Ends the application on request (home action, lobby back key).
    static void Quit();
    // Has every component's onStartUpdate run; nothing in the game calls it.
    static void StartUpdateComponents();

    // ---- message handlers ----
    void OnServerResponded(const Notification& notification);

    // Registers the handlers and type names of this class tree.
    static void Register();
    // Clears the run-wide state for a fresh engine (RegisterCore calls it).
    static void ResetStatics();

    // ---- run-wide state ----
    static bool initialServerCallDone;
    static bool appStarted;
    static std::vector<float> sceneLoadingTimes;
    static float sceneStartedLoading;
    static std::function<void()> onAppQuitAction;
    static Kavelin::GameNames game;
    static std::unique_ptr<GameBehavior> myBehavior;
    static std::unique_ptr<GameEcon> myGameEcon;
    // Start-up components in creation order; the list owns them (see AppComponent).
    static std::unique_ptr<std::vector<std::unique_ptr<AppComponent>>> components;
    static std::shared_ptr<AppConfigs> config;
    static bool created;
    static engine::Ref<engine::GameObject> objectContainer;
    static std::unique_ptr<harbrook::storage::StorageManager> storageManager;
    static std::unique_ptr<harbrook::net::JsonApiRequester> networkManager;
    static TrackerManager* trackerManager;
    static InAppPurchasesManager* inAppPurchasesManager;
    static engine::Ref<DLCManager> dlcManager;
    static engine::Ref<::ThemesHandler> themesHandler;
    static std::shared_ptr<::Player> player;
    static bool isQuitting;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void initMainModules();
    void awakeApp();
    void SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    static void Quit_event();

private:
    friend class AppComponent;
    engine::Routine InitMainThreadComponents(std::vector<AppComponent*> list);
    static AppComponent* FindComponent(bool (*matches)(const AppComponent*), const std::type_info& type);
    static void ReplaceGameEcon(std::unique_ptr<GameEcon> econ, const std::type_info& wanted);

    bool persisted_ = false;
    int sceneLoadedToken_ = 0;
    static int quitToken_;
};
