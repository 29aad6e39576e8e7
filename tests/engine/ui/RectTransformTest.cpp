// Rect placement from anchors, pivot, position and size; stretching with the
// parent; the edit helpers; size-change callbacks.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::uitest {
namespace {

// Checks where a rect lands, how large it is and who hears of a change. Expected values are worked
// out by hand on a 1080 x 1920 canvas with the origin at the bottom left and y going up. A table
// covers plain placement, each row compared both in the world and in the rect's own space. The
// tests after it change an existing rect through its parent, offsets, edges, pivot or a new
// parent, then read back what must have moved and what must have stayed. The last one maps screen
// points into a rotated rect.
struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expectedWorld;  // under a 1080 x 1920 overlay canvas, screen points
    Rect expectedLocal;
};

class RectPlacementTest : public UiTest, public ::testing::WithParamInterface<Placement> {};

// The local rect is measured from the pivot, so its corner is minus pivot times size: pivot (1, 1)
// with size 200 x 50 gives (-200, -50). Checking both rects tells a wrong size from a wrong
// position.
TEST_P(RectPlacementTest, AnchorsPivotAndSizeGiveTheRect) {
    const Placement& p = GetParam();
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "R", p.anchorMin, p.anchorMax, p.pivot, p.position, p.sizeDelta);
    EXPECT_TRUE(RectNear(WorldRect(rt), p.expectedWorld));
    EXPECT_TRUE(RectNear(rt.rect(), p.expectedLocal));
}

// Size is the anchor span plus sizeDelta, and position moves the pivot from the anchor point.
// StretchInset: 1080 - 40 = 1040 wide, and the centred pivot splits the 40 into 20 a side.
// OffCentrePivotMoved: the anchor is at (540, 0), so the pivot lands on (570, 40); it is on the
// right edge, so the left edge is 570 - 60 = 510. The names become test name suffixes, which must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, RectPlacementTest,
    ::testing::Values(
        Placement{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 100, 100},
                  {-50, -50, 100, 100}},
        Placement{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}, {0, 0, 200, 50}},
        Placement{"TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 50}, {870, 1850, 200, 50},
                  {-200, -50, 200, 50}},
        Placement{"FullStretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920},
                  {-540, -960, 1080, 1920}},
        Placement{"StretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820},
                  {-520, -910, 1040, 1820}},
        Placement{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, -30}, {-20, 120}, {10, 1770, 1060, 120},
                  {-530, -120, 1060, 120}},
        Placement{"PivotTopLeft", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {540, 910, 100, 50},
                  {0, -50, 100, 50}},
        Placement{"PartialAnchors", {.25f, .25f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {270, 480, 540, 480},
                  {-270, -240, 540, 480}},
        Placement{"OffCentrePivotMoved", {.5f, 0}, {.5f, 0}, {1, 0}, {30, 40}, {60, 80}, {510, 40, 60, 80},
                  {-60, 0, 60, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts size changes reported to a component on the object.
class SizeWatcher : public UIBehaviour {
public:
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(UiTest, StretchedChildFollowsItsParentAndHearsOfTheChange) {
    GameObject* canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Parent", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300});
    RectTransform& child = MakeRect(&parent.gameObject(), "Child", {0, 0}, {1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    // Added after the offsets are set, so those resizes are not in the count and the parent's
    // change below is the first one heard.
    auto& watcher = child.gameObject().AddComponent<SizeWatcher>();
    EXPECT_TRUE(RectNear(child.rect(), {-180, -120, 360, 240}));

    parent.SetSizeDelta({600, 500});
    // The insets take 10 + 30 from the width and 20 + 40 from the height: 600 - 40 = 560 and 500 -
    // 60 = 440.
    EXPECT_EQ(child.size(), Vector2(560, 440));
    EXPECT_EQ(watcher.changes, 1);
    // The corners keep their offsets from the parent's corners.
    EXPECT_TRUE(RectNear(WorldRect(child), {240 + 10, 710 + 20, 560, 440}));

    // Moving the parent moves the child without resizing it.
    parent.SetAnchoredPosition({100, 0});
    EXPECT_EQ(watcher.changes, 1);
    // The parent's left edge goes from 240 to 340, and the child's offset of 10 gives 350; y stays
    // at 710 + 20.
    EXPECT_TRUE(RectNear(WorldRect(child), {350, 730, 560, 440}));
}

TEST_F(UiTest, OffsetsAndSizeDeltaAreTwoViewsOfOneRect) {
    GameObject* canvas = MakeCanvas();
    // The pivot is off centre on both axes, so a conversion that took it to be in the middle would
    // give wrong offsets.
    RectTransform& rt = MakeRect(canvas, "R", {0, 0}, {1, 1}, {.25f, .75f});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // sizeDelta is offsetMax minus offsetMin: (-30 - 10, -40 - 20).
    EXPECT_EQ(rt.sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    EXPECT_TRUE(RectNear(WorldRect(rt), {10, 20, 1040, 1860}));
}

TEST_F(UiTest, SizeWithCurrentAnchorsAndInsetFromEdges) {
    GameObject* canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Parent", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
    RectTransform& rt = MakeRect(&parent.gameObject(), "R", {0, 0}, {1, 1});
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.size().x, 100);
    // The anchors still span the parent's 400, so a width of 100 is stored as 100 - 400.
    EXPECT_FLOAT_EQ(rt.sizeDelta().x, -300);
    EXPECT_EQ(rt.anchorMax(), Vector2(1, 1));

    struct Case {
        RectEdge edge;
        Rect expected;  // world
    };
    // The far edges count back from the 400 x 200 parent: Right starts at 400 - 10 - 50 = 340 and
    // Top at 200 - 10 - 50 = 140. The axis not named keeps the full stretch.
    const Case cases[] = {
        {RectEdge::Left, {10, 0, 50, 200}},
        {RectEdge::Right, {340, 0, 50, 200}},
        {RectEdge::Bottom, {0, 10, 400, 50}},
        {RectEdge::Top, {0, 140, 400, 50}},
    };
    for (const Case& c : cases) {
        // Each edge gets a fresh rect, so nothing set for one case reaches the next. The uneven
        // pivot shows whether the inset is measured from the edge and not from the pivot.
        RectTransform& e = MakeRect(&parent.gameObject(), "E", {0, 0}, {1, 1}, {.3f, .6f}, {0, 0}, {0, 0});
        e.SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        EXPECT_TRUE(RectNear(WorldRect(e), c.expected)) << static_cast<int>(c.edge);
    }
}

TEST_F(UiTest, PivotCanMoveWithoutMovingTheRect) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "R", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {20, 30}, {200, 100});
    // With scale and rotation in place, the shift that makes up for the new pivot has to be scaled
    // and turned too; a plain rect would not show a mistake there.
    rt.SetLocalScale({2, 2, 1});
    rt.SetLocalEulerAngles({0, 0, 90});
    auto before = rt.GetWorldCorners();
    rt.SetPivotKeepingPosition({0, 1});
    auto after = rt.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(before[i].x, after[i].x, 1e-3) << i;
        EXPECT_NEAR(before[i].y, after[i].y, 1e-3) << i;
    }
    EXPECT_EQ(rt.pivot(), Vector2(0, 1));

    // Plain SetPivot keeps the anchored position instead: the rect moves.
    rt.SetPivot({.5f, .5f});
    // The pivot point stays and the rect slides under it by half its size, doubled by the scale:
    // (100, 50) * 2, about 224 long.
    EXPECT_GT((rt.GetWorldCorners()[0] - after[0]).magnitude(), 1.0f);
}

TEST_F(UiTest, ReparentingKeepsTheWorldPlaceAndRederivesTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform& a = MakeRect(canvas, "A", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300});
    RectTransform& b = MakeRect(canvas, "B", {1, 1}, {1, 1}, {1, 1}, {-50, -50}, {400, 400});
    RectTransform& r = MakeRect(&a.gameObject(), "R", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    // R starts at 100 + 10 = 110 on both axes, the figure used in the sums below.
    Rect world = WorldRect(r);
    r.SetParent(&b, true);
    EXPECT_TRUE(RectNear(WorldRect(r), world));
    // B's bottom-left corner is at (630, 1470): the rect sits (-520, -1360) from it.
    EXPECT_NEAR(r.anchoredPosition().x, 110 - 630, 1e-3);
    EXPECT_NEAR(r.anchoredPosition().y, 110 - 1470, 1e-3);

    // Anchored placement holds from then on when B resizes.
    b.SetSizeDelta({500, 500});
    // B hangs from its top-right corner at x = 1080 - 50 = 1030, so growing to 500 moves its left
    // edge to 530 and R goes with it to 10.
    EXPECT_NEAR(WorldRect(r).x, 1030 - 500 + (110 - 630), 1e-3);
}

TEST_F(UiTest, ScreenPointsMapIntoRectsThroughRotation) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "R", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 40});
    // The rect spans x 440 to 640 and y 940 to 980, so the first point is inside and the second is
    // 60 above the top edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {630, 960}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {540, 1040}, nullptr));
    rt.SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {630, 960}, nullptr));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {540, 1040}, nullptr));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {540, 1040}, nullptr, local));
    // The point is 80 above the centre on screen; after a quarter turn the rect's own x axis
    // points up, so that becomes x = 80.
    EXPECT_NEAR(local.x, 80, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

}  // namespace
}  // namespace engine::uitest
