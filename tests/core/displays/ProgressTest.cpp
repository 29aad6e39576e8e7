// Progress bars: the fill's width as current / target of the track, the
// zero-target guard, and the flexible bar following its resized container.
#include <gtest/gtest.h>

#include "core/util/ExtraProgress.h"
#include "core/util/ExtraProgressFlexible.h"
#include "core/util/FrameSkipper.h"
#include "tests/core/displays/DisplaysFixture.h"

namespace {

using displays_test::DisplaysTest;

float Width(const engine::Component& c) { return c.GetComponent<engine::RectTransform>()->rect().width; }
// The fill must sit directly under its track, as the track is taken to be the parent object.
engine::RectTransform& TrackOf(const engine::Component& c) {
    return *c.gameObject().parent()->GetComponent<engine::RectTransform>();
}

struct WidthCase {
    float target, current, fraction;
};
// Fractions are clamped to 0..1: 25 of 10 would be 2.5 but fills the track once, and -3 of 10
// draws nothing.
constexpr WidthCase kWidths[] = {{10, 5, 0.5f}, {10, 10, 1}, {10, 25, 1}, {10, -3, 0}, {4, 1, 0.25f}, {3, 0, 0}};

TEST_F(DisplaysTest, BarFillFollowsCurrentOverTarget) {
    auto& bar = PlaceWith<ExtraProgress>(ExtraProgress::kTemplatePath);
    const float full = TrackOf(bar).rect().width;
    ASSERT_GT(full, 0);
    for (const auto& c : kWidths) {
        bar.target = c.target;
        bar.SetCurrent(c.current);
        EXPECT_FLOAT_EQ(Width(bar), full * c.fraction) << c.current << "/" << c.target;
        // Only the drawn width is clamped. The stored amount stays as given, so 25 of 10 still
        // reads back as 25.
        EXPECT_EQ(bar.current(), c.current);
    }
    EXPECT_TRUE(bar.hasInitialized);
    EXPECT_FLOAT_EQ(bar.maxWidth, full);
}

TEST_F(DisplaysTest, ZeroTargetKeepsTheWidth) {
    auto& bar = PlaceWith<ExtraProgress>(ExtraProgress::kTemplatePath);
    bar.target = 10;
    bar.SetCurrent(3);
    const float before = Width(bar);
    bar.target = 0;
    // There is no fraction to draw with a zero target, so the 3 of 10 already drawn stays on
    // screen while the amount itself moves on to 8.
    bar.SetCurrent(8);
    EXPECT_FLOAT_EQ(Width(bar), before);
    EXPECT_EQ(bar.current(), 8);
}

TEST_F(DisplaysTest, PlainBarKeepsTheWidthItStartedWith) {
    auto& bar = PlaceWith<ExtraProgress>(ExtraProgress::kTemplatePath);
    bar.target = 10;
    bar.SetCurrent(5);
    const float full = bar.maxWidth;
    // The full width was captured before this resize. 10 of 10 therefore draws the old width, not
    // the doubled one, which is what sets this bar apart from the flexible one.
    TrackOf(bar).SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, full * 2);
    bar.SetCurrent(10);
    EXPECT_FLOAT_EQ(Width(bar), full);
}

TEST_F(DisplaysTest, BarWithoutSourceUsesItsOwnWidth) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Fill", canvas);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 20});
    // With no source to measure, the bar takes its own starting width of 300 as full, and 1 of 4
    // gives 75. The height must stay 20, because drawing changes the horizontal size alone.
    auto& bar = go->AddComponent<ExtraProgress>();
    bar.target = 4;
    bar.SetCurrent(1);
    EXPECT_FLOAT_EQ(bar.maxWidth, 300);
    EXPECT_FLOAT_EQ(Width(bar), 75);
    EXPECT_FLOAT_EQ(go->GetComponent<engine::RectTransform>()->rect().height, 20);
}

TEST_F(DisplaysTest, FlexibleBarFollowsItsResizedContainerWithinThirtyFrames) {
    auto& bar = PlaceWith<ExtraProgressFlexible>(ExtraProgressFlexible::kTemplatePath);
    bar.target = 4;
    bar.SetCurrent(1);
    engine::RectTransform& track = TrackOf(bar);
    const float full = track.rect().width;
    EXPECT_FLOAT_EQ(Width(bar), full / 4);
    ASSERT_TRUE(bar.skipper);
    EXPECT_EQ(bar.skipper->framesToSkip, 30);
    Step(45);  // well into the skipper's cycle

    // The checks come 30 frames apart, so 30 steps from any point in the cycle include one. At
    // factor 0.5 the fill goes from full / 4 to full / 8, and at 1.5 to three eighths of full.
    for (float factor : {0.5f, 1.5f}) {
        const float before = Width(bar);
        track.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, full * factor);
        // Resizing the track does not redraw the fill by itself; it waits for the next check.
        EXPECT_FLOAT_EQ(Width(bar), before);  // not yet
        Step(30);
        EXPECT_FLOAT_EQ(Width(bar), full * factor / 4) << factor;
        EXPECT_FLOAT_EQ(bar.maxWidth, full * factor);
    }
}

TEST_F(DisplaysTest, FlexibleBarRereadsTheWidthOnEveryRedraw) {
    auto& bar = PlaceWith<ExtraProgressFlexible>(ExtraProgressFlexible::kTemplatePath);
    bar.target = 2;
    bar.SetCurrent(1);
    engine::RectTransform& track = TrackOf(bar);
    track.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 200);
    bar.SetCurrent(2);
    // No frame is stepped between the resize and this line, so the 200 must have been read inside
    // SetCurrent, not by the periodic check.
    EXPECT_FLOAT_EQ(Width(bar), 200);
    for (const auto& c : kWidths) {
        bar.target = c.target;
        bar.SetCurrent(c.current);
        EXPECT_FLOAT_EQ(Width(bar), 200 * c.fraction);
    }
    // A zero target keeps the width, also on the periodic check.
    bar.target = 0;
    track.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 400);
    const float before = Width(bar);
    // 61 frames cover two whole 30-frame periods, so the periodic check gets its chance to run.
    Step(61);
    EXPECT_FLOAT_EQ(Width(bar), before);
}

TEST_F(DisplaysTest, FlexibleBarAddsItsFrameSkipperWhenMissing) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Fill", canvas);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({120, 20});
    auto& bar = go->AddComponent<ExtraProgressFlexible>();
    bar.target = 2;
    bar.SetCurrent(1);
    EXPECT_NE(go->GetComponent<FrameSkipper>(), nullptr);
    EXPECT_FLOAT_EQ(Width(bar), 60);
    // With no source assigned, the bar falls back to its own rect, which is also the rect it
    // resizes.
    EXPECT_EQ(bar.sourceTransform.get(), go->GetComponent<engine::RectTransform>());
    // Its own rect is no measure of the full width once drawn: redraws and
    // checks keep the first width instead of shrinking the fill each time.
    bar.SetCurrent(1);
    Step(61);
    // Taking the drawn 60 as the full width would give 30 here, and less again on each further
    // check.
    EXPECT_FLOAT_EQ(Width(bar), 60);
    bar.SetCurrent(2);
    // The first width, 120, is still the measure, so 2 of 2 brings the whole bar back.
    EXPECT_FLOAT_EQ(Width(bar), 120);
}

}  // namespace
