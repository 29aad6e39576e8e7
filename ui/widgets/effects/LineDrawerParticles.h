#pragma once
// Traces a line with a particle effect: the system on this object plays at
// each point in turn, one point per frame.
#include <vector>

#include "engine/base/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

class LineDrawerParticles : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;

    // World positions. A new line replaces one still being traced.
    void Play(std::vector<engine::Vector3> positions);

protected:
    void Start() override;

private:
    engine::Routine Trace(std::vector<engine::Vector3> positions);

    engine::RoutineHandle trace_;
};
