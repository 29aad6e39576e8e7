#pragma once
// What the graphics device can do. The desktop renderer has no such limits; the
// values stand in for the device figures that screens choose their look by, and
// tests set them to try the low-end paths.
namespace engine {

class SystemInfo {
public:
    static constexpr int kDefaultRenderTargets = 8;
    // Render targets the device can draw to at once.
    static int supportedRenderTargetCount();
    static void SetSupportedRenderTargetCount(int count);  // values below 1 count as 1
};

}  // namespace engine
