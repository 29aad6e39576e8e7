/*
 * Sorts an object's components by the roles the UI asks about, so that callers need not cast
 * through them every time. PartsOf returns the sorted lists, from a cache on the rect transform
 * where there is one, and rebuilds them when the component list has changed. Only membership is
 * cached: whether a part is enabled is asked anew by the Has... and IgnoresLayout queries.
 */
#include "engine/ui/detail/UiParts.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

template <class T>
bool Part<T>::active() const {
    // A part whose component is not a Behaviour cannot be disabled, so it counts as active.
    return !behaviour || behaviour->isActiveAndEnabled();
}
// The member is defined in this source file, so other sources can link to it only for the types
// listed here. A new kind of part needs its own line.
template struct Part<ILayoutElement>;
template struct Part<ILayoutController>;
template struct Part<ILayoutGroup>;
template struct Part<ILayoutIgnorer>;
template struct Part<ICanvasRaycastFilter>;

bool UiParts::HasActiveLayoutElement() const {
    for (const auto& p : layoutElements)
        if (p.active()) return true;
    return false;
}

bool UiParts::HasActiveController() const {
    for (const auto& p : controllers)
        if (p.active()) return true;
    return false;
}

bool UiParts::HasActiveGroup() const {
    for (const auto& p : groups)
        if (p.active()) return true;
    return false;
}

bool UiParts::IgnoresLayout() const {
    for (const auto& p : ignorers)
        if (p.active() && p.ptr->ignoreLayout()) return true;
    return false;
}

struct UiPartsAccess {
    // Hands out a changeable cache even for a const rect, which lets PartsOf fill it during a
    // read-only query.
    static std::unique_ptr<UiParts>& Cache(const RectTransform& rt) { return rt.parts_; }
};

namespace {

// Compares pointers in order, so a reordered list also counts as changed. That matters because the
// part lists follow component order.
bool StillValid(const UiParts& parts, const GameObject& go) {
    int n = go.componentCount();
    if (static_cast<int>(parts.snapshot.size()) != n) return false;
    for (int i = 0; i < n; ++i)
        if (parts.snapshot[static_cast<size_t>(i)] != go.GetComponentAt(i)) return false;
    return true;
}

template <class T>
void AddPart(std::vector<Part<T>>& list, Component* c, const Behaviour* b) {
    if (auto* t = dynamic_cast<T*>(c)) list.push_back({t, b});
}

void Build(UiParts& parts, const GameObject& go) {
    parts = UiParts{};
    // Self controllers go to the front of the list and the others wait here. A layout group
    // followed by a self controller ends up as self controller, group, with selfControllers at 1,
    // so the count marks where the others begin.
    std::vector<Part<ILayoutController>> others;
    for (int i = 0, n = go.componentCount(); i < n; ++i) {
        Component* c = go.GetComponentAt(i);
        parts.snapshot.push_back(c);
        const Behaviour* b = dynamic_cast<const Behaviour*>(c);
        AddPart(parts.layoutElements, c, b);
        AddPart(parts.groups, c, b);
        AddPart(parts.ignorers, c, b);
        AddPart(parts.filters, c, b);
        if (auto* ctl = dynamic_cast<ILayoutController*>(c)) {
            if (dynamic_cast<ILayoutSelfController*>(ctl))
                parts.controllers.push_back({ctl, b});
            else
                others.push_back({ctl, b});
        }
        if (auto* u = dynamic_cast<UIBehaviour*>(c)) parts.uiBehaviours.push_back(u);
        if (auto* g = dynamic_cast<Graphic*>(c)) parts.graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) parts.canvasGroups.push_back(g);
        if (auto* s = dynamic_cast<const Shadow*>(c)) parts.shadows.push_back(s);
        // The first gradient in component order wins, and likewise the first canvas, mask and rect
        // mask below.
        if (auto* g = dynamic_cast<const Gradient*>(c); g && !parts.gradient) parts.gradient = g;
        if (auto* cv = dynamic_cast<Canvas*>(c); cv && !parts.canvas) parts.canvas = cv;
        if (auto* m = dynamic_cast<Mask*>(c); m && !parts.mask) parts.mask = m;
        if (auto* m = dynamic_cast<RectMask2D*>(c); m && !parts.rectMask) parts.rectMask = m;
    }
    parts.selfControllers = static_cast<int>(parts.controllers.size());
    parts.controllers.insert(parts.controllers.end(), others.begin(), others.end());
}

}  // namespace

const UiParts& PartsOf(const GameObject& go) {
    if (auto* rt = AsRect(&go.transform())) {
        auto& cache = UiPartsAccess::Cache(*rt);
        // Components only come and go with a new hierarchy version.
        const uint64_t version = GameObject::hierarchyVersion();
        // An unchanged version skips the comparison altogether. When the version moved because of
        // some other object, the snapshot still matches and the lists are kept.
        if (cache && (cache->checkedAt == version || StillValid(*cache, go))) {
            cache->checkedAt = version;
            return *cache;
        }
        if (!cache) cache = std::make_unique<UiParts>();
        Build(*cache, go);
        cache->checkedAt = version;
        return *cache;
    }
    // Objects without a rect transform share this one per thread, rebuilt on each call. The
    // returned reference therefore holds only until the next such call on the same thread.
    static thread_local UiParts scratch;
    Build(scratch, go);
    return scratch;
}

// Destroys the cached lists, so references obtained earlier from PartsOf for this object must not
// be used afterwards. The next PartsOf builds them anew.
void InvalidateParts(const GameObject& go) {
    if (auto* rt = AsRect(&go.transform())) UiPartsAccess::Cache(*rt).reset();
}

}  // namespace engine::detail
