// Rays and sunbursts built from their rects, the gradient spinner, the shine
// and alpha material writers, and the particle steering effects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "tests/ui/widgets/DecorativeFixture.h"
#include "ui/widgets/effects/BasicRay.h"
#include "ui/widgets/effects/LineDrawerParticles.h"
#include "ui/widgets/effects/LoopSpriteShineMat.h"
#include "ui/widgets/effects/ParticleAttraction.h"
#include "ui/widgets/effects/ParticleEmissionController.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"
#include "ui/widgets/effects/RendererMatchCanvasAlpha.h"
#include "ui/widgets/effects/SetDirty.h"
#include "ui/widgets/effects/UIGradientSpinner.h"
#include "ui/widgets/effects/UIRadialRays.h"

namespace widgets_test {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Compares layout positions and uvs. The tolerance of 0.001 absorbs rounded constants in the
// expected values: 50 * 0.70711 is 35.3555 where the exact corner is 35.35534. Failures are
// non-fatal, so one run reports both axes, and `what` says which corner or uv was being checked.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The tighter 0.00001 suits colour channels, which run from 0 to 1 here, and still leaves room for
// the rounding of multiplied tints.
void ExpectNear(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// Builders shared by the tests below. They put objects on the fixture's canvas, apart from Point,
// which has no parent so that its position is a plain world position.
class EffectsTest : public DecorativeTest {
protected:
    // Makes a new object per call, so a table-driven test that calls it inside its loop starts
    // from the component's default fields. The pivot is set before the component is added, so the
    // first mesh is already built around it.
    template <class T>
    T& Graphic(Vector2 size = {200, 100}, Vector2 pivot = {0.5f, 0.5f}) {
        engine::GameObject& go = Rect("Graphic", size);
        go.GetComponent<engine::RectTransform>()->SetPivot(pivot);
        return go.AddComponent<T>();
    }

    // A still system on the canvas: no emission of its own, particles that keep still.
    engine::ParticleSystem& Particles(engine::ParticleSimulationSpace space = engine::ParticleSimulationSpace::World) {
        // The object stays inactive until its settings are in place. Adding the system to an
        // active object could let it wake with its default settings before playOnAwake is turned
        // off.
        engine::GameObject& go = Rect("Particles", {10, 10}, nullptr, false);
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.startSpeed = 0.0f;
        ps.main.startLifetime = 10.0f;
        ps.main.simulationSpace = space;
        ps.emission.rateOverTime = 0;
        go.SetActive(true);
        return ps;
    }
    // Both lifetimes get the same value, so the particle starts unaged. Tests that depend on the
    // remaining life can then count frames from `life` alone.
    static engine::Particle At(Vector3 position, float life = 10) {
        engine::Particle p;
        p.position = position;
        p.startLifetime = life;
        p.remainingLifetime = life;
        return p;
    }
    // Returns the transform itself because the steering components keep a pointer to their target.
    // The object lives in the scene, so that pointer stays good after this call returns.
    engine::Transform& Point(Vector3 world) {
        engine::GameObject* go = engine::GameObject::Create("Point");
        go->transform().SetPosition(world);
        return go->transform();
    }
};

// ---- the single ray ----

TEST_F(EffectsTest, RayCornersFollowTheSourceNarrowing) {
    // Corners run source left, source right, end right, end left. With a centred 200 x 100 rect
    // the source's half width is 100 * (1 - shrink), so 0.75 leaves 25 on either side of the
    // middle, while the end keeps its full width.
    const struct {
        float shrink;
        Vector2 corners[4];
    } cases[] = {
        {1, {{0, -50}, {0, -50}, {100, 50}, {-100, 50}}},  // both source corners at the bottom's middle
        {0, {{-100, -50}, {100, -50}, {100, 50}, {-100, 50}}},
        {0.5f, {{-50, -50}, {50, -50}, {100, 50}, {-100, 50}}},
        {0.75f, {{-25, -50}, {25, -50}, {100, 50}, {-100, 50}}},
    };
    auto& ray = Graphic<BasicRay>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shrink);
        ray.shrinkSource = c.shrink;
        // shrinkSource is a plain field, so the mesh has to be marked dirty by hand before the new
        // value shows.
        ray.SetVerticesDirty();
        ASSERT_EQ(ray.mesh().quadCount(), 1);
        const auto& q = ray.mesh().quads()[0];
        // The uvs are the same for all four cases: narrowing the source moves corners but does not
        // crop the texture.
        const Vector2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            ExpectNear(q[static_cast<size_t>(i)].position, c.corners[i], "corner");
            ExpectNear(q[static_cast<size_t>(i)].uv, uvs[i], "uv");
        }
    }
}

TEST_F(EffectsTest, RayFollowsItsPivotAndTakesTheTintTwice) {
    // Pivot at the bottom-left: the source is the rect's origin.
    auto& ray = Graphic<BasicRay>({200, 100}, {0, 0});
    // Full narrowing puts both source corners at the middle of the bottom edge. With the pivot at
    // the corner the rect spans 0 to 200, so that middle is x = 100.
    ray.shrinkSource = 1;
    const Color tint{0.5f, 1, 0.8f, 0.5f};
    ray.SetColor(tint);
    const auto& q = ray.mesh().quads()[0];
    ExpectNear(q[0].position, {100, 0}, "source");
    ExpectNear(q[2].position, {200, 100}, "end");
    ExpectNear(q[3].position, {0, 100}, "end");
    const Color inner = ray.innerColor, outer = ray.outerColor;
    const Color innerExpected{inner.r * 0.25f, inner.g, inner.b * 0.64f, inner.a * 0.25f};
    const Color outerExpected{outer.r * 0.25f, outer.g, outer.b * 0.64f, outer.a * 0.25f};
    ExpectNear(q[0].color, innerExpected, "source");
    ExpectNear(q[1].color, innerExpected, "source");
    ExpectNear(q[2].color, outerExpected, "end");
    ExpectNear(q[3].color, outerExpected, "end");
}

TEST_F(EffectsTest, ATextureOrARectChangeRebuildsTheRay) {
    auto& ray = Graphic<BasicRay>();
    EXPECT_EQ(ray.texture(), nullptr) << "drawn white";
    // Reading the mesh here builds it with the old inner colour. Without this read the next check
    // would build it for the first time with the new colour and fail.
    ASSERT_EQ(ray.mesh().quadCount(), 1);
    ray.innerColor = Color(1, 0, 0, 1);  // a field alone does not rebuild
    EXPECT_NE(ray.mesh().quads()[0][0].color, ray.innerColor);

    // Setting the texture marks the mesh dirty, and that rebuild also picks up the inner colour
    // written above.
    auto texture = std::make_shared<engine::render::Texture>(4, 4);
    ray.SetTexture(texture);
    EXPECT_EQ(ray.texture(), texture);
    EXPECT_EQ(ray.mesh().quads()[0][0].color, ray.innerColor);

    // The centred pivot splits the new width of 400 evenly, so the right end corner moves from x =
    // 100 to x = 200 with no explicit dirty call.
    ray.rectTransform()->SetSizeDelta({400, 100});
    ExpectNear(ray.mesh().quads()[0][2].position, {200, 50}, "wider end");
}

// ---- the sunburst ----

TEST_F(EffectsTest, SunburstRaysPointAwayFromTheirAngles) {
    // With four rays, neighbours are 90 degrees apart and a ray fills half of its slot, 45
    // degrees. Its edges therefore lie 22.5 degrees either side of its centre, which is where
    // these two constants come from.
    const float c = std::cos(22.5f * engine::Mathf::Deg2Rad), s = std::sin(22.5f * engine::Mathf::Deg2Rad);
    const struct {
        Vector2 pivot;
        float rotation;
        int ray;
        Vector2 corners[4];
    } cases[] = {
        // Ray 0 spans -22.5 to 22.5 degrees: edge corners at radius -50, near ones at -5.
        {{0.5f, 0.5f}, 0, 0, {{-50 * c, 50 * s}, {-50 * c, -50 * s}, {-5 * c, -5 * s}, {-5 * c, 5 * s}}},
        // Ray 1 spans 67.5 to 112.5.
        {{0.5f, 0.5f}, 0, 1, {{-50 * s, -50 * c}, {50 * s, -50 * c}, {5 * s, -5 * c}, {-5 * s, -5 * c}}},
        // Turned by 22.5: ray 0 spans 0 to 45.
        {{0.5f, 0.5f}, 22.5f, 0, {{-50, 0}, {-50 * 0.70711f, -50 * 0.70711f}, {-5 * 0.70711f, -5 * 0.70711f}, {-5, 0}}},
        // Pivot on the left: the edge radius is 0 and the near one 45, pointing along the angle.
        {{0, 0.5f}, 0, 0, {{0, 0}, {0, 0}, {45 * c, 45 * s}, {45 * c, -45 * s}}},
    };
    // The edge radius is minus the pivot's x times the rect's shorter side: -0.5 * 100 = -50. The
    // near radius is 45 further along, -5. A negative radius lands opposite the angle, so the
    // corner at -22.5 degrees is (-50c, +50s). Corners run edge start, edge end, near end, near
    // start.
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "pivot " << k.pivot.x << " rotation " << k.rotation << " ray " << k.ray);
        auto& burst = Graphic<UIRadialRays>({200, 100}, k.pivot);
        burst.rayCount = 4;
        burst.rotation = k.rotation;
        burst.SetVerticesDirty();
        ASSERT_EQ(burst.mesh().quadCount(), 4);
        const auto& q = burst.mesh().quads()[static_cast<size_t>(k.ray)];
        for (int i = 0; i < 4; ++i) ExpectNear(q[static_cast<size_t>(i)].position, k.corners[i], "corner");
    }
}

// The size is the shorter side of the rect, whichever axis that is: 80 of 80 x 300, then 120 of
// 300 x 120. It follows a resize without further calls.
TEST_F(EffectsTest, SunburstColoursUvsAndSize) {
    auto& burst = Graphic<UIRadialRays>({80, 300});
    EXPECT_FLOAT_EQ(burst.size(), 80);
    burst.rectTransform()->SetSizeDelta({300, 120});
    EXPECT_FLOAT_EQ(burst.size(), 120);
    burst.innerColor = Color(1, 1, 0, 1);
    burst.outerColor = Color(0, 1, 1, 0.5f);
    // SetColor also triggers the rebuild that picks up the two fields above. Red is the one
    // channel tinted below 1: near corners get 1 * 0.5 * 0.5 = 0.25, and edge corners have no red
    // to lose.
    burst.SetColor(Color(0.5f, 1, 1, 1));
    ASSERT_EQ(burst.mesh().quadCount(), 16) << "the glow pass adds nothing";
    const Vector2 uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const auto& q : burst.mesh().quads()) {
        for (int i = 0; i < 4; ++i) ExpectNear(q[static_cast<size_t>(i)].uv, uvs[i], "uv");
        ExpectNear(q[0].color, Color(0, 1, 1, 0.5f), "edge");
        ExpectNear(q[1].color, Color(0, 1, 1, 0.5f), "edge");
        ExpectNear(q[2].color, Color(0.25f, 1, 0, 1), "near");
        ExpectNear(q[3].color, Color(0.25f, 1, 0, 1), "near");
    }
    // No rays is a valid setting and gives an empty mesh.
    burst.rayCount = 0;
    burst.SetVerticesDirty();
    EXPECT_EQ(burst.mesh().quadCount(), 0);
}

TEST_F(EffectsTest, SetDirtyRebuildsItsGraphicEveryFrame) {
    auto& ray = Graphic<BasicRay>();
    auto& dirty = ray.gameObject().AddComponent<SetDirty>();
    EXPECT_EQ(dirty.m_graphic, &ray) << "takes the graphic on its object";
    ASSERT_EQ(ray.mesh().quadCount(), 1);
    // A bare field write, which would not reach the mesh by itself. The corner at x = -100 after
    // the step shows that the component marked the graphic dirty.
    ray.shrinkSource = 0;
    Step();
    ExpectNear(ray.mesh().quads()[0][0].position, {-100, -50}, "rebuilt");

    dirty.SetEnabled(false);
    // A rebuild would now move this corner to x = 0, so finding it still at -100 proves that the
    // disabled component did nothing.
    ray.shrinkSource = 1;
    Step();
    ExpectNear(ray.mesh().quads()[0][0].position, {-100, -50}, "left alone");
}

// ---- the gradient spinner ----

TEST_F(EffectsTest, SpinnerAnglesWrapAt180) {
    // The wrap applies from 180 upwards: 170 + 10 is exactly 180 and becomes -180, while 169 + 10
    // stays 179. There is no wrap at the lower end, so -175 - 10 gives -185.
    const struct {
        float angle, increment, next;
    } cases[] = {{175, 10, -175}, {170, 10, -180}, {169, 10, 179}, {0, 10, 10}, {-180, 10, -170}, {-175, -10, -185}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(UIGradientSpinner::NextAngle(c.angle, c.increment), c.next) << c.angle;
}

TEST_F(EffectsTest, SpinnerStepsAfterItsStartWaitAndStopsWhileDisabled) {
    // Inactive at first because the start wait is drawn on enable; the stub must be installed
    // before that happens.
    engine::GameObject& go = Rect("Spinner", {100, 100}, nullptr, false);
    go.AddComponent<engine::Image>();
    auto& gradient = go.AddComponent<engine::Gradient>();
    // Starting at 175 makes the first step cross the wrap: 175 + 10 - 360 = -175.
    gradient.SetAngle(175);
    auto& spinner = go.AddComponent<UIGradientSpinner>();
    int draws = 0;
    spinner.startWait = [&draws] {
        ++draws;
        return 0.3f;
    };
    go.SetActive(true);
    EXPECT_EQ(draws, 1);
    // Stops one frame short of the wait, so the single Step that follows pins the turn to an exact
    // frame. The later waits are measured in the same way.
    RunFor(0.3 - 1.0 / 60);
    EXPECT_FLOAT_EQ(gradient.angle(), 175) << "still waiting";
    Step();
    EXPECT_FLOAT_EQ(gradient.angle(), -175) << "first step 0.3 s after enable";
    RunFor(0.15 - 1.0 / 60);
    EXPECT_FLOAT_EQ(gradient.angle(), -175);
    Step();
    EXPECT_FLOAT_EQ(gradient.angle(), -165);

    // A second would hold six turns of 0.15 s, so an unchanged angle shows that the stepping
    // really ended.
    spinner.SetEnabled(false);
    RunFor(1);
    EXPECT_FLOAT_EQ(gradient.angle(), -165) << "stopped while disabled";
    // Enabling again starts over with a fresh wait, but the angle carries on from -165.
    spinner.SetEnabled(true);
    EXPECT_EQ(draws, 2) << "a new start wait on enable";
    RunFor(0.3 - 1.0 / 60);
    EXPECT_FLOAT_EQ(gradient.angle(), -165);
    Step();
    EXPECT_FLOAT_EQ(gradient.angle(), -155);
}

TEST_F(EffectsTest, SpinnerWithoutAStubWaitsAtMostASecond) {
    engine::GameObject& go = Rect("Spinner", {100, 100}, nullptr, false);
    go.AddComponent<engine::Image>();
    auto& gradient = go.AddComponent<engine::Gradient>();
    go.AddComponent<UIGradientSpinner>();
    go.SetActive(true);
    // The extra frame covers the longest wait of a full second, after which one turn must have
    // happened. With no wait at all, turns at 0, 0.15 and so on up to 0.9 s make seven, hence the
    // upper bound of 70.
    RunFor(1 + 1.0 / 60);
    EXPECT_GE(gradient.angle(), 10);
    EXPECT_LE(gradient.angle(), 70) << "no more steps than a second holds";
}

// ---- material writers ----

TEST_F(EffectsTest, ShineProgressWrapsEachSecond) {
    // The result is the fractional part of the sum, so several whole turns drop out at once: 0.9 +
    // 1.3 = 2.2 gives 0.2. A sum of exactly 1 gives 0, not 1.
    const struct {
        float progress, delta, next;
    } cases[] = {{0.99f, 0.02f, 0.01f}, {0.5f, 0.25f, 0.75f}, {0, 0, 0}, {0.9f, 1.3f, 0.2f}, {0.4f, 0.6f, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(LoopSpriteShineMat::Advance(c.progress, c.delta), c.next, 1e-5f) << c.progress << " + " << c.delta;

    engine::GameObject& go = Rect("Shine", {100, 100});
    auto& image = go.AddComponent<engine::Image>();
    auto shared = std::make_shared<engine::Material>();
    image.SetSharedMaterial(shared);
    auto& shine = go.AddComponent<LoopSpriteShineMat>();
    shine.img = &image;
    shine.f = 0.99f;
    // One frame of 0.02 s takes the progress from 0.99 over the end to 0.01. The step is set by
    // hand because the expected value depends on it.
    clock().SetStep(0.02);
    Step();
    EXPECT_NEAR(shine.f, 0.01f, 1e-4f);
    // Read through `shared` rather than through the image, so a write to a private copy of the
    // material would fail here.
    EXPECT_NEAR(shared->GetFloat(LoopSpriteShineMat::kProgressProperty), 0.01f, 1e-4f)
        << "written to the material the image draws with";
}

TEST_F(EffectsTest, RendererAlphaFollowsTheCanvasGroup) {
    // With multiply on, the written alpha is the group's times the stored 0.8, so 0.5 gives 0.4.
    // With it off, the group's alpha replaces the stored one.
    const struct {
        bool multiply;
        float group, alpha;
    } cases[] = {{true, 0.5f, 0.4f}, {false, 0.5f, 0.5f}, {true, 1, 0.8f}, {true, 0, 0}, {false, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "multiply " << c.multiply << " group " << c.group);
        engine::GameObject& parent = Rect("Group", {100, 100});
        auto& group = parent.AddComponent<engine::CanvasGroup>();
        group.SetAlpha(c.group);
        // Created inactive so that the tint colour and the flag are set before the component wakes
        // and reads the colour it will scale from.
        engine::GameObject& go = Rect("Effect", {100, 100}, &parent, false);
        auto& particles = go.AddComponent<engine::ParticleSystem>();
        particles.main.playOnAwake = false;
        particles.material.SetColor("_TintColor", Color(0.2f, 0.4f, 0.6f, 0.8f));
        auto& match = go.AddComponent<RendererMatchCanvasAlpha>();
        match.multiplyByStoredAlpha = c.multiply;
        go.SetActive(true);
        ExpectNear(match.storedColor, Color(0.2f, 0.4f, 0.6f, 0.8f), "read when created");
        EXPECT_EQ(match.canvasGroup, &group);
        Step();
        // Red, green and blue must come back unchanged; the component writes the whole colour but
        // alters just its alpha.
        ExpectNear(particles.material.GetColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, c.alpha), "written");
        // The effect is a child of this group, so both go together, and the step lets the removal
        // finish before the next case builds its own pair.
        engine::Object::Destroy(&parent);
        Step();
    }
}

// Two images start out on one shared material and just the first gets the component. Fading it
// must not fade its neighbour, so the component has to give its graphic a separate material.
TEST_F(EffectsTest, RendererAlphaOnAGraphicUsesItsOwnMaterial) {
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor("_Glow", Color(1, 1, 1, 0.5f));
    engine::GameObject& parent = Rect("Group", {100, 100});
    parent.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    engine::Image* images[2];
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = Rect("Image", {10, 10}, &parent, false);
        images[i] = &go.AddComponent<engine::Image>();
        images[i]->SetSharedMaterial(shared);
        // The property name is set while the object is inactive, because the stored colour is read
        // under that name on waking.
        if (i == 0) go.AddComponent<RendererMatchCanvasAlpha>().colorProperty = "_Glow";
        go.SetActive(true);
    }
    Step();
    // The stored alpha of 0.5 times the group's 0.5 gives 0.25, which also shows that multiplying
    // is the default.
    EXPECT_NEAR(images[0]->sharedMaterial()->GetColor("_Glow").a, 0.25f, 1e-5f);
    EXPECT_NEAR(shared->GetColor("_Glow").a, 0.5f, 1e-5f) << "the other image's material is untouched";
}

// ---- particles ----

TEST_F(EffectsTest, AttractionMovesAtMostItsSpeedAndReportsArrivals) {
    auto& ps = Particles();
    ps.Play();
    // The target is at y = 10, so these start 10, about 1000 and 7.8 units away. The third arrives
    // during the test, the first is still short of it at the end, and the second keeps the set
    // from completing.
    ps.SetParticles({At({0, 0, 0}), At({1000, 0, 0}), At({0, 2.2f, 0})});
    auto& attraction = ps.gameObject().AddComponent<ParticleAttraction>();
    attraction.PS = &ps;
    attraction.endPoint = &Point({0, 10, 5});
    attraction.attractionSpeed = 60;  // one unit a frame
    attraction.ignoreZ = true;
    attraction.destroyRadius = 0.5f;
    int hits = 0, completes = 0;
    attraction.OnParticleHitCallback = [&] { ++hits; };
    attraction.OnParticleHitsCompleteCallback = [&] { ++completes; };

    Step();
    std::vector<engine::Particle> now;
    ASSERT_EQ(ps.GetParticles(now), 3);
    ExpectNear({now[0].position.x, now[0].position.y}, {0, 1}, "one unit up");
    EXPECT_FLOAT_EQ(now[0].position.z, 0) << "z kept with ignoreZ";
    // The far particle moves diagonally, so its whole displacement is measured: the speed limits
    // the length of the step, not each axis.
    EXPECT_NEAR((Vector3{1000, 0, 0} - now[1].position).magnitude(), 1, 1e-3f);
    ExpectNear({now[2].position.x, now[2].position.y}, {0, 3.2f}, "one unit up");

    // Seven frames in all take the third particle from 2.2 to 9.2, and 0.8 is still outside the
    // radius of 0.5. The next step of 1 would overshoot, so it is cut off at the target.
    RunFor(6.0 / 60);
    EXPECT_EQ(hits, 0) << "0.8 short after seven frames";
    Step();
    ASSERT_EQ(ps.GetParticles(now), 3) << "kept without destroyWhenReached";
    ExpectNear({now[2].position.x, now[2].position.y}, {0, 10}, "put on the target from closer than a step");
    EXPECT_EQ(hits, 1);
    Step();
    // Both hits come from the third particle: after nine frames the first is at y = 9, one unit
    // away and outside the radius.
    EXPECT_EQ(hits, 2) << "counted again while it stays there";
    EXPECT_EQ(completes, 0) << "the far particle is still on its way";
}

TEST_F(EffectsTest, ArrivedParticlesEndAndTheCompletionRepeatsWhileTheSystemRuns) {
    auto& ps = Particles(engine::ParticleSimulationSpace::Local);
    // In the system's space the end point (100, 4, 0) becomes (0, 4, 0), so the particles start 4
    // and 1 units away.
    ps.transform().SetPosition({100, 0, 0});  // the end point is converted into the system's space
    ps.Play();
    ps.SetParticles({At({0, 0, 0}), At({0, 3, 0})});
    auto& attraction = ps.gameObject().AddComponent<ParticleAttraction>();
    attraction.PS = &ps;
    attraction.endPoint = &Point({100, 4, 0});
    // Two units a frame: the near particle arrives in frame one, the other reaches y = 2 and
    // arrives in frame two.
    attraction.attractionSpeed = 120;
    attraction.destroyWhenReached = true;
    int hits = 0, completes = 0;
    attraction.OnParticleHitCallback = [&] { ++hits; };
    attraction.OnParticleHitsCompleteCallback = [&] { ++completes; };

    Step();
    EXPECT_EQ(hits, 1) << "the near particle arrives in the first frame";
    EXPECT_EQ(completes, 0);
    // That remaining life is shorter than a frame of 1/60 s, so the particle is already gone
    // within the same step.
    EXPECT_EQ(ps.particleCount(), 1) << "0.01 s of life left on arrival";
    Step();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(ps.particleCount(), 0);
    Step(3);
    EXPECT_EQ(completes, 4) << "called every frame with no particles while the system plays";
    // Stopping the system is what ends the repeated completion calls; a listener that must act
    // once has to guard against the repeats itself.
    ps.Stop();
    Step(3);
    EXPECT_EQ(completes, 4);
}

TEST_F(EffectsTest, PositionToPointStepsAndLeavesNonFiniteAxesAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        Vector3 position, target;
        float life, dt;
        Vector3 next;
    } cases[] = {
        {{0, 0, 0}, {10, 20, 0}, 1, 0.5f, {5, 10, 0}},
        {{0, 0, 0}, {10, 20, 0}, 0.5f, 0.5f, {10, 20, 0}},  // its last frame: on the point
        {{3, 4, 5}, {10, 20, 0}, 0, 0.1f, {3, 4, 5}},       // no life left: stays
        {{3, 4, 0}, {3, 8, 0}, 0, 0.1f, {3, 4, 0}},         // 0 / 0 on x and z
        {{0, 0, 0}, {inf, 2, 0}, 1, 0.5f, {0, 1, 0}},
    };
    // An axis moves by its distance * dt / life: 10 * 0.5 / 1 = 5. Where that is infinite or not a
    // number the axis keeps its value, and the others still move, as in the last case, where y
    // goes to 2 * 0.5 = 1.
    for (const auto& c : cases) {
        const Vector3 next = ParticlePositionToPoint::StepTowards(c.position, c.target, c.life, c.dt);
        EXPECT_FLOAT_EQ(next.x, c.next.x);
        EXPECT_FLOAT_EQ(next.y, c.next.y);
        EXPECT_FLOAT_EQ(next.z, c.next.z);
    }
}

TEST_F(EffectsTest, PositionToPointBringsParticlesThereAsTheirLivesEnd) {
    auto& ps = Particles();
    ps.Play();
    ps.SetParticles({At({0, 0, 0}, 0.5f), At({-60, 30, 0}, 1)});
    auto& steer = ps.gameObject().AddComponent<ParticlePositionToPoint>();
    steer.myParticleSystem = &ps;
    steer.SetAttractionPoint(&Point({120, 60, 0}));
    // Runs 29 frames, leaving the first particle one frame of its 30. By then its step covers the
    // entire remaining distance.
    RunFor(0.5 - 1.0 / 60);
    std::vector<engine::Particle> now;
    ASSERT_EQ(ps.GetParticles(now), 2);
    EXPECT_NEAR(now[0].position.x, 120, 0.05f) << "on the point in its last frame";
    EXPECT_NEAR(now[0].position.y, 60, 0.05f);
    // The other, living twice as long, is still 30/59 of its first distance away.
    EXPECT_NEAR(now[1].position.x, 28.47f, 0.05f);
    // From y = 30 the first distance is 30, so 60 - 30 * 30/59 = 44.75. In the same way x is 120 -
    // 180 * 30/59.
    EXPECT_NEAR(now[1].position.y, 44.75f, 0.05f);
    // Now 59 frames in, one before the second particle's life ends. The first has expired, so the
    // survivor has moved to index 0.
    RunFor(0.5);
    ASSERT_EQ(ps.GetParticles(now), 1);
    EXPECT_NEAR(now[0].position.x, 120, 0.05f);
    EXPECT_NEAR(now[0].position.y, 60, 0.05f);

    // Paused: not steered.
    ps.SetParticles({At({0, 0, 0}, 5)});
    ps.Pause();
    // Steering would have carried the particle about 2 units in these five frames (120 * 5 / 300),
    // well beyond the float comparison below.
    Step(5);
    ASSERT_EQ(ps.GetParticles(now), 1);
    EXPECT_FLOAT_EQ(now[0].position.x, 0);
}

TEST_F(EffectsTest, EmissionControllerAndLineDrawerPlayTheirSystem) {
    auto& ps = Particles();
    auto& controller = ps.gameObject().AddComponent<ParticleEmissionController>();
    controller.particles = &ps;
    controller.PlayEffects();
    EXPECT_TRUE(ps.isPlaying());
    controller.StopEffects();
    // Checks emission rather than isPlaying, since that is what StopEffects is held to here.
    EXPECT_FALSE(ps.isEmitting());

    auto& line = ps.gameObject().AddComponent<LineDrawerParticles>();
    // The drawer looks up the system on its own object when it starts, so it needs a frame before
    // Play can be used.
    Step();
    ASSERT_EQ(line.particleSystem, &ps) << "found at start";
    // The system is stopped first so that isPlaying afterwards can be credited to the drawer's
    // Play.
    ps.Stop();
    const std::vector<Vector3> points = {{10, 0, 0}, {20, 5, 0}, {30, 10, 0}};
    line.Play(points);
    EXPECT_TRUE(ps.isPlaying());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        // Checked before stepping: Play itself puts the system on the first point, and each later
        // frame advances it by one.
        EXPECT_FLOAT_EQ(ps.transform().position().x, points[i].x) << "one point per frame";
        EXPECT_FLOAT_EQ(ps.transform().position().y, points[i].y);
        Step();
    }
    // Together with the loop's last Step this runs three frames past the final point, enough to
    // show that the drawer neither wraps round nor resets.
    Step(2);
    EXPECT_FLOAT_EQ(ps.transform().position().x, 30) << "stays at the last point";
}

}  // namespace
}  // namespace widgets_test
