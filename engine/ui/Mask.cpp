/*
 * Decides whether a screen point may hit an object, by asking the raycast filters on it and on its
 * ancestors. One filter tests the full rect and the other a rect shrunk by its padding; both
 * accept every point while inactive. The walk at the end goes upwards from the object and stops at
 * the first refusal.
 */
#include "engine/ui/Mask.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiParts.h"

namespace engine {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActive()) return true;
    const RectTransform* rt = rectTransform();
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

void Mask::CopyStateFrom(const Component& original) {
    if (auto* m = dynamic_cast<const Mask*>(&original)) showMaskGraphic_ = m->showMaskGraphic_;
}

// With padding (10, 0, 20, 0), a rect running from -50 to 50 in x is clipped to -40 to 30.
Rect RectMask2D::clipRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    return Rect::MinMax(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z, r.yMax() - padding_.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActive()) return true;
    const RectTransform* rt = rectTransform();
    if (!rt) return true;
    Vector2 local;
    // A rect seen edge-on has no local point to test, so the point is refused.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) return false;
    Rect c = clipRect();
    return local.x >= c.xMin() && local.x <= c.xMax() && local.y >= c.yMin() && local.y <= c.yMax();
}

void RectMask2D::CopyStateFrom(const Component& original) {
    if (auto* m = dynamic_cast<const RectMask2D*>(&original)) padding_ = m->padding_;
}

namespace UiClipping {

bool IsRaycastLocationValid(const GameObject& object, Vector2 screenPoint, const Camera* eventCamera) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        const detail::UiParts& parts = detail::PartsOf(*g);
        // Only read after this object's own filters have run: they still apply to a canvas that
        // overrides sorting, while those above it do not. A disabled canvas does not end the walk.
        bool stopAbove = parts.canvas && parts.canvas->enabled() && parts.canvas->overrideSorting();
        for (const auto& filter : parts.filters)
            if (filter.active() && !filter.ptr->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        if (stopAbove) break;
    }
    return true;
}

}  // namespace UiClipping

}  // namespace engine
