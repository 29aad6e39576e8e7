#pragma once
// Screenshots for review: the engine's next frame drawn offscreen and written
// under the build's screenshots folder, and a colour count to check the
// picture shows what the test expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "HbTestPaths.h"

namespace hbtest {

// Where the screenshot `name` is written: "<build>/screenshots/<name>.png".
inline std::string ScreenshotPath(const std::string& name) {
    return (std::filesystem::path(HB_BINARY_DIR) / "screenshots" / (name + ".png")).string();
}

// Steps `frames` frames into an offscreen renderer, writes the last to
// ScreenshotPath(name) (a test failure when it cannot) and returns it.
inline engine::render::Image SaveScreenshot(engine::Engine& engine, const std::string& name, int frames = 1) {
    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    engine.RunFrames(frames);
    const std::string path = ScreenshotPath(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(renderer.SaveScreenshot(path)) << path;
    engine::render::Image frame = renderer.Capture();
    engine::UiSystem::SetRenderer(nullptr);
    return frame;
}

// Pixels within `tolerance` of `rgb` on every channel, in the rows from y0 to
// y1 (fractions of the height).
inline int PixelsNear(const engine::render::Image& frame, uint32_t rgb, float y0, float y1, int tolerance) {
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    int n = 0;
    for (int y = static_cast<int>(y0 * frame.height); y < static_cast<int>(y1 * frame.height); ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* px = frame.at(x, y);
            if (std::abs(px[0] - r) < tolerance && std::abs(px[1] - g) < tolerance && std::abs(px[2] - b) < tolerance)
                ++n;
        }
    return n;
}

}  // namespace hbtest
