/*
 * Chooses a window or an offscreen renderer, makes it the UI's renderer and keeps the screen size
 * in step. Open leaves exactly one of the two renderers set, which renderer() relies on. In a
 * window, later size changes reach Screen only through PollEvents.
 */
#include "engine/ui/UiDisplay.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::unique_ptr<UiDisplay> UiDisplay::Open(const UiDisplayOptions& options, std::string* note) {
    std::unique_ptr<UiDisplay> d(new UiDisplay());
    if (note) note->clear();
    if (!options.headless) {
        render::WindowOptions wo;
        wo.title = options.title;
        wo.vsync = options.vsync;
        std::string why;
        d->window_ = render::WindowRenderer::Create(wo, &why);
        if (!d->window_) {
            if (why.empty()) why = "no window could be opened";
            if (note) *note = "No window: " + why + "; running headless";
        }
    }
    if (d->window_) {
        render::WindowSize s = d->window_->size();
        Screen::SetSize(s.width, s.height);
    } else {
        d->offscreen_ = std::make_unique<render::OffscreenRenderer>();
        Screen::SetSize(options.width, options.height);
    }
    UiSystem::SetRenderer(&d->renderer());
    return d;
}

UiDisplay::~UiDisplay() {
    // Clears the registration only if it is still this display's: when a second display has taken
    // over, closing the first must not stop its drawing. The members are destroyed after this
    // body, so the pointer is dropped before the renderer dies.
    if (UiSystem::renderer() == &renderer()) UiSystem::SetRenderer(nullptr);
}

render::Renderer& UiDisplay::renderer() const {
    if (window_) return *window_;
    return *offscreen_;
}

std::vector<render::InputEvent> UiDisplay::PollEvents() {
    if (!window_) return {};
    auto events = window_->PollEvents();
    render::WindowSize s = window_->size();
    // A window without area keeps the last size, and skipping the call avoids a logged warning on
    // every poll.
    if (s.width > 0 && s.height > 0) Screen::SetSize(s.width, s.height);
    return events;
}

bool UiDisplay::quitRequested() const { return window_ && window_->quitRequested(); }

bool UiDisplay::SaveScreenshot(const std::string& path) const {
    render::Image frame = renderer().Capture();
    if (frame.empty()) {
        Log::Error("No frame has been drawn yet; no screenshot written to " + path);
        return false;
    }
    return render::SavePng(frame, path);
}

}  // namespace engine
