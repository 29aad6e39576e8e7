/*
 * Two backends: one only counts what is submitted, the other draws in software. The drawing one
 * paints into the rasteriser's working frame and swaps it out at the end of the frame, so captures
 * and screenshots read the last finished picture, not the one in progress.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

namespace engine::render {

void NullRenderer::BeginFrame(int width, int height, Color clear) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    clear_ = clear;
    pendingCommands_ = 0;
}

void NullRenderer::Submit(const DrawList& list) {
    ++lists_;
    commands_ += static_cast<int>(list.size());
    pendingCommands_ += static_cast<int>(list.size());
}

void NullRenderer::EndFrame() {
    // Published only here, so lastFrameCommands keeps the previous count while a new frame is
    // being filled.
    frameCommands_ = pendingCommands_;
    ++frames_;
}

Image NullRenderer::Capture() const { return Image(width_, height_, clear_); }

OffscreenRenderer::OffscreenRenderer() : raster_(std::make_unique<Rasterizer>()) {}
OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::BeginFrame(int width, int height, Color clear) {
    raster_->Begin(width, height, clear);
    inFrame_ = true;
}

void OffscreenRenderer::Submit(const DrawList& list) {
    if (!inFrame_) {
        Log::Warning("Draw list submitted outside a frame; ignored");
        return;
    }
    raster_->Draw(list);
}

void OffscreenRenderer::EndFrame() {
    // Without this check a stray call would swap the finished frame back into the rasteriser and
    // count an extra frame.
    if (!inFrame_) return;
    inFrame_ = false;
    raster_->SwapFrame(last_);
    ++frames_;
}

Image OffscreenRenderer::Capture() const { return last_ ? last_->ToImage() : Image(); }

bool OffscreenRenderer::SaveScreenshot(const std::string& path) const {
    if (!last_ || last_->width() == 0) {
        Log::Error("No frame to save as " + path);
        return false;
    }
    return SavePng(last_->ToImage(), path);
}

}  // namespace engine::render
