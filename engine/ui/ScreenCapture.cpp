/*
 * Copies the renderer's last frame into an opaque image and writes queued screenshots from it.
 * CaptureScreenshot checks the path, hooks the end of the current engine's frames and queues the
 * request with its frame number. The hook runs WriteDue, which handles requests from earlier
 * frames and keeps the others. The queue is a single static list, so it has to be emptied when the
 * engine's hook goes away.
 */
#include "engine/ui/ScreenCapture.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

struct Pending {
    std::filesystem::path path;
    int askedInFrame = 0;
};

std::vector<Pending>& PendingList() {
    static std::vector<Pending> pending;
    return pending;
}

// The hook lives with the engine it was added to; a new engine adds it anew.
std::weak_ptr<int>& HookToken() {
    // Weak, so that the copy captured by the hook keeps the token alive: once the engine drops the
    // hook, the token expires and InstallHook adds a new one.
    static std::weak_ptr<int> token;
    return token;
}

int FrameNow() {
    Engine* e = Engine::TryInstance();
    return e ? e->time().frameCount : 0;
}

void WriteDue() {
    auto& pending = PendingList();
    if (pending.empty()) return;
    const int frame = FrameNow();
    std::vector<Pending> later;
    for (Pending& p : pending) {
        // A request made in frame 10 is kept at the end of frame 10 and written at the end of
        // frame 11.
        if (p.askedInFrame >= frame) {
            later.push_back(std::move(p));
            continue;
        }
        if (!UiSystem::renderer()) {
            Log::Warning("No renderer: screenshot " + p.path.string() + " not written");
            continue;
        }
        // The error code keeps create_directories from throwing out of the frame hook; a folder
        // that is still absent then shows up as a failed SavePng.
        std::error_code ec;
        if (p.path.has_parent_path()) std::filesystem::create_directories(p.path.parent_path(), ec);
        if (!render::SavePng(ScreenCapture::ReadScreenPixels(), p.path.string()))
            Log::Error("Screenshot could not be written to " + p.path.string());
    }
    // Due requests are gone from the list whether or not they were written, so a failed one is not
    // tried again.
    pending = std::move(later);
}

void InstallHook() {
    Engine* e = Engine::TryInstance();
    if (!e || !HookToken().expired()) return;
    // Captures asked of an engine that went away are not written by the next one.
    auto token = std::shared_ptr<int>(new int(0), [](int* p) {
        delete p;
        PendingList().clear();
    });
    HookToken() = token;
    e->AddStageHook(FrameStage::EndOfFrame, [token] { WriteDue(); });
}

bool Refused(const std::filesystem::path& relative) {
    // On Windows "C:x" and "\x" are not absolute, yet joining either to the data folder would
    // replace part or all of it, so roots are tested separately.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return true;
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return true;
    return false;
}

}  // namespace

render::Image ScreenCapture::ReadScreenPixels() {
    const int width = Screen::width(), height = Screen::height();
    render::Image out(width, height, Color::black());
    if (render::Renderer* r = UiSystem::renderer()) {
        const render::Image frame = r->Capture();
        if (frame.valid()) {
            // Copies the overlap from the top-left without scaling: a 540x960 frame on a 1080x1920
            // screen fills one quarter and leaves the rest black.
            const int w = std::min(width, frame.width), h = std::min(height, frame.height);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* src = frame.at(x, y);
                    uint8_t* dst = out.at(x, y);
                    dst[0] = src[0];
                    dst[1] = src[1];
                    dst[2] = src[2];
                }
        }
    }
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return out;
}

bool ScreenCapture::CaptureScreenshot(const std::string& relativePath) {
    const std::filesystem::path relative(relativePath);
    if (Refused(relative)) {
        Log::Error("Screenshot path refused: " + relativePath);
        return false;
    }
    InstallHook();
    PendingList().push_back({std::filesystem::path(Application::persistentDataPath()) / relative, FrameNow()});
    return true;
}

int ScreenCapture::pendingCount() { return static_cast<int>(PendingList().size()); }

void ScreenCapture::Reset() { PendingList().clear(); }

}  // namespace engine
