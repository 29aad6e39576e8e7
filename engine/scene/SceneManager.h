#pragma once
// Scenes are registered builders by name. Loads happen in the frame loop (the
// start of the next frame for LoadScene, over a few frames for LoadSceneAsync), so
// the code that asks for a load is never destroyed under its own feet.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"

namespace engine {

class Scene;
class GameObject;
namespace detail {
struct CoreAccess;
}

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload: 0..0.9 while loading, held at 0.9
// while allowSceneActivation is false, 1 when done.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }
    // Raised once when the operation is done.
    Event<AsyncOperation&>& completed() { return completed_; }

private:
    friend struct detail::CoreAccess;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    std::string sceneName_;
    Event<AsyncOperation&> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Builders run with new objects going to the scene being built; the scene's
    // objects wake (Awake/OnEnable) after the builder returns.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Takes effect at the start of the next frame. Single unloads every loaded
    // scene first (kept objects stay). An unregistered name logs an error.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error line) for an unregistered name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and a warning) when the scene is not loaded or is the last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);

    // The scene new objects go to. Never null while an engine runs.
    static Scene* GetActiveScene();
    // False (and a warning) for a scene that is not loaded.
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);  // loaded scenes only
    static bool IsLoaded(std::string_view name);
    // Loaded scenes, kept-objects scene excluded.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // The scene that holds objects kept across loads.
    static Scene& keptScene();
    // Moves a root object to another loaded scene.
    static void MoveGameObjectToScene(GameObject* object, Scene* scene);

    // Raised after a scene's objects woke, before their Start.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    // Raised after the scene's objects were destroyed, before the scene goes.
    static Event<Scene&>& sceneUnloaded();
    // (previous active scene or null, new active scene)
    static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace engine
