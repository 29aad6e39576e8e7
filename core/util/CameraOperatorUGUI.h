#pragma once
// Puts its object's canvas under the camera manager, so full-screen screens can
// hide it and show it again.
#include "engine/object/Component.h"

namespace engine {
class Canvas;
}

class CameraOperatorUGUI : public engine::Behaviour {
public:
    // The canvas of its object, found on first use.
    engine::Ref<engine::Canvas> myCanvas;

    // Whether its canvas is enabled (false without one).
    bool IsCameraActive();
    void SetCameraState(bool active);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Canvas* Canvas();
};
