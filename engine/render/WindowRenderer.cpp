/*
 * Shows software-rendered frames in an SDL window and turns SDL events into the engine's input
 * events. Drawing goes to an offscreen renderer; EndFrame finishes that frame, copies its pixels
 * into a streaming texture and presents it. Create starts SDL video and builds the window before
 * its renderer, and the destructor takes them down in reverse. ProbeDisplay does its own start and
 * stop, so it needs no window.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine::render {

namespace {

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Starts SDL video; false with a reason when there is no display to use.
bool StartVideo(std::string& reason) {
#if defined(__linux__)
    // Decided before SDL is asked. A chosen SDL_VIDEODRIVER passes because some drivers need no
    // display.
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        reason = "no display (DISPLAY is not set)";
        return false;
    }
#endif
    // SDL counts subsystem starts, so each success here needs one matching SDL_QuitSubSystem, and
    // a failure needs none.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reason = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace

DisplayInfo ProbeDisplay() {
    DisplayInfo info;
    if (!StartVideo(info.reason)) return info;
    SDL_Rect r{};
    if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayUsableBounds(0, &r) != 0) {
        info.reason = std::string("no display (") + SDL_GetError() + ")";
    } else {
        info.available = true;
        info.width = r.w;
        info.height = r.h;
    }
    // Balances StartVideo on both branches above. Because starts are counted, probing while a
    // window is open leaves its video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return info;
}

WindowSize FitPortrait(int displayWidth, int displayHeight, float aspect, float share) {
    // Written as !(x > 0) so that NaN is refused along with zero and negative values.
    if (displayWidth <= 0 || displayHeight <= 0 || !(aspect > 0) || !(share > 0)) return {};
    float maxW = displayWidth * share, maxH = displayHeight * share;
    // Starts from the full allowed height and switches to the full width if that is too wide. With
    // aspect 9/16 and share 0.5, a 1000x800 display gives 225x400; a 400x1600 display would need
    // width 450 where 200 is allowed, so it gives 200x355.
    float h = maxH, w = h * aspect;
    if (w > maxW) {
        w = maxW;
        h = w / aspect;
    }
    // Rounding down stays inside the share, and the minimum of 1 keeps a tiny display from giving
    // a zero size.
    return {std::max(1, static_cast<int>(std::floor(w))), std::max(1, static_cast<int>(std::floor(h)))};
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const WindowOptions& options, std::string* whyNot) {
    std::string reason;
    // After the object exists, returning through this also destroys it, which releases whatever
    // was already built. The SDL error text is copied into the argument before that cleanup runs.
    auto fail = [&](std::string why) -> std::unique_ptr<WindowRenderer> {
        if (whyNot) *whyNot = why;
        return nullptr;
    };
    if (!StartVideo(reason)) return fail(reason);
    std::unique_ptr<WindowRenderer> w(new WindowRenderer());  // from here the destructor stops SDL video

    WindowSize size{options.width, options.height};
    // One missing dimension is enough to replace both, so a lone width or height is not kept.
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(0, &r) != 0) return fail(std::string("no display (") + SDL_GetError() + ")");
        size = FitPortrait(r.w, r.h, options.aspect, options.displayShare);
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, SDL_WINDOW_SHOWN);
    if (!w->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags | SDL_RENDERER_ACCELERATED);
    // Each fallback gives up one thing: first acceleration, then vsync. A window may therefore run
    // without vsync although the options asked for it.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail(std::string("cannot render to the window (") + SDL_GetError() + ")");
    Log::Info("Window " + std::to_string(size.width) + "x" + std::to_string(size.height) + " opened");
    return w;
}

WindowRenderer::~WindowRenderer() {
    // The texture belongs to the renderer and the renderer to the window, so they go in this
    // order. The null checks cover a Create that failed halfway.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Gives the real output size, which the logical size set in EndFrame does not change; 0x0 without
// a renderer.
WindowSize WindowRenderer::size() const {
    WindowSize s;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

void WindowRenderer::BeginFrame(int width, int height, Color clear) { frame_.BeginFrame(width, height, clear); }

void WindowRenderer::Submit(const DrawList& list) { frame_.Submit(list); }

void WindowRenderer::EndFrame() {
    // Must come first, since the picture read below is the one this call completes.
    frame_.EndFrame();
    ++frames_;
    const Texture* f = frame_.lastFrame();
    if (!f || f->width() == 0 || f->height() == 0) return;
    // The texture is kept from frame to frame and remade only when the frame size changes.
    if (!texture_ || texW_ != f->width() || texH_ != f->height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as in Texture.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, f->width(), f->height());
        // texture_ is null now, so the next EndFrame tries again.
        if (!texture_) {
            Log::Error(std::string("Cannot make the window texture: ") + SDL_GetError());
            return;
        }
        texW_ = f->width();
        texH_ = f->height();
        // The colours are already premultiplied; ordinary alpha blending would multiply them by
        // alpha a second time.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        // Letterboxes a frame of another shape and maps pointer positions into it.
        SDL_RenderSetLogicalSize(renderer_, texW_, texH_);
    }
    SDL_UpdateTexture(texture_, nullptr, f->data(), f->width() * 4);
    // Black fills the bars that letterboxing leaves around the frame.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

Image WindowRenderer::Capture() const { return frame_.Capture(); }

// Empties SDL's queue into a list in arrival order. Pointer positions are in frame pixels only
// once EndFrame has set the logical size; before that they are window coordinates.
std::vector<InputEvent> WindowRenderer::PollEvents() {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Stays set after this list is gone, so quitRequested() keeps answering true.
                quit_ = true;
                out.push_back({InputEventType::Quit, {}});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({InputEventType::FocusLost, {}});
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({InputEventType::FocusGained, {}});
                break;
            case SDL_KEYDOWN:
                // Ignoring repeats makes a held key count as one press.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    out.push_back({InputEventType::Back, {}});
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F12) out.push_back({InputEventType::KeyF12, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // Remembered between calls, so a move polled in a later batch still reports
                    // the button as held.
                    pointerDown_ = true;
                    out.push_back({InputEventType::PointerDown, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0, true});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pointerDown_ = false;
                    out.push_back({InputEventType::PointerUp, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0, false});
                }
                break;
            case SDL_MOUSEMOTION:
                out.push_back({InputEventType::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0, pointerDown_});
                break;
            default:
                break;  // touches arrive as mouse events too
        }
    }
    return out;
}

}  // namespace engine::render
