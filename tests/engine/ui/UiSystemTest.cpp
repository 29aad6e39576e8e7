// The UI's frame stages across engines, and where frames go (display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "UiTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDisplay.h"

namespace engine::uitest {
namespace {

// A group whose child is placed only when the engine's Layout stage runs.
RectTransform& GroupWithChild() {
    // The child keeps the centred defaults of MakeRect, so before layout its left edge is at 200 /
    // 2 - 100 / 2 = 50. A reading of 7, the first padding value, can therefore only come from the
    // layout group.
    GameObject* canvas = MakeCanvas();
    // Anchors and pivot at (0, 0) put the group's corner on the canvas corner, so the padding
    // shows unchanged in world coordinates.
    RectTransform& group = MakeRect(canvas, "Group", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    group.gameObject().AddComponent<VerticalLayoutGroup>().SetPadding({7, 0, 0, 0});
    return MakeRect(&group.gameObject(), "Child");
}

// A plain TEST rather than the UiTest fixture, because the test has to create and destroy the
// engines itself.
TEST(UiSystemEngines, EachNewEngineGetsTheUiStagesAgain) {
    Log::SetEcho(false);
    for (int run = 0; run < 2; ++run) {
        auto engine = std::make_unique<Engine>();
        RectTransform& child = GroupWithChild();
        EXPECT_TRUE(UiSystem::installed());
        engine->RunFrames(1);
        EXPECT_FLOAT_EQ(WorldRect(child).x, 7) << "run " << run;
        // The scene holds rects and a layout group but no graphic, so the draw list has to be
        // empty in both runs.
        EXPECT_EQ(UiSystem::graphicsInDrawOrder().size(), 0u);
        // Destroyed by hand inside the loop, so the flag can be checked before the next pass makes
        // another engine.
        engine.reset();
        EXPECT_FALSE(UiSystem::installed());
    }
}

TEST_F(UiTest, UiTypesCanBeFoundAndAddedByName) {
    UiSystem::RegisterTypes();
    GameObject* canvas = MakeCanvas();
    GameObject& go = MakeRect(canvas, "Label").gameObject();
    ASSERT_NE(go.AddComponentByName("Text"), nullptr);
    ASSERT_NE(go.AddComponentByName("ContentSizeFitter"), nullptr);
    // Abstract bases find their subclasses.
    EXPECT_EQ(go.GetComponentByName("Graphic"), go.GetComponent<Text>());
    EXPECT_EQ(go.GetComponent<Text>()->TypeName(), "Text");
    // Graphic resolves in a lookup, as above, but it is abstract and cannot be created, so adding
    // it by name gives null instead of a component.
    EXPECT_EQ(go.AddComponentByName("Graphic"), nullptr);
}

class UiDisplayTest : public UiTest {};

TEST_F(UiDisplayTest, HeadlessDisplayDrawsOffscreenAndWritesScreenshots) {
    // The headless option is left at its default, which this test relies on being on; the window
    // test below switches it off.
    UiDisplayOptions options;
    options.width = 300;
    options.height = 500;
    std::string note;
    auto display = UiDisplay::Open(options, &note);
    EXPECT_TRUE(note.empty());
    EXPECT_FALSE(display->windowed());
    EXPECT_EQ(UiSystem::renderer(), &display->renderer());
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);

    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side from writing the same file.
    fs::path out = fs::temp_directory_path() / ("ui_display_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(display->SaveScreenshot(out.string()));  // nothing drawn yet
    EXPECT_TRUE(log().Contains("No frame has been drawn"));

    GameObject* canvas = MakeCanvas();
    // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the image over the whole
    // canvas, so the centre pixel (150, 250) of the 300 x 500 picture must be red.
    MakeRect(canvas, "Red", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>().SetColor(
        Color::red());
    Step();
    ASSERT_TRUE(display->SaveScreenshot(out.string()));
    auto img = render::LoadImageFile(out.string());
    // Removed before the load is asserted, so a failed decode does not leave the file behind.
    fs::remove(out);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 300);
    EXPECT_EQ(img->height, 500);
    EXPECT_EQ(img->GetPixel(150, 250), Color::red());

    // Closing the display must also clear the renderer that UiSystem hands out, or later frames
    // would use a destroyed object.
    display.reset();
    EXPECT_EQ(UiSystem::renderer(), nullptr);
}

TEST_F(UiDisplayTest, WithoutADisplayAWindowRequestRunsHeadlessAndSaysWhy) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    UiDisplayOptions options;
    options.headless = false;
    std::string note;
    // The request for a window is not an error: Open still returns a usable display, and the note
    // carries the reason for the fallback.
    auto display = UiDisplay::Open(options, &note);
    EXPECT_FALSE(display->windowed());
    EXPECT_NE(note.find("running headless"), std::string::npos) << note;
    EXPECT_TRUE(display->PollEvents().empty());
    EXPECT_FALSE(display->quitRequested());
    EXPECT_EQ(Screen::width(), options.width);
}

}  // namespace
}  // namespace engine::uitest
