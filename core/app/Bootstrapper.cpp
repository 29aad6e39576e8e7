/*
 * Steers the switches between lobby, game and minigame scenes and saves the few values that guide
 * them. Navigation requests run at once or wait in a single slot until the "UnlockSceneLoading"
 * notification arrives, then go through LoadScene to LoadRoutine, which loads the new scene beside
 * the old one before unloading the old. IsLoadingScene lets one load run at a time, and
 * unloadAfterAsyncLoad carries the minigame clean-up to the end of a load.
 */
#include "core/app/Bootstrapper.h"

#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "devtools/SRDebugger_Instantiator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"

void Bootstrapper::Register() {
    engine::TypeRegistry::Register<Bootstrapper>("Bootstrapper");
    NotificationCenter::RegisterHandler<Bootstrapper>("UnlockSceneLoading", &Bootstrapper::UnlockSceneLoading);
}

void Bootstrapper::InitMonoSingleton() {
    transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, "UnlockSceneLoading");
        observing_ = true;
    }
    // The dictator makes each new scene active; it is needed on every start,
    // not only until the lobby is first reached.
    SceneDictator* dictator = SceneDictator::Instance();
    // Subscribes only while the saved flag says the lobby hasn't been reached yet; a token of 0
    // stands for no subscription.
    if (dictator && !HasEnteredMainGame())
        dictatorToken_ = dictator->OnSceneLoaded.Add([this](SceneType type) { OnDictatorSceneLoaded(type); });
}

void Bootstrapper::OnDestroy() {
    // The dictator may be gone before this object, so its existence is checked before the token is
    // handed back.
    if (dictatorToken_ && SceneDictator::InstanceExists()) SceneDictator::instance->OnSceneLoaded.Remove(dictatorToken_);
    dictatorToken_ = 0;
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, "UnlockSceneLoading");
    observing_ = false;
}

void Bootstrapper::OnDictatorSceneLoaded(SceneType) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The type passed in is ignored; what counts is the scene active now, and anything but the
    // lobby keeps the subscription for a later load.
    if (!active || MetaGameBehavior::Current().GetSceneTypeFromSceneName(active->name()) != SceneType::Lobby) return;
    SetHasEnteredMainGame(true);
    PrefsSerializationManager::SavePlayerPrefs();
    if (SceneDictator::InstanceExists()) SceneDictator::instance->OnSceneLoaded.Remove(dictatorToken_);
    dictatorToken_ = 0;
}

// ---- navigation ----

void Bootstrapper::UnlockSceneLoading(const Notification&) {
    canLoadScenes = true;
    if (!SceneLoadQueued) return;
    // The slot is emptied before the call, so a request queued while it runs is kept for the next
    // unlock instead of being wiped.
    std::function<void()> queued = std::move(SceneLoadQueued);
    SceneLoadQueued = nullptr;
    queued();
}

void Bootstrapper::HandleNoDeeplinkMinigame() {
    // The minigame opens only for a player who has one stored and hasn't reached the lobby: 3 with
    // the flag unset gives Minigame, 0 or a set flag gives Lobby.
    Navigate(CurrentMinigame() <= 0 || HasEnteredMainGame() ? SceneType::Lobby : SceneType::Minigame);
}

void Bootstrapper::HandleDeeplinkMainGame() { Navigate(SceneType::Game); }

void Bootstrapper::Navigate(SceneType target) {
    // The closure can wait in the queue longer than this component lives, so it holds a Ref and
    // tests it before use.
    engine::Ref<Bootstrapper> self(this);
    auto go = [self, target] {
        if (!self) return;
        self->LoadScene(target, false);
        self->hasHandled = true;
    };
    // Once one request has run, later ones wait for the next unlock, and a newer one overwrites
    // the one waiting.
    if (!hasHandled && canLoadScenes)
        go();
    else
        SceneLoadQueued = std::move(go);
}

void Bootstrapper::HandlePlayMinigame(int minigame) {
    // Drops a clean-up left by an earlier leave, which could otherwise unload the minigame being
    // opened.
    unloadAfterAsyncLoad = nullptr;
    SetCurrentMinigame(minigame);
    LoadScene(SceneType::Minigame, false);
}

void Bootstrapper::HandleLeaveMinigame(bool redirectToGameplay, const std::string& currentGame) {
    currentMinigameString = currentGame;
    LoadScene(SceneType::Lobby, redirectToGameplay);
    if (!unloadAfterAsyncLoad) {
        engine::Ref<Bootstrapper> self(this);
        unloadAfterAsyncLoad = [self] {
            if (self) self->UnloadMinigameScene();
        };
    }
}

void Bootstrapper::UnloadMinigameScene() {
    std::string name = SceneNameFor(SceneType::Minigame);
    if (engine::SceneManager::IsLoaded(name)) engine::SceneManager::UnloadSceneAsync(name);
    unloadAfterAsyncLoad = nullptr;
    currentMinigameString.clear();
}

std::string Bootstrapper::SceneNameFor(SceneType type) {
    std::string name = MetaGameBehavior::Current().GetSceneNameFromSceneType(type);
    if (type != SceneType::Minigame) name += ThemeSceneSuffix();
    return name;
}

void Bootstrapper::LoadScene(SceneType sceneToLoad, bool redirectToGameplay) {
    // A request made during a load is dropped, not queued.
    if (IsLoadingScene) return;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The name is taken before the load starts, because the active scene changes once the new one
    // is in.
    std::string previous = active ? active->name() : std::string();
    StartRoutine(LoadRoutine(SceneNameFor(sceneToLoad), previous, sceneToLoad == SceneType::Minigame,
                             redirectToGameplay));
}

// The strings come by value, since the coroutine goes on after LoadScene's locals are gone.
engine::Routine Bootstrapper::LoadRoutine(std::string sceneName, std::string previousName, bool killManagers,
                                          bool redirectToGameplay) {
    IsLoadingScene = true;
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!load) {
        // An unknown scene (logged by the scene manager) must not block every later load.
        IsLoadingScene = false;
        co_return;
    }
    while (!load->isDone()) co_await engine::NextFrame{};
    co_await engine::Seconds{kUnloadDelay};

    if (engine::Scene* previous = engine::SceneManager::GetSceneByName(previousName)) {
        if (std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(*previous)) {
            // The unload is held back until its progress reaches 0.9, then released to finish.
            unload->SetAllowSceneActivation(false);
            while (!unload->isDone()) {
                if (unload->progress() >= 0.9f) unload->SetAllowSceneActivation(true);
                co_await engine::NextFrame{};
            }
        }
    }

    if (killManagers) {
        for (KVManagerLoader* loader : engine::Object::FindObjectsOfType<KVManagerLoader>()) loader->KillYourself();
        engine::GameObject::Create("SR DEBUG INSTANTIATOR")->AddComponent<SRDebugger_Instantiator>();
    }
    if (redirectToGameplay) MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
    IsLoadingScene = false;

    if (unloadAfterAsyncLoad) {
        co_await engine::Seconds{kAfterLoadCallDelay};
        // Tested again because HandlePlayMinigame may have cleared it during the delay.
        if (unloadAfterAsyncLoad) unloadAfterAsyncLoad();
    }
}

// ---- saved state ----

int Bootstrapper::CurrentMinigame() {
    // -1 marks a value not read yet; after the first read the number is served from memory, so
    // changes must go through SetCurrentMinigame to be noticed.
    if (_CurrentMinigame == -1) _CurrentMinigame = engine::PlayerPrefs::GetInt(kCurrentMinigameKey, 0);
    return _CurrentMinigame;
}

void Bootstrapper::SetCurrentMinigame(int value) {
    _CurrentMinigame = value;
    engine::PlayerPrefs::SetInt(kCurrentMinigameKey, value);
}

bool Bootstrapper::HasEnteredMainGame() const { return engine::PlayerPrefs::GetInt(kEnteredMainGameKey, 0) == 1; }

void Bootstrapper::SetHasEnteredMainGame(bool value) {
    engine::PlayerPrefs::SetInt(kEnteredMainGameKey, value ? 1 : 0);
}

int Bootstrapper::DeeplinkedWhichMinigame() const { return CPlayerPrefs::GetInt(kWhichMinigameKey, -1); }

void Bootstrapper::SetDeeplinkedWhichMinigame(int value) { CPlayerPrefs::SetInt(kWhichMinigameKey, value); }

bool Bootstrapper::DeeplinkConsumed() const {
    return engine::PlayerPrefs::GetString(kDeeplinkConsumedKey, "") == "consumed";
}

// False removes the key rather than storing another word, so the getter falls back to "" and
// answers false.
void Bootstrapper::SetDeeplinkConsumed(bool value) {
    if (value)
        engine::PlayerPrefs::SetString(kDeeplinkConsumedKey, "consumed");
    else
        engine::PlayerPrefs::DeleteKey(kDeeplinkConsumedKey);
}
