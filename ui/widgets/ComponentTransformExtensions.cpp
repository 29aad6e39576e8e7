/*
 * Works on direct children only; grandchildren are affected just through their parent.
 */
#include "ui/widgets/ComponentTransformExtensions.h"

#include <vector>

#include "engine/object/Transform.h"

void ComponentTransformExtensions::DestroyChildren(engine::Transform& transform) {
    std::vector<engine::GameObject*> children;
    children.reserve(static_cast<size_t>(transform.childCount()));
    // Null entries are skipped, so Destroy gets real objects.
    for (int i = 0; i < transform.childCount(); ++i)
        if (engine::Transform* child = transform.GetChild(i)) children.push_back(&child->gameObject());
    for (engine::GameObject* child : children) engine::Destroy(child);
}

void ComponentTransformExtensions::SetActiveChildren(engine::Transform& transform, bool state) {
    for (int i = 0; i < transform.childCount(); ++i) {
        engine::Transform* child = transform.GetChild(i);
        // Compares the child's own flag, so a child hidden only by an inactive parent counts as
        // active.
        if (child && child->gameObject().activeSelf() != state) child->gameObject().SetActive(state);
    }
}
