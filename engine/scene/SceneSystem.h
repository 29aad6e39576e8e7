#pragma once
// Internal to engine_core: the scenes of one engine.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine::detail {

struct SceneSystem {
    struct Registered {
        std::string name;
        SceneManager::Builder builder;
    };
    struct PendingOp {
        enum Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        int sceneHandle = 0;  // unloads
        std::shared_ptr<AsyncOperation> op;  // null for immediate loads
        int steps = 0;
    };

    SceneSystem();
    ~SceneSystem();

    const Registered* Find(std::string_view name) const;
    int BuildIndexOf(std::string_view name) const;
    Scene* LoadedByHandle(int handle) const;
    Scene* LoadedByName(std::string_view name) const;

    // Where new objects go: the scene being built, else the active scene.
    Scene* CreationTarget();
    void PushTarget(Scene* s) { targets.push_back(s); }
    void PopTarget() { targets.pop_back(); }

    // Runs queued immediate loads and advances the asynchronous ones (frame start).
    void ProcessFrame();
    Scene* LoadNow(const Registered& reg, LoadSceneMode mode);
    void UnloadNow(Scene* scene);
    void SetActive(Scene* scene);
    // Destroys every scene's objects without raising events (engine teardown).
    void Teardown();

    std::vector<Registered> registry;
    std::vector<std::unique_ptr<Scene>> loaded;  // in load order
    std::unique_ptr<Scene> kept;     // objects kept across loads
    std::unique_ptr<Scene> staging;  // clones being built (never loaded)
    std::unique_ptr<Scene> assets;   // template assets (never loaded)
    Scene* active = nullptr;
    std::vector<Scene*> targets;
    std::deque<PendingOp> pending;
    int lastHandle = 0;
    bool tearingDown = false;
    bool replacing = false;  // a Single load: the active scene changes once, to the new scene

    Event<Scene&, LoadSceneMode> onLoaded;
    Event<Scene&> onUnloaded;
    Event<Scene*, Scene*> onActiveChanged;
};

}  // namespace engine::detail
