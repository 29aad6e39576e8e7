#pragma once
// Internal to engine_ui: the layout stage's per-rect state and the hooks the
// rect transform calls into it.
#include "engine/ui/RectTransform.h"

namespace engine::detail {

struct LayoutAccess {
    static LayoutNode& Node(RectTransform& rect) { return rect.layout_; }
};

// The rect's size changed on `axes` (bit 0 width, bit 1 height). While the
// stage lays out, the rect's own controllers and size-dependent inputs are
// redone in the same frame.
void LayoutResized(RectTransform& rect, int axes);

// The rect's min, preferred and flexible size on the axis as the layout last
// measured them (measured now when it never was).
const float* LayoutSizes(RectTransform& rect, int axis);

// Measures and lays out everything under the rect again (its canvas scale
// changed: every text measures differently).
void MarkSubtreeForLayout(RectTransform& rect);

// Forgets every rect waiting for layout (the UI's state is reset).
void DropPendingLayout();

}  // namespace engine::detail
