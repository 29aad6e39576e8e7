/*
 * Fires the burst and trail of a payout and later posts the balance message. PlayParticles does
 * this at once on an active object; on an inactive one it stores the request, which Start replays
 * through PlayDeferred if the object hasn't started yet. The trail is emitted first and then
 * steered by setting each particle's velocity.
 */
#include "ui/currency/CurrencyParticles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "ui/currency/CurrencyStatView.h"

CurrencyParticles::PlayResult CurrencyParticles::PlayParticles(engine::Vector3 destinationPosition, int particleCount,
                                                               bool animateStatView) {
    if (!gameObject().activeInHierarchy()) {
        // One slot only: a newer request replaces the stored one. The destination is kept without
        // offSetVector, which is added when the request plays.
        deferred_ = Request{destinationPosition, particleCount, animateStatView};
        return startedOnce_ ? PlayResult::Dropped : PlayResult::Deferred;
    }
    if (trailDestination) trailDestination->SetPosition(destinationPosition + offSetVector);
    if (trailParticles) {
        trailParticles->Emit(std::abs(particleCount));
        AimTrail(destinationPosition + offSetVector);
    }
    if (burstParticles) burstParticles->Play();
    if (!GetBalanceUpdateNotifiicationName().empty()) StartRoutine(PostAfterDelay(animateStatView));
    return PlayResult::Played;
}

CurrencyParticles::PlayResult CurrencyParticles::PlayParticles(int particleCount, bool animateStatView) {
    engine::Vector3 destination = transform().position();
    if (trailDestination) {
        // The other overload moves this transform by offSetVector, so without the reset repeated
        // plays would drift by 0.25 each time.
        trailDestination->SetLocalPosition({0, 0, 0});
        destination = trailDestination->position();
    }
    return PlayParticles(destination, particleCount, animateStatView);
}

void CurrencyParticles::SetOrigin(const engine::GameObject& originObject) {
    if (trailParticles) trailParticles->transform().SetPosition(originObject.transform().position());
}

void CurrencyParticles::Start() {
    // From here on, requests made while inactive count as Dropped.
    startedOnce_ = true;
    if (deferred_) StartRoutine(PlayDeferred());
}

engine::Routine CurrencyParticles::PlayDeferred() {
    co_await engine::NextFrame{};
    if (!deferred_) co_return;
    Request request = *deferred_;
    // Emptied before playing, because PlayParticles stores a new request if the object is inactive
    // again.
    deferred_.reset();
    PlayParticles(request.destination, request.count, request.animate);
}

engine::Routine CurrencyParticles::PostAfterDelay(bool animate) {
    co_await engine::Seconds{statViewDelay};
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(this, GetBalanceUpdateNotifiicationName(), CurrencyStatView::GetAnimHT(animate));
}

void CurrencyParticles::AimTrail(engine::Vector3 destination) {
    engine::ParticleSystem& trail = *trailParticles;
    std::vector<engine::Particle> particles;
    // Returns the live particles, so those left from an earlier emission are steered to the new
    // destination too.
    const int count = trail.GetParticles(particles);
    if (count == 0) return;
    const bool world = trail.main.simulationSpace == engine::ParticleSimulationSpace::World;
    // Positions and velocities are in the trail's simulation space, so the target must be in the
    // same space before subtracting.
    const engine::Vector3 target = world ? destination : trail.transform().InverseTransformPoint(destination);
    for (engine::Particle& p : particles) {
        // Reach the destination a little before the end of the particle's life.
        const float travel = std::max(0.05f, p.remainingLifetime * 0.9f);
        p.velocity = (target - p.position) * (1.0f / travel);
    }
    trail.SetParticles(particles, count);
}
