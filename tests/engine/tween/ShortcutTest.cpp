// Shortcut tweens on UI components and transforms: fades, moves, punches,
// shakes, jumps and rotations, and what happens when their component dies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tweentest {
namespace {

// Drives the shortcut functions on real objects and reads the components back after a number of
// frames. Each test builds its objects with MakeUi, sets a known start state, creates the tween
// and calls Step, which advances a sixtieth of a second per frame, so 0.3 s is 18 frames. Plain
// shortcuts are checked for their end value, while punches, shakes and jumps are also watched at
// every frame for their limits. Start values must be set before the shortcut is called, since the
// expected paths are measured from them. AngleOffset makes angles comparable across the 0/360
// seam.
class ShortcutTest : public TweenTest {
protected:
    GameObject* MakeUi(const std::string& name = "ui") { return GameObject::Create<RectTransform>(name); }
    RectTransform& Rect(GameObject* go) { return *go->GetComponent<RectTransform>(); }
};

TEST_F(ShortcutTest, AFadeOfThreeTenthsIsAtItsEasedMidpointAtFifteenHundredths) {
    GameObject* go = MakeUi();
    auto& group = go->AddComponent<CanvasGroup>();
    auto& image = go->AddComponent<Image>();
    group.SetAlpha(0);
    image.SetColor(Color(0.2f, 0.4f, 0.6f, 0));
    Tween g = tween::Fade(group, 1, 0.3f);
    Tween i = tween::Fade(image, 1, 0.3f);
    Step(9);
    // OutQuad at half time is 0.75, so both alphas have covered three quarters of the way from 0
    // to 1 after 9 of 18 frames.
    const float mid = Evaluate(Ease::OutQuad, 0.5f);  // the default ease
    EXPECT_NEAR(group.alpha(), mid, 1e-4f);
    EXPECT_NEAR(image.color().a, mid, 1e-4f);
    // An exact comparison, since a colour channel that isn't being faded must not even pick up
    // rounding.
    EXPECT_EQ(image.color().r, 0.2f);  // only the alpha moves
    Step(9);
    EXPECT_EQ(group.alpha(), 1);
    EXPECT_EQ(image.color().a, 1);
    EXPECT_FALSE(g.IsActive());
    EXPECT_FALSE(i.IsActive());
}

struct EndCase {
    const char* name;
    // Adds whatever component the shortcut needs before creating the tween, so atEnd may fetch
    // that component without a null check.
    std::function<Tween(GameObject*)> make;
    std::function<bool(GameObject*)> atEnd;
};

TEST_F(ShortcutTest, EveryShortcutLandsExactlyOnItsEndValue) {
    auto rect = [](GameObject* g) -> RectTransform& { return *g->GetComponent<RectTransform>(); };
    // Ends depend on the start state set in the loop below. AnchorPosX must leave y at 7, the
    // relative AnchorPosY adds 110 to it for 117, and From runs from 0 back to the scale of 0.2
    // the object already had. MoveWorld is the only row that allows a small distance instead of
    // exact equality.
    const EndCase cases[] = {
        {"ColorTo", [](GameObject* g) { return tween::ColorTo(g->AddComponent<Image>(), Color::red(), 0.2f); },
         [](GameObject* g) { return g->GetComponent<Image>()->color() == Color::red(); }},
        {"FillAmount", [](GameObject* g) { return tween::FillAmount(g->AddComponent<Image>(), 0.35f, 0.2f); },
         [](GameObject* g) { return g->GetComponent<Image>()->fillAmount() == 0.35f; }},
        {"AnchorPos", [&](GameObject* g) { return tween::AnchorPos(rect(g), {30, -40}, 0.2f); },
         [&](GameObject* g) { return rect(g).anchoredPosition() == Vector2{30, -40}; }},
        {"AnchorPosX", [&](GameObject* g) { return tween::AnchorPosX(rect(g), -500, 0.2f); },
         [&](GameObject* g) { return rect(g).anchoredPosition() == Vector2{-500, 7}; }},
        {"AnchorPosYRelative", [&](GameObject* g) { return tween::AnchorPosY(rect(g), 110, 0.2f).SetRelative(); },
         [&](GameObject* g) { return rect(g).anchoredPosition() == Vector2{0, 117}; }},
        {"SizeDelta", [&](GameObject* g) { return tween::SizeDelta(rect(g), {700, 80}, 0.2f); },
         [&](GameObject* g) { return rect(g).sizeDelta() == Vector2{700, 80}; }},
        {"LocalMoveX", [](GameObject* g) { return tween::LocalMoveX(g->transform(), 500, 0.2f); },
         [](GameObject* g) { return g->transform().localPosition().x == 500; }},
        {"MoveWorld", [](GameObject* g) { return tween::Move(g->transform(), {5, 6, 0}, 0.2f); },
         [](GameObject* g) { return Vector3::Distance(g->transform().position(), {5, 6, 0}) < 1e-4f; }},
        {"ScaleUniform", [](GameObject* g) { return tween::Scale(g->transform(), 1.5f, 0.2f); },
         [](GameObject* g) { return g->transform().localScale() == Vector3{1.5f, 1.5f, 1.5f}; }},
        {"ScaleBounce",
         [](GameObject* g) { return tween::Scale(g->transform(), {1, 1, 1}, 0.3f).SetEase(Ease::InOutBounce); },
         [](GameObject* g) { return g->transform().localScale() == Vector3{1, 1, 1}; }},
        {"ScaleFromZero", [](GameObject* g) { return tween::Scale(g->transform(), 0, 0.3f).From(); },
         [](GameObject* g) { return g->transform().localScale() == Vector3{0.2f, 0.2f, 0.2f}; }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = MakeUi(c.name);
        // The start differs from the end of each row that moves or scales, apart from the From
        // row, whose tween begins at 0 instead.
        Rect(go).SetAnchoredPosition({0, 7});
        go->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        Tween t = c.make(go);
        ASSERT_TRUE(t.IsActive());
        // Frame 9 is 0.15 s, before the end of both the 0.2 s and the 0.3 s rows. It shows that
        // the value is animated and not simply set at once; frame 18 is at or past the end of
        // both.
        Step(9);
        EXPECT_FALSE(c.atEnd(go));
        Step(9);
        EXPECT_TRUE(c.atEnd(go));
        EXPECT_FALSE(t.IsActive());
    }
}

// Signed offset of an angle from a start angle, in (-180, 180].
float AngleOffset(float angle, float start) {
    // Shifting by 540 and taking 180 off after the remainder centres the result on 0. For angle
    // 350 and start 10, 880 leaves 160, which gives -20 and not 340.
    float d = std::fmod(angle - start + 540.0f, 360.0f) - 180.0f;
    // Turns -180 into 180, so half a turn has a single value. It also repairs a negative
    // remainder, as fmod keeps the sign of its first argument: a difference of -600 leaves -60,
    // then -240, and ends as 120.
    return d <= -180 ? d + 360 : d;
}

struct PunchCase {
    const char* name;
    // Selects both the shortcut that is called and the property that the offset is measured on.
    enum Kind { Scale, Position, Rotation, Anchored } kind;
    Vector3 punch;
    float duration;
    int vibrato;
    // Share of the punch that the swing may reach on the opposite side. Values above 1 count as 1.
    float elasticity;
};

class PunchTest : public ShortcutTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, SwingsOutAlongThePunchAndReturnsExactlyToTheStart) {
    const PunchCase& c = GetParam();
    GameObject* go = MakeUi();
    Transform& tr = go->transform();
    RectTransform& rt = Rect(go);
    tr.SetLocalScale({1.3f, 0.7f, 1});
    tr.SetLocalEulerAngles({0, 0, 20});
    rt.SetAnchoredPosition({12.5f, -3.25f});
    tr.SetLocalPosition({5.5f, -3.25f, 0});
    // Copies taken after all the setters and before the punch starts. They must be values, because
    // tr and rt refer to the live object.
    const Vector3 startScale = tr.localScale(), startPos = tr.localPosition();
    const Vector3 startEuler = tr.localEulerAngles();
    const Vector2 startAnchored = rt.anchoredPosition();

    auto offset = [&]() -> Vector3 {
        switch (c.kind) {
            case PunchCase::Scale: return tr.localScale() - startScale;
            case PunchCase::Position: return tr.localPosition() - startPos;
            // Each axis is compared as an angle. A tiny negative rotation may read as nearly 360,
            // and a plain subtraction would take it for a full turn.
            case PunchCase::Rotation: {
                Vector3 e = tr.localEulerAngles();
                return {AngleOffset(e.x, startEuler.x), AngleOffset(e.y, startEuler.y),
                        AngleOffset(e.z, startEuler.z)};
            }
            case PunchCase::Anchored: return Vector3(rt.anchoredPosition() - startAnchored);
        }
        return {};
    };
    switch (c.kind) {
        case PunchCase::Scale: tween::PunchScale(tr, c.punch, c.duration, c.vibrato, c.elasticity); break;
        case PunchCase::Position: tween::PunchPosition(tr, c.punch, c.duration, c.vibrato, c.elasticity); break;
        case PunchCase::Rotation: tween::PunchRotation(tr, c.punch, c.duration, c.vibrato, c.elasticity); break;
        case PunchCase::Anchored:
            tween::PunchAnchorPos(rt, Vector2(c.punch), c.duration, c.vibrato, c.elasticity);
            break;
    }
    const float len = c.punch.magnitude();
    // Needs a punch that isn't zero, which holds for every row of the table.
    const Vector3 dir = c.punch / len;
    float most = 0, least = 0;
    // Rounds up and adds one frame, so the punch has ended before the final checks: 0.25 s gives
    // 15 + 1 = 16 frames.
    const int frames = static_cast<int>(std::ceil(c.duration * 60)) + 1;
    for (int f = 0; f < frames; ++f) {
        Step();
        Vector3 off = offset();
        // Splits the offset into a signed distance along the punch and a remainder across it.
        // Negative values are the back swing.
        float along = Vector3::Dot(off, dir);
        most = std::max(most, along);
        least = std::min(least, along);
        EXPECT_LT((off - dir * along).magnitude(), 1e-3f * std::max(1.0f, len));  // stays on the punch's line
    }
    // Only whole frames are sampled, so the peak may fall between two of them. Three quarters of
    // the punch is enough to prove the swing.
    EXPECT_GT(most, 0.75f * len);
    EXPECT_LE(most, len * 1.0001f);
    // For the rotation row this allows 30 * 0.5 = 15 degrees backwards. With elasticity 8 the
    // limit is one full punch length.
    EXPECT_GE(least, -len * std::min(1.0f, c.elasticity) - 1e-4f);
    if (c.elasticity == 0) {
        EXPECT_GE(least, -1e-4f);
    }
    // Back exactly where it started.
    EXPECT_EQ(tr.localScale(), startScale);
    if (c.kind == PunchCase::Position) {
        EXPECT_EQ(tr.localPosition(), startPos);
    }
    // Local and anchored position belong to the same rect, so the position punch is expected to
    // bring the anchored one back to startPos as well.
    EXPECT_EQ(rt.anchoredPosition(), c.kind == PunchCase::Position ? Vector2(startPos) : startAnchored);
    EXPECT_NEAR(AngleOffset(tr.localEulerAngles().z, startEuler.z), 0, 1e-3f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The rows include the edge values: vibrato 0, elasticity 0 and elasticity above 1. The last
// argument turns each name into part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, PunchTest,
    ::testing::Values(PunchCase{"IconOneSwing", PunchCase::Scale, {0.15f, 0.15f, 0}, 0.35f, 1, 1},
                      PunchCase{"TextElasticClamped", PunchCase::Scale, {0.2f, 0.2f, 0.2f}, 0.15f, 5, 8},
                      PunchCase{"NoVibrato", PunchCase::Scale, {0.3f, 0.3f, 0.3f}, 0.45f, 0, 0.5f},
                      PunchCase{"StiffNoBackSwing", PunchCase::Scale, {0.4f, 0.4f, 0.4f}, 0.25f, 0, 0},
                      PunchCase{"Position", PunchCase::Position, {0, 20, 0}, 0.3f, 10, 1},
                      PunchCase{"Rotation", PunchCase::Rotation, {0, 0, 30}, 0.4f, 10, 0.5f},
                      PunchCase{"Anchored", PunchCase::Anchored, {10, 0, 0}, 0.25f, 2, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortcutTest, ShakesAreRepeatableWithASeedStayInsideTheirStrengthAndEndAtTheStart) {
    auto run = [&](int seed) {
        // The generator's state is shared, so it is reset before the shake is created. Otherwise a
        // run would depend on the numbers drawn by the one before.
        Random::InitState(seed);
        GameObject* go = MakeUi();
        RectTransform& rt = Rect(go);
        rt.SetAnchoredPosition({40, 60});
        tween::ShakeAnchorPos(rt, 0.3f, 100, 10, 90, false, true);
        std::vector<Vector2> path;
        for (int f = 0; f < 20; ++f) {
            Step();
            path.push_back(rt.anchoredPosition());
            Vector2 off = rt.anchoredPosition() - Vector2{40, 60};
            // The strength limits each axis on its own, so the distance from the start may be more
            // than 100 on a diagonal.
            EXPECT_LE(std::fabs(off.x), 100.001f);
            EXPECT_LE(std::fabs(off.y), 100.001f);
        }
        EXPECT_EQ(rt.anchoredPosition(), (Vector2{40, 60}));
        return path;
    };
    // Each run uses a new object with the same start position, which is why two paths with seed 11
    // can be compared for exact equality.
    std::vector<Vector2> first = run(11), again = run(11), other = run(12);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    float furthest = 0;
    for (Vector2 p : first) furthest = std::max(furthest, Vector2::Distance(p, {40, 60}));
    // A shake that never moved would pass the limits and the repeat check; this makes sure that it
    // really shakes.
    EXPECT_GT(furthest, 20);
}

TEST_F(ShortcutTest, ARotationShakeWithOneStrengthTurnsOnlyAboutTheViewingAxis) {
    Random::InitState(3);
    GameObject* go = MakeUi();
    Transform& tr = go->transform();
    tween::ShakeRotation(tr, 0.4f, 50, 30, 90, true);
    float furthest = 0;
    for (int f = 0; f < 30; ++f) {
        Step();
        Vector3 e = tr.localEulerAngles();
        // A new object has no rotation, so offsets from 0 are offsets from the start. The single
        // strength of 50 may only show up on z.
        EXPECT_NEAR(AngleOffset(e.x, 0), 0, 1e-3f);
        EXPECT_NEAR(AngleOffset(e.y, 0), 0, 1e-3f);
        EXPECT_LE(std::fabs(AngleOffset(e.z, 0)), 50.01f);
        furthest = std::max(furthest, std::fabs(AngleOffset(e.z, 0)));
    }
    EXPECT_GT(furthest, 10);
    EXPECT_NEAR(AngleOffset(tr.localEulerAngles().z, 0), 0, 1e-3f);
}

TEST_F(ShortcutTest, JumpsHopTheirHeightLandBetweenHopsAndSnapToWholeUnits) {
    GameObject* go = MakeUi();
    Transform& tr = go->transform();
    tr.SetLocalPosition({0, 10, 0});
    tween::LocalJump(tr, {100, 10, 0}, 50, 2, 1, true).SetEase(Ease::Linear);
    float top1 = 0, top2 = 0;
    for (int f = 1; f <= 60; ++f) {
        Step();
        Vector3 p = tr.localPosition();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        // Frame 30 is half of the 1 s jump and counts towards the first hop. Heights are measured
        // from y = 10, where both hops begin and end.
        if (f <= 30) top1 = std::max(top1, p.y - 10);
        else top2 = std::max(top2, p.y - 10);
        if (f == 30) {
            EXPECT_EQ(p.y, 10);  // the landing between the hops
            EXPECT_EQ(p.x, 50);
        }
    }
    // Each hop peaks at its own middle, frames 15 and 45. Those are whole frames, so the full
    // height is met exactly.
    EXPECT_EQ(top1, 50);
    EXPECT_EQ(top2, 50);
    EXPECT_EQ(tr.localPosition(), (Vector3{100, 10, 0}));
}

TEST_F(ShortcutTest, AJumpInPlaceComesBackToItsAnchoredPosition) {
    GameObject* go = MakeUi();
    RectTransform& rt = Rect(go);
    rt.SetAnchoredPosition({-20, 35});
    tween::JumpAnchorPos(rt, rt.anchoredPosition(), 24, 3, 1);
    Step(30);
    // Start and end are the same point, so without this check a jump that did nothing would pass.
    EXPECT_GT(rt.anchoredPosition().y, 35);
    Step(30);
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{-20, 35}));
}

TEST_F(ShortcutTest, RotationsTakeTheShortWayRound) {
    GameObject* go = MakeUi();
    Transform& tr = go->transform();
    tr.SetLocalEulerAngles({0, 0, 350});
    tween::LocalRotateZ(tr, 10, 0.2f).SetEase(Ease::Linear);
    for (int f = 0; f < 12; ++f) {
        Step();
        // The short way from 350 to 10 is 20 degrees through 0, which keeps the offset within 10
        // either side. The long way would pass 180.
        EXPECT_LE(std::fabs(AngleOffset(tr.localEulerAngles().z, 0)), 10.01f);  // through 0, not 180
    }
    EXPECT_NEAR(AngleOffset(tr.localEulerAngles().z, 10), 0, 1e-3f);
    // Relative turns go the whole way.
    tween::LocalRotate(tr, {0, 0, 360}, 0.2f).SetRelative().SetEase(Ease::Linear);
    // Checked half way, at 10 + 180 = 190, because after a full turn the angle looks the same as
    // at the start. Taking the short way here would mean not turning at all.
    Step(6);
    EXPECT_NEAR(AngleOffset(tr.localEulerAngles().z, 190), 0, 1e-2f);
}

TEST_F(ShortcutTest, KillByComponentAndADestroyedComponentStopsQuietly) {
    GameObject* a = MakeUi("a");
    GameObject* b = MakeUi("b");
    auto& ga = a->AddComponent<CanvasGroup>();
    auto& gb = b->AddComponent<CanvasGroup>();
    // Counts updates and completion together, so one comparison shows that neither fires after the
    // object is gone.
    int bCallbacks = 0;
    tween::Fade(ga, 0, 1);
    tween::Fade(gb, 0, 1).OnUpdate([&] { ++bCallbacks; }).OnComplete([&] { ++bCallbacks; });
    tween::Scale(b->transform(), 2, 1);
    Step(3);
    EXPECT_TRUE(Tweens::IsTweening(&ga));
    // The return value is the number of tweens stopped. Those on the other object keep running.
    EXPECT_EQ(Tweens::Kill(&ga), 1);
    EXPECT_FALSE(Tweens::IsTweening(&ga));
    float held = ga.alpha();
    int before = bCallbacks;
    DestroyImmediate(b);
    // 1.5 s, longer than each tween here, so one that had survived would have changed the held
    // alpha or fired its completion by now.
    Step(90);
    EXPECT_EQ(ga.alpha(), held);
    EXPECT_EQ(bCallbacks, before);
    // Covers the scale tween too: its target is the transform, which went with the destroyed
    // object.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::tweentest
