/*
 * Connects the media components to the engine's Update stage and supplies the clock helpers they
 * share. Install adds a single stage hook that owns a token, and a weak pointer to that token
 * tells whether the hook still exists. Components call Install each time they are enabled, so
 * repeated calls must cost nothing.
 */
#include "engine/media/MediaSystem.h"

#include <cmath>
#include <memory>

#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletalAnimation.h"
#include "engine/media/TimelinePlayer.h"
#include "engine/media/VideoPlayer.h"
#include "engine/object/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
// Lives in the installed hook: when the engine drops its hooks, this expires.
std::weak_ptr<int> g_installedOn;
}  // namespace

void MediaSystem::Install() {
    Engine* engine = Engine::TryInstance();
    // With no engine running this does nothing, and a later enable tries again.
    if (!engine || !g_installedOn.expired()) return;
    auto token = std::make_shared<int>(0);
    g_installedOn = token;
    // A new engine starts from clean listener settings and seeds.
    AudioSystem::Reset();
    ParticleSystem::ResetSeeds();
    engine->AddStageHook(
        FrameStage::Update,
        [token] {
            Animator::TickAll();
            TimelinePlayer::TickAll();
            SkeletalAnimation::TickAll();
            ParticleSystem::TickAll();
            VideoPlayer::TickAll();
            AudioSource::TickAll();
        },
        100);
}

bool MediaSystem::installed() { return !g_installedOn.expired(); }

int MediaSystem::frame() { return Time::frameCount(); }

double MediaSystem::DeltaTime(bool unscaled) {
    Engine* e = Engine::TryInstance();
    if (!e) return 0;
    return unscaled ? e->time().unscaledDeltaTime : e->time().deltaTime;
}

double MediaSystem::Wrap(double t, double length) {
    // Written as a negated test so that a NaN length also gives 0.
    if (!(length > 0) || !std::isfinite(t)) return 0;
    // Wrap(2.5, 1) subtracts 2 and gives 0.5. A t just under length already floors to 1, which
    // leaves a tiny negative that the return line lifts to 0.
    t -= length * std::floor((t + Time::kEpsilon) / length);
    return t < 0 ? 0 : t;
}

void MediaSystem::RegisterTypes() {
    TypeRegistry::Register<AudioSource>("AudioSource");
    TypeRegistry::Register<AudioListener>("AudioListener");
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<TimelinePlayer>("TimelinePlayer");
    TypeRegistry::Register<SkeletalAnimation>("SkeletalAnimation");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
