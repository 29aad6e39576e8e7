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

struct LayoutWork {
    Ref<RectTransform> rect;
    int depth = 0;  // below its scene root
};

struct UiRegistry {
    static UiRegistry& Get();

    std::vector<Canvas*> canvases;  // enabled ones
    std::vector<CanvasScaler*> scalers;
    std::vector<LayoutGroup*> groups;
    std::vector<Graphic*> fading;
    std::vector<Ref<RectTransform>> pendingLayout;  // rects with layout still to do
    // The layout pass that runs (kept between frames so passes allocate nothing).
    std::vector<LayoutWork> layoutWork;
    std::vector<size_t> layoutHeap;
    int layoutPhase = -1;  // 0..3 while a pass runs
    int layoutDepth = 0;   // depth of the rect the phase is at
    RectTransform* layoutControlling = nullptr;  // whose controllers run
    long layoutPhaseSerial = 0;
    long layoutPass = 0;
    long elementsLaidOut = 0;
    uint64_t childrenCheckedAt = 0;  // hierarchy version the groups' children were last checked at

    // Last frame's order; slots of graphics disabled or destroyed since are null
    // until the next read compacts them.
    std::vector<Canvas*> drawnCanvases;
    std::vector<Graphic*> drawnGraphics;
    bool drawnDirty = false;
    // The draw order stands while neither the tree nor a sorting key changed.
    uint64_t orderAt = 0;    // hierarchy version of the last walk
    long orderSerialAt = -1; // order serial of the last walk
    long orderSerial = 0;    // moves on with canvas and camera sorting keys
    long orderWalks = 0;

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
