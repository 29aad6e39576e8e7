#pragma once
// Particles simulated in the frame loop (after Update) and drawn through the UI
// as small tinted sprites. Deterministic: each system draws from its own
// seeded generator, so a given seed and frame sequence always gives the same
// particles.
//
// Positions are in the simulation space: the system's local space (particles
// follow the object) or world space (they stay where they were emitted).
// Sizes are in the object's local units either way.
//
// Lifecycle. Play starts emitting (rate over time and bursts, for `duration`
// seconds, again and again when looping). Stop ends emission; live particles
// finish their lives unless the stop clears them. A system that is not looping
// stops by itself once its duration has passed and its last particle died.
// Emit(n) adds particles at once, and sets a stopped system running so they
// move. Deactivating the object stops and clears it; with playOnAwake set it
// plays again when activated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/media/Curves.h"
#include "engine/media/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace render {
struct Sprite;
}

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0;        // degrees, counter-clockwise
    Color startColor = Color::white();
    float startSize = 1;
    float startLifetime = 1;
    float remainingLifetime = 1;  // a particle set to 0 or less is removed
    uint32_t randomSeed = 0;

    // 0 at birth, 1 at death.
    float ageFraction() const;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Circle, Cone, Box, Point };

struct ParticleMainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    MinMax startRotation{0};  // degrees
    MinMaxColor startColor;
    // Times (0, -9.81, 0) units per second squared.
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    bool playOnAwake = true;
};

struct ParticleBurst {
    float time = 0;      // seconds into each cycle
    int count = 10;
    int cycleCount = 1;  // 0: repeats for the whole cycle
    float repeatInterval = 0.01f;
    float probability = 1;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// Emission shapes lie in the XY plane (the screen): a circle emits outwards
// from a disc, a cone upwards (+y) within `angle` degrees of the axis from a
// disc of `radius`, a box upwards from anywhere inside `scale`, a point in any
// direction. `scale` stretches every shape.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25;
    float arc = 360;  // degrees of the circle used, from +x counter-clockwise
    Vector3 position{0, 0, 0};
    Vector3 scale{1, 1, 1};
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    ColorGradient color;
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    ValueCurve size;
};

class ParticleSystem : public Graphic {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Settings; changes apply to particles emitted afterwards.
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    // The renderer's material (shader values for the particles' shader).
    Material material;

    // The *withChildren forms also act on every active system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Runs the simulation forward by `seconds` now, as frames would.
    void Simulate(float seconds, bool restart = false);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const;
    // Has particles, or will make more.
    bool IsAlive() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }

    // Copies the live particles into `out` (resized to fit); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `in` (all when -1).
    // Particles with no remaining lifetime are dropped; at most maxParticles kept.
    void SetParticles(const std::vector<Particle>& in, int count = -1);
    // A window of the live particles, for effects that steer them in place:
    // copies at most `size` from index `offset` into `out` (resized to fit) and
    // returns how many; writing puts the first `size` of `in` back over the
    // particles from `offset` and leaves the others as they are. Written
    // particles with no remaining lifetime are dropped.
    int GetParticles(std::vector<Particle>& out, int size, int offset = 0) const;
    void SetParticles(const std::vector<Particle>& in, int size, int offset);
    const std::vector<Particle>& particles() const { return particles_; }

    // The colour and size a particle is drawn with now.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    uint32_t randomSeed() const { return seed_; }
    // Fixes the seed (turns the automatic seed off) and restarts the generator.
    void SetRandomSeed(uint32_t seed);
    bool useAutoRandomSeed() const { return autoSeed_; }
    void SetUseAutoRandomSeed(bool v) { autoSeed_ = v; }

    // Sprite each particle is drawn with (default "shape/circle").
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);

    void Draw(UiDrawContext& ctx) const override;
    void CopyStateFrom(const Component& original) override;

    static void TickAll();
    // Restarts the automatic seeds (a new engine does this).
    static void ResetSeeds();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void Step(double dt);
    void EmitOne();
    void EmitFromBursts(double from, double to, bool inclusive);
    float NextFloat();  // uniform in [0, 1)
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    double time_ = 0;          // within the cycle
    double delayLeft_ = 0;
    double emitCarry_ = 0;
    bool cycleStart_ = true;   // bursts at the cycle's first moment are due
    int startFrame_ = -1;
    uint32_t seed_ = 0;
    uint64_t rng_ = 0;
    bool autoSeed_ = true;
    std::string spriteName_ = "shape/circle";
    mutable std::shared_ptr<const render::Sprite> sprite_;
};

}  // namespace engine
