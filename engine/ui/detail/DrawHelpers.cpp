/*
 * Draws a quad together with its object's effects. GatherEffects collects the enabled ones, and
 * EmitQuad adds the shadow copies first so that they lie beneath, then the quad itself, either
 * whole or cut into gradient bands.
 */
#include "engine/ui/detail/DrawHelpers.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/detail/UiParts.h"

namespace engine::detail {

EffectSet GatherEffects(const GameObject& object) {
    EffectSet fx;
    const UiParts& parts = PartsOf(object);
    for (const Shadow* s : parts.shadows)
        if (s->enabled()) fx.shadows.push_back(s);
    if (parts.gradient && parts.gradient->enabled()) fx.gradient = parts.gradient;
    return fx;
}

// Uses only the matrix part of the mapping, as an offset must not pick up the translation.
Vector2 FrameOffset(const UiToFrame& t, Vector2 u) { return {t.m00 * u.x + t.m01 * u.y, t.m10 * u.x + t.m11 * u.y}; }

namespace {
constexpr int kGradientBands = 24;

void AddShifted(render::DrawList& list, render::Quad q, Vector2 offset, Color color) {
    q.rect.x += offset.x;
    q.rect.y += offset.y;
    // The pivot moves with the rect, so a rotated copy turns about its own shifted point and keeps
    // its shape.
    q.pivot += offset;
    q.color = color;
    list.Add(std::move(q));
}
}  // namespace

void EmitQuad(UiDrawContext& ctx, const render::Quad& quad, const Rect& local, const EffectSet& fx,
              float effectAlpha) {
    render::DrawList& list = *ctx.list;
    for (const Shadow* s : fx.shadows) {
        Color c = s->effectColor();
        c.a *= s->useGraphicAlpha() ? quad.color.a : effectAlpha;
        if (c.a <= 0) continue;
        Vector2 d = s->effectDistance();
        // An outline is a shadow drawn four times, once towards each diagonal.
        if (dynamic_cast<const Outline*>(s)) {
            const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
            for (Vector2 o : offsets) AddShifted(list, quad, FrameOffset(ctx.toFrame, o), c);
        } else {
            AddShifted(list, quad, FrameOffset(ctx.toFrame, d), c);
        }
    }
    if (!fx.gradient || local.width <= 0 || local.height <= 0) {
        list.Add(quad);
        return;
    }
    // The renderer tints whole quads, so the gradient is drawn as bands across
    // its direction, each clipped to its slice and tinted with its colour.
    float a = fx.gradient->angle() * Mathf::Deg2Rad;
    // Bands run along one local axis, whichever the angle is closer to: 0 degrees cuts along x, 90
    // along y. Evaluate still gets the real position, taken at the band's centre.
    bool alongX = std::fabs(std::cos(a)) >= std::fabs(std::sin(a));
    for (int i = 0; i < kGradientBands; ++i) {
        // A rect 240 units wide gives bands of 10 units, the first from 0 to 10.
        float t0 = static_cast<float>(i) / kGradientBands, t1 = static_cast<float>(i + 1) / kGradientBands;
        Rect band = alongX ? Rect(local.x + local.width * t0, local.y, local.width * (t1 - t0), local.height)
                           : Rect(local.x, local.y + local.height * t0, local.width, local.height * (t1 - t0));
        Color g = fx.gradient->Evaluate(band.center(), local);
        Rect clip = ctx.toFrame.Bounds(band);
        // Slices share edges; a hair of overlap hides the seams.
        if (alongX) clip.width += 0.5f; else clip.height += 0.5f;
        list.PushClipRect(clip);
        // Each band adds the full quad and lets the clip cut it, so rect, uvs and rotation stay
        // untouched.
        render::Quad q = quad;
        q.color = quad.color * g;
        list.Add(std::move(q));
        list.PopClipRect();
    }
}

}  // namespace engine::detail
