#pragma once
// Clipping. A Mask clips its children's drawing and raycasts to its rect (the
// rect's screen bounds; the mask graphic's shape is not used) and shows or hides
// its own graphic. A RectMask2D clips its children to its rect minus padding
// and draws nothing itself. Masks nest: the clips intersect. A nested canvas
// with overrideSorting starts unclipped (it is drawn on its own).
#include "engine/base/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Graphic;

// Components that can refuse raycasts at a point, for themselves and everything
// below them.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    Graphic* graphic() const;
    bool MaskEnabled() const { return IsActive(); }
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void CopyStateFrom(const Component& original) override;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    // Insets from the left, bottom, right and top edges (x, y, z, w), units.
    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 padding) { padding_ = padding; }
    // The clip area in local space.
    Rect clipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void CopyStateFrom(const Component& original) override;

private:
    Vector4 padding_;
};

namespace UiClipping {
// Whether every filter (masks, RectMask2D, other ICanvasRaycastFilter
// components) on the object and above accepts the point, stopping above a
// canvas with overrideSorting.
bool IsRaycastLocationValid(const GameObject& object, Vector2 screenPoint, const Camera* eventCamera);
}  // namespace UiClipping

}  // namespace engine
