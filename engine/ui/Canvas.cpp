/*
 * Holds the sorting layer list, fits root canvases to the screen or their camera, and computes the
 * scale factor for them. Settings live on each canvas, but mode, camera and scale are read from
 * the root found by walking up the parents. Setters that affect draw order bump the registry's
 * orderSerial; those that affect placement call FitToScreen. A scaler pushes its result through
 * Canvas::SetScaleFactor, which refits the rect and marks the subtree for layout. Canvases and
 * scalers register on enable and leave on disable or destruction.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/LayoutState.h"
#include "engine/ui/detail/UiParts.h"
#include "engine/ui/detail/UiRegistry.h"

namespace engine {

// ---- sorting layers ----

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
std::set<std::string>& WarnedLayers() {
    static std::set<std::string> warned;
    return warned;
}
}  // namespace

// Drops empty names and keeps the first of any duplicates. {"Back", "Default", "Front", "Back"}
// gives the values -1, 0 and 1. The result is built apart from the stored list, so passing
// layers() itself works.
void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names)
        if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
    Layers() = std::move(out);
    ++detail::UiRegistry::Get().orderSerial;
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

bool SortingLayer::Exists(const std::string& name) {
    const auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    const auto& l = Layers();
    auto def = std::find(l.begin(), l.end(), "Default");
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) {
        // The insert succeeds only for a name not seen before, which limits the warning to one per
        // name until Reset.
        if (WarnedLayers().insert(name).second) Log::Warning("Unknown sorting layer '" + name + "', using Default");
        return 0;
    }
    return static_cast<int>(it - l.begin()) - static_cast<int>(def - l.begin());
}

void SortingLayer::Reset() {
    Layers() = {"Default"};
    ++detail::UiRegistry::Get().orderSerial;
    WarnedLayers().clear();
}

// ---- Canvas ----

Canvas::Canvas() = default;

Canvas::~Canvas() { detail::UiRegistry::Get().RemoveCanvas(this); }

// A nested canvas keeps its own stored mode, but that only counts once it becomes a root.
RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root ? root->renderMode_ : renderMode_;
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    ++detail::UiRegistry::Get().orderSerial;
    FitToScreen();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    ++detail::UiRegistry::Get().orderSerial;
    FitToScreen();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    FitToScreen();
}

void Canvas::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    ++detail::UiRegistry::Get().orderSerial;
}

int Canvas::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    ++detail::UiRegistry::Get().orderSerial;
}
void Canvas::SetOverrideSorting(bool value) {
    overrideSorting_ = value;
    ++detail::UiRegistry::Get().orderSerial;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (detail::PartsOf(*g).canvas) return false;
    return true;
}

// Keeps overwriting the result on the way up, so the last canvas found is the topmost. The search
// starts from this canvas, so the result is never null.
Canvas* Canvas::rootCanvas() const {
    const Canvas* found = this;
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (Canvas* c = detail::PartsOf(*g).canvas) found = c;
    return const_cast<Canvas*>(found);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // The root is its own root, so this recursion ends after one step.
    return root == this ? scaleFactor_ : root->scaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is rejected along with zero and negatives; FitToScreen
    // divides by the factor.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    // Lets a scaler write the same factor again without another layout pass for the subtree.
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    FitToScreen();
    // Texts below measure at the new scale.
    if (RectTransform* rt = rectTransform()) detail::MarkSubtreeForLayout(*rt);
}

// An inactive camera counts as none. In camera mode that gives null, which makes pixelRect and
// FitToScreen fall back to the whole screen; in world space the main camera stands in, and that
// may be null too.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    Camera* cam = root->worldCamera_.get();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return cam && cam->isActiveAndEnabled() ? cam : nullptr;
        case RenderMode::WorldSpace:
            return cam && cam->isActiveAndEnabled() ? cam : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = eventCamera(); cam && renderMode() == RenderMode::ScreenSpaceCamera) return cam->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Size times scale covers the area. An overlay on a 1080x1920 screen with factor 2 gets size
// 540x960, scale 2 and position (540, 960), the screen's centre, matching the centred pivot.
// Nested and world space canvases keep the rect they have, as does one that has not awoken yet.
void Canvas::FitToScreen() {
    if (!awoken() || !isRootCanvas()) return;
    auto* rt = rectTransform();
    if (!rt) return;
    RenderMode mode = renderMode_;
    if (mode == RenderMode::WorldSpace) return;
    float s = scaleFactor_;
    Camera* cam = mode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
    Rect area = cam ? cam->pixelRect()
                    : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({area.width / s, area.height / s});
    if (cam) {
        // Converts pixels to the camera's units. With a viewport 1920 high and size 5 there are
        // 192 pixels per unit; at factor 2 the height of 960 times 2/192 is 10 units, exactly what
        // the camera shows.
        float worldPerPixel = 1.0f / cam->pixelsPerUnit();
        Vector3 camPos = cam->transform().position();
        Vector3 scale{s * worldPerPixel, s * worldPerPixel, s * worldPerPixel};
        // Scale, position and rotation are compared first so that a refit with nothing changed
        // does not write them again.
        if (rt->localScale() != scale) rt->SetLocalScale(scale);
        Vector3 pos{camPos.x, camPos.y, camPos.z + planeDistance_};
        if (rt->position() != pos) rt->SetPosition(pos);
    } else {
        Vector3 scale{s, s, s};
        if (rt->localScale() != scale) rt->SetLocalScale(scale);
        Vector3 pos{area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0};
        if (rt->position() != pos) rt->SetPosition(pos);
    }
    if (!(rt->localRotation() == Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
}

void Canvas::ForceUpdateCanvases() { UiSystem::UpdateLayoutAndOrder(); }

void Canvas::CopyStateFrom(const Component& original) {
    if (auto* c = dynamic_cast<const Canvas*>(&original)) {
        renderMode_ = c->renderMode_;
        // A copy whose builder gave it a camera (its own, made in the same
        // tree) keeps that one; the original's would be the template's.
        if (!worldCamera_) worldCamera_ = c->worldCamera_;
        planeDistance_ = c->planeDistance_;
        sortingLayerName_ = c->sortingLayerName_;
        sortingOrder_ = c->sortingOrder_;
        overrideSorting_ = c->overrideSorting_;
        scaleFactor_ = c->scaleFactor_;
        referencePixelsPerUnit_ = c->referencePixelsPerUnit_;
    }
}

void Canvas::Awake() {
    // A canvas needs a rect; an object made with a plain transform gets one.
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    enableSerial_ = detail::UiRegistry::Get().NextSerial();
    // Registration comes before the notification, so handlers below already find this canvas in
    // the registry.
    detail::UiRegistry::Get().AddCanvas(this);
    FitToScreen();
    UIBehaviour::DispatchCanvasHierarchyChanged(gameObject());
}

void Canvas::OnDisable() {
    detail::UiRegistry::Get().RemoveCanvas(this);
    renderOrder_ = -1;
    UIBehaviour::DispatchCanvasHierarchyChanged(gameObject());
}

void Canvas::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    // A canvas moved out from under another becomes a root and has to be fitted; for one that is
    // now nested the call returns early.
    FitToScreen();
}

// ---- CanvasScaler ----

CanvasScaler::~CanvasScaler() { detail::UiRegistry::Get().RemoveScaler(this); }

// Each axis is checked on its own, and a rejected one keeps its old value. Both stay positive, as
// ComputeScaleFactor divides by them.
void CanvasScaler::SetReferenceResolution(Vector2 r) {
    if (r.x > 0) reference_.x = r.x;
    if (r.y > 0) reference_.y = r.y;
}

void CanvasScaler::SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = Mathf::Clamp01(v); }

void CanvasScaler::SetScaleFactor(float f) {
    if (f > 0 && std::isfinite(f)) scaleFactor_ = f;
}

// For a 1080x2400 screen and a 1080x1920 reference the fits are 1 and 1.25. Expand takes 1, Shrink
// 1.25, and a blend of 0.5 gives about 1.118, the square root of 1.25. An empty screen returns the
// fixed factor, which also keeps zero out of the logarithms.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize || screen.x <= 0 || screen.y <= 0) return scaleFactor_;
    float sx = screen.x / reference_.x, sy = screen.y / reference_.y;
    switch (match_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space makes 0.5 the geometric mean of the two fits.
            float lx = std::log2(sx), ly = std::log2(sy);
            return std::exp2(lx + (ly - lx) * matchWidthOrHeight_);
        }
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 1;
}

void CanvasScaler::Handle() {
    if (!IsActive()) return;
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
    // In camera mode this is the camera's viewport, so the factor follows the area covered and not
    // the full screen.
    Rect area = canvas->pixelRect();
    canvas->SetScaleFactor(ComputeScaleFactor(area.size()));
}

void CanvasScaler::CopyStateFrom(const Component& original) {
    if (auto* c = dynamic_cast<const CanvasScaler*>(&original)) {
        mode_ = c->mode_;
        reference_ = c->reference_;
        match_ = c->match_;
        matchWidthOrHeight_ = c->matchWidthOrHeight_;
        scaleFactor_ = c->scaleFactor_;
    }
}

void CanvasScaler::OnEnable() {
    UIBehaviour::OnEnable();
    detail::UiRegistry::Get().AddScaler(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    detail::UiRegistry::Get().RemoveScaler(this);
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

}  // namespace engine
