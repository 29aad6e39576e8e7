/*
 * Finds a clone's counterpart of a component by position: the child indices leading down from the
 * original, then the component index. Locate records that path, Resolve walks it from the clone,
 * and ResolvePending retries the paths that failed at copy time.
 */
#include "engine/ui/controls/detail/CloneRefs.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine::detail {

bool CloneRefs::Locate(const Component& original, const Component* target, Path& out) {
    if (!target) return false;
    const GameObject* root = &original.gameObject();
    out = Path{};
    for (const GameObject* g = &target->gameObject(); g != root; g = g->parent()) {
        // The walk passed the top without meeting the original, so the target lies outside it.
        if (!g) return false;
        out.siblings.push_back(g->transform().GetSiblingIndex());
    }
    // Indices were gathered from the target upwards. The second child of the first child gives 1,
    // 0 and becomes 0, 1.
    std::reverse(out.siblings.begin(), out.siblings.end());
    const GameObject& owner = target->gameObject();
    for (int i = 0, n = owner.componentCount(); i < n; ++i)
        if (owner.GetComponentAt(i) == target) out.component = i;
    out.type = &typeid(*target);
    return out.component >= 0;
}

Component* CloneRefs::Resolve(const Path& path, const Component& clone) {
    const GameObject* g = &clone.gameObject();
    for (int index : path.siblings) {
        Transform* child = g->transform().GetChild(index);
        if (!child) return nullptr;
        g = &child->gameObject();
    }
    if (path.component >= g->componentCount()) return nullptr;
    Component* c = g->GetComponentAt(path.component);
    // A different type at the same index counts as not found.
    return c && typeid(*c) == *path.type ? c : nullptr;
}

void CloneRefs::ResolvePending(const Component& clone) {
    std::vector<Pending> pending;
    // Emptying the list first makes a second call do nothing. Paths that still fail assign null.
    pending.swap(pending_);
    for (Pending& p : pending) p.assign(Resolve(p.path, clone));
}

}  // namespace engine::detail
