// The spotlight: elements move onto the overlay and come back to their place.
#include "tests/ui/ftux/FtuxFixture.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace ftux_test {
namespace {

using engine::Transform;

TEST_F(FtuxTest, SpotlightInHorizontalLayoutKeepsNeighboursAndReturnsToItsIndex) {
    engine::GameObject& row = Row();
    Transform& a = *row.transform().Find("A");
    Transform& b = *row.transform().Find("B");
    Transform& c = *row.transform().Find("C");
    // Taken before anything moves, as the reference for both the shown and the restored state.
    const engine::Vector2 aAt = ScreenOf(a), bAt = ScreenOf(b), cAt = ScreenOf(c);

    overlay->SetInteractable(true);
    overlay->SetBlockRaycasts(true);
    overlay->ShowOverlay({&b});
    Step(2);
    EXPECT_TRUE(overlay->IsEnabled());
    EXPECT_EQ(b.parent(), overlay->ObjectContainerTrans());
    EXPECT_EQ(StandInsUnder(row.transform()), 1);
    ASSERT_NE(overlay->GetStandInTransformForObject(b), nullptr);
    EXPECT_EQ(overlay->GetStandInTransformForObject(b)->gameObject().name(), "[MaskStandIn] B");
    EXPECT_EQ(overlay->GetStandInTransformForObject(b)->GetSiblingIndex(), 1);
    // The neighbours keep their places and the element stays where it was on screen.
    EXPECT_NEAR(ScreenOf(a).x, aAt.x, 0.01f);
    EXPECT_NEAR(ScreenOf(c).x, cAt.x, 0.01f);
    // On the overlay B may be off by up to half a unit; back in its row it must match to 0.01.
    EXPECT_NEAR(ScreenOf(b).x, bAt.x, 0.5f);
    EXPECT_NEAR(ScreenOf(b).y, bAt.y, 0.5f);

    overlay->CloseOverlay(true, nullptr);
    Step(2);
    EXPECT_EQ(b.parent(), &row.transform());
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(StandInsUnder(row.transform()), 0);
    EXPECT_NEAR(ScreenOf(a).x, aAt.x, 0.01f);
    EXPECT_NEAR(ScreenOf(b).x, bAt.x, 0.01f);
    EXPECT_NEAR(ScreenOf(c).x, cAt.x, 0.01f);
    EXPECT_FALSE(overlay->IsEnabled());
}

TEST_F(FtuxTest, SameElementInTwoCallsMovesOnceWithOnePlaceholder) {
    engine::GameObject& row = Row();
    Transform& a = *row.transform().Find("A");
    Transform& b = *row.transform().Find("B");
    overlay->ShowOverlay({&b});
    overlay->ShowOverlay({&b, &a});
    Step(1);
    EXPECT_EQ(StandInsUnder(row.transform()), 2) << "one for B, one for A";
    // The entries are keyed by instance ID, so showing B and then B with A gives two entries, not
    // three.
    EXPECT_EQ(overlay->overlaidObjectsDict.size(), 2u);
    EXPECT_EQ(overlay->overlaidObjectsDict.at(b.GetInstanceID()).siblingIndex, 1)
        << "the second call must not record the overlay as B's home";
    overlay->CloseOverlay(true, nullptr);
    Step(1);
    EXPECT_EQ(a.parent(), &row.transform());
    EXPECT_EQ(b.parent(), &row.transform());
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(row.transform().childCount(), 3);
}

TEST_F(FtuxTest, ElementWhoseParentWasDestroyedIsDestroyedOnClose) {
    engine::GameObject& row = Row();
    engine::Ref<engine::GameObject> b(&row.transform().Find("B")->gameObject());
    overlay->ShowOverlay({&b->transform()});
    Step(1);
    engine::Destroy(&row);
    Step(1);
    ASSERT_TRUE(b) << "the spotlighted element lives on the overlay";
    // B has no parent to return to, and staying would leave it on the overlay for good.
    overlay->CloseOverlay(true, nullptr);
    Step(1);
    EXPECT_FALSE(b);
}

TEST_F(FtuxTest, ForcedCloseRestoresAtOnceNormalCloseAfterTheFade) {
    struct Case {
        bool forced;
        double after;
        bool restored;
    };
    // The unforced cases bracket the fade-out: it is still running after 0.1 seconds and over by
    // 0.2.
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {false, 0.1, false}, {false, 0.2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forced " << c.forced << " after " << c.after);
        engine::GameObject& row = Row();
        Transform& b = *row.transform().Find("B");
        overlay->ShowOverlay({&b});
        // Lets the fade-in finish, so that each close starts from a fully shown overlay.
        RunFor(0.3);
        int closedCalls = 0;
        overlay->CloseOverlay(c.forced, [&] { ++closedCalls; });
        // With 0 no frame is run at all, so the checks see the state straight after the call.
        if (c.after > 0) RunFor(c.after);
        EXPECT_EQ(b.parent() == &row.transform(), c.restored);
        EXPECT_EQ(closedCalls, c.restored ? 1 : 0);
        // Finishes a fade that is still running. The callback refers to the local counter and must
        // not run after this case ends, and B has to be home before its row is destroyed.
        overlay->CloseOverlay(true, nullptr);
        engine::DestroyImmediate(&row);
    }
}

TEST_F(FtuxTest, ShowDuringFadeOutRestoresTheEarlierElementsFirst) {
    engine::GameObject& row = Row();
    Transform& a = *row.transform().Find("A");
    Transform& c = *row.transform().Find("C");
    int closed = 0, opened = 0;
    overlay->OnOverlayClosed = [&] { ++closed; };
    overlay->OnOverlayOpened = [&] { ++opened; };
    overlay->ShowOverlay({&a});
    RunFor(0.3);
    overlay->CloseOverlay(nullptr);
    Step(1);
    ASSERT_EQ(a.parent(), overlay->ObjectContainerTrans()) << "the fade-out is still running";
    overlay->ShowOverlay({&c});
    // No frame has passed since the second show, so the close was completed inside that call.
    EXPECT_EQ(closed, 1) << "the pending close completed";
    EXPECT_EQ(a.parent(), &row.transform());
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    EXPECT_EQ(c.parent(), overlay->ObjectContainerTrans());
    EXPECT_EQ(opened, 2);
    // Longer than a fade-out, so a leftover one would have had time to switch the overlay off.
    RunFor(0.5);
    EXPECT_TRUE(overlay->IsEnabled()) << "the completed close must not switch the new overlay off";
    EXPECT_NEAR(overlay->backgroundCanvasGroup->alpha(), 1, 1e-4);
}

TEST_F(FtuxTest, OptionsAndFlagsReachTheOverlayParts) {
    EXPECT_FALSE(overlay->IsEnabled());
    EXPECT_FALSE(overlay->overlayCanvas->enabled());
    EXPECT_FLOAT_EQ(overlay->backgroundCanvasGroup->alpha(), 0);
    overlay->SetOptions(engine::Color(0, 0, 0, 0.5f), 0.25f, 0.4f);
    EXPECT_FLOAT_EQ(overlay->bgFadeInDuration, 0.25f);
    overlay->SetOptions(std::nullopt, 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(overlay->backgroundColor.a, 0.5f) << "no colour keeps the last one";
    overlay->SetBlockRaycasts(false);
    EXPECT_FALSE(overlay->overlayCanvasGroup->blocksRaycasts());
    overlay->SetBlockRaycasts(true);
    // An empty list is valid and opens the overlay with its background alone.
    overlay->ShowOverlay({});
    RunFor(0.3);
    EXPECT_TRUE(overlay->overlayCanvas->enabled());
    EXPECT_TRUE(overlay->overlayCanvasGroup->blocksRaycasts());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1);
    // Two opacities are at work: the group fades to 1 while the image keeps the 0.5 of its colour,
    // so the background ends up half transparent.
    EXPECT_NEAR(overlay->backgroundImage->color().a, 0.5f, 1e-4);
    overlay->CloseOverlay(true, nullptr);
    // Closing stops the blocking even though it was switched on above; a closed overlay must not
    // swallow taps.
    EXPECT_FALSE(overlay->overlayCanvasGroup->blocksRaycasts());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0);
    overlay->SetSortingLayer(0);
    EXPECT_TRUE(log().Contains("SetSortingLayer 0"));
}

}  // namespace
}  // namespace ftux_test
