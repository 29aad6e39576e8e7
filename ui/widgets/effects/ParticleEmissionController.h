#pragma once
// Play and stop a particle effect from buttons and animation events.
#include "engine/media/ParticleSystem.h"
#include "engine/object/Component.h"

class ParticleEmissionController : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particles;

    void PlayEffects();
    void StopEffects();
};
