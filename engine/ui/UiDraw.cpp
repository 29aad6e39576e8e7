/*
 * Works out how a local rect lands in frame pixels: MapRect keeps it as a rect plus a turn, Bounds
 * gives the upright box around it, and Then chains two maps.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UiToFrame::scaleX() const { return std::sqrt(m00 * m00 + m10 * m10); }
float UiToFrame::scaleY() const { return std::sqrt(m01 * m01 + m11 * m11); }

void UiToFrame::MapRect(const Rect& local, Rect& frameRect, float& rotation, Vector2& pivot) const {
    float w = local.width * scaleX();
    float h = local.height * scaleY();
    Vector2 c = Apply(local.center());
    frameRect = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    pivot = c;
    // Local x in frame pixels is (m00, m10); frame y points down, so a turn that
    // looks counter-clockwise on screen has a negative m10.
    rotation = (m10 == 0 && m00 >= 0) ? 0.0f : std::atan2(-m10, m00) * Mathf::Rad2Deg;
}

Rect UiToFrame::Bounds(const Rect& local) const {
    // All four corners are needed because a turn can make any of them the extreme one, and the y
    // flip swaps top and bottom.
    Vector2 p[4] = {Apply({local.xMin(), local.yMin()}), Apply({local.xMax(), local.yMin()}),
                    Apply({local.xMin(), local.yMax()}), Apply({local.xMax(), local.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// As matrices this is o times this, so this map applies first; o also transforms this map's
// translation before adding its own.
UiToFrame UiToFrame::Then(const UiToFrame& o) const {
    UiToFrame r;
    r.m00 = o.m00 * m00 + o.m01 * m10;
    r.m01 = o.m00 * m01 + o.m01 * m11;
    r.m10 = o.m10 * m00 + o.m11 * m10;
    r.m11 = o.m10 * m01 + o.m11 * m11;
    r.tx = o.m00 * tx + o.m01 * ty + o.tx;
    r.ty = o.m10 * tx + o.m11 * ty + o.ty;
    return r;
}

}  // namespace engine
