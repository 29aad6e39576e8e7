/*
 * Builds one quad per ray, spaced evenly around the circle, from two radii shared by all rays and
 * two angles of its own. The radii scale with the smaller side of the rect, and rotation shifts
 * the whole ring.
 */
#include "ui/widgets/effects/UIRadialRays.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

float UIRadialRays::size() const {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return 0;
    const engine::Rect r = rt->rect();
    return std::min(r.width, r.height);
}

void UIRadialRays::OnPopulateMesh(engine::VertexHelper& vh) const {
    const engine::RectTransform* rt = rectTransform();
    // A count of zero or less draws nothing and keeps the division below valid.
    if (!rt || rayCount <= 0) return;
    const float s = size();
    const float px = rt->pivot().x;
    const float step = 360.0f / static_cast<float>(rayCount);
    // A quarter step to either side of the ray's angle: 16 rays give a step of 22.5 and a q of
    // 5.625, so each ray covers 11.25 degrees and leaves an equal gap.
    const float q = step / 4;
    const float rEdge = -px * s;
    // For a size of 200 and a pivot of 0.5, rEdge is -100 and rNear is -5.
    const float rNear = 0.5f * s - 5 - px * s;
    // Tinted twice, as the single ray is.
    const engine::Color tint = color();
    const engine::Color inner = innerColor * tint * tint;
    const engine::Color outer = outerColor * tint * tint;
    auto at = [](float radius, float degrees) {
        const float rad = degrees * engine::Mathf::Deg2Rad;
        return engine::Vector2{radius * std::cos(rad), radius * std::sin(rad)};
    };
    for (int i = 0; i < rayCount; ++i) {
        const float a1 = static_cast<float>(i) * step - q + rotation;
        const float a2 = static_cast<float>(i) * step + q + rotation;
        vh.AddQuad({at(rEdge, a1), outer, {0, 1}}, {at(rEdge, a2), outer, {1, 1}}, {at(rNear, a2), inner, {1, 0}},
                   {at(rNear, a1), inner, {0, 0}});
    }
}
