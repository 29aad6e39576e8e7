// Every widget template of the folder on one screen, drawn offscreen and saved
// as a screenshot; the pixels under each widget show its colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/SceneBackdrop.h"
#include "core/util/ButtonGotoScene.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/ButtonWindowToggle.h"
#include "core/util/ExtraProgress.h"
#include "core/util/ExtraProgressFlexible.h"
#include "core/util/TimerText.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UGUIClickableMask.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/core/displays/DisplaysFixture.h"
#include "HbTestPaths.h"

namespace {

using displays_test::DisplaysTest;

// Places the widget templates under a lobby backdrop, steps the engine so they draw, and checks
// colours read back from an offscreen frame. At stacks a template at a height, PixelAt turns a
// point of its rect into a frame pixel, and Save writes the frame to disk. The UI draws through
// the fixture's own renderer, so that renderer is registered after the base set-up and withdrawn
// before the base teardown. A changed widget gets one more Step before its pixels or text are
// checked.
class WidgetScreenshotTest : public DisplaysTest {
protected:
    void SetUp() override {
        DisplaysTest::SetUp();
        engine::UiSystem::SetRenderer(&renderer);
    }
    void TearDown() override {
        // The UI system was given the address of a member, which dies with the fixture right after
        // teardown, so the pointer must be withdrawn here.
        engine::UiSystem::SetRenderer(nullptr);
        DisplaysTest::TearDown();
    }
    engine::GameObject* At(const char* path, engine::GameObject* parent, float y) {
        engine::GameObject* go = Place(path, parent);
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
        return go;
    }
    // Screenshot pixel at a point of an object's rect, given as fractions of
    // its size from the centre (frame rows go down).
    engine::Color PixelAt(engine::GameObject& go, engine::Vector2 fraction = {0, 0}) {
        // Corners 0 and 2 are opposite, so their mean is the centre and their difference the size.
        // With corners (100, 200) and (300, 280), the fraction (-0.4, 0) gives x = 200 - 80 = 120
        // and y = 240.
        const auto corners = go.GetComponent<engine::RectTransform>()->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) / 2 + fraction.x * (corners[2].x - corners[0].x);
        const float y = (corners[0].y + corners[2].y) / 2 + fraction.y * (corners[2].y - corners[0].y);
        engine::render::Image frame = renderer.Capture();
        // World y grows upwards while rows count down from the top, so y is mirrored: in a frame
        // 1000 high, y = 240 reads row 759.
        return frame.GetPixel(static_cast<int>(x), frame.height - 1 - static_cast<int>(y));
    }
    void Save(const std::string& name) {
        const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // A failed ASSERT leaves only this helper; the calling test is marked failed but goes on
        // to its own checks.
        ASSERT_TRUE(renderer.SaveScreenshot(path));
    }

    engine::render::OffscreenRenderer renderer;
};

TEST_F(WidgetScreenshotTest, AllWidgetsShowFinished) {
    engine::GameObject* root = SceneBackdrop::Build(SceneBackdrop::Lobby(), "");
    engine::GameObject* play = At(ButtonPlayGame::kTemplatePath, root, 420);
    engine::GameObject* scene = At(ButtonGotoScene::kTemplatePath, root, 190);
    engine::GameObject* toggle = At(ButtonWindowToggle::kTemplatePath, root, 0);
    engine::GameObject* timer = At(TimerText::kTemplatePath, root, -170);
    engine::GameObject* bar = At(ExtraProgress::kTemplatePath, root, -320);
    engine::GameObject* flexible = At(ExtraProgressFlexible::kTemplatePath, root, -420);
    engine::GameObject* coins = At(TweenCoinsText::kTemplatePath, root, -560);
    Step(1);
    auto* clock = timer->GetComponentInChildren<TimerText>();
    // 3725 seconds is 3600 + 2 * 60 + 5, which the clock has to write as 1h 2m 5s.
    clock->SetTime(3725);
    auto* fill = bar->GetComponentInChildren<ExtraProgress>();
    fill->target = 10;
    fill->SetCurrent(7);
    auto* flexFill = flexible->GetComponentInChildren<ExtraProgressFlexible>();
    flexFill->target = 10;
    flexFill->SetCurrent(3);
    coins->GetComponent<TweenCoinsText>()->Set(125400);
    Step(1);
    Save("widgets.png");

    // Play: green pill with white text; scene button: blue; toggle: near-white.
    engine::Color green = PixelAt(*play, {-0.4f, 0});
    // The sample lies a tenth of the width in from the left edge, so it meets the pill and not the
    // label. Channels are compared with a margin, which leaves room for shading.
    EXPECT_GT(green.g, green.r + 0.2f);
    engine::Color blue = PixelAt(*scene, {-0.4f, 0});
    EXPECT_GT(blue.b, blue.r + 0.3f);
    engine::Color white = PixelAt(*toggle, {-0.3f, 0});
    EXPECT_GT(white.r, 0.9f);
    // The bar's fill is gold over its left 70 %, the track darker beyond.
    engine::Color gold = PixelAt(*bar, {-0.3f, 0});
    // Fractions count from the centre, so a fill of 7 out of 10 ends at -0.5 + 0.7 = 0.2. The gold
    // sample at -0.3 is inside it and this one at 0.35 is past its end.
    engine::Color track = PixelAt(*bar, {0.35f, 0});
    EXPECT_GT(gold.r, 0.9f);
    EXPECT_GT(gold.r, track.r + 0.4f);
    EXPECT_EQ(clock->GetComponent<engine::Text>()->text(), "1h 2m 5s");
    EXPECT_EQ(coins->GetComponentInChildren<engine::Text>()->text(), "125,400");
}

TEST_F(WidgetScreenshotTest, MaskDarkensWhatIsBehindIt) {
    engine::GameObject* root = SceneBackdrop::Build(SceneBackdrop::Lobby(), "Behind");
    Step(1);
    engine::Color before = PixelAt(*root);
    Place(UGUIClickableMask::kTemplatePath, root);
    Step(1);
    Save("mask.png");
    engine::Color after = PixelAt(*root);
    // Both samples come from the same point, so the mask is the only change between them. A blue
    // of 0.8 before has to fall below 0.48.
    EXPECT_LT(after.b, before.b * 0.6f);
}

}  // namespace
