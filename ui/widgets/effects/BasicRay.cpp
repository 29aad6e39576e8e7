#include "ui/widgets/effects/BasicRay.h"

#include "engine/ui/RectTransform.h"

void BasicRay::OnPopulateMesh(engine::VertexHelper& vh) const {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::Vector2 size = rt->rect().size();
    const engine::Vector2 pivot = rt->pivot();
    const engine::Vector2 source{-pivot.x * size.x, -pivot.y * size.y};
    const engine::Vector2 end = source + size;
    const float half = size.x / 2;
    const float s = (1 - shrinkSource) * half;
    // The tint is applied when the ray is added and again when its vertices are
    // built; content is tuned to that look, so both stay.
    const engine::Color tint = color();
    const engine::Color inner = innerColor * tint * tint;
    const engine::Color outer = outerColor * tint * tint;
    vh.AddQuad({{source.x + half - s, source.y}, inner, {0, 0}}, {{source.x + half + s, source.y}, inner, {1, 0}},
               {{end.x, end.y}, outer, {1, 1}}, {{source.x, end.y}, outer, {0, 1}});
}

