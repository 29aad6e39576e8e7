#pragma once
// Where the game's frames go: a window (where a display exists and a window was
// asked for) or an offscreen surface. Opening one sets the screen size and
// makes it the UI's renderer; closing it turns drawing off again.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/WindowRenderer.h"

namespace engine {

namespace render {
class OffscreenRenderer;
}

struct UiDisplayOptions {
    bool headless = true;
    // Frame size when headless; a window is fitted to the display (portrait).
    int width = 540, height = 960;
    std::string title = "Game";
    bool vsync = true;
};

class UiDisplay {
public:
    // Never null: falls back to offscreen when no window can be opened, with the
    // reason in `note` (empty when it got what it asked for).
    static std::unique_ptr<UiDisplay> Open(const UiDisplayOptions& options, std::string* note = nullptr);
    ~UiDisplay();
    UiDisplay(const UiDisplay&) = delete;
    UiDisplay& operator=(const UiDisplay&) = delete;

    bool windowed() const { return window_ != nullptr; }
    render::Renderer& renderer() const;
    // Null when headless.
    render::WindowRenderer* window() const { return window_.get(); }

    // Window events since the last call, with the screen size kept in step with
    // the window's drawable size. Empty when headless.
    std::vector<render::InputEvent> PollEvents();
    bool quitRequested() const;

    // The last drawn frame as PNG; false (and a log line) on failure.
    bool SaveScreenshot(const std::string& path) const;

private:
    UiDisplay() = default;
    std::unique_ptr<render::WindowRenderer> window_;
    std::unique_ptr<render::OffscreenRenderer> offscreen_;
};

}  // namespace engine
