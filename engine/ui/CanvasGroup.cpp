/*
 * Combines the alpha, interactable and raycast flags of the groups on an object and its ancestors.
 * The static queries walk up the tree through ForGroups on every call and cache nothing. Flag
 * changes, enabling and disabling go through Changed, which notifies the subtree.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/ui/detail/UiParts.h"

namespace engine {

namespace {
// Visits the enabled groups from the object up to (and including) the first
// one that ignores its parents. The visitor returns false to stop.
template <class F>
void ForGroups(const GameObject& object, F&& f) {
    // An ignoring group ends the climb only after its own object is done, so other groups beside
    // it still count. A visitor returning false ends the walk at once.
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (const CanvasGroup* cg : detail::PartsOf(*g).canvasGroups) {
            if (!cg->enabled()) continue;
            if (!f(*cg)) return;
            if (cg->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

// Unlike the flag setters, this sends no group-changed notification.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts_ == value) return;
    blocksRaycasts_ = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    Changed();
}

// Groups of 0.5 on the object and 0.8 on its parent give 0.4, or 0.5 when the lower one ignores
// its parents. Without groups the result is 1.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        // One false settles an AND, so the walk stops there.
        ok = g.interactable_;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts_;
        return ok;
    });
    return ok;
}

void CanvasGroup::CopyStateFrom(const Component& original) {
    if (auto* g = dynamic_cast<const CanvasGroup*>(&original)) {
        alpha_ = g->alpha_;
        interactable_ = g->interactable_;
        blocksRaycasts_ = g->blocksRaycasts_;
        ignoreParentGroups_ = g->ignoreParentGroups_;
    }
}

void CanvasGroup::OnEnable() {
    UIBehaviour::OnEnable();
    Changed();
}

void CanvasGroup::OnDisable() { Changed(); }

void CanvasGroup::Changed() {
    // An inactive object sends nothing; OnEnable notifies when the group comes back.
    if (gameObject().activeInHierarchy()) UIBehaviour::DispatchCanvasGroupChanged(gameObject());
}

}  // namespace engine
