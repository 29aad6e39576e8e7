/*
 * Builds the lobby scene and records whether the deferred start has happened. BuildScene makes the
 * backdrop first, because the lobby widgets and unlockables go on the canvas it returns, then adds
 * this component, the manager loader and the remaining scene content. The component listens for
 * the event from Awake on, and Start also checks WordApp's flag, so an event that fired before the
 * lobby existed still counts.
 */
#include "core/app/KVLaunchSceneManager.h"

#include "devtools/panel/DebugPanelInstantiator.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneBackdrop.h"
#include "core/app/WordApp.h"
#include "core/util/LobbyWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "ui/audio/KVAudioController.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"
#include "ui/windows/JNXWindowQueueController.h"

void KVLaunchSceneManager::Register() {
    engine::TypeRegistry::Register<KVLaunchSceneManager>("KVLaunchSceneManager");
    // AddObserver passes only the name, so this string and the ones in Awake and OnDestroy have to
    // stay the same.
    NotificationCenter::RegisterHandler<KVLaunchSceneManager>("OnDeferredReady", &KVLaunchSceneManager::OnDeferredReady);
}

void KVLaunchSceneManager::Awake() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, "OnDeferredReady");
        observing_ = true;
    }
}

void KVLaunchSceneManager::Start() {
    if (WordApp::deferredEventHasFired) doneThisBefore = true;
    // The menu music starts here once the audio controller exists; without one
    // the lobby stays silent.
}

void KVLaunchSceneManager::OnDeferredReady(const Notification&) { doneThisBefore = true; }

void KVLaunchSceneManager::OnDestroy() {
    // Only an observer that Awake really added is removed; without a bus at that time observing_
    // stayed false.
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, "OnDeferredReady");
    observing_ = false;
}

void KVLaunchSceneManager::BuildScene() {
    std::string title;
    if (App::created)
        if (AppConfigs* configs = App::Configuration()) title = configs->appConfig->gameName;
    // The built-in name stands in when the app is not created, has no configuration or its
    // configured name is empty.
    if (title.empty()) title = std::string(Kavelin::NameOf(App::Game()));

    engine::GameObject* canvas = SceneBackdrop::Build(SceneBackdrop::Lobby(), title);
    LobbyWidgets::Build(*canvas);
    LobbyUnlockables::Build(*canvas);
    engine::GameObject::Create("KVLaunchSceneManager")->AddComponent<KVLaunchSceneManager>();
    engine::Templates::Instantiate(KVManagerLoader::kLoaderTemplate);
    JNXWindowQueueController::BuildSceneContent();
    KVAudioController::BuildSceneContent();
    HBHotSwapperManager::BuildSceneContent();
    engine::Templates::Instantiate(DebugPanelInstantiator::kTemplatePath);
}
