#pragma once
// Reading the drawn screen back: the frame the UI renderer finished last, as
// an opaque picture, and a PNG written from it into the persistent data folder
// a frame after it was asked for.
//
// Read at the end of a frame (after the Render stage) to get that frame.
#include <string>

#include "engine/render/Image.h"

namespace engine {

class ScreenCapture {
public:
    // A picture of the screen's size (24-bit colour: every alpha is 255) of the
    // renderer's last finished frame. Without a renderer or a frame it is black.
    static render::Image ReadScreenPixels();

    // Asks for the frame to be written as PNG to `relativePath` below
    // Application::persistentDataPath(); the file appears at the end of the
    // next frame. Without a renderer then, nothing is written (logged). An
    // absolute path or one with a ".." part is refused (false, logged).
    static bool CaptureScreenshot(const std::string& relativePath);
    // Captures asked for and not yet written.
    static int pendingCount();

    // Drops the captures not yet written (engine teardown, tests).
    static void Reset();
};

}  // namespace engine
