/*
 * Turns free-form quads into the rotated, single-colour rectangles the draw list takes. Each quad
 * is mapped to frame pixels and its corner colours are worked out; it is then cut into strips
 * between its v0-v1 and v3-v2 edges, and each strip is added as one rectangle.
 */
#include "engine/ui/detail/MeshDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/detail/DrawHelpers.h"

namespace engine::detail {

namespace {
// Strips of a shaded quad: at least a dozen, and about one per few frame
// pixels of its run, so long rays fade smoothly instead of in steps.
constexpr int kMinStrips = 12;
constexpr int kMaxStrips = 128;
constexpr float kPixelsPerStrip = 3;

int StripsFor(const Vector2 p[4]) {
    // The run is the distance between the midpoints of the two edges. A run of 90 pixels gives 30
    // strips, 20 pixels gives 7 and is raised to 12, and 600 gives 200 and is capped at 128.
    const float run = ((p[3] + p[2]) * 0.5f - (p[0] + p[1]) * 0.5f).magnitude();
    return std::clamp(static_cast<int>(std::ceil(run / kPixelsPerStrip)), kMinStrips, kMaxStrips);
}

bool SameColors(const VertexHelper::QuadVerts& q) {
    return q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
}

// True when the fourth corner lies within half a pixel of where a parallelogram would put it and
// the two sides at p[0] are nearly perpendicular. The limit on the dot product grows with the side
// lengths, so large quads are not refused for rounding.
bool IsRectangle(const Vector2 p[4]) {
    Vector2 a = p[1] - p[0], b = p[3] - p[0];
    Vector2 far = p[0] + a + b;
    float scale = std::max(1.0f, a.magnitude() * b.magnitude());
    return (far - p[2]).sqrMagnitude() < 0.25f && std::fabs(Vector2::Dot(a, b)) < 1e-3f * scale;
}
}  // namespace

void DrawMesh(UiDrawContext& ctx, const Graphic& graphic, const VertexHelper& vh,
              const std::shared_ptr<const render::Texture>& texture) {
    const RectTransform* rt = graphic.rectTransform();
    if (!rt || vh.quadCount() == 0) return;
    Color tint = graphic.rendererColor();
    tint.a *= ctx.alpha;
    if (tint.a <= 0) return;
    const Gradient* gradient = GatherEffects(graphic.gameObject()).gradient;
    Rect bounds = rt->rect();

    for (const auto& quad : vh.quads()) {
        Vector2 p[4];
        Color col[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = ctx.toFrame.Apply(quad[i].position);
            col[i] = quad[i].color * tint;
            // The gradient is read at the local position, since bounds is in local units while p
            // is already in frame pixels.
            if (gradient) col[i] = col[i] * gradient->Evaluate(quad[i].position, bounds);
        }
        bool exact = SameColors(quad) && !gradient && IsRectangle(p);
        int strips = exact ? 1 : StripsFor(p);
        for (int s = 0; s < strips; ++s) {
            float t0 = static_cast<float>(s) / strips, t1 = static_cast<float>(s + 1) / strips;
            Vector2 a0 = Vector2::LerpUnclamped(p[0], p[3], t0), b0 = Vector2::LerpUnclamped(p[1], p[2], t0);
            Vector2 a1 = Vector2::LerpUnclamped(p[0], p[3], t1), b1 = Vector2::LerpUnclamped(p[1], p[2], t1);
            // Averages the strip's two long edges, so a tapering strip gets its mean length and
            // direction.
            Vector2 along = ((b0 - a0) + (b1 - a1)) * 0.5f;
            Vector2 across = ((a1 + b1) - (a0 + b0)) * 0.5f;
            float length = along.magnitude();
            if (length < 1e-4f) continue;
            Vector2 dir = along / length;
            // The cross product keeps only the part of across that is perpendicular to the strip.
            // With dir (1, 0) and across (3, 4) the thickness is 4, not 5.
            float thickness = std::fabs(dir.x * across.y - dir.y * across.x);
            if (!exact) thickness += 0.5f;  // neighbouring strips overlap a hair: no seams
            if (thickness < 1e-4f) continue;
            Vector2 centre = (a0 + b0 + a1 + b1) * 0.25f;
            float tm = (t0 + t1) * 0.5f;
            // One colour per strip, taken at its middle. Differences between v0 and v1, or between
            // v3 and v2, are averaged away; only the ramp along the run shows.
            Color c = Color::LerpUnclamped((col[0] + col[1]) * 0.5f, (col[3] + col[2]) * 0.5f, tm);
            if (c.a <= 0) continue;

            render::Quad q;
            // The rect is laid out unrotated around the centre, and the rotation about the pivot
            // then brings it into place.
            q.rect = {centre.x - length * 0.5f, centre.y - thickness * 0.5f, length, thickness};
            q.pivot = centre;
            // Frame y points down, so y is negated to get the angle.
            q.rotation = std::atan2(-dir.y, dir.x) * Mathf::Rad2Deg;
            q.color = c;
            if (texture) {
                q.texture = texture;
                // Starts inverted so that the first corner sets all four limits. The strip samples
                // the box around its four corner uvs, so a slanted uv mapping is not followed
                // exactly.
                float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
                for (float t : {t0, t1}) {
                    Vector2 ua = Vector2::LerpUnclamped(quad[0].uv, quad[3].uv, t);
                    Vector2 ub = Vector2::LerpUnclamped(quad[1].uv, quad[2].uv, t);
                    for (Vector2 uv : {ua, ub}) {
                        u0 = std::min(u0, uv.x);
                        u1 = std::max(u1, uv.x);
                        v0 = std::min(v0, uv.y);
                        v1 = std::max(v1, uv.y);
                    }
                }
                q.uv = render::UiUvToScreen(Rect::MinMax(u0, v0, u1, v1));
            }
            ctx.list->Add(std::move(q));
        }
    }
}

}  // namespace engine::detail
