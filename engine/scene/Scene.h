#pragma once
// A loaded scene: a name, its registration index and the root objects it owns.
// Scene objects live while the scene is loaded; do not keep a Scene* past the
// sceneUnloaded event (compare by name or handle instead).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
struct CoreAccess;
}

class Scene {
public:
    explicit Scene(std::string name, int buildIndex, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // registration order; -1 for engine scenes
    int handle() const { return handle_; }          // unique per load
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend struct detail::CoreAccess;

    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;  // objects of a scene that is not loaded are not active in the hierarchy
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
