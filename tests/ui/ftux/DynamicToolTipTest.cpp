// The dynamic tooltip: its size, sideways shift, viewport clamp, fades and
// self-destruction, and the tooltip button that shows one at a time.
#include "tests/ui/ftux/FtuxFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/DynamicToolTipButton.h"
#include "ui/windows/PopupViewportSettings.h"

namespace ftux_test {
namespace {

// Drives a tooltip through its whole life on the fixture's stage and checks where the bubble
// lands, how long it stays and what removes it. The tests of the tooltip itself follow one path:
// TargetAt builds an anchored box and steps a frame, Place creates a tooltip that belongs to no
// placement point, and ShowToolTip parents it to the target and fills it in. Where a test outlives
// its tooltip it holds an engine::Ref, because the tooltip destroys itself. The last two tests
// look at the callers: the button that ignores a second tap, and the manager that keeps one point
// for a location.
class ToolTipTest : public FtuxTest {
protected:
    DynamicToolTip* Place() {
        return UGUIDynamicPlacementManager::Instance()->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none);
    }
    // A target whose centre sits at that fraction of the screen width.
    engine::GameObject& TargetAt(float fractionX) {
        engine::GameObject& t = Box("Target", *canvas, {80, 80});
        auto* rect = t.GetComponent<engine::RectTransform>();
        // Equal minimum and maximum anchors pin the box to one point instead of stretching it, so
        // it keeps its 80 by 80 size.
        rect->SetAnchors({fractionX, 0.5f}, {fractionX, 0.5f});
        Step(1);
        return t;
    }
    // Searches for live tooltips instead of asking a button, so one that its button had lost track
    // of would still be counted.
    static int Count() { return static_cast<int>(engine::Object::FindObjectsOfType<DynamicToolTip>().size()); }
};

TEST_F(ToolTipTest, ShiftsSidewaysByTheTargetsViewportPosition) {
    struct Case {
        float v;
        float shareOfWidth;
    };
    // The shares follow (0.5 - v) * 0.9, which moves the bubble towards the middle of the screen:
    // a target at 0.75 gives -0.225 of the bubble's width, and the edges give 0.45 either way.
    const Case cases[] = {{1.0f, -0.45f}, {0.0f, 0.45f}, {0.5f, 0.0f}, {0.75f, -0.225f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        engine::GameObject& target = TargetAt(c.v);
        DynamicToolTip* tip = Place();
        ASSERT_NE(tip, nullptr);
        tip->ShowToolTip(target, "Hello", true);
        EXPECT_EQ(tip->transform().parent(), &target.transform());
        EXPECT_TRUE(tip->topTTParent->gameObject().activeSelf());
        EXPECT_FALSE(tip->bottomTTParent->gameObject().activeSelf());
        const float width = tip->topToolTipBox->size().x;
        EXPECT_NEAR(tip->topToolTipBox->anchoredPosition().x, c.shareOfWidth * width, 0.5f);
        // The top variant is raised by half the bubble's height; the bottom variant is lowered by
        // the same amount.
        EXPECT_NEAR(tip->topTTParent->anchoredPosition().y, tip->topToolTipBox->size().y * 0.5f, 0.01f);
        EXPECT_EQ(tip->gameObject().layer(), DynamicToolTip::kUiLayer);
        auto* ownCanvas = tip->GetComponent<engine::Canvas>();
        ASSERT_NE(ownCanvas, nullptr);
        // A nested canvas sorts with its parent unless it overrides sorting, so the layer name
        // below only matters together with this flag.
        EXPECT_TRUE(ownCanvas->overrideSorting());
        EXPECT_EQ(ownCanvas->sortingLayerName(), "Immediate");
        // The tooltip is a child of the target by now, so this removes both before the next case.
        engine::DestroyImmediate(&target);
    }
}

TEST_F(ToolTipTest, WidthWidensTheBubbleAndAZeroHeightKeepsItsHeight) {
    engine::GameObject& target = TargetAt(0.5f);
    DynamicToolTip* tip = Place();
    // Read before the call, because the height passed to ShowToolTip is 0 and the bubble must keep
    // the one it had.
    const float height = tip->bottomToolTipBox->size().y;
    tip->ShowToolTip(target, "Wide", false, nullptr, false, {}, true, 3.5f, 700, 0, 0, 0, 28);
    EXPECT_FLOAT_EQ(tip->bottomToolTipBox->size().x, 700);
    EXPECT_FLOAT_EQ(tip->bottomToolTipBox->size().y, height);
    EXPECT_NEAR(tip->bottomTTParent->anchoredPosition().y, -height * 0.5f, 0.01f) << "below the target";
    // The bubble is shown below the target here, yet the top text is set as well: the hidden
    // variant is filled in too.
    EXPECT_EQ(tip->topToolTipText->text(), "Wide");
    EXPECT_EQ(tip->bottomToolTipText->resizeTextMaxSize(), 28);
}

TEST_F(ToolTipTest, ViewportSettingsClampTheBubble) {
    engine::GameObject& target = TargetAt(1.0f);
    DynamicToolTip* tip = Place();
    // The target's centre is at 1.0 of the screen width, beyond the 0.6 this area allows, so the
    // bubble has to be pulled back.
    PopupViewportSettings area{0.2f, 0.6f, 0.0f, 1.0f};
    tip->ShowToolTip(target, "Clamped", true, &area, false, {}, true, 3.5f, 0, 0, 0, 0, -1);
    // Dividing by the screen width gives the same 0 to 1 scale as the settings. It is the bubble's
    // position that lands on 0.6, not its right edge.
    const float x = tip->topToolTipBox->position().x / engine::Screen::width();
    EXPECT_NEAR(x, 0.6f, 0.01f);
}

TEST_F(ToolTipTest, WithoutGotItItFadesAndDestroysItselfAfterTheDisplayTime) {
    engine::GameObject& target = TargetAt(0.5f);
    // The reference turns false once the object is destroyed, where a plain pointer would dangle.
    engine::Ref<DynamicToolTip> tip(Place());
    int destroyed = 0;
    tip->onDestroyAction = [&] { ++destroyed; };
    tip->ShowToolTip(target, "Bye", true);
    EXPECT_FLOAT_EQ(tip->cGroup->alpha(), 0);
    // The fade-in has ended by 0.5 seconds, and 4.0 seconds after showing the tooltip must be
    // gone.
    RunFor(0.5);
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->cGroup->alpha(), 1);
    RunFor(3.5);
    EXPECT_FALSE(tip);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ToolTipTest, GotItCallbackKeepsItUntilDismissed) {
    engine::GameObject& target = TargetAt(0.5f);
    engine::Ref<DynamicToolTip> tip(Place());
    int gotIt = 0;
    tip->ShowToolTip(target, "Wait", true, nullptr, true, [&] { ++gotIt; }, false, 3.5f, 0, 0, 0, 0, -1);
    EXPECT_TRUE(tip->topGotItGroup->activeSelf());
    // Both variants get their got-it group, although only the top one is on display.
    EXPECT_TRUE(tip->bottomGotItGroup->activeSelf());
    EXPECT_FALSE(tip->topToolTipPick->activeSelf());
    RunFor(10);
    ASSERT_TRUE(tip) << "a tooltip waiting for its got-it button never fades by itself";
    EXPECT_FLOAT_EQ(tip->cGroup->alpha(), 1);
    tip->topGotItButton->onClick().Invoke();
    EXPECT_EQ(gotIt, 1);
    // The click runs the callback and nothing else; the tooltip stays until Dismiss starts its
    // fade-out.
    ASSERT_TRUE(tip);
    tip->Dismiss();
    RunFor(0.3);
    EXPECT_FALSE(tip);
}

TEST_F(ToolTipTest, ButtonShowsOneTooltipAtATime) {
    engine::GameObject& go = TargetAt(0.5f);
    auto& button = go.AddComponent<engine::Button>();
    auto& tipButton = go.AddComponent<DynamicToolTipButton>();
    tipButton.toolTipText = "About this";
    Step(1);
    button.onClick().Invoke();
    EXPECT_EQ(Count(), 1);
    ASSERT_TRUE(tipButton.currentToolTip);
    EXPECT_EQ(tipButton.currentToolTip->topToolTipText->text(), "About this");
    // At 3.0 seconds the first tooltip is still up, so the tap is ignored. It is gone at 4.0,
    // which also shows that the ignored tap did not start its time again.
    RunFor(3.0);
    button.onClick().Invoke();
    EXPECT_EQ(Count(), 1) << "a second tap within its lifetime shows nothing more";
    RunFor(1.0);
    EXPECT_EQ(Count(), 0);
    button.onClick().Invoke();
    EXPECT_EQ(Count(), 1) << "after it is gone the next tap shows a new one";
}

TEST_F(ToolTipTest, PlacementManagerLogsMissingPoints) {
    auto* manager = UGUIDynamicPlacementManager::Instance();
    EXPECT_EQ(manager->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::bottomCenter), nullptr);
    EXPECT_TRUE(log().Contains("No placement point found/set at bottomCenter Destroying prefab"));

    engine::GameObject& spot = Box("Spot", *canvas);
    auto& point = spot.AddComponent<DynamicPlacementPoint>();
    point.myLocation = DynamicPlacementLocation::bottomCenter;
    engine::GameObject& other = Box("Other", *canvas);
    auto& second = other.AddComponent<DynamicPlacementPoint>();
    second.myLocation = DynamicPlacementLocation::bottomCenter;
    Step(1);
    EXPECT_TRUE(log().Contains("Duplicate placement points with position of bottomCenter"));
    DynamicToolTip* placed = manager->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::bottomCenter);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), &spot.transform()) << "the first point stays registered";
    // The rejected duplicate goes first, while the kept point is still registered. Destroying the
    // kept one afterwards is what empties the entry.
    engine::DestroyImmediate(&other);
    EXPECT_TRUE(log().Contains("Trying to remove a duplicate bottomCenter placement point"));
    EXPECT_EQ(manager->placementPoints.count(DynamicPlacementLocation::bottomCenter), 1u)
        << "the rejected duplicate leaves the kept point registered";
    engine::DestroyImmediate(&spot);
    EXPECT_EQ(manager->placementPoints.count(DynamicPlacementLocation::bottomCenter), 0u);

    DynamicToolTip* loose = manager->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform().parent(), nullptr) << "placement none puts it at the scene root";
}

}  // namespace
}  // namespace ftux_test
