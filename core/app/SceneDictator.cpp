/*
 * Listens to the engine's scene events, translates scene names into kinds through the title's
 * behaviour, and raises its own events with those kinds. Awake subscribes and OnDestroy
 * unsubscribes, with the two tokens linking them.
 */
#include "core/app/SceneDictator.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "framework/behaviour/MetaGameBehavior.h"

void SceneDictator::Awake() {
    // Made in whatever scene is active on first use; it must outlive that scene.
    if (!transform().parent()) engine::DontDestroyOnLoad(&gameObject());
    loadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { HandleEngineSceneLoaded(scene, mode); });
    unloadedToken_ =
        engine::SceneManager::sceneUnloaded().Add([this](engine::Scene& scene) { HandleEngineSceneUnloaded(scene); });
}

// The handlers capture this, so they must be removed before the object goes. A zero token means no
// subscription, and clearing both makes a second call harmless.
void SceneDictator::OnDestroy() {
    if (loadedToken_) engine::SceneManager::sceneLoaded().Remove(loadedToken_);
    if (unloadedToken_) engine::SceneManager::sceneUnloaded().Remove(unloadedToken_);
    loadedToken_ = unloadedToken_ = 0;
}

bool SceneDictator::IsInGameScene() const { return GetActiveSceneType() == SceneType::Game; }

SceneType SceneDictator::GetActiveSceneType() const { return MetaGameBehavior::Current().getActiveSceneType(); }

// The active scene and the remembered kind are updated before the event, so listeners see the new
// state. A kind outside the accepted list leaves the active scene alone but is still remembered.
void SceneDictator::HandleEngineSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    SceneType kind = MetaGameBehavior::Current().GetSceneTypeFromSceneName(scene.name());
    if (std::find(acceptableActiveSceneTypes.begin(), acceptableActiveSceneTypes.end(), kind) !=
        acceptableActiveSceneTypes.end())
        engine::SceneManager::SetActiveScene(&scene);
    lastOverlayedScene = kind;
    OnSceneLoaded.Invoke(kind);
}

// The event carries the kind that went away, while the remembered kind comes from the scene now
// active: unloading Minigame with Lobby active remembers Lobby and raises Minigame. With no active
// scene the remembered kind stays.
void SceneDictator::HandleEngineSceneUnloaded(engine::Scene& scene) {
    MetaGameBehavior& behavior = MetaGameBehavior::Current();
    SceneType kind = behavior.GetSceneTypeFromSceneName(scene.name());
    if (engine::Scene* active = engine::SceneManager::GetActiveScene())
        lastOverlayedScene = behavior.GetSceneTypeFromSceneName(active->name());
    OnSceneUnloaded.Invoke(kind);
}
