/*
 * Forwards play and stop to the particle system, doing nothing when none is set.
 */
#include "ui/widgets/effects/ParticleEmissionController.h"

void ParticleEmissionController::PlayEffects() {
    if (particles) particles->Play();
}

void ParticleEmissionController::StopEffects() {
    if (particles) particles->Stop();
}
