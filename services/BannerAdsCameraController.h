#pragma once
// Fits cameras around the banner ad. Until the ads subsystem brings the
// banner, no camera needs a manual fit.
#include "core/app/Singletons.h"

namespace engine {
class Camera;
}

class BannerAdsCameraController : public MonoSingleton<BannerAdsCameraController> {
public:
    // Adjusts `camera` for the banner area; false while no banner takes room.
    bool CheckCamerManually(engine::Camera* camera) {
        (void)camera;
        return false;
    }
};
