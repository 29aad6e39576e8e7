/*
 * Play starts a routine that moves the particle system to one point per frame and plays it there;
 * trace_ keeps the running routine so the next call can stop it first.
 */
#include "ui/widgets/effects/LineDrawerParticles.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void LineDrawerParticles::Start() { particleSystem = GetComponent<engine::ParticleSystem>(); }

void LineDrawerParticles::Play(std::vector<engine::Vector3> positions) {
    StopRoutine(trace_);
    trace_ = StartRoutine(Trace(std::move(positions)));
}

// Takes the points by value so they live in the routine itself; a reference would dangle once
// Play's caller returns.
engine::Routine LineDrawerParticles::Trace(std::vector<engine::Vector3> positions) {
    for (const engine::Vector3& position : positions) {
        if (!particleSystem) break;
        particleSystem->transform().SetPosition(position);
        particleSystem->Play();
        co_await engine::NextFrame{};
    }
}
