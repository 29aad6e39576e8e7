#pragma once
// The QA bot's static helpers: a control's route and camera, the hit test that
// checks a control is what a tap at its centre would reach, the screen capture
// and the bot's log lines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/Format.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace harbrook::Autopilot {

class AutopilotTools {
public:
    static constexpr const char* kLogPrefix = "[AUTOPILOT]: ";

    // "/A/B" for a child B of a top-level object A; empty for no object.
    static std::string GetRoute(const engine::Transform* transform);
    // The camera of the nearest canvas above that renders through one; none
    // without such a canvas.
    static engine::Camera* GetCamera(const engine::Transform* transform);
    // True when a tap at the centre of one of the control's graphics (its own,
    // else its children's) reaches that graphic; `center` gets the centre hit.
    static bool RaycastOnButton(engine::GameObject& control, engine::Camera* camera, engine::Vector3* center = nullptr);
    // True when the UI ray at the projected position reaches `target` before a
    // result of another sorting layer or order and before a canvas root.
    static bool RaycastOnPosition(const engine::GameObject& target, engine::Vector3 position, engine::Camera* camera);
    // The last drawn frame as a PNG file (the screen's size, RGB).
    static bool TakeScreenshot(const std::string& path);
    // The whole screen as PNG bytes (RGB, 8 bits a channel, the screen's
    // size); empty when nothing was drawn yet.
    static std::vector<uint8_t> TakeScreenshot();

    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        WriteFormatted(false, engine::Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        WriteFormatted(true, engine::Format(format, args...));
    }

private:
    static void WriteFormatted(bool error, const std::string& message);
};

}  // namespace harbrook::Autopilot
