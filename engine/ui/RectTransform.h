#pragma once
// A transform with a rectangle, placed relative to its parent's rectangle.
//
// Anchors (anchorMin/anchorMax, fractions of the parent rect) give a reference
// area in the parent; offsetMin/offsetMax move the rect's corners from the
// anchor corners; sizeDelta = offsetMax - offsetMin is how much bigger the rect is
// than its anchor area; pivot (fractions of the rect) is the point the
// anchoredPosition places, relative to the anchors' pivot-weighted point.
// Local space: the rect is around the pivot, rect() = (-pivot * size, size).
// y is up throughout.
//
// The rect is kept up to date eagerly: a change of anchors, size or the parent's
// rect recomputes it and, when its size changed, tells the UI components of the
// object (OnRectTransformDimensionsChange) and refits the children.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/object/Transform.h"

namespace engine {

class Camera;
class Canvas;
namespace detail {
struct UiParts;
struct UiPartsAccess;
struct LayoutAccess;

// What the layout stage keeps on each rect between frames.
struct LayoutNode {
    uint8_t need = 0;       // passes still to run on this rect (LayoutRebuilder's bits)
    bool queued = false;    // listed for the layout stage
    bool deferred = false;  // waits for the next pass of the stage
    uint8_t cached = 0;     // bit per axis: `sizes` hold the rect's current layout sizes
    float sizes[2][3] = {}; // per axis: min, preferred, flexible
    int slot = -1;          // index in the running pass's work list
    long phaseDone = 0;     // the last layout phase that handled this rect
    long visit = 0;         // the last layout pass that counted this rect
};
}  // namespace detail

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    // Moves the rect around the fixed anchored position (the rect shifts on screen).
    void SetPivot(Vector2 v);
    // Changes the pivot and shifts the position so the rect stays where it is.
    void SetPivotKeepingPosition(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // Local rect, relative to the pivot.
    Rect rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    Vector2 size() const { return size_; }

    // Makes the rect `size` long on the axis, keeping the anchors (sizeDelta absorbs it).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge and places the rect `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's rect (zero-sized when the parent is not a RectTransform).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // The nearest Canvas on this object or above (enabled or not), and the root
    // one (the topmost).
    Canvas* GetCanvas() const;
    Canvas* GetRootCanvas() const;

    // Recomputes the rect from the parent's (after changes made behind its back).
    void ForceUpdateRectTransforms();

    void CopyStateFrom(const Component& original) override;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    // Recomputes size_ and the local position; tells listeners when the size changed.
    void Refit();
    void PlaceLocalPosition();
    void DeriveAnchoredFromLocal();
    void NotifyDimensionsChanged();
    void ParentRectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 size_{100, 100};
    bool placing_ = false;  // setting the base local position ourselves
    friend struct detail::UiPartsAccess;
    friend struct detail::LayoutAccess;
    mutable std::unique_ptr<detail::UiParts> parts_;  // the object's UI components by role
    detail::LayoutNode layout_;
};

// Conversions between screen points and rects, through the camera that draws
// them (null for screen-space overlay canvases).
namespace RectTransformUtility {
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
// False when the point does not reach the rect's plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
// The rect's screen-space bounding box (screen points).
Rect ScreenRect(const RectTransform& rect, const Camera* camera);
}  // namespace RectTransformUtility

}  // namespace engine
