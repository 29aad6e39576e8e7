// Scroll views and the recycling list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/ui/Mask.h"
#include "engine/ui/controls/RecyclingListView.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine::controlstest {
namespace {

class ScrollTest : public ControlsTest {
protected:
    // A 600x400 vertical scroll view at the screen centre (x 240..840,
    // y 760..1160) whose content hangs from the view's top.
    void Build(float contentHeight, ScrollRect::MovementType movement, bool inertia) {
        GameObject* canvas = MakeCanvas();
        view = &MakeRect(canvas, "View", {540, 960}, {600, 400});
        view->gameObject().AddComponent<Image>();
        view->gameObject().AddComponent<RectMask2D>();
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        content = &MakeChildRect(&view->gameObject(), "Content", {0, 0}, {0, contentHeight});
        // Pinned to the view's top edge and stretched to its width. With the pivot at the top as
        // well, an anchored y of 0 shows the start of the content, and a larger y moves it up to
        // reveal what is further down.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // Set again after the anchors, because the size delta is measured against them: 0 across
        // now means the view's full width.
        content->SetSizeDelta({0, contentHeight});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(movement);
        scroll->SetInertia(inertia);
        scroll->onValueChanged().AddListener([this](Vector2 p) { changes.push_back(p); });
        Step();
        // Anything reported while the view settles is thrown away, so the tests count just their
        // own changes.
        changes.clear();
    }
    float y() const { return content->anchoredPosition().y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> changes;
};

// The scroll range is the content height less the view height, 1000 - 400 = 600. Both long drags
// go far beyond it and must stop exactly at the ends. Normalized position runs the other way from
// y: 1 is the top and 0 the bottom.
TEST_F(ScrollTest, ClampedContentStopsAtItsEnds) {
    Build(1000, ScrollRect::MovementType::Clamped, false);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    testing::Drag({540, 800}, {540, 2800}, 5);
    EXPECT_FLOAT_EQ(y(), 600);  // 1000 - 400: the bottom shows
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    testing::Drag({540, 1100}, {540, -900}, 5);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The content follows from where the drag began: the threshold's worth
    // of movement before it does not scroll.
    testing::Drag({540, 900}, {540, 1000}, 2);
    EXPECT_FLOAT_EQ(y(), 50);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 50.0f / 600.0f, 1e-5);
}

TEST_F(ScrollTest, NormalizedPositionPlacesTheContentAndIsReported) {
    Build(1000, ScrollRect::MovementType::Clamped, false);
    struct Case {
        float normalized;
        float expectY;
    };
    // The offset is (1 - normalized) * 600, so 0.25 gives 450. Each value differs from the one
    // before it, and each must therefore bring exactly one report in the following Step.
    for (Case c : {Case{0.5f, 300}, Case{0, 600}, Case{1, 0}, Case{0.25f, 450}}) {
        changes.clear();
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(y(), c.expectY, 0.01f) << c.normalized;
        Step();
        ASSERT_EQ(changes.size(), 1u) << c.normalized;
        EXPECT_NEAR(changes[0].y, c.normalized, 1e-4);
    }
    Step();
    EXPECT_EQ(changes.size(), 1u);  // nothing moved: nothing reported
}

// With 200 of content in a view of 400 there is no range to scroll, so a drag in either direction
// leaves the content at the top.
TEST_F(ScrollTest, ContentShorterThanTheViewDoesNotScroll) {
    Build(200, ScrollRect::MovementType::Clamped, false);
    testing::Drag({540, 900}, {540, 1100}, 3);
    EXPECT_FLOAT_EQ(y(), 0);
    testing::Drag({540, 1100}, {540, 900}, 3);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollTest, ElasticContentGivesWayPastTheEdgeAndSpringsBack) {
    Build(1000, ScrollRect::MovementType::Elastic, false);
    // Queued by hand instead of through Drag, so that the position can be read while the finger is
    // still down. The short first move starts the drag, and the second one makes the pull of 200.
    InputSystem::Queue({InputAction::Kind::PointerDown, {540, 1100}, 0});
    Step();
    InputSystem::Queue({InputAction::Kind::PointerMove, {540, 1090}, 0});
    Step();
    InputSystem::Queue({InputAction::Kind::PointerMove, {540, 890}, 0});
    Step();
    // Pulled 200 down past the top: it follows, but by less.
    EXPECT_LT(y(), -20);
    EXPECT_GT(y(), -200);
    InputSystem::Queue({InputAction::Kind::PointerUp, {540, 890}, 0});
    Step();
    // Inertia is off, so the return to the edge comes from the elastic movement alone.
    RunFor(1);
    EXPECT_NEAR(y(), 0, 0.5f);
}

// The content may rest anywhere between 0 and 3000 - 400 = 2600, with half a unit of tolerance.
// The velocity has to fall to exactly zero, not just become small.
TEST_F(ScrollTest, AFlingCarriesOnAndComesToRestInside) {
    Build(3000, ScrollRect::MovementType::Elastic, true);
    testing::Drag({540, 800}, {540, 1100}, 3);
    float atRelease = y();
    Step();
    EXPECT_GT(scroll->velocity().y, 0);
    RunFor(0.2);
    EXPECT_GT(y(), atRelease);
    RunFor(10);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_GE(y(), -0.5f);
    EXPECT_LE(y(), 2600.5f);
    scroll->SetVelocity({0, 5000});
    // Clears the velocity set just before it, so the next frame must not move the content.
    scroll->StopMovement();
    float before = y();
    Step();
    EXPECT_FLOAT_EQ(y(), before);
}

// ---- recycling list ----

class Rows : public IRecyclingListDataSource {
public:
    int count = 1000;
    std::vector<int> filled;
    int GetItemCount() override { return count; }
    // Logs which rows were filled, and names the cell after its row so a test can tell what a
    // reused cell shows now.
    void SetCell(GameObject& cell, int index) override {
        filled.push_back(index);
        cell.SetName("Row" + std::to_string(index));
    }
};

class ListTest : public ScrollTest {
protected:
    // A view of 450 with rows of 100 shows four and a half rows, so five cells are needed at the
    // top.
    void BuildList(float viewHeight = 450) {
        Build(0, ScrollRect::MovementType::Clamped, false);
        view->SetSizeDelta({600, viewHeight});
        // The template goes beside the view and is inactive, so it is neither shown nor counted
        // among the content's children.
        GameObject* proto = GameObject::Create<RectTransform>("RowTemplate", view->gameObject().parent());
        proto->AddComponent<Image>();
        proto->SetActive(false);
        list = &view->gameObject().AddComponent<RecyclingListView>();
        list->SetCellPrototype(proto);
        list->SetCellHeight(100);
        // The list gets the address of the fixture's rows. Tests can change the count there and
        // then call ReloadData to have it picked up.
        list->SetDataSource(&rows);
        list->ReloadData();
    }

    Rows rows;
    RecyclingListView* list = nullptr;
};

// A thousand rows make the content 100000 high, yet only five cells exist. Row 2 sits at -200
// because rows are laid out downwards from the content's top.
TEST_F(ListTest, OnlyTheVisibleRowsAreMadeAndFilled) {
    BuildList();
    EXPECT_EQ(list->visibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rows.filled, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->createdCellCount(), 5);
    EXPECT_FLOAT_EQ(content->size().y, 100000);
    GameObject* third = list->CellAt(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->name(), "Row2");
    EXPECT_FLOAT_EQ(third->GetComponent<RectTransform>()->anchoredPosition().y, -200);
    EXPECT_EQ(list->IndexOfCell(*third), 2);
}

TEST_F(ListTest, APoolSizeKeepsThatManyCellsReadyWithoutShowingThem) {
    struct Case {
        int rowCount, pool, made, shown;
    };
    // Two rows need two cells; a pool of 3 makes a third, hidden. A pool smaller
    // than the view changes nothing.
    for (Case c : {Case{2, 3, 3, 2}, Case{0, 3, 3, 0}, Case{1000, 3, 5, 5}}) {
        SCOPED_TRACE(c.rowCount);
        rows.count = c.rowCount;
        BuildList();
        list->SetPoolSize(c.pool);
        list->ReloadData();
        EXPECT_EQ(list->createdCellCount(), c.made);
        EXPECT_EQ(list->visibleCellCount(), c.shown);
        int active = 0;
        for (int i = 0; i < content->transform().childCount(); ++i)
            active += content->transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.shown) << "pooled cells stay hidden";
        list->ReloadData();
        EXPECT_EQ(list->createdCellCount(), c.made) << "a second reload makes none";
        // Each case builds its own view and list, which starts the count of created cells afresh.
        Object::DestroyImmediate(&view->gameObject());
    }
}

// At y 250 the view covers 250..700, which touches rows 2 to 6. Rows 2, 3 and 4 keep their cells
// untouched, and the two cells that left the view are filled again as 5 and 6.
TEST_F(ListTest, ScrollingRefillsOnlyTheRowsThatComeIntoView) {
    BuildList();
    rows.filled.clear();
    content->SetAnchoredPosition({0, 250});
    Step();
    EXPECT_EQ(list->visibleIndices(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(rows.filled, (std::vector<int>{5, 6}));
    EXPECT_EQ(list->createdCellCount(), 5);  // rows 0 and 1 were reused

    rows.filled.clear();
    // Three moves of 100, the first of which starts the drag. That leaves 200, taking y from 250
    // to 450 and the view to rows 4 to 8.
    testing::Drag({540, 900}, {540, 1200}, 3);  // scrolls 200 once past the threshold
    EXPECT_FLOAT_EQ(y(), 450);
    EXPECT_EQ(list->visibleIndices(), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(rows.filled, (std::vector<int>{7, 8}));
    EXPECT_EQ(list->createdCellCount(), 5);
}

TEST_F(ListTest, ScrollToIndexStopsAtTheEnd) {
    BuildList();
    struct Case {
        int index;
        float expectY;
        int firstRow;
    };
    // The last reachable offset is 100000 - 450 = 99550, which falls inside row 995. Index 999 and
    // the out-of-range 5000 both stop there, and -3 is taken as the top.
    for (Case c : {Case{10, 1000, 10}, Case{999, 99550, 995}, Case{5000, 99550, 995}, Case{-3, 0, 0}}) {
        list->ScrollToIndex(c.index);
        EXPECT_FLOAT_EQ(y(), c.expectY) << c.index;
        ASSERT_FALSE(list->visibleIndices().empty());
        // Read without a Step, so ScrollToIndex has to refresh the visible rows itself.
        EXPECT_EQ(list->visibleIndices().front(), c.firstRow) << c.index;
        EXPECT_EQ(list->CellAt(c.firstRow)->name(), "Row" + std::to_string(c.firstRow));
    }
}

// The list is scrolled far down when its content shrinks to 300, less than the view's 450. It has
// to return to the top, or the remaining three rows would be out of sight.
TEST_F(ListTest, ReloadingWithFewerItemsHidesTheRest) {
    BuildList();
    list->ScrollToIndex(40);
    rows.count = 3;
    list->ReloadData();
    EXPECT_EQ(list->visibleIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(content->size().y, 300);
    int activeRows = 0;
    for (int i = 0; i < content->childCount(); ++i)
        if (content->GetChild(i)->gameObject().activeSelf()) ++activeRows;
    EXPECT_EQ(activeRows, 3);
    rows.count = 0;
    list->ReloadData();
    EXPECT_TRUE(list->visibleIndices().empty());
}

// Screens clear the content's children and reload in the same frame; the
// list must not hand out rows that are about to be destroyed.
TEST_F(ListTest, RowsDestroyedBehindItsBackAreMadeAgain) {
    BuildList();
    // Destroy takes effect later, so the children are still there when ReloadData runs. The list
    // has to recognise them as doomed and not reuse them, or its cells would vanish during the
    // Step.
    for (int i = 0; i < content->childCount(); ++i) Object::Destroy(&content->GetChild(i)->gameObject());
    list->ReloadData();
    Step();
    ASSERT_EQ(list->visibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i : list->visibleIndices()) {
        GameObject* cell = list->CellAt(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->activeInHierarchy());
    }
    // The count covers cells ever made: five from the first load and five replacements.
    EXPECT_EQ(list->createdCellCount(), 10);
}

// Rows exist but there is no prototype to make cells from. Three frames must log a single error,
// not one per frame, and show nothing.
TEST_F(ListTest, AListWithoutACellSourceSaysSoOnce) {
    Build(0, ScrollRect::MovementType::Clamped, false);
    auto& l = view->gameObject().AddComponent<RecyclingListView>();
    l.SetDataSource(&rows);
    Step(3);
    EXPECT_TRUE(l.visibleIndices().empty());
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine::controlstest
