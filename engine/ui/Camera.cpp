/*
 * Maps points between world, screen and viewport space for an upright orthographic camera, and
 * keeps the shared list of enabled cameras. The conversions build on pixelRect, the viewport
 * scaled to the current screen size; those to and from world space add pixelsPerUnit and the
 * transform's position. OnEnable and OnDisable maintain the list, while allCameras filters and
 * sorts a copy of it, which main then searches. Changing depth or culling mask bumps the
 * registry's orderSerial.
 */
#include "engine/ui/Camera.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/detail/UiRegistry.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
long& Serial() {
    static long s = 0;
    return s;
}
}  // namespace

// The list holds raw pointers, so a destroyed camera has to leave it. Removing one that has
// already left does nothing.
Camera::~Camera() { OnDisable(); }

// Kept above zero because pixelsPerUnit divides by it.
void Camera::SetOrthographicSize(float size) { orthographicSize_ = std::max(size, 1e-4f); }

// Clamps the edges rather than the width and height, so an overhanging rect is cut: x -0.25 with
// width 0.5 becomes x 0 with width 0.25. The max calls turn inverted edges into an empty rect.
void Camera::SetRect(Rect viewport) {
    float x0 = Mathf::Clamp01(viewport.x), y0 = Mathf::Clamp01(viewport.y);
    float x1 = Mathf::Clamp01(viewport.xMax()), y1 = Mathf::Clamp01(viewport.yMax());
    viewport_ = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// A viewport 1080 pixels high with size 5 shows 10 units, so 108 pixels each. An empty viewport
// gives 1, which keeps callers that divide by the result away from zero.
float Camera::pixelsPerUnit() const {
    float h = pixelRect().height;
    return h > 0 ? h / (2 * orthographicSize_) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = transform().position();
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    return {r.x + r.width * 0.5f + (world.x - p.x) * ppu, r.y + r.height * 0.5f + (world.y - p.y) * ppu,
            world.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 p = transform().position();
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    return {p.x + (screen.x - r.x - r.width * 0.5f) / ppu, p.y + (screen.y - r.y - r.height * 0.5f) / ppu,
            p.z + screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Both decide which canvases a camera draws and in what order.
void Camera::SetDepth(float depth) {
    depth_ = depth;
    ++detail::UiRegistry::Get().orderSerial;
}

void Camera::SetCullingMask(int mask) {
    cullingMask_ = mask;
    ++detail::UiRegistry::Get().orderSerial;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::CopyStateFrom(const Component& original) {
    if (auto* c = dynamic_cast<const Camera*>(&original)) {
        depth_ = c->depth_;
        orthographicSize_ = c->orthographicSize_;
        viewport_ = c->viewport_;
        background_ = c->background_;
        clearFlags_ = c->clearFlags_;
        cullingMask_ = c->cullingMask_;
    }
}

void Camera::OnEnable() {
    // Each enable takes a new number, so a camera switched off and on again sorts after others of
    // equal depth.
    enableSerial_ = ++Serial();
    auto& v = Enabled();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace engine
