#pragma once
// One renderer interface, three backends: none (tests), offscreen (software,
// PNG screenshots) and window (WindowRenderer.h).
//
// A frame: BeginFrame, any number of Submit calls (drawn in order), EndFrame.
// Capture returns the last finished frame.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Image.h"

namespace engine::render {

class DrawList;
class Rasterizer;
class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void Submit(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    virtual Image Capture() const = 0;

    int frameCount() const { return frames_; }

protected:
    int frames_ = 0;
};

// Draws nothing; counts, so tests can see what the UI submitted.
class NullRenderer : public Renderer {
public:
    const char* name() const override { return "none"; }
    void BeginFrame(int width, int height, Color clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    // A frame of the clear colour, at the last frame's size.
    Image Capture() const override;

    int listsSubmitted() const { return lists_; }
    int commandsSubmitted() const { return commands_; }
    int lastFrameCommands() const { return frameCommands_; }

private:
    int width_ = 0, height_ = 0;
    Color clear_;
    int lists_ = 0, commands_ = 0, frameCommands_ = 0, pendingCommands_ = 0;
};

// Software rendering into memory.
class OffscreenRenderer : public Renderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer() override;
    const char* name() const override { return "offscreen"; }
    void BeginFrame(int width, int height, Color clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    Image Capture() const override;
    // Writes the last finished frame; false (and a log line) on failure.
    bool SaveScreenshot(const std::string& path) const;

    const Rasterizer& rasterizer() const { return *raster_; }
    // The last finished frame, premultiplied; null before the first.
    const Texture* lastFrame() const { return last_.get(); }

private:
    std::unique_ptr<Rasterizer> raster_;
    std::unique_ptr<Texture> last_;
    bool inFrame_ = false;
};

}  // namespace engine::render
