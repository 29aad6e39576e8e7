/*
 * Tests the renderers around one shared two-rect Scene: the counting one, the offscreen one and
 * the SDL window. They follow the same cycle of BeginFrame, Submit, EndFrame and Capture, which
 * lets the window be compared byte for byte with the offscreen picture. Further tests cover window
 * sizing, the report given when no display exists, and the translation of SDL events into engine
 * input. Those that change environment variables hold an EnvGuard for each, so later tests in the
 * process find the old values.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "HbTestPaths.h"

using namespace engine;
using namespace engine::render;

namespace {

// The counts in the first test rely on this holding exactly two commands. The pixel at 3, 3,
// sampled by later tests, lies in the first rect alone.
DrawList Scene() {
    DrawList dl;
    dl.AddRect({2, 2, 10, 6}, Color(0.2f, 0.6f, 1.0f));
    dl.AddRect({6, 4, 10, 10}, Color(1, 0.5f, 0, 0.5f));
    return dl;
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied because a later setenv may invalidate the pointer that getenv
        // returned. had_ keeps a variable set to empty text apart from one that was not set at
        // all.
        if (const char* v = std::getenv(name)) old_ = v, had_ = true;
    }
    ~EnvGuard() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive the guard; the string literals used here do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(NullRenderer, CountsWhatItIsGiven) {
    NullRenderer r;
    r.BeginFrame(30, 20, Color::red());
    r.Submit(Scene());
    r.Submit(DrawList());
    r.EndFrame();
    r.BeginFrame(30, 20, Color::red());
    r.Submit(Scene());
    r.EndFrame();
    EXPECT_EQ(r.frameCount(), 2);
    EXPECT_EQ(r.listsSubmitted(), 3);
    // The empty list counts as a list but adds no commands: 2 + 0 + 2. lastFrameCommands covers
    // the second frame alone.
    EXPECT_EQ(r.commandsSubmitted(), 4);
    EXPECT_EQ(r.lastFrameCommands(), 2);
    Image shot = r.Capture();
    EXPECT_EQ(shot.width, 30);
    // This point lies inside Scene's first rect yet has the clear colour: the renderer counts
    // draws without painting them.
    EXPECT_EQ(shot.GetPixel(5, 5), Color::red());
}

TEST(OffscreenRenderer, CaptureIsTheLastFinishedFrame) {
    Log::SetEcho(false);
    OffscreenRenderer r;
    EXPECT_TRUE(r.Capture().empty());
    r.BeginFrame(20, 16, Color::black());
    r.Submit(Scene());
    r.EndFrame();
    Image first = r.Capture();
    ASSERT_EQ(first.width, 20);
    EXPECT_NE(first.GetPixel(3, 3), Color::black());

    // While the next frame is being drawn, the finished one is still what a capture sees.
    r.BeginFrame(20, 16, Color::white());
    // BeginFrame has already cleared to white, but the capture must not show an unfinished frame.
    // It changes at EndFrame.
    EXPECT_EQ(r.Capture().pixels, first.pixels);
    r.EndFrame();
    EXPECT_EQ(r.Capture().GetPixel(3, 3), Color::white());
    EXPECT_EQ(r.frameCount(), 2);

    LogCapture log;
    // Nothing may be drawn here. Scene would colour the pixel at 3, 3, so finding it still white
    // shows that the list was dropped along with the warning.
    r.Submit(Scene());  // outside a frame
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside a frame"));
    EXPECT_EQ(r.Capture().GetPixel(3, 3), Color::white());
}

TEST(OffscreenRenderer, ScreenshotFileHoldsTheFrame) {
    Log::SetEcho(false);
    auto dir = std::filesystem::path(HB_BINARY_DIR) / "render_renderer_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    OffscreenRenderer r;
    EXPECT_FALSE(r.SaveScreenshot(path));  // nothing drawn yet
    r.BeginFrame(20, 16, Color::black());
    r.Submit(Scene());
    r.EndFrame();
    ASSERT_TRUE(r.SaveScreenshot(path));
    auto back = LoadImageFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, r.Capture().pixels);
}

TEST(Window, PortraitSizeFitsTheDisplay) {
    // The window takes at most nine tenths of the display and keeps a 9:16 shape, rounded down.
    // For 1920 by 1080, 972 high gives 972 * 9 / 16 = 546.75, so 546 wide. At 600 wide the limit
    // is 540, which gives 960 high. A display without width yields 0 by 0.
    struct Case {
        int dw, dh;
        WindowSize expect;
    } cases[] = {
        {1920, 1080, {546, 972}},   // height-bound
        {1080, 1920, {972, 1728}},  // tall display: still height-bound
        {600, 2000, {540, 960}},    // narrow display: width-bound
        {0, 1080, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dw);
        WindowSize s = FitPortrait(c.dw, c.dh);
        EXPECT_EQ(s, c.expect);
        if (s.width) {
            EXPECT_LE(s.height, c.dh * 0.9f);
            EXPECT_LE(s.width, c.dw * 0.9f);
        }
    }
}

TEST(Window, NoDisplayIsReportedNotFatal) {
    // The guards must exist before the variables are removed, since they read the old values on
    // construction. SDL_VIDEODRIVER goes too, because a preset driver might work without any
    // display.
    EnvGuard d("DISPLAY"), w("WAYLAND_DISPLAY"), v("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    DisplayInfo info = ProbeDisplay();
    EXPECT_FALSE(info.available);
    EXPECT_NE(info.reason.find("no display"), std::string::npos);
    std::string why;
    EXPECT_EQ(WindowRenderer::Create({}, &why), nullptr);
    // Create passes on the same reason that ProbeDisplay gives, so the two have to stay in step.
    EXPECT_EQ(why, info.reason);
}

// SDL's offscreen video driver gives a real window and renderer without a screen.
class OffscreenWindow : public ::testing::Test {
protected:
    // The guard members are built before SetUp runs, so they have saved the old values by the time
    // these are overwritten. The variables must be in place before Create, as SDL reads them while
    // it starts up.
    void SetUp() override {
        Log::SetEcho(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The software renderer: the GL one loads system drivers that leak at exit.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        std::string why;
        WindowOptions o;
        o.width = 60;
        o.height = 40;
        o.vsync = false;
        window_ = WindowRenderer::Create(o, &why);
        // Skipping in SetUp also skips the test body and is why the tests can use window_ without
        // checking it.
        if (!window_) GTEST_SKIP() << "SDL offscreen video unavailable: " << why;
    }
    // Closes the window while the SDL settings it was made with are still in force; the guards
    // restore the environment later, when the fixture is destroyed.
    void TearDown() override { window_.reset(); }

    EnvGuard driver_{"SDL_VIDEODRIVER"}, render_{"SDL_RENDER_DRIVER"}, accel_{"SDL_FRAMEBUFFER_ACCELERATION"};
    std::unique_ptr<WindowRenderer> window_;
};

TEST_F(OffscreenWindow, ShowsWhatTheOffscreenBackendDraws) {
    EXPECT_EQ(window_->size(), (WindowSize{60, 40}));
    window_->BeginFrame(60, 40, Color::black());
    window_->Submit(Scene());
    window_->EndFrame();
    OffscreenRenderer off;
    off.BeginFrame(60, 40, Color::black());
    off.Submit(Scene());
    off.EndFrame();
    EXPECT_EQ(window_->Capture().pixels, off.Capture().pixels);
    EXPECT_EQ(window_->frameCount(), 1);
}

TEST_F(OffscreenWindow, InputBecomesPointerBackQuitAndFocusEvents) {
    window_->BeginFrame(60, 40, Color::black());
    window_->EndFrame();
    // Empties the queue first, otherwise events from opening the window would end up in the exact
    // list compared below.
    window_->PollEvents();  // whatever the window raised when it opened

    // SDL_PushEvent copies the event and returns 1 when it was queued, so e can be reused at once.
    // A failed assert inside the lambda leaves the lambda, not the test.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    // SDL_Event is a union, so it is reset before each new type to keep fields of the previous
    // event from being read as part of the next.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 14;
    e.motion.y = 22;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 15;
    e.button.y = 23;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;  // not a touch
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    // An ordinary key. Like the right mouse button above it must produce no event, so nine pushed
    // events become seven.
    e.key.keysym.sym = SDLK_a;
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);

    auto events = window_->PollEvents();
    std::vector<InputEventType> types;
    for (const auto& ev : events) types.push_back(ev.type);
    std::vector<InputEventType> expect = {InputEventType::PointerDown, InputEventType::PointerMove,
                                          InputEventType::PointerUp,   InputEventType::Back,
                                          InputEventType::FocusLost,   InputEventType::FocusGained,
                                          InputEventType::Quit};
    // An assert, because the indexing below needs these entries to exist.
    ASSERT_EQ(types, expect);
    EXPECT_EQ(events[0].position, Vector2(10, 20));
    // The pushed motion event sets no button state, so pressed has to come from the button press
    // handled before it.
    EXPECT_TRUE(events[1].pressed);
    EXPECT_EQ(events[2].position, Vector2(15, 23));
    EXPECT_TRUE(window_->quitRequested());
    // The quit request stays readable as a flag after its event has been taken, while the events
    // themselves are delivered once.
    EXPECT_TRUE(window_->PollEvents().empty());
}
