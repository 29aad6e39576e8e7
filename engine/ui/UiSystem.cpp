/*
 * Runs the UI's share of a frame and keeps the order in which canvases and graphics are drawn.
 * PrepareLayout brings sizes up to date, CollectEntries sorts the canvases that are drawn on their
 * own, and UiDrawer walks each one's tree, numbering graphics and, given a draw list, drawing
 * them. Components register in the shared UiRegistry, where a walk also leaves its result. Layout
 * has to come before a walk, since culling and drawing read the rects it sets.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/detail/LayoutState.h"
#include "engine/ui/detail/UiParts.h"
#include "engine/ui/detail/UiRegistry.h"

namespace engine {

// ---- registry ----

namespace detail {

UiRegistry& UiRegistry::Get() {
    static UiRegistry r;
    return r;
}

namespace {
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void RemoveAll(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
}  // namespace

void UiRegistry::AddCanvas(Canvas* c) { AddOnce(canvases, c); }
void UiRegistry::RemoveCanvas(Canvas* c) {
    RemoveAll(canvases, c);
    // Drawn slots are set to null rather than erased, so the other entries keep their places until
    // Compact closes the gaps.
    for (auto& d : drawnCanvases)
        if (d == c) {
            d = nullptr;
            drawnDirty = true;
        }
}
void UiRegistry::AddScaler(CanvasScaler* s) { AddOnce(scalers, s); }
void UiRegistry::RemoveScaler(CanvasScaler* s) { RemoveAll(scalers, s); }
void UiRegistry::AddGroup(LayoutGroup* g) { AddOnce(groups, g); }
void UiRegistry::RemoveGroup(LayoutGroup* g) { RemoveAll(groups, g); }
void UiRegistry::AddFading(Graphic* g) { AddOnce(fading, g); }
void UiRegistry::RemoveFading(Graphic* g) { RemoveAll(fading, g); }

// depth is used as g's index in drawnGraphics. The slot is cleared only if it holds g, so -1 or an
// index past the end does nothing.
void UiRegistry::ForgetDrawn(Graphic* g, int depth) {
    if (depth >= 0 && depth < static_cast<int>(drawnGraphics.size()) && drawnGraphics[depth] == g) {
        drawnGraphics[depth] = nullptr;
        drawnDirty = true;
    }
}

void UiRegistry::Compact() {
    if (!drawnDirty) return;
    drawnGraphics.erase(std::remove(drawnGraphics.begin(), drawnGraphics.end(), nullptr), drawnGraphics.end());
    drawnCanvases.erase(std::remove(drawnCanvases.begin(), drawnCanvases.end(), nullptr), drawnCanvases.end());
    drawnDirty = false;
}

}  // namespace detail

// ---- the walk over canvases ----

namespace {

using detail::UiRegistry;

// Local to parent, as a 2D affine map (orthographic: z does not move anything).
UiToFrame LocalToParent(const Transform& t) {
    // Every field is overwritten below, which matters because a default UiToFrame flips y (m11 is
    // -1).
    UiToFrame m;
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion q = t.localRotation();
    if (q == Quaternion::identity()) {
        m.m00 = s.x;
        m.m01 = 0;
        m.m10 = 0;
        m.m11 = s.y;
    } else {
        // The columns are the rotated axes times their scale. A quarter turn counter-clockwise
        // with scale (2, 3) gives ax = (0, 1) and ay = (-1, 0), so m00 = 0, m10 = 2, m01 = -3 and
        // m11 = 0.
        Vector3 ax = q * Vector3(1, 0, 0), ay = q * Vector3(0, 1, 0);
        m.m00 = ax.x * s.x;
        m.m10 = ax.y * s.x;
        m.m01 = ay.x * s.y;
        m.m11 = ay.y * s.y;
    }
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

// Composes from the inside out: each parent's map is applied after what has been gathered so far,
// and the order matters once a parent is turned or scaled.
UiToFrame LocalToWorld(const Transform& t) {
    UiToFrame m = LocalToParent(t);
    for (const Transform* p = t.parent(); p; p = p->parent()) m = m.Then(LocalToParent(*p));
    return m;
}

// World (screen points for overlays, camera units otherwise) to frame pixels.
UiToFrame WorldToFrame(const Camera* cam, float frameHeight) {
    UiToFrame m;
    if (!cam) {
        m.m00 = 1;
        m.m01 = 0;
        m.m10 = 0;
        m.m11 = -1;
        m.tx = 0;
        m.ty = frameHeight;
        return m;
    }
    // The camera's position lands on the centre of its viewport. With 100 pixels per unit, a full
    // 1920 x 1080 viewport and the camera at (1, 2), tx is 960 - 100 = 860 and ty is 1080 - 540 +
    // 200 = 740, so world (1, 2) maps to (960, 540).
    float ppu = cam->pixelsPerUnit();
    Rect r = cam->pixelRect();
    Vector3 c = cam->transform().position();
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    m.m00 = ppu;
    m.m01 = 0;
    m.m10 = 0;
    m.m11 = -ppu;
    m.tx = cx - c.x * ppu;
    m.ty = frameHeight - cy + c.y * ppu;
    return m;
}

struct Entry {
    Canvas* canvas;
    Camera* camera;  // null: overlay
    bool overlay;
    float cameraDepth;
    long cameraSerial;
    int layer;
    int order;
    std::vector<int> path;  // scene, then sibling indices: hierarchy order
};

// Paths compare element by element and a prefix sorts first, so a parent comes before its children
// and siblings go by index. The second child of the third root object in scene 0 gets {0, 2, 1}.
std::vector<int> HierarchyPath(const GameObject& go) {
    std::vector<int> rev;
    for (const GameObject* g = &go; g; g = g->parent()) rev.push_back(g->transform().GetSiblingIndex());
    int sceneIndex = 1 << 20;
    if (Scene* s = go.scene()) {
        for (int i = 0, n = SceneManager::sceneCount(); i < n; ++i)
            if (SceneManager::GetSceneAt(i) == s) sceneIndex = i;
    }
    std::vector<int> path{sceneIndex};
    path.insert(path.end(), rev.rbegin(), rev.rend());
    return path;
}

// Canvases above this one (not itself) are all enabled.
bool AncestorsEnabled(const Canvas& c) {
    for (const GameObject* g = c.gameObject().parent(); g; g = g->parent())
        if (Canvas* up = g->GetComponent<Canvas>(); up && !up->enabled()) return false;
    return true;
}

}  // namespace

struct UiDrawer {
    static void PrepareLayout();
    static void ResetOrder();

    render::DrawList* list = nullptr;  // null: order only
    float frameHeight = 0;
    std::vector<Rect> clips;  // frame pixels, innermost last
    const Canvas* current = nullptr;

    // clips holds running intersections while the list is given r itself, so Culled needs to look
    // only at the last entry. Clips from 0 to 100 and from 50 to 150 leave 50 to 100. Each call
    // needs its PopClip.
    void PushClip(const Rect& r) {
        Rect c = clips.empty() ? r : clips.back().Intersect(r);
        clips.push_back(c);
        if (list) list->PushClipRect(r);
    }
    void PopClip() {
        clips.pop_back();
        if (list) list->PopClipRect();
    }
    // Without a clip nothing is culled. A rect with no width or height is not culled either, so
    // graphics on it still get their Draw call.
    bool Culled(const Rect& frameBounds) const {
        return !clips.empty() && !clips.back().Overlaps(frameBounds) && frameBounds.width > 0 &&
               frameBounds.height > 0;
    }

    void DrawCanvas(Entry& e) {
        Canvas& c = *e.canvas;
        auto& reg = UiRegistry::Get();
        c.renderOrder_ = static_cast<int>(reg.drawnCanvases.size());
        reg.drawnCanvases.push_back(&c);
        current = &c;
        // Walk applies the canvas's own transform, so the map passed to it has to stop at the
        // parent; including the canvas here would apply its transform twice.
        UiToFrame parentToFrame = WorldToFrame(e.camera, frameHeight);
        if (const Transform* p = c.transform().parent()) parentToFrame = LocalToWorld(*p).Then(parentToFrame);
        // A canvas sorted on its own starts with its own groups only when they
        // ignore their parents; the alpha of groups above still applies.
        float alpha = 1;
        if (const GameObject* p = c.gameObject().parent()) alpha = CanvasGroup::EffectiveAlpha(*p);
        Walk(c.gameObject(), parentToFrame, alpha);
    }

    // Goes depth first, parent before children, so later graphics lie on top. alpha is a copy, so
    // a group changes it for its own branch only.
    void Walk(GameObject& go, const UiToFrame& parentToFrame, float alpha) {
        if (!go.activeInHierarchy()) return;
        UiToFrame toFrame = LocalToParent(go.transform()).Then(parentToFrame);

        const detail::UiParts& parts = detail::PartsOf(go);
        // current is exempt because it is the canvas this walk started from. Another enabled
        // canvas that does not override sorting is walked in place as part of this one.
        if (Canvas* cv = parts.canvas; cv && cv != current && (!cv->enabled() || cv->overrideSorting()))
            return;  // hidden, or drawn on its own
        // Enabled groups on one object apply in turn. From an inherited 0.5, a group of 0.4 gives
        // 0.2, or 0.4 if it ignores its parents.
        for (const CanvasGroup* g : parts.canvasGroups)
            if (g->enabled()) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        const Mask* mask = parts.mask && parts.mask->isActiveAndEnabled() ? parts.mask : nullptr;
        const RectMask2D* rectMask = parts.rectMask && parts.rectMask->isActiveAndEnabled() ? parts.rectMask : nullptr;
        // Graphics may change the components while drawing; keep our own list.
        Graphic* graphics[8];
        size_t graphicCount = 0;
        for (Graphic* g : parts.graphics)
            if (graphicCount < 8) graphics[graphicCount++] = g;

        auto* rt = detail::AsRect(&go.transform());
        UiDrawContext ctx;
        ctx.list = list;
        ctx.toFrame = toFrame;
        ctx.alpha = alpha;
        ctx.frameHeight = frameHeight;
        auto& reg = UiRegistry::Get();
        // Tested before this object's own mask is pushed, so only the clips of its ancestors
        // count. A culled object still has its children walked, as they may lie outside its rect.
        bool culled = rt && Culled(toFrame.Bounds(rt->rect()));
        for (size_t i = 0; i < graphicCount; ++i) {
            Graphic* g = graphics[i];
            if (!g->isActiveAndEnabled()) continue;
            // depth_ is the index in drawnGraphics. It is set before the checks that skip drawing,
            // so culled graphics and order-only walks are numbered the same way as a drawn frame.
            g->depth_ = static_cast<int>(reg.drawnGraphics.size());
            reg.drawnGraphics.push_back(g);
            if (!list || culled) continue;
            if (mask && !mask->showMaskGraphic() && g == mask->graphic()) continue;
            // A std::exception from one graphic is logged and the walk goes on, so the remaining
            // graphics are drawn and the clip stack stays balanced.
            try {
                g->Draw(ctx);
            } catch (const std::exception& ex) {
                Log::Exception(std::string("drawing '") + go.name() + "': " + ex.what());
            }
        }

        // Counts the clips opened here so that the same number is closed after the children; an
        // object with both kinds of mask opens two.
        int pushed = 0;
        if (rt && mask) {
            PushClip(toFrame.Bounds(rt->rect()));
            ++pushed;
        }
        if (rt && rectMask) {
            PushClip(toFrame.Bounds(rectMask->clipRect()));
            ++pushed;
        }
        Transform& t = go.transform();
        for (int i = 0, n = t.childCount(); i < n; ++i) Walk(t.GetChild(i)->gameObject(), toFrame, alpha);
        while (pushed-- > 0) PopClip();
    }
};

namespace {

std::vector<Entry> CollectEntries() {
    std::vector<Entry> entries;
    auto& reg = UiRegistry::Get();
    for (Canvas* c : reg.canvases) {
        if (!c->isActiveAndEnabled()) continue;
        bool root = c->isRootCanvas();
        if (!root && !c->overrideSorting()) continue;  // drawn in place
        if (!AncestorsEnabled(*c)) continue;
        // Mode, camera and culling layer come from the root canvas, while the sorting layer and
        // order are the nested canvas's own.
        Canvas* rc = c->rootCanvas();
        Entry e;
        e.canvas = c;
        e.camera = nullptr;
        RenderMode mode = rc->renderMode();
        if (mode != RenderMode::ScreenSpaceOverlay) {
            Camera* cam = rc->worldCamera();
            if (cam && !cam->isActiveAndEnabled()) continue;  // its camera draws nothing
            // If no camera is found the canvas is treated as an overlay; only a world-space canvas
            // falls back to the main camera.
            if (!cam && mode == RenderMode::WorldSpace) cam = Camera::main();
            // The root canvas's layer picks one bit of the culling mask: layer 5 tests 1 << 5 =
            // 32. The & 31 keeps the shift within the int.
            if (cam && !(cam->cullingMask() & (1 << (rc->gameObject().layer() & 31)))) continue;
            e.camera = cam;
        }
        e.overlay = e.camera == nullptr;
        e.cameraDepth = e.camera ? e.camera->depth() : 0;
        e.cameraSerial = 0;
        e.layer = c->sortingLayerValue();
        e.order = c->sortingOrder();
        e.path = HierarchyPath(c->gameObject());
        entries.push_back(std::move(e));
    }
    // Camera order as allCameras() gives it (depth, then enable order).
    auto cams = Camera::allCameras();
    for (auto& e : entries)
        if (e.camera)
            e.cameraSerial = std::find(cams.begin(), cams.end(), e.camera) - cams.begin();
    // Canvases with a camera come first, so overlays are drawn on top of them whatever their layer
    // or order. Within one camera, or among overlays, the sorting layer decides, then the order,
    // then the hierarchy.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (!a.overlay && a.cameraSerial != b.cameraSerial) return a.cameraSerial < b.cameraSerial;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
    return entries;
}

void PrepareLayout() { UiDrawer::PrepareLayout(); }

}  // namespace

void UiDrawer::PrepareLayout() {
    auto& reg = UiRegistry::Get();
    // By index: a callback may add or remove entries while we go.
    for (size_t i = 0; i < reg.scalers.size(); ++i) reg.scalers[i]->Handle();
    for (size_t i = 0; i < reg.canvases.size(); ++i)
        if (Canvas* c = reg.canvases[i]; c->isActiveAndEnabled()) c->FitToScreen();
    // A group's children only come, go or wake with a new hierarchy version.
    if (uint64_t version = GameObject::hierarchyVersion(); reg.childrenCheckedAt != version) {
        // Stored before the loop: if a check changes the hierarchy, the version moves past this
        // value and the next call checks again.
        reg.childrenCheckedAt = version;
        for (size_t i = 0; i < reg.groups.size(); ++i) reg.groups[i]->CheckChildrenChanged();
    }
    LayoutRebuilder::RebuildPending();
}

// Uses the last walk's lists to find what to mark as not drawn (-1), so it has to run before they
// are cleared. Forgotten entries are null and skipped.
void UiDrawer::ResetOrder() {
    auto& reg = UiRegistry::Get();
    for (Graphic* g : reg.drawnGraphics)
        if (g) g->depth_ = -1;
    for (Canvas* c : reg.drawnCanvases)
        if (c) c->renderOrder_ = -1;
}

namespace {

// Walks every canvas in order; returns the frame clear colour.
Color Walk(render::DrawList* list) {
    auto& reg = UiRegistry::Get();
    // The stamps are taken before any graphic draws, so a hierarchy change made by a Draw call
    // leaves them out of date and OrderCurrent asks for a new walk.
    reg.orderAt = GameObject::hierarchyVersion();
    reg.orderSerialAt = reg.orderSerial;
    ++reg.orderWalks;
    UiDrawer::ResetOrder();
    reg.drawnGraphics.clear();
    reg.drawnCanvases.clear();
    reg.drawnDirty = false;

    UiDrawer drawer;
    drawer.list = list;
    drawer.frameHeight = static_cast<float>(Screen::height());
    std::vector<Entry> entries = CollectEntries();

    // Cameras clear their viewports in depth order; the first full-screen solid
    // clear becomes the frame's clear colour.
    Color clear = reg.clear;
    auto cams = Camera::allCameras();
    size_t next = 0;
    bool first = true;
    auto clearCamera = [&](Camera* cam) {
        if (cam->clearFlags() != CameraClearFlags::SolidColor) return;
        Rect r = cam->rect();
        bool full = r.x <= 0 && r.y <= 0 && r.xMax() >= 1 && r.yMax() >= 1;
        // Just the first solid camera can set the clear colour, and only if it fills the screen.
        // Later ones add a rect instead, since the frame is cleared before the list is drawn and
        // their colour would end up beneath earlier content.
        if (first && full) {
            clear = cam->backgroundColor();
        } else if (list) {
            list->AddRect(render::UiToScreen(cam->pixelRect(), drawer.frameHeight), cam->backgroundColor());
        }
        first = false;
    };
    for (auto& e : entries) {
        if (e.camera) {
            // Clears the cameras up to and including this one before its canvases are drawn. With
            // cameras 0, 1 and 2, a canvas on camera 1 first clears 0 and 1, and an overlay after
            // it clears 2. next only moves forward, which relies on the entries being sorted by
            // camera.
            size_t idx = static_cast<size_t>(e.cameraSerial);
            while (next <= idx && next < cams.size()) clearCamera(cams[next++]);
        } else {
            while (next < cams.size()) clearCamera(cams[next++]);
        }
        drawer.DrawCanvas(e);
    }
    while (next < cams.size()) clearCamera(cams[next++]);
    return clear;
}

// The order of the last walk still holds: nothing was made, moved, woken,
// hidden or re-sorted since.
bool OrderCurrent() {
    const auto& reg = UiRegistry::Get();
    return reg.orderAt == GameObject::hierarchyVersion() && reg.orderSerialAt == reg.orderSerial;
}

// One list for every frame: its storage is reused.
render::DrawList& FrameList() {
    static render::DrawList list;
    return list;
}

std::weak_ptr<int>& InstallToken() {
    // Weak, so it expires when the last hook holding the token is destroyed; that is what
    // installed() and Install check.
    static std::weak_ptr<int> token;
    return token;
}

}  // namespace

// ---- UiSystem ----

void UiSystem::Install() {
    Engine* e = Engine::TryInstance();
    if (!e || !InstallToken().expired()) return;
    // The token lives in the hooks: when the engine goes, so do they, and the
    // next engine installs afresh.
    auto token = std::shared_ptr<int>(new int(0), [](int* p) {
        delete p;
        auto& reg = UiRegistry::Get();
        reg.drawnGraphics.clear();
        reg.drawnCanvases.clear();
        detail::DropPendingLayout();
        reg.fading.clear();
        reg.orderSerialAt = -1;
    });
    InstallToken() = token;
    e->AddStageHook(FrameStage::Tweens, [token] { Graphic::TickFades(); });
    e->AddStageHook(FrameStage::Layout, [token] { PrepareLayout(); });
    e->AddStageHook(FrameStage::Render, [token] { RenderFrame(); });
}

bool UiSystem::installed() { return !InstallToken().expired(); }

void UiSystem::SetRenderer(render::Renderer* renderer) { UiRegistry::Get().renderer = renderer; }
render::Renderer* UiSystem::renderer() { return UiRegistry::Get().renderer; }
void UiSystem::SetClearColor(Color c) { UiRegistry::Get().clear = c; }
Color UiSystem::clearColor() { return UiRegistry::Get().clear; }

// Walks even if the order is current, because the walk is what fills the list. out is not cleared
// here first.
void UiSystem::BuildDrawList(render::DrawList& out) {
    PrepareLayout();
    Walk(&out);
}

void UiSystem::UpdateLayoutAndOrder() {
    PrepareLayout();
    if (!OrderCurrent()) Walk(nullptr);
}

void UiSystem::RenderFrame() {
    auto& reg = UiRegistry::Get();
    PrepareLayout();
    if (!reg.renderer) {
        if (!OrderCurrent()) Walk(nullptr);
        return;
    }
    render::DrawList& list = FrameList();
    list.Clear();
    // The walk has to finish before BeginFrame, which needs the clear colour it works out.
    Color clear = Walk(&list);
    reg.renderer->BeginFrame(Screen::width(), Screen::height(), clear);
    reg.renderer->Submit(list);
    reg.renderer->EndFrame();
    list.Clear();  // let go of the frame's layouts and sprites
}

// The reference is to the live list: the next walk refills it, and a canvas removed later leaves a
// null there until the next Compact.
const std::vector<Canvas*>& UiSystem::canvasesInDrawOrder() {
    UiRegistry::Get().Compact();
    return UiRegistry::Get().drawnCanvases;
}

long UiSystem::orderWalkCount() { return UiRegistry::Get().orderWalks; }

const std::vector<Graphic*>& UiSystem::graphicsInDrawOrder() {
    UiRegistry::Get().Compact();
    return UiRegistry::Get().drawnGraphics;
}

bool UiSystem::SaveScreenshot(const std::string& path) {
    render::Renderer* r = UiRegistry::Get().renderer;
    if (!r) {
        Log::Error("No renderer to take a screenshot from");
        return false;
    }
    render::Image frame = r->Capture();
    if (frame.empty()) {
        Log::Error("No frame has been drawn yet; no screenshot written");
        return false;
    }
    return render::SavePng(frame, path);
}

void UiSystem::UsePackagedPictures() {
    render::SpriteCache::Default().SetLookup([](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        // Exists first: a name that is no resource stays a quiet placeholder.
        if (!Engine::TryInstance() || !Resources::Exists(name)) return std::nullopt;
        return Resources::LoadBytes(name);
    });
}

void UiSystem::RegisterTypes() {
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasScaler>("CanvasScaler");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::RegisterName<UIBehaviour>("UIBehaviour");
    TypeRegistry::RegisterName<Graphic>("Graphic");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<RawImage>("RawImage");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<MeshGraphic>("MeshGraphic");
    TypeRegistry::Register<Shadow>("Shadow");
    TypeRegistry::Register<Outline>("Outline");
    TypeRegistry::Register<Gradient>("Gradient");
    TypeRegistry::Register<Mask>("Mask");
    TypeRegistry::Register<RectMask2D>("RectMask2D");
    TypeRegistry::Register<LayoutElement>("LayoutElement");
    TypeRegistry::RegisterName<LayoutGroup>("LayoutGroup");
    TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
}

// Canvases, scalers and groups stay registered and the stage hooks stay installed, so the next
// walk finds the same canvases; drawing resumes after SetRenderer is called again.
void UiSystem::Reset() {
    ScreenCapture::Reset();
    auto& reg = UiRegistry::Get();
    reg.renderer = nullptr;
    reg.clear = Color::black();
    reg.drawnGraphics.clear();
    reg.drawnCanvases.clear();
    detail::DropPendingLayout();
    reg.orderSerialAt = -1;
}

}  // namespace engine
