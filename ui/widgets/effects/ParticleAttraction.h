#pragma once
// Pulls the live particles of a system straight to an end point at a fixed
// speed, telling who listens when each arrives and when all have.
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Component.h"

namespace engine {
class Transform;
}

class ParticleAttraction : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> endPoint;
    engine::Ref<engine::ParticleSystem> PS;
    float attractionSpeed = 1;  // units per second
    bool ignoreZ = false;       // aim at the end point's x and y only
    bool destroyWhenReached = false;
    float destroyRadius = 0.05f;
    // Every frame for each particle within destroyRadius of the end point.
    std::function<void()> OnParticleHitCallback;
    // Every frame in which all particles of the frame have arrived (also when none is left).
    std::function<void()> OnParticleHitsCompleteCallback;

protected:
    void Update() override;

private:
    std::vector<engine::Particle> particles_;
};
