/*
 * Checks the particle system by stepping simulated time and comparing particle counts, positions
 * and play states with values worked out by hand. Most tests take a silent system from the
 * fixture, change a few settings, then start it with Play or add particles directly with Emit.
 * Emission, lifetimes and motion advance only as the test steps the clock, 1/60 s at a time, so a
 * check just before and just after an event pins it to one step. Later tests read and write the
 * particle buffer, clone a system and record its draw commands without a renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "engine/media/MediaSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiDraw.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleTest : public engine::testing::EngineTest {
protected:
    // A quiet system: no rate, no bursts, not playing until asked.
    ParticleSystem& NewSystem(const char* name = "fx") {
        auto* go = GameObject::Create(name);
        // The object stays inactive while the settings are made. A new system plays on awake by
        // default, so adding it to an active object could start it before the flag is cleared.
        go->SetActive(false);
        auto& ps = go->AddComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.startLifetime = 1.0f;
        // One second of life and a speed of 10 are the figures that later tests count on unless
        // they set their own.
        ps.main.startSpeed = 10.0f;
        ps.emission.rateOverTime = 0;
        go->SetActive(true);
        return ps;
    }
};

}  // namespace

TEST_F(ParticleTest, EmitAddsParticlesThatLiveTheirLifetime) {
    auto& ps = NewSystem();
    ps.Emit(12);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // 59 of the 60 steps in a one-second life: the particles must still be there, and the next
    // step removes them.
    RunFor(1.0 - 1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 12);
    Step();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.isStopped());  // emit-only run ends with its particles
}

TEST_F(ParticleTest, LifetimeRangesGiveEachParticleItsOwnLife) {
    auto& ps = NewSystem();
    ps.main.startLifetime = MinMax(0.5f, 1.5f);
    ps.Emit(200);
    // Both start outside the possible range, so the first particle replaces them.
    float lo = 10, hi = 0;
    for (const auto& p : ps.particles()) {
        lo = std::min(lo, p.startLifetime);
        hi = std::max(hi, p.startLifetime);
        EXPECT_FLOAT_EQ(p.remainingLifetime, p.startLifetime);
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 1.5f);
    // With 200 even draws, the chance that none falls in the lowest or highest tenth of the range
    // is tiny, so these bounds prove a real spread without fixing a seed.
    EXPECT_LT(lo, 0.6f);
    EXPECT_GT(hi, 1.4f);
    // Lives run from 0.5 to 1.5 s, so after one second some particles have died and some remain.
    RunFor(1.0);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), 200);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    auto& ps = NewSystem();
    ps.main.maxParticles = 5;
    // Three more than the cap; the surplus is dropped, not queued.
    ps.Emit(8);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleTest, StopEndsEmissionAndOptionallyClears) {
    struct Case {
        ParticleStopBehavior behavior;
        int left;
    };
    for (Case c : {Case{ParticleStopBehavior::StopEmitting, 4}, Case{ParticleStopBehavior::StopEmittingAndClear, 0}}) {
        auto& ps = NewSystem();
        // At 60 per second one particle is born per step, so four steps give exactly four.
        ps.emission.rateOverTime = 60;
        ps.Play();
        Step(4);
        ASSERT_EQ(ps.particleCount(), 4);
        ps.Stop(true, c.behavior);
        EXPECT_FALSE(ps.isPlaying());
        EXPECT_FALSE(ps.isEmitting());
        // A plain stop leaves the four to live on and adds no fifth; clearing removes them at
        // once.
        Step();
        EXPECT_EQ(ps.particleCount(), c.left);
        RunFor(1.0);
        EXPECT_EQ(ps.particleCount(), 0);
        EXPECT_TRUE(ps.isStopped());
    }
}

TEST_F(ParticleTest, RateOverTimeEmitsEvenly) {
    auto& ps = NewSystem();
    // Longer than the run, so no particle dies and the count equals the number emitted.
    ps.main.startLifetime = 10.0f;
    // 12 per second is 0.2 of a particle per step, so the fraction has to carry over from step to
    // step: 30 steps make 6.
    ps.emission.rateOverTime = 12;
    ps.Play();
    RunFor(0.5);
    EXPECT_EQ(ps.particleCount(), 6);
    RunFor(0.5);
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleTest, BurstsFireAtTheirTimeAndRepeatEachLoop) {
    auto& ps = NewSystem();
    ps.main.duration = 1.0f;
    ps.main.loop = true;
    ps.main.startLifetime = 0.2f;
    // Seven particles, once, half a second into each cycle.
    ps.emission.bursts.push_back({0.5f, 7, 1, 0.01f, 1});
    ps.Play();
    RunFor(0.5 - 1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 0);
    Step();
    EXPECT_EQ(ps.particleCount(), 7);
    // At 0.75 s the burst's particles, born at 0.5 with 0.2 s to live, are gone.
    RunFor(0.25);
    EXPECT_EQ(ps.particleCount(), 0);
    RunFor(0.75);  // 1.5 s: the second cycle's burst
    EXPECT_EQ(ps.particleCount(), 7);
}

TEST_F(ParticleTest, BurstAtZeroAndRepeatedBursts) {
    auto& ps = NewSystem();
    ps.main.startLifetime = 5.0f;
    ps.emission.bursts.push_back({0.0f, 3, 1, 0.01f, 1});
    ps.emission.bursts.push_back({0.1f, 2, 3, 0.1f, 1});  // at 0.1, 0.2, 0.3
    ps.Play();
    Step();
    EXPECT_EQ(ps.particleCount(), 3);
    // Three from the first burst and 3 * 2 from the repeated one make 9; the five-second life
    // keeps them all in the count.
    RunFor(0.5);
    EXPECT_EQ(ps.particleCount(), 9);
}

TEST_F(ParticleTest, ANonLoopingSystemStopsOnceItsDurationAndParticlesAreOver) {
    auto& ps = NewSystem();
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    ps.main.startLifetime = 0.25f;
    ps.emission.rateOverTime = 20;
    ps.Play();
    // At the end of its duration the system stops emitting but still counts as playing, because
    // its last particles are alive. Another 0.25 s, their full life, ends it.
    RunFor(0.5);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    RunFor(0.25);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, StartDelayHoldsEmission) {
    auto& ps = NewSystem();
    ps.main.startDelay = 0.5f;
    ps.main.startLifetime = 5.0f;
    // Burst times count from the end of the delay, so this one is due at 0.5 s, not at once.
    ps.emission.bursts.push_back({0.0f, 4, 1, 0.01f, 1});
    ps.Play();
    RunFor(0.5 - 1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 0);
    RunFor(2.0 / 60);
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(ParticleTest, PauseFreezesParticles) {
    auto& ps = NewSystem();
    ps.Emit(3);
    Step();
    // A copy, so the later comparison is with the state before the pause.
    auto before = ps.particles();
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    // Twice the particles' lifetime: if ageing went on during the pause, none would be left.
    RunFor(2.0);
    ASSERT_EQ(ps.particleCount(), 3);
    EXPECT_EQ(ps.particles()[0].position, before[0].position);
    ps.Play();
    RunFor(1.0);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    // Each run builds its own system and returns a copy of its particles, so the runs share no
    // state but the seed value. Shape, speed and colour all use random ranges, which puts each of
    // them to the test.
    auto run = [&](uint32_t seed) {
        auto& ps = NewSystem();
        ps.shape.shapeType = ParticleShapeType::Circle;
        ps.shape.radius = 50;
        ps.main.startSpeed = MinMax(10, 100);
        ps.main.startColor = MinMaxColor(Color::red(), Color::blue());
        ps.emission.rateOverTime = 30;
        ps.main.gravityModifier = 2;
        // Seeded before Play, so that the first particle already draws from this sequence.
        ps.SetRandomSeed(seed);
        ps.Play();
        RunFor(0.5);
        return ps.particles();
    };
    auto a = run(42), b = run(42), c = run(43);
    // 30 per second for 0.5 s is 15, none old enough to die. Equal sizes are asserted before the
    // loop indexes both lists.
    ASSERT_EQ(a.size(), 15u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].startColor, b[i].startColor);
    }
    EXPECT_NE(a[0].position, c[0].position);
}

TEST_F(ParticleTest, AutomaticSeedsDifferBetweenSystems) {
    auto& a = NewSystem("a");
    auto& b = NewSystem("b");
    // A circle draws its start position at random, so different seeds show up as different
    // positions.
    a.shape.shapeType = b.shape.shapeType = ParticleShapeType::Circle;
    a.Emit(1);
    b.Emit(1);
    EXPECT_NE(a.randomSeed(), b.randomSeed());
    EXPECT_NE(a.particles()[0].position, b.particles()[0].position);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
    struct Case {
        ParticleShapeType type;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        bool (*ok)(const Particle&);
        const char* what;
    };
    const Case cases[] = {
        {ParticleShapeType::Circle,
         [](const Particle& p) {
             Vector2 pos = p.position, v = p.velocity;
             // Inside the disc, flying outwards along its own radius.
             return pos.magnitude() <= 20.001f && std::fabs(v.magnitude() - 10) < 1e-3f &&
                    Vector2::Dot(pos, v) >= -1e-3f;
         },
         "circle"},
        {ParticleShapeType::Cone,
         [](const Particle& p) {
             Vector2 pos = p.position;
             // Upwards within 30 degrees of +y.
             return pos.magnitude() <= 20.001f && p.velocity.y >= 10 * std::cos(30 * 3.14159265f / 180) - 1e-3f;
         },
         "cone"},
        {ParticleShapeType::Box,
         [](const Particle& p) {
             // The box is scaled to 100 by 10, so positions reach 50 and 5 either side of the
             // centre. Its particles fly straight up, hence the exact velocity test.
             return std::fabs(p.position.x) <= 50.001f && std::fabs(p.position.y) <= 5.001f && p.velocity.y == 10 &&
                    p.velocity.x == 0;
         },
         "box"},
    };
    for (const auto& c : cases) {
        auto& ps = NewSystem();
        ps.shape.shapeType = c.type;
        ps.shape.radius = 20;
        ps.shape.angle = 30;
        if (c.type == ParticleShapeType::Box) ps.shape.scale = {100, 10, 1};
        ps.Emit(100);
        for (const auto& p : ps.particles()) ASSERT_TRUE(c.ok(p)) << c.what;
    }
}

TEST_F(ParticleTest, ParticlesMoveWithVelocityAndGravity) {
    auto& ps = NewSystem();
    ps.shape.enabled = false;  // straight up from the origin
    ps.main.gravityModifier = 1;
    ps.Emit(1);
    RunFor(0.5);
    const Particle& p = ps.particles()[0];
    // Gravity takes 9.81 * 0.5 = 4.905 from the starting 10, leaving 5.095.
    EXPECT_NEAR(p.velocity.y, 10 - 9.81f * 0.5f, 1e-3f);
    // The exact arc gives 5 - 1.226 = 3.774. Stepping at 1/60 s drifts from it by about 0.04,
    // within the tolerance.
    EXPECT_NEAR(p.position.y, 10 * 0.5f - 0.5f * 9.81f * 0.25f, 0.1f);  // stepped, so close to the exact arc
    EXPECT_FLOAT_EQ(p.position.x, 0);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        auto& ps = NewSystem();
        // With no shape and no speed the particle sits on the emitter, so any shift comes from the
        // simulation space alone.
        ps.shape.enabled = false;
        ps.main.startSpeed = 0.0f;
        ps.main.simulationSpace = space;
        ps.transform().SetPosition({100, 0, 0});
        ps.Emit(1);
        ps.transform().SetPosition({300, 0, 0});
        Step();
        // Local particles are stored relative to the emitter and must be transformed before
        // comparing: they follow it to 300, while world ones stay at 100.
        Vector3 world = space == ParticleSimulationSpace::World
                            ? ps.particles()[0].position
                            : ps.transform().TransformPoint(ps.particles()[0].position);
        EXPECT_FLOAT_EQ(world.x, space == ParticleSimulationSpace::World ? 100 : 300);
    }
}

TEST_F(ParticleTest, ReadWriteParticlesPullsThemToATarget) {
    // What an attraction script does each frame: move particles towards a
    // point, and end those that arrived.
    auto& ps = NewSystem();
    ps.main.startLifetime = 10.0f;
    ps.main.startSpeed = 0.0f;
    ps.shape.shapeType = ParticleShapeType::Circle;
    ps.shape.radius = 1;
    ps.Play();
    ps.Emit(10);
    const Vector3 target{0, 100, 0};
    std::vector<Particle> buf;
    int arrivedFrames = 0;
    // The frame limit ends the loop even if no particle arrives; the count check after it then
    // fails.
    for (int frame = 0; frame < 200 && ps.particleCount() > 0; ++frame) {
        int n = ps.GetParticles(buf);
        for (int i = 0; i < n; ++i) {
            Vector3 to = target - buf[i].position;
            // Five units per frame.
            float step = 300 * (1.0f / 60);
            // Within one step of the target the particle snaps onto it; a full step would
            // overshoot and could swing back and forth.
            buf[i].position = to.magnitude() <= step ? target : buf[i].position + to.normalized() * step;
            // Shorter than one step of about 0.0167 s, so the next Step removes the particle.
            if (Vector3::Distance(buf[i].position, target) < 0.05f) buf[i].remainingLifetime = 0.01f;
        }
        // GetParticles filled a separate buffer, so the changes count only once written back.
        ps.SetParticles(buf, n);
        Step();
        ++arrivedFrames;
    }
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_LT(arrivedFrames, 30);  // 100 units at 300 per second: about 20 frames
}

TEST_F(ParticleTest, SetParticlesDropsTheDeadAndRespectsTheCap) {
    auto& ps = NewSystem();
    ps.main.maxParticles = 3;
    // Default particles have life left; just index 1 is made dead below.
    std::vector<Particle> in(5);
    in[1].remainingLifetime = 0;
    ps.SetParticles(in);
    EXPECT_EQ(ps.particleCount(), 2);  // the first three, less the dead one
    // The count limits how much of the input is used, and the call replaces the two particles from
    // before.
    ps.SetParticles(in, 1);
    EXPECT_EQ(ps.particleCount(), 1);
}

TEST_F(ParticleTest, AWindowOfParticlesIsReadAndWrittenInPlace) {
    auto& ps = NewSystem();
    std::vector<Particle> in(5);
    // Each particle carries its index as x, so a later check can tell which one it is looking at.
    for (int i = 0; i < 5; ++i) in[static_cast<size_t>(i)].position = {static_cast<float>(i), 0, 0};
    ps.SetParticles(in);
    // Rows give the size and offset asked for, the count expected and the first x. Size 10 is cut
    // to the 5 present, size 4 from offset 4 finds one, and an offset past the end or a size of
    // zero or less reads nothing; -1 then marks an x that isn't checked.
    const struct {
        int size, offset, read;
        float firstX;
    } reads[] = {{3, 0, 3, 0}, {10, 0, 5, 0}, {2, 3, 2, 3}, {4, 4, 1, 4}, {2, 9, 0, -1}, {0, 1, 0, -1}, {-1, 0, 0, -1}};
    for (const auto& r : reads) {
        SCOPED_TRACE(::testing::Message() << "size " << r.size << " offset " << r.offset);
        // Starts larger than any result, so the size check shows that the buffer is shrunk to what
        // was read.
        std::vector<Particle> out(7);
        EXPECT_EQ(ps.GetParticles(out, r.size, r.offset), r.read);
        ASSERT_EQ(out.size(), static_cast<size_t>(r.read));
        if (r.read > 0) {
            EXPECT_FLOAT_EQ(out[0].position.x, r.firstX);
        }
    }

    // Writing two from index 1 moves those and keeps the rest, past the window too.
    std::vector<Particle> window;
    ASSERT_EQ(ps.GetParticles(window, 2, 1), 2);
    // Only y changes, so x still tells which particle each one is.
    for (auto& p : window) p.position.y = 50;
    ps.SetParticles(window, 2, 1);
    ASSERT_EQ(ps.particleCount(), 5);
    const float ys[] = {0, 50, 50, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(ps.particles()[static_cast<size_t>(i)].position.x, static_cast<float>(i));
        EXPECT_FLOAT_EQ(ps.particles()[static_cast<size_t>(i)].position.y, ys[i]);
    }

    // A written particle with no life left goes; more than the window holds is cut.
    window[0].remainingLifetime = 0;
    window.push_back(window[1]);
    // Of the three written from index 3 only two fit in five slots: the dead one goes to index 3
    // and x = 2 to index 4. Removing the dead one leaves x = 0, 1, 2, 2.
    ps.SetParticles(window, 3, 3);
    ASSERT_EQ(ps.particleCount(), 4);
    EXPECT_FLOAT_EQ(ps.particles()[3].position.x, 2) << "index 4 took the second written particle";
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirLifetimeCurves) {
    auto& ps = NewSystem();
    ps.main.startSize = 20.0f;
    ps.main.startColor = MinMaxColor(Color{1, 0.5f, 0, 1});
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = ColorGradient(Color::white(), Color{1, 1, 1, 0});
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = ValueCurve(1, 0.5f);
    ps.Emit(1);
    // Half of the one-second life, so each curve is read at its midpoint.
    RunFor(0.5);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.ageFraction(), 0.5f, 1e-4f);
    Color c = ps.CurrentColor(p);
    // Alpha fades from 1 to 0, so it is 0.5 here; green stays at the start colour's 0.5 because
    // the gradient is white.
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    // The size factor runs from 1 to 0.5 and is 0.75 at the midpoint: 20 * 0.75 = 15.
    EXPECT_NEAR(ps.CurrentSize(p), 15.0f, 1e-2f);
}

TEST_F(ParticleTest, PlayOnAwakeAndDeactivationClears) {
    // Made without NewSystem, which would switch off the default start on activation that is being
    // checked.
    auto* go = GameObject::Create("confetti");
    go->SetActive(false);
    auto& ps = go->AddComponent<ParticleSystem>();
    ps.emission.rateOverTime = 60;
    EXPECT_FALSE(ps.isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    Step(5);
    EXPECT_GT(ps.particleCount(), 0);
    go->SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();  // an inactive system stays put
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    auto& parent = NewSystem("parent");
    auto* child = GameObject::Create("child", &parent.gameObject());
    auto& sub = child->AddComponent<ParticleSystem>();
    sub.main.playOnAwake = false;
    parent.Play();
    EXPECT_TRUE(sub.isPlaying());
    // False keeps the stop to the parent alone; the call without arguments below takes the
    // children along.
    parent.Stop(false);
    EXPECT_TRUE(sub.isPlaying());
    parent.Stop();
    EXPECT_FALSE(sub.isPlaying());
}

TEST_F(ParticleTest, ClonesCarryTheSettingsAndTheirOwnStartFlag) {
    MediaSystem::RegisterTypes();
    auto& original = NewSystem("SmallPop");
    original.main.startLifetime = 3.0f;
    original.emission.bursts.push_back({0.0f, 2, 1, 0.01f, 1});
    original.SetSpriteName("shape/star");
    // These live particles let the test show that a clone starts empty.
    original.Emit(4);
    auto* parent = GameObject::Create("parent");

    // The flag is changed between the two clones, because each takes the value the original has at
    // that moment.
    original.main.playOnAwake = true;
    ParticleSystem* shown = Instantiate(&original, &parent->transform());
    original.main.playOnAwake = false;
    ParticleSystem* waiting = Instantiate(&original, &parent->transform());
    ASSERT_TRUE(shown);
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(shown->isPlaying());
    EXPECT_FALSE(waiting->isPlaying());
    EXPECT_FLOAT_EQ(waiting->main.startLifetime.min, 3.0f);
    EXPECT_EQ(waiting->emission.bursts.size(), 1u);
    EXPECT_EQ(waiting->spriteName(), "shape/star");
    EXPECT_EQ(waiting->particleCount(), 0);  // live particles stay with the original
    waiting->Play();
    // The copied burst is due at time zero, so the first step after Play gives its two particles.
    Step();
    EXPECT_EQ(waiting->particleCount(), 2);
}

TEST_F(ParticleTest, DrawsOneTintedSpritePerParticle) {
    auto& ps = NewSystem();
    // With no shape and no speed, each particle sits at the system's origin, which makes the
    // expected rectangle easy to state.
    ps.shape.enabled = false;
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 8.0f;
    ps.main.startColor = MinMaxColor(Color{1, 1, 1, 0.5f});
    ps.SetSpriteName("shape/star");
    ps.SetColor(Color{1, 0, 0, 1});
    ps.Emit(3);
    render::DrawList list;
    UiDrawContext ctx;
    ctx.list = &list;
    // The offset moves the origin to (100, 200) in the frame, where the sprites should be centred.
    ctx.toFrame.tx = 100;
    ctx.toFrame.ty = 200;
    ps.Draw(ctx);
    ASSERT_EQ(list.size(), 3u);
    // std::get throws if the command is not a quad, so the kind of command is checked as well.
    const auto& q = std::get<render::Quad>(list.commands()[0]);
    EXPECT_EQ(q.sprite->name, "shape/star");
    // The system's colour multiplies the particle's: red (1, 0, 0, 1) times white at half alpha
    // gives red at 0.5.
    EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(q.rect.width, 8);
    EXPECT_FLOAT_EQ(q.rect.x + q.rect.width / 2, 100);  // centred on the particle
    EXPECT_FLOAT_EQ(q.rect.y + q.rect.height / 2, 200);
    EXPECT_FALSE(ps.raycastTarget());
}
