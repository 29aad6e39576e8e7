#pragma once
// Cameras that UI canvases render through. A screen camera maps one world unit
// to one screen pixel with the origin at the bottom-left, so a canvas drawn
// through it sits exactly where it would sit as an overlay: pictures, taps and
// world positions stay the same, while the canvas gains a camera that orders
// it by depth and that tools can project with.
#include "engine/object/Component.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

class ScreenCamera : public engine::Behaviour {
public:
    // The distance of the canvases in front of the camera.
    static constexpr float kPlaneDistance = 100;

    // Fits the camera on this object to the screen now.
    void Fit();

    // A scene's main camera: depth 0, tagged "MainCamera", clearing nothing
    // (the screens draw their own backgrounds).
    static engine::Camera& CreateMainCamera(engine::GameObject* parent = nullptr);
    // Renders the canvas through the camera (screen space); with no camera the
    // canvas stays as it is.
    static void RenderThrough(engine::Canvas& canvas, engine::Camera* camera);

protected:
    void Awake() override;
    void LateUpdate() override;
};

// On a screen canvas: renders it through the scene's main camera once it
// wakes, for screens built before their scene's camera is found.
class MainCameraCanvas : public engine::Behaviour {
protected:
    void Awake() override;
    void Update() override;
};
