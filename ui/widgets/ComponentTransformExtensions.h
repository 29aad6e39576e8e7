#pragma once
// Getting or adding components, and destroying or switching the children of
// a transform.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {
class Transform;
}

class ComponentTransformExtensions {
public:
    // The object's T, added first when it has none.
    template <class T>
    static T& GetOrAddComponent(engine::GameObject& gameObject) {
        return gameObject.GetOrAddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(const engine::Component& component) {
        return GetOrAddComponent<T>(component.gameObject());
    }

    // Destroys every direct child's object at the end of the frame. The
    // children are collected first, so the whole list goes even where
    // destruction changes the child list.
    static void DestroyChildren(engine::Transform& transform);
    // Sets each direct child's own active flag, touching only those that differ.
    static void SetActiveChildren(engine::Transform& transform, bool state);
};
