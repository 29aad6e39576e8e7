/*
 * Each frame reads up to kBufferSize particles, steps them towards the attraction point and writes
 * them back. The work is done in LateUpdate, after the regular updates of the frame, so a point
 * moved there is followed without a frame's delay.
 */
#include "ui/widgets/effects/ParticlePositionToPoint.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

void ParticlePositionToPoint::SetAttractionPoint(engine::Transform* point) { attractionPoint = point; }

engine::Vector3 ParticlePositionToPoint::StepTowards(engine::Vector3 position, engine::Vector3 target,
                                                     float remainingLifetime, float deltaTime) {
    auto axis = [&](float from, float to) {
        // Ten units away with 2 s left, a 0.1 s frame moves 0.5; the next frame moves 9.5 / 1.9 *
        // 0.1, again 0.5, so the speed stays even while the target rests.
        const float next = from + (to - from) / remainingLifetime * deltaTime;
        // Zero lifetime gives infinity, or NaN when already at the target; either would corrupt
        // the position.
        return std::isfinite(next) ? next : from;
    };
    return {axis(position.x, target.x), axis(position.y, target.y), axis(position.z, target.z)};
}

void ParticlePositionToPoint::LateUpdate() {
    if (!myParticleSystem || !attractionPoint || !myParticleSystem->isPlaying()) return;
    engine::Vector3 target = attractionPoint->position();
    // Only the local space needs converting; otherwise the world position is used as it is.
    if (myParticleSystem->main.simulationSpace == engine::ParticleSimulationSpace::Local)
        target = myParticleSystem->transform().InverseTransformPoint(target);
    const float dt = engine::Time::deltaTime();
    const int count = myParticleSystem->GetParticles(buffer_, kBufferSize);
    for (int i = 0; i < count; ++i) {
        engine::Particle& p = buffer_[static_cast<size_t>(i)];
        p.position = StepTowards(p.position, target, p.remainingLifetime, dt);
    }
    myParticleSystem->SetParticles(buffer_, count, 0);
}
