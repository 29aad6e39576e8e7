// Reading the drawn screen back: the opaque picture of the last frame, and
// the PNG written into the persistent folder a frame after it was asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks reading the drawn screen back and writing it as a PNG. Set-up starts an engine with its
// own temporary persistent folder, a 120 x 200 screen and a canvas holding one panel. A test then
// installs an offscreen renderer or leaves it out, asks for pixels or a file, and runs frames with
// Step, since a capture is only queued when asked for. The pending count and the folder show what
// became of the request.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Set up before the engine and released after it, so messages from its start and shutdown
        // are captured as well.
        log_ = std::make_unique<LogCapture>();
        Screen::Reset();
        Screen::SetSize(120, 200);
        // The folder carries the test's name, which keeps tests apart, and it is emptied first so
        // that files from an interrupted run cannot satisfy an exists check.
        folder_ = fs::path(::testing::TempDir()) /
                  ("screen-capture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        EngineOptions options;
        options.persistentDataPath = folder_.string();
        engine_ = std::make_unique<Engine>(std::move(options));
        // A half-transparent red panel over the left half.
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create<RectTransform>("Panel", canvas);
        auto& rect = *panel->GetComponent<RectTransform>();
        // With a sizeDelta of zero the anchors alone size the panel: x 0 to 60 of 120, at full
        // height.
        rect.SetAnchors({0, 0}, {0.5f, 1});
        rect.SetSizeDelta({0, 0});
        panel->AddComponent<Image>().SetColor(Color(1, 0, 0, 0.5f));
    }
    void TearDown() override {
        engine_.reset();
        UiSystem::Reset();
        fs::remove_all(folder_);
        log_.reset();
    }
    void Step(int frames = 1) { engine_->RunFrames(frames); }
    fs::path folder_;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(ScreenCaptureTest, TheScreenReadsBackOpaqueAtTheScreensSize) {
    render::Image none = ScreenCapture::ReadScreenPixels();
    ASSERT_EQ(none.width, 120);
    ASSERT_EQ(none.height, 200);
    EXPECT_EQ(none.GetPixel(10, 10), Color::black()) << "no renderer: a black picture";

    render::OffscreenRenderer renderer;
    UiSystem::SetRenderer(&renderer);
    UiSystem::SetClearColor(Color(0, 0, 1, 1));
    Step();
    render::Image frame = ScreenCapture::ReadScreenPixels();
    ASSERT_TRUE(frame.valid());
    ASSERT_EQ(frame.width, 120);
    ASSERT_EQ(frame.height, 200);
    // Four bytes a pixel with alpha last, so the walk starts at 3 and steps by 4; i = 7 is pixel
    // 1. The half-transparent panel must not leave its alpha in the picture.
    for (size_t i = 3; i < frame.pixels.size(); i += 4) ASSERT_EQ(frame.pixels[i], 255) << "pixel " << i / 4;
    // x = 20 lies under the panel and x = 100 beyond its edge at 60.
    const uint8_t* left = frame.at(20, 100);
    const uint8_t* right = frame.at(100, 100);
    // Half red over full blue leaves about 127 in both channels; the bound of 100 leaves room for
    // rounding in the blend.
    EXPECT_GT(left[0], 100) << "the red panel";
    EXPECT_GT(left[2], 100) << "over the blue clear";
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[2], 255);
}

TEST_F(ScreenCaptureTest, ACaptureIsWrittenAFrameLaterBelowThePersistentFolder) {
    render::OffscreenRenderer renderer;
    UiSystem::SetRenderer(&renderer);
    Step();
    // Set-up makes only the top folder, so Shots has to be created by the capture.
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("Shots/one.png"));
    EXPECT_EQ(ScreenCapture::pendingCount(), 1);
    EXPECT_FALSE(fs::exists(folder_ / "Shots" / "one.png")) << "not in the frame it was asked in";
    Step();
    ASSERT_TRUE(fs::exists(folder_ / "Shots" / "one.png"));
    EXPECT_EQ(ScreenCapture::pendingCount(), 0);
    // Decoding the file shows that it is a complete picture, not just a name on disk.
    auto picture = render::LoadImageFile((folder_ / "Shots" / "one.png").string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 120);
    EXPECT_EQ(picture->height, 200);
}

TEST_F(ScreenCaptureTest, WithoutARendererNothingIsWritten) {
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("none.png"));
    // The request is accepted without a renderer and given up while these frames run: it leaves
    // the queue with a log message instead of waiting for a renderer.
    Step(3);
    EXPECT_FALSE(fs::exists(folder_ / "none.png"));
    EXPECT_EQ(ScreenCapture::pendingCount(), 0);
    EXPECT_TRUE(log_->Contains("not written"));
}

TEST_F(ScreenCaptureTest, PathsLeavingThePersistentFolderAreRefused) {
    render::OffscreenRenderer renderer;
    UiSystem::SetRenderer(&renderer);
    // One path climbs out directly, one goes down a folder before climbing out, one is absolute
    // and refused even though it points inside the folder, and one is empty.
    for (const std::string& path : {std::string("../out.png"), std::string("a/../../out.png"),
                                    (folder_ / "abs.png").string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(ScreenCapture::CaptureScreenshot(path));
    }
    EXPECT_EQ(ScreenCapture::pendingCount(), 0);
    Step(2);
    // Both climbing paths would end up at this place, beside the persistent folder.
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "out.png"));
}

TEST_F(ScreenCaptureTest, CapturesOfAnEngineThatWentAwayAreDropped) {
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("late.png"));
    engine_.reset();
    EXPECT_EQ(ScreenCapture::pendingCount(), 0);
    engine_ = std::make_unique<Engine>();
    render::OffscreenRenderer renderer;
    UiSystem::SetRenderer(&renderer);
    // A second engine with a renderer runs more frames than a capture needs, so a request that
    // outlived the first engine would be written here.
    Step(2);
    EXPECT_FALSE(fs::exists(folder_ / "late.png"));
}

}  // namespace
}  // namespace engine
