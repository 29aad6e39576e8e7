#pragma once
// Steers each live particle so that it reaches the attraction point exactly as
// its life runs out: every frame it covers its remaining distance divided by
// its remaining lifetime.
#include <vector>

#include "engine/base/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Component.h"

namespace engine {
class Transform;
}

class ParticlePositionToPoint : public engine::Behaviour {
public:
    // Particles steered per frame; any beyond are left to move on their own.
    static constexpr int kBufferSize = 1000;

    engine::Ref<engine::Transform> attractionPoint;
    engine::Ref<engine::ParticleSystem> myParticleSystem;

    void SetAttractionPoint(engine::Transform* point);

    // One frame's step of a particle at `position` with `remainingLifetime`
    // left; an axis whose step is not finite (no lifetime left) stays put.
    static engine::Vector3 StepTowards(engine::Vector3 position, engine::Vector3 target, float remainingLifetime,
                                       float deltaTime);

protected:
    void LateUpdate() override;

private:
    std::vector<engine::Particle> buffer_;
};
