/*
 * Sizes and places an orthographic camera so that its view covers its part of the screen, and
 * points canvases at a camera. Fit runs on waking and again in every late update, so a resized
 * screen or a changed viewport is followed. A canvas that wakes before there is a main camera
 * tries again on each update until it has one.
 */
#include "core/util/ScreenCamera.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

void ScreenCamera::Fit() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A screen without an area leaves the previous fit in place.
    if (width <= 0 || height <= 0) return;
    const engine::Rect viewport = camera->rect();
    const float viewHeight = height * viewport.height;
    // The orthographic size is half the view's height in world units: a full viewport on a screen
    // 1920 pixels high gives 960.
    if (camera->orthographicSize() != viewHeight * 0.5f) camera->SetOrthographicSize(viewHeight * 0.5f);
    const engine::Vector3 position{width * (viewport.x + viewport.width * 0.5f),
                                   height * (viewport.y + viewport.height * 0.5f), -kPlaneDistance};
    if (transform().position() != position) transform().SetPosition(position);
}

void ScreenCamera::Awake() { Fit(); }

// Before the layout pass, where root canvases fit themselves to their camera.
void ScreenCamera::LateUpdate() { Fit(); }

engine::Camera& ScreenCamera::CreateMainCamera(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera", parent);
    go->SetTag("MainCamera");
    auto& camera = go->AddComponent<engine::Camera>();
    camera.SetDepth(0);
    camera.SetClearFlags(engine::CameraClearFlags::Depth);
    // Added after the camera, because Fit looks the camera up on the same object.
    go->AddComponent<ScreenCamera>();
    return camera;
}

void ScreenCamera::RenderThrough(engine::Canvas& canvas, engine::Camera* camera) {
    if (!camera) return;
    canvas.SetPlaneDistance(kPlaneDistance);
    canvas.SetWorldCamera(camera);
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
}

namespace {
void UseMainCamera(engine::Behaviour& self) {
    engine::Canvas* canvas = self.GetComponent<engine::Canvas>();
    // A camera that is already set is kept, so one chosen elsewhere is not replaced by the main
    // camera.
    if (!canvas || canvas->worldCamera()) return;
    ScreenCamera::RenderThrough(*canvas, engine::Camera::main());
}
}  // namespace

void MainCameraCanvas::Awake() { UseMainCamera(*this); }

// The scene's camera may wake after the screen (templates made in name order).
void MainCameraCanvas::Update() {
    UseMainCamera(*this);
    // The retries end once the canvas has a camera, or when there is no canvas to give one to.
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>(); !canvas || canvas->worldCamera()) SetEnabled(false);
}
