#include "engine/ui/controls/detail/CloneRefs.h"

#include <typeinfo>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine::detail {

Component* RemapComponent(const Component& original, Component* target, const Component& clone) {
    if (!target) return nullptr;
    const GameObject* root = &original.gameObject();
    std::vector<int> path;  // sibling indices from the target up to the root
    for (const GameObject* g = &target->gameObject(); g != root; g = g->parent()) {
        if (!g) return target;  // not below the original: shared, kept
        path.push_back(g->transform().GetSiblingIndex());
    }
    const GameObject* dst = &clone.gameObject();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        Transform* child = dst->transform().GetChild(*it);
        if (!child) return nullptr;
        dst = &child->gameObject();
    }
    const GameObject& owner = target->gameObject();
    for (int i = 0, n = owner.componentCount(); i < n; ++i) {
        if (owner.GetComponentAt(i) != target) continue;
        Component* c = i < dst->componentCount() ? dst->GetComponentAt(i) : nullptr;
        return c && typeid(*c) == typeid(*target) ? c : nullptr;
    }
    return nullptr;
}

}  // namespace engine::detail
