#pragma once
// The emitter of a particle payout: a burst at the start and a trail of
// particles drawn to a destination; after statViewDelay it tells the
// currency's stat view to count ("animate" true or false).
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class ParticleSystem;
}

class CurrencyParticles : public engine::Behaviour {
public:
    // What became of a play request.
    enum class PlayResult {
        Played,
        // Kept until the object first starts; runs one frame after that.
        Deferred,
        // Remembered, but the object has started before and is inactive: nothing plays.
        Dropped,
    };

    engine::Ref<engine::ParticleSystem> trailParticles;
    engine::Ref<engine::ParticleSystem> burstParticles;
    engine::Ref<engine::Transform> trailDestination;
    engine::Vector3 offSetVector{0.25f, 0, 0};
    float statViewDelay = 0.65f;

    // The message posted to the stat view when the particles arrive; empty posts nothing.
    virtual std::string GetBalanceUpdateNotifiicationName() const = 0;

    PlayResult PlayParticles(engine::Vector3 destinationPosition, int particleCount, bool animateStatView);
    // To the trail destination's parent origin.
    PlayResult PlayParticles(int particleCount, bool animateStatView);
    void SetOrigin(const engine::GameObject& originObject);

    bool HasDeferredPlay() const { return deferred_.has_value(); }
    bool tellsStatView() const { return !GetBalanceUpdateNotifiicationName().empty(); }

protected:
    void Start() override;

private:
    struct Request {
        engine::Vector3 destination;
        int count = 0;
        bool animate = true;
    };
    engine::Routine PlayDeferred();
    engine::Routine PostAfterDelay(bool animate);
    // Sends the freshly emitted trail particles towards the destination.
    void AimTrail(engine::Vector3 destination);

    std::optional<Request> deferred_;
    bool startedOnce_ = false;
};
