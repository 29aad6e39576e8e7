#pragma once
// Runs a shine across an image's material: "_Progress" climbs from 0 to 1 once
// per second and starts over.
#include "engine/object/Component.h"

namespace engine {
class Image;
}

class LoopSpriteShineMat : public engine::Behaviour {
public:
    static constexpr const char* kProgressProperty = "_Progress";

    engine::Ref<engine::Image> img;
    float f = 0;

    // The fractional part of `progress` + `deltaTime`, within 0..1.
    static float Advance(float progress, float deltaTime);

protected:
    void Update() override;
};
