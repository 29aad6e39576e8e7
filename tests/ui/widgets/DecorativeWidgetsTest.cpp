// The decorative widgets together on one panel, stepped on the simulated clock
// and drawn: the ray's colours, the spinner's steps, the idle shine at 13 s and
// the highlighted tile.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/DecorativeShowcase.h"
#include "tests/support/Screenshots.h"
#include "tests/ui/widgets/DecorativeFixture.h"

namespace widgets_test {
namespace {

using hbtest::DecorativeShowcase;

constexpr uint32_t kHighlight = 0xFFB020;

// The screen rect of a UI object, in frame pixels (rows from the top).
struct PixelBox {
    int x0, y0, x1, y1;
};

PixelBox BoxOf(const engine::render::Image& frame, const engine::Component& c) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&c.transform());
    const engine::Rect r = engine::RectTransformUtility::ScreenRect(*rect, nullptr);
    const float sx = static_cast<float>(frame.width) / static_cast<float>(engine::Screen::width());
    const float sy = static_cast<float>(frame.height) / static_cast<float>(engine::Screen::height());
    return {static_cast<int>(r.xMin() * sx), static_cast<int>(frame.height - r.yMax() * sy),
            static_cast<int>(r.xMax() * sx), static_cast<int>(frame.height - r.yMin() * sy)};
}

bool Near(const uint8_t* px, uint32_t rgb, int tolerance) {
    return std::abs(px[0] - static_cast<int>((rgb >> 16) & 255)) <= tolerance &&
           std::abs(px[1] - static_cast<int>((rgb >> 8) & 255)) <= tolerance &&
           std::abs(px[2] - static_cast<int>(rgb & 255)) <= tolerance;
}

int CountNear(const engine::render::Image& frame, const PixelBox& box, uint32_t rgb, int tolerance) {
    int n = 0;
    for (int y = std::max(0, box.y0); y < std::min(frame.height, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(frame.width, box.x1); ++x)
            if (Near(frame.at(x, y), rgb, tolerance)) ++n;
    return n;
}

int Area(const PixelBox& box) { return (box.x1 - box.x0) * (box.y1 - box.y0); }

// A 9 x 9 patch around (x, y) is all within `tolerance` of `rgb`.
bool PatchNear(const engine::render::Image& frame, int x, int y, uint32_t rgb, int tolerance) {
    return CountNear(frame, {x - 4, y - 4, x + 5, y + 5}, rgb, tolerance) == 81;
}

// White at the shine's alpha over the hint button's green.
uint32_t ShineOverButton() {
    auto mix = [](uint32_t base, int shift) {
        const float c = static_cast<float>((base >> shift) & 255);
        return static_cast<uint32_t>(255 * DecorativeShowcase::kShineAlpha + c * (1 - DecorativeShowcase::kShineAlpha) + 0.5f)
               << shift;
    };
    const uint32_t b = DecorativeShowcase::kHintButton;
    return mix(b, 16) | mix(b, 8) | mix(b, 0);
}

class DecorativeWidgets : public DecorativeTest {};

TEST_F(DecorativeWidgets, RaysSpinnerRemindersAndTilesRender) {
    DecorativeShowcase::Register();
    UseTheme(WidgetStyle::Hex(kHighlight));
    DecorativeShowcase s = DecorativeShowcase::Make(&canvas->transform());
    ASSERT_TRUE(s.root);
    ASSERT_TRUE(s.ray && s.sunburst && s.spinner && s.gradient && s.reminder && s.shine);
    ASSERT_EQ(s.tiles.size(), 3u);
    EXPECT_EQ(s.sunburst->rayCount, 16);
    EXPECT_EQ(s.sunburst->mesh().quadCount(), 16);

    Step();
    const float shownAt = s.reminder->nextTime - s.reminder->idleTriggerTime;
    s.tiles[1]->SetHighlight(true);
    const engine::render::Image first = hbtest::SaveScreenshot(engine(), "decorative_widgets_0s");

    // The spinner turns 10 degrees every 0.15 s.
    float angle = s.gradient->angle();
    for (int i = 0; i < 6; ++i) {
        RunFor(UIGradientSpinner::kStepSeconds);
        angle = UIGradientSpinner::NextAngle(angle, 10);
        EXPECT_FLOAT_EQ(s.gradient->angle(), angle) << "step " << i;
    }

    // Nobody touches the screen: the shine comes on at 13 s.
    ASSERT_TRUE(engine().RunUntil([&] { return engine::Time::time() >= shownAt + 12.95f; }, 60 * 20));
    EXPECT_FALSE(s.shine->enabled());
    ASSERT_TRUE(engine().RunUntil([&] { return s.shine->enabled(); }, 10));
    EXPECT_NEAR(engine::Time::time() - shownAt, 13, 1.5f / 60);
    ASSERT_TRUE(engine().RunUntil([&] { return engine::Time::time() >= shownAt + 13.4f - 1.5f / 60; }, 60));
    const engine::render::Image second = hbtest::SaveScreenshot(engine(), "decorative_widgets_13s");
    EXPECT_NEAR(engine::Time::time() - shownAt, 13.4f, 1.0f / 60);

    for (const auto* frame : {&first, &second}) {
        SCOPED_TRACE(frame == &first ? "at 0 s" : "at 13.4 s");
        // The ray: its source colour just above the bottom edge, its end colour under the top.
        const PixelBox ray = BoxOf(*frame, *s.ray);
        const int mid = (ray.x0 + ray.x1) / 2;
        EXPECT_TRUE(PatchNear(*frame, mid, ray.y1 - 16, DecorativeShowcase::kRayInner, 24));
        EXPECT_TRUE(PatchNear(*frame, mid, ray.y0 + 16, DecorativeShowcase::kRayOuter, 24));
        EXPECT_FALSE(PatchNear(*frame, mid, ray.y0 + 16, DecorativeShowcase::kRayInner, 24));
        // The highlight only on the middle tile.
        for (int i : {0, 2}) EXPECT_EQ(CountNear(*frame, BoxOf(*frame, *s.tiles[static_cast<size_t>(i)]), kHighlight, 24), 0);
    }

    const PixelBox hint = BoxOf(second, *s.reminder);
    // Before the player has been idle only the label's soft edges come near the shine's colour.
    EXPECT_LT(CountNear(first, hint, ShineOverButton(), 16), Area(hint) / 50) << "no shine yet";
    EXPECT_GT(CountNear(second, hint, ShineOverButton(), 16), Area(hint) / 3) << "the shine over the button";
    EXPECT_GT(CountNear(first, hint, DecorativeShowcase::kHintButton, 16), Area(hint) / 3);
    EXPECT_GT(CountNear(second, BoxOf(second, *s.tiles[1]), kHighlight, 24), Area(BoxOf(second, *s.tiles[1])) / 3)
        << "the highlighted tile in the theme's colour";
}

}  // namespace
}  // namespace widgets_test
