#pragma once
// An orthographic camera looking down +z. Its depth orders what it draws against
// other cameras; its viewport rect is the part of the screen it covers.
//
// World to screen: the camera's position maps to the centre of its viewport and
// `orthographicSize` world units to half the viewport's height. Camera rotation
// is not applied (UI cameras stay upright).
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    ~Camera() override;

    float depth() const { return depth_; }
    void SetDepth(float depth);
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);  // clamped to a small positive minimum
    // Normalised viewport (0..1 of the screen), origin bottom-left.
    Rect rect() const { return viewport_; }
    void SetRect(Rect viewport);
    // The viewport in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Bit mask of object layers drawn by this camera (all by default).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask);

    // z of a screen point is the distance from the camera along its view.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    // The first enabled camera tagged "MainCamera" (lowest depth), else null.
    static Camera* main();
    // Enabled cameras on active objects, by depth (ties: enable order).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    void CopyStateFrom(const Component& original) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float depth_ = 0;
    float orthographicSize_ = 5;
    Rect viewport_{0, 0, 1, 1};
    Color background_{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    int cullingMask_ = -1;
    long enableSerial_ = 0;
};

}  // namespace engine
