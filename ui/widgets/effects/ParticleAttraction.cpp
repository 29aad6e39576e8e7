/*
 * Each frame copies the live particles out of the system, moves them towards the end point, and
 * writes them back in one go. The end point is first converted to the space the particles move in,
 * so distances, speed and destroyRadius are all measured in that space. Callbacks run from inside
 * the update: one per particle within reach, then one for the whole set.
 */
#include "ui/widgets/effects/ParticleAttraction.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace {
// Where a world point lies in the space the system's particles move in.
engine::Vector3 InSimulationSpace(const engine::ParticleSystem& ps, engine::Vector3 world) {
    if (ps.main.simulationSpace == engine::ParticleSimulationSpace::World) return world;
    return ps.transform().InverseTransformPoint(world);
}
}  // namespace

void ParticleAttraction::Update() {
    if (!PS || !endPoint || !PS->isPlaying() || !PS->IsAlive()) return;
    const engine::Vector3 end = InSimulationSpace(*PS, endPoint->position());
    const float maxStep = attractionSpeed * engine::Time::deltaTime();
    const int count = PS->GetParticles(particles_);
    int arrived = 0;
    for (int i = 0; i < count; ++i) {
        engine::Particle& p = particles_[static_cast<size_t>(i)];
        engine::Vector3 target = end;
        // Borrowing the particle's own z takes depth out of both the movement and the distance
        // test.
        if (ignoreZ) target.z = p.position.z;
        const engine::Vector3 toTarget = target - p.position;
        const float distance = toTarget.magnitude();
        // Lands on the target when one step would reach or pass it, which prevents overshoot and
        // division by zero. With a step of 0.2 and a distance of 1, the particle covers a fifth of
        // the way.
        p.position = distance <= maxStep || distance <= 0 ? target : p.position + toTarget * (maxStep / distance);
        if (engine::Vector3::Distance(p.position, target) <= destroyRadius) {
            // A short remaining life lets the system retire the particle itself.
            if (destroyWhenReached) p.remainingLifetime = 0.01f;
            ++arrived;
            if (OnParticleHitCallback) OnParticleHitCallback();
        }
    }
    PS->SetParticles(particles_, count);
    if (arrived == count && OnParticleHitsCompleteCallback) OnParticleHitsCompleteCallback();
}
