/*
 * Keeps the anchored layout values, the cached size and the base transform's local position in
 * step. Most setters store a value and call Refit, which recomputes the size, places the local
 * position, refits the child rects and then reports a size change. When the local position is
 * changed from elsewhere the flow reverses, and the anchored position is derived from it. The
 * placing_ flag tells the two directions apart. The functions at the end convert between screen
 * points and a rect's plane.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/detail/LayoutState.h"
#include "engine/ui/detail/UiParts.h"

namespace engine {

namespace {
// Returns a reference, so callers can write one axis of a vector in place.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::parentRectTransform() const { return detail::AsRect(parent()); }

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    return {};
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    Refit();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    Refit();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Refit();
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    Refit();
}

void RectTransform::SetPivotKeepingPosition(Vector2 v) {
    Vector2 delta = v - pivot_;
    if (delta.sqrMagnitude() < 1e-10f) return;
    // With size (100, 100), going from pivot (0.5, 0.5) to (0, 0) gives a shift of (-50, -50): the
    // position moves to the bottom-left corner and the rect stays put. Rotation and scale are
    // applied because the shift is in the rect's own axes.
    Vector2 shift = Vector2::Scale(delta, size_);
    Vector3 moved = localPosition() + localRotation() * Vector3::Scale(localScale(), Vector3(shift));
    pivot_ = v;
    // The anchor reference point moves with the pivot; the new local position
    // is what keeps the rect in place.
    placing_ = true;
    Transform::SetLocalPosition(moved);
    placing_ = false;
    // Needs the new pivot already stored, and must come before Refit, which would otherwise place
    // the rect from the old anchored position.
    DeriveAnchoredFromLocal();
    Refit();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    // Moving changes neither the size nor the local rect the children hang from, so no Refit is
    // needed.
    PlaceLocalPosition();
}

Vector3 RectTransform::anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = {v.x, v.y};
    Vector3 lp = localPosition();
    lp.z = v.z;
    // Without the flag, setting z would make OnTransformChanged derive the anchored position from
    // the old x and y, overwriting the one just stored. PlaceLocalPosition then applies x and y
    // and keeps this z.
    placing_ = true;
    Transform::SetLocalPosition(lp);
    placing_ = false;
    PlaceLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Refit();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves offsetMax alone. With pivot 0.5, sizeDelta 100 and
// anchored position 0, raising offsetMin from -50 to -30 gives sizeDelta 80 and anchored position
// 10, so offsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Refit();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // The pivot's share of the growth goes into the position, which holds offsetMin still.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Refit();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 parentSize = parentRect().size();
    Vector2 sd = sizeDelta_;
    // In a parent 400 wide, anchors at 0.25 and 0.75 already span 200, so a size of 300 needs a
    // sizeDelta of 100.
    At(sd, a) = size - At(parentSize, a) * (At(anchorMax_, a) - At(anchorMin_, a));
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = end ? 1.0f : 0.0f;
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = size;
    float pv = At(pivot_, axis);
    // The anchored position places the pivot, not the edge. For the right edge with inset 10, size
    // 50 and pivot 0.5 it is -10 - 25 = -35, which puts the rect's right side at -10. The other
    // axis is left as it was.
    At(anchoredPosition_, axis) = end ? -inset - size * (1 - pv) : inset + size * pv;
    Refit();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
            Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = TransformPoint(p);
    return c;
}

Canvas* RectTransform::GetCanvas() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Canvas* c = detail::PartsOf(*g).canvas) return c;
    return nullptr;
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Canvas* c = detail::PartsOf(*g).canvas) found = c;
    return found;
}

void RectTransform::ForceUpdateRectTransforms() { Refit(); }

void RectTransform::CopyStateFrom(const Component& original) {
    Transform::CopyStateFrom(original);
    if (auto* r = dynamic_cast<const RectTransform*>(&original)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
        // Copied too, so that Refit reports a resize only if the size under this object's parent
        // differs from the original's.
        size_ = r->size_;
        Refit();
    } else {
        // The source is a plain Transform with no anchored values, so they follow from the local
        // position just copied.
        DeriveAnchoredFromLocal();
        Refit();
    }
}

void RectTransform::OnTransformChanged() {
    if (placing_) return;
    DeriveAnchoredFromLocal();
}

void RectTransform::OnParentChanged() {
    // Sizes measured under another parent (another canvas scale) are measured again.
    layout_.cached = 0;
    // Reparenting keeps the local position and re-expresses it against the new parent's rect.
    // Refit would otherwise move the rect to the old anchored position.
    DeriveAnchoredFromLocal();
    Refit();
}

void RectTransform::OnChildrenChanged() {}

// The inverse of PlaceLocalPosition; both must compute the same reference point. For a parent rect
// starting at x -200 and 400 wide, anchors 0 and 0.5 with pivot 0.5 give -200 + 400 * 0.25 = -100,
// so a local x of -70 is an anchored x of 30.
void RectTransform::DeriveAnchoredFromLocal() {
    Rect pr = parentRect();
    Vector2 ref{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    Vector3 lp = localPosition();
    anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
}

void RectTransform::PlaceLocalPosition() {
    Rect pr = parentRect();
    Vector2 ref{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    Vector3 lp = localPosition();
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    // Leaves the base transform untouched when the rect is already in place, which is common as
    // Refit runs through a whole subtree.
    if (want == lp) return;
    placing_ = true;
    Transform::SetLocalPosition(want);
    placing_ = false;
}

void RectTransform::Refit() {
    Vector2 parentSize = parentRect().size();
    Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    PlaceLocalPosition();
    // Bit 1 marks a changed width and bit 2 a changed height. It has to be worked out before size_
    // is overwritten.
    int axes = (size.x != size_.x ? 1 : 0) | (size.y != size_.y ? 2 : 0);
    // Stored before the children are refitted, since they read it through parentRect().
    size_ = size;
    // Children hang off this rect's corners: any refit may move them (pivot
    // changes move the corners without resizing).
    for (int i = 0, n = childCount(); i < n; ++i)
        if (auto* child = detail::AsRect(GetChild(i))) child->ParentRectChanged();
    // Comes after the loop, so listeners find the child rects already refitted.
    if (axes) {
        detail::LayoutResized(*this, axes);
        NotifyDimensionsChanged();
    }
}

void RectTransform::ParentRectChanged() { Refit(); }

void RectTransform::NotifyDimensionsChanged() { UIBehaviour::DispatchDimensionsChange(gameObject()); }

// ---- RectTransformUtility ----

namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    // With no camera, world x and y are taken as screen coordinates directly.
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
    Vector3 origin = camera ? camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0))
                            : Vector3(screenPoint.x, screenPoint.y, 0);
    // The ray runs along world z whichever camera is given; the camera only supplies its origin.
    Vector3 dir{0, 0, 1};
    Vector3 normal = rect.rotation() * Vector3::forward();
    Vector3 p0 = rect.position();
    float denom = Vector3::Dot(normal, dir);
    // The plane is parallel to the ray, as for a rect turned 90 degrees about y, and dividing by
    // denom would give no usable point.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(normal, p0 - origin) / denom;
    worldPoint = origin + dir * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect.rect();
    // The edges count as inside, so a point on a border shared by two rects is contained in both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect ScreenRect(const RectTransform& rect, const Camera* camera) {
    auto corners = rect.GetWorldCorners();
    // Starts inside out, so the first corner sets all four bounds. The box can exceed the rect:
    // with no camera, a 100 by 100 square turned 45 degrees about z gives one about 141 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : corners) {
        Vector2 s = WorldToScreenPoint(camera, c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace RectTransformUtility

}  // namespace engine
