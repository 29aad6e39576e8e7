#pragma once
// Follows the engine's scene loads and unloads: a loaded scene of an accepted
// kind becomes the active scene, the kind last loaded is remembered, and both
// events are raised again as scene kinds. Made on first use and kept across
// loads, so it hears every later load.
#include <vector>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/SceneType.h"

class SceneDictator : public MonoSingletonSelfGenerating<SceneDictator> {
public:
    engine::Event<SceneType> OnSceneLoaded;
    engine::Event<SceneType> OnSceneUnloaded;

    std::vector<SceneType> acceptableActiveSceneTypes{SceneType::Lobby, SceneType::Game, SceneType::Leagues,
                                                      SceneType::Minigame, SceneType::Special};
    // The kind of the scene loaded last (on top), or active after an unload.
    static inline SceneType lastOverlayedScene = SceneType::Bootstrap;

    // The title behaviour's active kind is Game.
    bool IsInGameScene() const;
    SceneType GetActiveSceneType() const;
    SceneType GetOverlayedSceneType() const { return lastOverlayedScene; }

    static void ResetStatics() { lastOverlayedScene = SceneType::Bootstrap; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleEngineSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void HandleEngineSceneUnloaded(engine::Scene& scene);

    int loadedToken_ = 0;
    int unloadedToken_ = 0;
};
