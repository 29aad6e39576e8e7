#pragma once
// Internal to engine_ui: effects gathered from an object and the code that
// draws a quad with them.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class GameObject;
class Graphic;
class Gradient;
class Shadow;

namespace detail {

struct EffectSet {
    std::vector<const Shadow*> shadows;  // shadows and outlines, in component order
    const Gradient* gradient = nullptr;
    bool empty() const { return shadows.empty() && !gradient; }
};
EffectSet GatherEffects(const GameObject& object);

// An offset in units (y up) as frame pixels (y down).
Vector2 FrameOffset(const UiToFrame& toFrame, Vector2 units);

// Draws `quad` (already mapped, coloured with the final colour) with the
// object's shadows/outlines beneath it and its gradient over its colour.
// `local` is the quad's rect in local units (gradient bands are cut in it);
// `effectAlpha` is what scales an effect colour that ignores the graphic's
// alpha (renderer alpha × canvas groups).
void EmitQuad(UiDrawContext& ctx, const render::Quad& quad, const Rect& local, const EffectSet& fx,
              float effectAlpha);

}  // namespace detail
}  // namespace engine
