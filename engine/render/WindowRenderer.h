#pragma once
// The window backend: an SDL2 window showing the software-rendered frame (so it
// looks exactly like the offscreen output), with vsync, and the window's input
// as a small event list (mouse = touch, Escape = back).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Back, Quit, FocusLost, FocusGained, KeyF12 };

struct InputEvent {
    InputEventType type;
    Vector2 position;      // frame pixels, top-left origin (pointer events)
    int pointerId = 0;
    bool pressed = false;  // pointer moves: whether the button is held
};

struct DisplayInfo {
    bool available = false;
    std::string reason;  // why not, when not
    int width = 0, height = 0;  // usable area of the main display
};

// Whether a window can be opened here. Without DISPLAY/WAYLAND_DISPLAY (and no
// SDL_VIDEODRIVER chosen) there is none; else it asks SDL.
DisplayInfo ProbeDisplay();

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};
// The largest window of `aspect` (width / height) taking at most `share` of the
// display in each direction.
WindowSize FitPortrait(int displayWidth, int displayHeight, float aspect = 9.0f / 16.0f, float share = 0.9f);

struct WindowOptions {
    std::string title = "Game";
    int width = 0, height = 0;  // 0: fitted to the display with FitPortrait
    float aspect = 9.0f / 16.0f;
    float displayShare = 0.9f;
    bool vsync = true;
};

class WindowRenderer : public Renderer {
public:
    // Null when no window can be opened; `whyNot` then says why.
    static std::unique_ptr<WindowRenderer> Create(const WindowOptions& options, std::string* whyNot = nullptr);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    const char* name() const override { return "window"; }
    void BeginFrame(int width, int height, Color clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;  // presents (waits for vsync when on)
    Image Capture() const override;

    // The window's drawable size in pixels: the natural frame size.
    WindowSize size() const;
    // Everything that happened since the last call.
    std::vector<InputEvent> PollEvents();
    bool quitRequested() const { return quit_; }

private:
    WindowRenderer() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    OffscreenRenderer frame_;
    bool quit_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine::render
