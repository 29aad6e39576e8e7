#pragma once
// Internal to engine_ui: the UI's per-run state (what is enabled, what waits for
// layout, what was drawn last frame). Components register in OnEnable and leave
// in OnDisable / their destructor, so nothing here outlives its object.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Object.h"

namespace engine {

class Canvas;
class CanvasScaler;
class Graphic;
class LayoutGroup;
class RectTransform;

namespace render {
class Renderer;
}

namespace detail {

struct UiRegistry {
    static UiRegistry& Get();

    std::vector<Canvas*> canvases;  // enabled ones
    std::vector<CanvasScaler*> scalers;
    std::vector<LayoutGroup*> groups;
    std::vector<Graphic*> fading;
    std::vector<Ref<RectTransform>> pendingLayout;

    // Last frame's order; slots of graphics disabled or destroyed since are null
    // until the next read compacts them.
    std::vector<Canvas*> drawnCanvases;
    std::vector<Graphic*> drawnGraphics;
    bool drawnDirty = false;

    render::Renderer* renderer = nullptr;
    Color clear = Color::black();
    long serial = 0;
    long layoutRebuilds = 0;
    bool rebuilding = false;

    long NextSerial() { return ++serial; }
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void AddScaler(CanvasScaler* s);
    void RemoveScaler(CanvasScaler* s);
    void AddGroup(LayoutGroup* g);
    void RemoveGroup(LayoutGroup* g);
    void AddFading(Graphic* g);
    void RemoveFading(Graphic* g);
    void ForgetDrawn(Graphic* g, int depth);
    void Compact();
};

}  // namespace detail
}  // namespace engine
