/*
 * Emits, ages and draws particles, each system from its own random generator. TickAll runs Step on
 * the enabled systems: it first ages and moves the live particles, then emits for the time that
 * passed through EmitOne and EmitFromBursts. Playback state is spread over playing_, emitting_ and
 * paused_; playing_ without emitting_ means that leftover or hand-emitted particles are running
 * out. The order in which random numbers are drawn is part of the result, so reordering the draws
 * changes the look of a seeded effect.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/media/MediaSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {

// Holds the enabled systems in the order they were enabled. OnEnable adds to it; OnDisable and the
// destructor take out, so no dangling pointer stays behind.
std::vector<ParticleSystem*>& LiveParticleSystems() {
    static std::vector<ParticleSystem*> all;
    return all;
}

// Does nothing for a system that is not listed, which lets the destructor call it again after
// OnDisable.
void Untrack(ParticleSystem* p) {
    auto& v = LiveParticleSystems();
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

uint32_t& AutoSeedCounter() {
    static uint32_t counter = 0;
    return counter;
}

// The state is the whole generator: each call adds a constant to it and returns a scrambled copy,
// so equal states give equal sequences.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Seeds depend only on how many were handed out since ResetSeeds, so systems that start in the
// same order get the same seeds.
uint32_t NextAutoSeed() {
    uint64_t s = ++AutoSeedCounter();
    return static_cast<uint32_t>(SplitMix(s));
}

constexpr float kGravity = -9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Bursts that repeat for the whole cycle fire at most this often per step.
constexpr int kMaxBurstRepeats = 1000;
// A particle with less life than this is gone: float lifetimes drift by a few
// microseconds over many frames, and nobody sees a tenth of a millisecond.
constexpr float kLifeEpsilon = 1e-4f;

}  // namespace

// A start lifetime of 5 with 4 left gives 0.2. The early return avoids dividing by zero, and the
// clamp covers particles whose remaining lifetime was written back larger than their start
// lifetime.
float Particle::ageFraction() const {
    if (startLifetime <= 0) return 1;
    return std::clamp(1.0f - remainingLifetime / startLifetime, 0.0f, 1.0f);
}

ParticleSystem::ParticleSystem() { SetRaycastTarget(false); }

ParticleSystem::~ParticleSystem() { Untrack(this); }

// Keeps the top 24 bits and divides by 2^24. A float holds such values exactly, so rounding can
// never push the result up to 1.
float ParticleSystem::NextFloat() { return static_cast<float>(SplitMix(rng_) >> 40) * (1.0f / 16777216.0f); }

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    seed_ = seed;
    autoSeed_ = false;
    rng_ = seed;
}

void ParticleSystem::ResetSeeds() { AutoSeedCounter() = 0; }

// Dropping the cached sprite makes the next Draw look up the new name.
void ParticleSystem::SetSpriteName(std::string name) {
    spriteName_ = std::move(name);
    sprite_.reset();
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    // The system itself goes first; the check in the loop keeps it from being handled twice if the
    // child search returns it too.
    f(this);
    if (!withChildren) return;
    for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>())
        if (child != this) f(child);
}

// ---- control ----

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    // Playing a paused system only lifts the pause: clock, seed and particles carry on from where
    // they were.
    if (paused_) {
        paused_ = false;
        return;
    }
    // Only a system that is already emitting ignores Play. One that merely runs out particles from
    // Emit goes on to start a proper cycle and keeps those particles.
    if (playing_ && emitting_) return;
    // An automatic seed is renewed at each start. With a fixed seed the generator continues from
    // its current state; SetRandomSeed is what rewinds it.
    if (autoSeed_) {
        seed_ = NextAutoSeed();
        rng_ = seed_;
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    delayLeft_ = std::max(0.0f, main.startDelay);
    emitCarry_ = 0;
    cycleStart_ = true;
    // TickAll skips a system whose start frame is the current one, so its first step comes a frame
    // later.
    startFrame_ = Time::frameCount();
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    // Particles that are not cleared still finish their lives, because TickAll steps a system that
    // has particles even when playing_ is false.
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    time_ = 0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem* p) { p->StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* p) {
        // An idle, empty system is left alone; if it were marked paused, the next Play would only
        // lift the pause and start nothing.
        if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !isActiveAndEnabled()) return;
    // A stopped system has to be marked as playing for its hand-emitted particles to count as
    // running; Step resets the mark once the last of them is gone. A new seed is taken only when
    // no particles are left.
    if (!playing_ && !paused_) {
        // Runs just the emitted particles; rate and bursts wait for Play.
        if (autoSeed_ && particles_.empty()) {
            seed_ = NextAutoSeed();
            rng_ = seed_;
        }
        playing_ = true;
        emitting_ = false;
        startFrame_ = Time::frameCount();
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        // The stop has to come first, since PlaySelf would return early on a system that is paused
        // or already emitting.
        StopSelf(ParticleStopBehavior::StopEmittingAndClear);
        PlaySelf();
    }
    if (!(seconds > 0)) return;
    // In steps of at most a frame, so bursts and lifetimes land as in play.
    const double step = 1.0 / 60.0;
    double left = seconds;
    // Simulate(0.04) takes two steps of 1/60 and one of about 0.0067. The small threshold keeps a
    // rounding remainder from causing one more, almost empty step.
    while (left > 1e-9) {
        double dt = std::min(step, left);
        Step(dt);
        left -= dt;
    }
}

bool ParticleSystem::isEmitting() const { return playing_ && !paused_ && emitting_; }

bool ParticleSystem::IsAlive() const {
    if (!particles_.empty()) return true;
    return playing_ && emitting_;
}

// ---- particles ----

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    // A negative count takes the whole input. The result is then capped by maxParticles, with a
    // negative maximum treated as 0.
    size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
    n = std::min(n, static_cast<size_t>(std::max(0, main.maxParticles)));
    particles_.clear();
    for (size_t i = 0; i < n; ++i)
        if (in[i].remainingLifetime > 0) particles_.push_back(in[i]);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out, int size, int offset) const {
    // With 10 live particles, offset 8 and size 5 give from = 8 and n = 2. An offset past the end
    // gives an empty window, and negative arguments count as 0.
    const size_t from = std::min(particles_.size(), static_cast<size_t>(std::max(0, offset)));
    const size_t n = std::min(particles_.size() - from, static_cast<size_t>(std::max(0, size)));
    out.assign(particles_.begin() + static_cast<std::ptrdiff_t>(from),
               particles_.begin() + static_cast<std::ptrdiff_t>(from + n));
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int size, int offset) {
    const size_t from = std::min(particles_.size(), static_cast<size_t>(std::max(0, offset)));
    size_t n = std::min(in.size(), static_cast<size_t>(std::max(0, size)));
    // Writing never adds particles: the window ends at the last live one. Offsets are plain
    // indices, so they stop matching once a Step or the removal below erases an earlier particle.
    n = std::min(n, particles_.size() - from);
    std::copy_n(in.begin(), n, particles_.begin() + static_cast<std::ptrdiff_t>(from));
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(p.ageFraction());
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetime.enabled) s *= sizeOverLifetime.size.Evaluate(p.ageFraction());
    // A size curve may dip below zero; Draw skips particles of size 0.
    return std::max(0.0f, s);
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped before any random number is drawn, so changing
    // maxParticles can also change the particles that follow.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vector3 pos{0, 0, 0};
    // Straight up from the origin is the default, used when the shape is disabled; a box keeps
    // this direction too.
    Vector3 dir{0, 1, 0};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Point: {
                float a = NextFloat() * 360.0f * kDegToRad;
                dir = {std::cos(a), std::sin(a), 0};
                break;
            }
            case ParticleShapeType::Circle: {
                float a = NextFloat() * shape.arc * kDegToRad;
                // The square root spreads points evenly over the disc. A draw of 0.25 gives half
                // the radius, and the inner half does hold a quarter of the area.
                float r = shape.radius * std::sqrt(NextFloat());
                dir = {std::cos(a), std::sin(a), 0};
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Cone: {
                float a = NextFloat() * 360.0f * kDegToRad;
                float r = shape.radius * std::sqrt(NextFloat());
                pos = {std::cos(a) * r, std::sin(a) * r, 0};
                // Maps the draw to -1..1, so an angle of 25 tilts the direction by up to 25
                // degrees to either side of +y, regardless of where on the disc the particle
                // starts.
                float tilt = (NextFloat() * 2 - 1) * shape.angle * kDegToRad;
                dir = {std::sin(tilt), std::cos(tilt), 0};
                break;
            }
            case ParticleShapeType::Box:
                pos = {NextFloat() - 0.5f, NextFloat() - 0.5f, 0};
                break;
        }
        // Scale and offset apply to the start position only; the direction keeps unit length, so
        // speed is unaffected.
        pos = Vector3::Scale(pos, shape.scale) + shape.position;
    }
    Particle p;
    float speed = main.startSpeed.Evaluate(NextFloat());
    p.startLifetime = main.startLifetime.Evaluate(NextFloat());
    p.remainingLifetime = p.startLifetime;
    p.startSize = main.startSize.Evaluate(NextFloat());
    p.rotation = main.startRotation.Evaluate(NextFloat());
    p.startColor = main.startColor.Evaluate(NextFloat());
    // Taking the particle's own seed also advances the generator by one step.
    p.randomSeed = static_cast<uint32_t>(SplitMix(rng_));
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        // World particles are converted once, here, and no longer follow the object. Step then
        // moves either kind in its own space.
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

// Fires the bursts due in (from, to], or in [from, to] when inclusive. A burst at 0.5 fires in the
// step that ends at 0.5 and not again in the one that starts there; a burst at 0 needs the
// inclusive first step of a cycle.
void ParticleSystem::EmitFromBursts(double from, double to, bool inclusive) {
    if (!emission.enabled) return;
    for (const auto& b : emission.bursts) {
        int cycles = b.cycleCount > 0 ? b.cycleCount : kMaxBurstRepeats;
        // An interval of zero or less would put all repeats at the same moment, so 0.01 seconds is
        // used instead.
        double interval = b.repeatInterval > 0 ? b.repeatInterval : 0.01;
        for (int k = 0; k < cycles; ++k) {
            double t = b.time + k * interval;
            // Repeat times rise with k, so nothing later can be due either.
            if (t > to + Time::kEpsilon) break;
            if (b.cycleCount <= 0 && t > main.duration + Time::kEpsilon) break;
            bool after = inclusive ? t >= from - Time::kEpsilon : t > from + Time::kEpsilon;
            if (!after) continue;
            // Each due repeat rolls separately. A probability of 1 or more draws no number, which
            // leaves the random sequence untouched.
            if (b.probability < 1 && NextFloat() >= b.probability) continue;
            for (int i = 0; i < b.count; ++i) EmitOne();
        }
    }
}

void ParticleSystem::Step(double dt) {
    if (paused_ || dt <= 0) return;
    // A simulation speed of zero or less freezes the system, emission included.
    dt *= main.simulationSpeed;
    if (dt <= 0) return;

    // Age and move what lives.
    const Vector3 g{0, kGravity * main.gravityModifier, 0};
    const float fdt = static_cast<float>(dt);
    // Runs before emission, so new particles are neither aged nor moved in the step that creates
    // them. Velocity is updated before position, which means gravity already acts on the movement
    // of the same step.
    auto end = std::remove_if(particles_.begin(), particles_.end(), [&](Particle& p) {
        p.remainingLifetime -= fdt;
        if (p.remainingLifetime <= kLifeEpsilon) return true;
        p.velocity += g * fdt;
        p.position += p.velocity * fdt;
        return false;
    });
    particles_.erase(end, particles_.end());

    if (emitting_) {
        double run = dt;
        // The start delay uses up the step first: 0.01 left of a step of 0.016 leaves 0.006 for
        // emission.
        if (delayLeft_ > 0) {
            double used = std::min(delayLeft_, run);
            delayLeft_ -= used;
            run -= used;
        }
        if (run > 0) {
            const double duration = std::max(0.0f, main.duration);
            const double from = time_;
            double to = time_ + run;
            const bool wraps = to + Time::kEpsilon >= duration;
            // The step is cut at the end of the cycle; what lies beyond is handled as the start of
            // the next cycle below.
            const double cycleEnd = wraps ? duration : to;
            if (emission.enabled && emission.rateOverTime > 0) {
                // Fractions carry over between steps. A rate of 10 at 1/60 second adds about 0.167
                // a step, so the sixth step emits one particle; the 1e-9 catches a sum that rounds
                // to just under 1.
                emitCarry_ += (cycleEnd - from) * emission.rateOverTime;
                int n = static_cast<int>(emitCarry_ + 1e-9);
                emitCarry_ -= n;
                for (int i = 0; i < n; ++i) EmitOne();
            }
            EmitFromBursts(from, cycleEnd, cycleStart_);
            cycleStart_ = false;
            if (!wraps) {
                time_ = to;
            } else if (main.loop && duration > 0) {
                // With a duration of 1, time 0.9 and a run of 0.3, the step emits for the last 0.1
                // and the new cycle stands at 0.2.
                time_ = MediaSystem::Wrap(to, duration);
                cycleStart_ = true;
                // Part of the new cycle has already run: its bursts fire now, while its share of
                // the rate goes into the carry for the next step. When the step ends exactly on
                // the boundary, cycleStart_ stays set and the next step fires the bursts at 0.
                if (time_ > Time::kEpsilon) {
                    if (emission.enabled && emission.rateOverTime > 0) emitCarry_ += time_ * emission.rateOverTime;
                    EmitFromBursts(0, time_, true);
                    cycleStart_ = false;
                }
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // Reached after a non-looping cycle, or when the particles of a bare Emit have died.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;  // finished by itself
        time_ = 0;
    }
}

void ParticleSystem::TickAll() {
    // Iterates over a snapshot of handles, so changes to the live list cannot upset the loop and
    // destroyed systems read as null.
    std::vector<Ref<ParticleSystem>> all(LiveParticleSystems().begin(), LiveParticleSystems().end());
    for (auto& ref : all) {
        ParticleSystem* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        if (!p->playing_ && p->particles_.empty()) continue;
        if (p->startFrame_ >= Time::frameCount()) continue;
        p->Step(MediaSystem::DeltaTime(p->main.useUnscaledTime));
    }
}

// ---- drawing ----

void ParticleSystem::Draw(UiDrawContext& ctx) const {
    if (particles_.empty() || !ctx.list) return;
    // The sprite is fetched on first draw and kept until SetSpriteName drops it.
    if (!sprite_) sprite_ = render::SpriteCache::Default().Get(spriteName_);
    const Color tint = FinalColor(ctx.alpha);
    if (tint.a <= 0) return;
    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    for (const Particle& p : particles_) {
        Color c = CurrentColor(p) * tint;
        float s = CurrentSize(p);
        if (c.a <= 0 || s <= 0) continue;
        // World positions are brought back into local space, because toFrame maps from the
        // object's local space.
        Vector3 local = world ? transform().InverseTransformPoint(p.position) : p.position;
        render::Quad q;
        ctx.toFrame.MapRect(Rect{local.x - s / 2, local.y - s / 2, s, s}, q.rect, q.rotation, q.pivot);
        // Has to follow MapRect, which fills in the object's own rotation.
        q.rotation += p.rotation;
        q.sprite = sprite_;
        q.color = c;
        ctx.list->Add(std::move(q));
    }
}

void ParticleSystem::CopyStateFrom(const Component& original) {
    Graphic::CopyStateFrom(original);
    const auto* o = dynamic_cast<const ParticleSystem*>(&original);
    if (!o) return;
    main = o->main;
    emission = o->emission;
    shape = o->shape;
    colorOverLifetime = o->colorOverLifetime;
    sizeOverLifetime = o->sizeOverLifetime;
    autoSeed_ = o->autoSeed_;
    seed_ = o->seed_;
    // The copy begins at the start of the seed's sequence, not at the point the original has
    // reached. Live particles and the playback state are not taken over.
    rng_ = o->seed_;
    SetSpriteName(o->spriteName_);
}

void ParticleSystem::OnEnable() {
    Graphic::OnEnable();
    MediaSystem::Install();
    auto& v = LiveParticleSystems();
    // A second entry in the list would step the system twice per frame.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Clearing the pause here as well lets the next enable start a fresh cycle instead of
    // resuming.
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
    Untrack(this);
    Graphic::OnDisable();
}

}  // namespace engine
