#pragma once
// Templates are registered C++ builders that make an object tree, registered
// under a resource path ("Prefabs/Windows/Popup") or a type name. The builder gets
// a fresh root named after the last path segment and fills it: components,
// children, the root's own active flag, tag and layer.
//
// Instantiate builds a copy outside every scene, then places it under `parent` (or
// at the root of the active scene); only then does the tree wake, so Awake sees
// every field the builder set. A template whose root is inactive instantiates
// inactive and wakes when activated.
//
// Cloning a live object (or a template asset from Resources::LoadTemplate):
// - an object that came from a template re-runs that template's builder; the
//   root's name, active flag, tag, layer and local position/rotation/scale are
//   taken from the original, and each component gets CopyStateFrom(original's
//   counterpart) where the trees still match;
// - any other object is copied node by node: names, flags, transforms, and
//   components re-made through the TypeRegistry (an unregistered component is
//   skipped with a warning), then CopyStateFrom. References between components
//   are not remapped - build such objects from a template.
// The clone's root is named "<original name>(Clone)".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class GameObject;
class Transform;
class Component;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
public:
    // Registering a path again replaces the builder (a warning line).
    static void Register(std::string path, TemplateBuilder builder);
    static bool Exists(std::string_view path);
    // Registered paths below `folder` (and its subfolders), sorted.
    static std::vector<std::string> List(std::string_view folder);
    // Instantiates the template at `path`; a missing template logs an error and
    // returns null.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // The last segment of a path: the name the template's root gets.
    static std::string NameOf(std::string_view path);
};

// Null (and an error line) for a null original.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

namespace detail {
// The component of `clone` at the same place (object path and index) as
// `original` in its tree; null when the trees differ.
Component* CounterpartIn(const Component* original, GameObject* clone);
}

// Clones the component's object and returns the matching component of the clone.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) return static_cast<T*>(nullptr);
    GameObject* clone = Instantiate(&original->gameObject(), parent, worldPositionStays);
    return clone ? dynamic_cast<T*>(detail::CounterpartIn(original, clone)) : nullptr;
}

}  // namespace engine
