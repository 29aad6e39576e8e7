/*
 * Replaces the image's mesh with a quad whose vertex positions are fixed, so uvRect and skewAmount
 * alter just the texture coordinates.
 */
#include "core/util/RawImageSkew.h"

bool RawImageSkew::OnPopulateMesh(engine::VertexHelper& vh) const {
    vh.Clear();
    const engine::Rect uv = uvRect();
    const engine::Color c = color();
    const float x = uv.x, y = uv.y, w = uv.width, h = uv.height;
    // With a full 0 to 1 rect and a skew of (0.1, 0), the top corners read u at 0.1 and 1.1, the
    // bottom ones at -0.1 and 0.9.
    const float sx = skewAmount.x, sy = skewAmount.y;
    // Triangles (0, 1, 2) and (2, 3, 0) make this one quad.
    vh.AddQuad({{1, 0}, c, {x + w + sx, y + h + sy}}, {{1, -1}, c, {x + w - sx, y + sy}},
               {{0, -1}, c, {x - sx, y - sy}}, {{0, 0}, c, {x + sx, y + h - sy}});
    return true;
}
