#pragma once
// What a graphic gets when it draws itself: the draw list, the mapping from its
// local space (UI units, y up, around the pivot) to frame pixels (y down), and
// the alpha the canvas groups above it give.
#include "engine/base/Math.h"

namespace engine {

namespace render {
class DrawList;
}

// frame = M * local + t.
struct UiToFrame {
    float m00 = 1, m01 = 0, m10 = 0, m11 = -1;
    float tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
    // Frame pixels per local unit along local x and y.
    float scaleX() const;
    float scaleY() const;
    // The local rect as an unrotated frame rect turned by `rotation` degrees
    // (counter-clockwise on screen) about `pivot` (its centre).
    void MapRect(const Rect& local, Rect& frameRect, float& rotation, Vector2& pivot) const;
    // Axis-aligned bounds of the mapped rect.
    Rect Bounds(const Rect& local) const;
    UiToFrame Then(const UiToFrame& outer) const;  // outer(this(p))
};

struct UiDrawContext {
    render::DrawList* list = nullptr;
    UiToFrame toFrame;
    float alpha = 1;        // canvas groups above, multiplied
    float frameHeight = 0;  // frame pixels
};

}  // namespace engine
