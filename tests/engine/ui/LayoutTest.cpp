// Layout groups, layout elements, size fitters and when layout runs.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::uitest {
namespace {

// A child's rect measured from its parent's top-left corner, y down (how
// layout groups think).
Rect FromTopLeft(const RectTransform& child) {
    // The child must sit directly under another RectTransform, because that parent's rect supplies
    // the origin.
    Rect p = WorldRect(*child.parentRectTransform());
    Rect c = WorldRect(child);
    // World y grows upwards, so yMax is the top edge, and the parent's top minus the child's top
    // is the distance down. A child whose top lies 30 below its parent's gives y = 30, whatever
    // its pivot or anchors.
    return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

// One row of the table below. `control` drives three group settings together: child width control,
// child height control and width expansion. Height expansion varies separately, and `expected`
// holds rects as FromTopLeft returns them.
struct VerticalCase {
    const char* name;
    bool control;
    bool expandHeight;
    TextAnchor alignment;
    Rect expected[3];
};

class VerticalGroupTest : public UiTest, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalGroupTest, PlacesThreeChildrenWithPaddingAndSpacing) {
    const VerticalCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    // Both anchors are the same point, so the size passed here is the real size of the group, 400
    // by 600.
    RectTransform& parent = MakeRect(canvas, "Group", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 600});
    auto& group = parent.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. That leaves an inner area of 370 by 530 whose corner
    // is at (10, 30), the base of all the expected rects.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    group.SetChildAlignment(c.alignment);
    group.SetChildControlWidth(c.control);
    group.SetChildControlHeight(c.control);
    group.SetChildForceExpandWidth(c.control);
    group.SetChildForceExpandHeight(c.expandHeight);
    const Vector2 sizes[3] = {{100, 100}, {200, 50}, {50, 80}};
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
        // Pivots and anchors all over the place: the group must not care.
        kids[i] = &MakeRect(&parent.gameObject(), "C" + std::to_string(i), {.2f, .7f}, {.9f, .8f},
                            {0.3f * i, 0.9f - 0.4f * i}, {13, -7}, sizes[i]);
        // The preferred height repeats the rect's own height, so the group has the same 230 units
        // of content whether it controls the children or leaves their sizes alone.
        kids[i]->gameObject().AddComponent<LayoutElement>().SetPreferredHeight(sizes[i].y);
    }
    // The rects are read only after a Step, since that is when pending layout gets applied.
    Step();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(RectNear(FromTopLeft(*kids[i]), c.expected[i], 0.02f)) << "child " << i;
    // The group reports what it needs.
    EXPECT_FLOAT_EQ(group.preferredHeight(), 30 + 40 + 230 + 10);
}

// The content is 100 + 50 + 80 plus two gaps of 5, so 240 of the inner 530, leaving 290 spare.
// Centred, half of that goes above: 30 + 145 = 175. At the lower right all of it does: 30 + 290 =
// 320, and the last child ends at 560, just above the bottom padding. Expanded, each child gains
// 290 / 3 = 96.667, so the first is 196.667 tall. Across, a fixed width of 100 is centred at 10 +
// (370 - 100) / 2 = 145.
INSTANTIATE_TEST_SUITE_P(
    Table, VerticalGroupTest,
    ::testing::Values(
        VerticalCase{"ControlledTopLeft", true, false, TextAnchor::UpperLeft,
                     {{10, 30, 370, 100}, {10, 135, 370, 50}, {10, 190, 370, 80}}},
        VerticalCase{"FixedSizesCentred", false, false, TextAnchor::MiddleCenter,
                     {{145, 175, 100, 100}, {95, 280, 200, 50}, {170, 335, 50, 80}}},
        VerticalCase{"ControlledExpanded", true, true, TextAnchor::UpperLeft,
                     {{10, 30, 370, 196.667f}, {10, 231.667f, 370, 146.667f}, {10, 383.333f, 370, 176.667f}}},
        VerticalCase{"FixedSizesLowerRight", false, false, TextAnchor::LowerRight,
                     {{280, 320, 100, 100}, {180, 425, 200, 50}, {330, 480, 50, 80}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, HorizontalGroupSharesSpaceByMinPreferredAndFlexible) {
    GameObject* canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Row", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {330, 50});
    auto& group = parent.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    RectTransform& a = MakeRect(&parent.gameObject(), "A");
    RectTransform& b = MakeRect(&parent.gameObject(), "B");
    auto& ea = a.gameObject().AddComponent<LayoutElement>();
    auto& eb = b.gameObject().AddComponent<LayoutElement>();
    ea.SetFlexibleWidth(1);
    eb.SetFlexibleWidth(2);
    Step();
    // Neither child has a minimum or preferred width, so the whole 330 is shared by flexible
    // weight: 1/3 is 110 and 2/3 is 220. The height of 50 comes from the row.
    EXPECT_TRUE(RectNear(FromTopLeft(a), {0, 0, 110, 50}));
    EXPECT_TRUE(RectNear(FromTopLeft(b), {110, 0, 220, 50}));

    // Less room than preferred: sizes move from min towards preferred alike.
    ea.SetFlexibleWidth(-1);
    eb.SetFlexibleWidth(-1);
    ea.SetMinWidth(50);
    ea.SetPreferredWidth(100);
    eb.SetMinWidth(50);
    eb.SetPreferredWidth(200);
    // 225 lies between the minimum total of 100 and the preferred total of 300, at (225 - 100) /
    // 200 = 0.625 of the way. Each child moves by that same fraction of its own range: 50 + 0.625
    // * 50 = 81.25 and 50 + 0.625 * 150 = 143.75, which together fill the row again.
    parent.SetSizeDelta({225, 50});
    Step();
    EXPECT_NEAR(a.size().x, 81.25f, 1e-3);
    EXPECT_NEAR(b.size().x, 143.75f, 1e-3);
    EXPECT_NEAR(FromTopLeft(b).x, 81.25f, 1e-3);
    // Below the minimum the children overflow rather than shrink further.
    parent.SetSizeDelta({60, 50});
    Step();
    // The fraction stops at zero instead of going negative, so both children stay at 50 and need
    // 100 units in a row of 60.
    EXPECT_NEAR(a.size().x, 50, 1e-3);
    EXPECT_NEAR(b.size().x, 50, 1e-3);
}

// `expected` lists only top-left positions, because the cell size is the same 100 by 50 in every
// case. `count` is also set for the Flexible rows, whose expected places follow from the room
// available instead.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Corner corner;
    Vector2 expected[5];
};

class GridTest : public UiTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, ConstraintAxisAndCornerPlaceTheCells) {
    const GridCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Grid", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    auto& grid = parent.gameObject().AddComponent<GridLayoutGroup>();
    // With the spacing below, neighbouring cells start 110 apart across and 55 apart down.
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    grid.SetConstraint(c.constraint);
    grid.SetConstraintCount(c.count);
    grid.SetStartAxis(c.axis);
    grid.SetStartCorner(c.corner);
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = &MakeRect(&parent.gameObject(), "Cell" + std::to_string(i));
    Step();
    for (int i = 0; i < 5; ++i) {
        Rect r = FromTopLeft(*cells[i]);
        EXPECT_TRUE(RectNear(r, {c.expected[i].x, c.expected[i].y, 100, 50})) << "cell " << i;
    }
}

using G = GridLayoutGroup;
// Two fixed rows for five cells means three columns, 5 / 2 rounded up. Flexible across also gives
// three: they take 320 of the 400, while four would need 430. Flexible downwards has room for
// seven cells (380), so all five stay in the first column. From the lower right, the first cell
// takes the far corner of the 210 by 160 block at (110, 110) and the fifth ends at (110, 0); the
// block itself still sits at the grid's top left.
INSTANTIATE_TEST_SUITE_P(
    Table, GridTest,
    ::testing::Values(
        GridCase{"TwoColumns", G::Constraint::FixedColumnCount, 2, G::Axis::Horizontal, G::Corner::UpperLeft,
                 {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
        GridCase{"TwoRows", G::Constraint::FixedRowCount, 2, G::Axis::Horizontal, G::Corner::UpperLeft,
                 {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
        GridCase{"FlexibleFillsTheWidth", G::Constraint::Flexible, 2, G::Axis::Horizontal, G::Corner::UpperLeft,
                 {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
        GridCase{"FlexibleDownwards", G::Constraint::Flexible, 2, G::Axis::Vertical, G::Corner::UpperLeft,
                 {{0, 0}, {0, 55}, {0, 110}, {0, 165}, {0, 220}}},
        GridCase{"TwoColumnsFromLowerRight", G::Constraint::FixedColumnCount, 2, G::Axis::Horizontal,
                 G::Corner::LowerRight, {{110, 110}, {0, 110}, {110, 55}, {0, 55}, {110, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, GridReportsItsSizeFromTheConstraint) {
    GameObject* canvas = MakeCanvas();
    // The starting rect is smaller than one cell, so the final size has to come from the
    // constraint and not from the space at hand.
    RectTransform& parent = MakeRect(canvas, "Grid", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto& grid = parent.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    grid.SetPadding({1, 2, 3, 4});
    grid.SetConstraint(G::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    auto& fitter = parent.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) MakeRect(&parent.gameObject(), "Cell");
    Step();
    // Two columns take 100 + 10 + 100 = 210, plus 1 + 2 of side padding.
    EXPECT_FLOAT_EQ(parent.size().x, 3 + 210);
    // Five cells in two columns make three rows: 3 * 50 + 2 * 5 = 160, plus 3 + 4 of padding.
    EXPECT_FLOAT_EQ(parent.size().y, 7 + 160);
}

TEST_F(UiTest, ContentSizeFitterGrowsWithItsText) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Label", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {10, 10});
    auto& text = rt.gameObject().AddComponent<Text>();
    text.SetFontSize(30);
    auto& fitter = rt.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text.SetText("Hi");
    Step();
    Vector2 small = rt.size();
    // Glyph sizes depend on the font, so these are loose lower bounds instead of exact numbers.
    EXPECT_GT(small.x, 20);
    EXPECT_GT(small.y, 25);
    text.SetText("Hi, and a much longer line");
    Step();
    EXPECT_GT(rt.size().x, small.x * 4);
    // The width follows the text, so the longer string still fits on one line and the height must
    // not change.
    EXPECT_FLOAT_EQ(rt.size().y, small.y);
    // The rect hugs the text: the text's preferred size is exactly the rect.
    EXPECT_FLOAT_EQ(rt.size().x, text.preferredWidth());

    // With a fixed width, the height grows line by line instead.
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 200);
    text.SetText("one");
    Step();
    // The height is measured again at the fixed width, as the base for the wrapped text below.
    float oneLine = rt.size().y;
    text.SetText("one two three four five six seven eight nine ten eleven twelve");
    Step();
    // An unconstrained axis is left alone by the fitter, so the width set by hand survives every
    // Step.
    EXPECT_FLOAT_EQ(rt.size().x, 200);
    EXPECT_GT(rt.size().y, oneLine * 2.5f);
    EXPECT_GT(text.lineCount(), 2);
    // The fitter made the rect tall enough for all lines, so no text may be cut off.
    EXPECT_FALSE(text.layout().truncated);
}

TEST_F(UiTest, InactiveAndIgnoredChildrenAreLeftOut) {
    GameObject* canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Group", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 400});
    auto& group = parent.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    // The gap makes leftovers visible: if a hidden child vanished but its spacing stayed, the
    // third child would land at 70 instead of 60.
    group.SetSpacing(10);
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = &MakeRect(&parent.gameObject(), "C" + std::to_string(i));
        kids[i]->gameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
    }
    Step();
    EXPECT_FLOAT_EQ(FromTopLeft(*kids[2]).y, 120);

    kids[1]->gameObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(FromTopLeft(*kids[2]).y, 60);

    kids[1]->gameObject().SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(FromTopLeft(*kids[2]).y, 120);

    // An ignored child keeps its own place and size.
    kids[0]->SetAnchoredPosition({500, 500});
    // Position and flag both change before the next Step, so the following layout pass is what
    // could overwrite the position, and it must not.
    kids[0]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Step();
    EXPECT_EQ(kids[0]->anchoredPosition(), Vector2(500, 500));
    EXPECT_FLOAT_EQ(FromTopLeft(*kids[1]).y, 0);
    EXPECT_FLOAT_EQ(FromTopLeft(*kids[2]).y, 60);
}

TEST_F(UiTest, CleanTreesAreNotLaidOutAgain) {
    GameObject* canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Group", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 400});
    parent.gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform& label = MakeRect(&parent.gameObject(), "Label");
    auto& text = label.gameObject().AddComponent<Text>();
    text.SetText("first");
    // Building the tree leaves layout pending, so it has to settle before the counters are
    // sampled.
    Step(2);
    // Both counters are static and carry counts from earlier work, so the test compares against
    // samples and not fixed numbers.
    long rebuilds = LayoutRebuilder::rebuildCount();
    long layouts = Text::layoutCount();
    Step(10);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), rebuilds);
    EXPECT_EQ(Text::layoutCount(), layouts);
    text.SetText("second");
    Step();
    // The label sits inside a group, yet one text change must cost exactly one rebuild.
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), rebuilds + 1);
    Step(3);
    // Further frames add nothing, which shows that a rebuild does not mark its own tree as changed
    // again.
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), rebuilds + 1);
}

TEST_F(UiTest, ForcedRebuildAppliesAtOnceAndNestedGroupsAddUp) {
    GameObject* canvas = MakeCanvas();
    // The list starts with zero height, so the height checked below can come only from the fitter.
    RectTransform& list = MakeRect(canvas, "List", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {500, 0});
    auto& vg = list.gameObject().AddComponent<VerticalLayoutGroup>();
    vg.SetSpacing(4);
    vg.SetChildForceExpandHeight(false);
    list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) {
        RectTransform& row = MakeRect(&list.gameObject(), "Row");
        auto& hg = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        hg.SetPadding({5, 5, 5, 5});
        RectTransform& icon = MakeRect(&row.gameObject(), "Icon");
        icon.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(40.0f + i * 10);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Rows are 50, 60, 70, 80 tall (icon + padding), with three gaps of 4.
    EXPECT_FLOAT_EQ(list.size().y, 50 + 60 + 70 + 80 + 12);
    // The last row starts after the three rows and three gaps above it, at 192. No Step has run,
    // so the forced rebuild alone placed it.
    EXPECT_FLOAT_EQ(FromTopLeft(*list.GetChild(3)->gameObject().GetComponent<RectTransform>()).y, 50 + 60 + 70 + 12);
}

// Sets its sibling's preferred width to its own height whenever it resizes.
class HeightToWidthDriver : public UIBehaviour {
public:
    // Not owned. It is assigned after AddComponent returns, so a callback arriving before that
    // finds null and does nothing.
    LayoutElement* target = nullptr;

protected:
    void OnRectTransformDimensionsChange() override {
        if (target) target->SetPreferredWidth(rectTransform()->size().y);
    }
};

TEST_F(UiTest, ChangesMadeFromSizeCallbacksAreLaidOutInTheSameFrame) {
    GameObject* canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Group", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 800});
    auto& group = parent.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    // With width expansion on, the children would be stretched to the group's width, and the
    // preferred width under test would not show.
    group.SetChildForceExpandWidth(false);
    RectTransform& a = MakeRect(&parent.gameObject(), "A");
    auto& ae = a.gameObject().AddComponent<LayoutElement>();
    ae.SetPreferredHeight(40);
    RectTransform& b = MakeRect(&parent.gameObject(), "B");
    auto& be = b.gameObject().AddComponent<LayoutElement>();
    a.gameObject().AddComponent<HeightToWidthDriver>().target = &be;
    Step();
    EXPECT_FLOAT_EQ(b.size().x, 40);
    // Heights are set after widths: the width this asks for comes from a
    // callback in the height pass and still lands in this frame.
    ae.SetPreferredHeight(120);
    // One Step has to cover the whole chain: A becomes 120 tall, its callback gives B a preferred
    // width of 120, and B is laid out again with it.
    Step();
    EXPECT_FLOAT_EQ(a.size().y, 120);
    EXPECT_FLOAT_EQ(b.size().x, 120);
}

}  // namespace
}  // namespace engine::uitest
