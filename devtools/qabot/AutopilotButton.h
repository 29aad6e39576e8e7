#pragma once
// The QA bot's mark on a pressable control: what kind of control it is, the
// camera that shows it, and its press counts, kept by the manager per route.
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class InputField;
class Selectable;
class Toggle;
}  // namespace engine

namespace harbrook::Autopilot {

class AutopilotButton : public engine::Behaviour {
public:
    static constexpr const char* TEST_TEXT = "Hello, brave new world!!";
    // Routes through the debug console are never pressed.
    static constexpr const char* kDebugConsoleRoot = "DebugConsoleRoot";

    engine::Ref<engine::Selectable> selectable;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::InputField> inputField;
    std::string route;
    bool exclude = false;
    int CameraId = 0;
    std::string cameraName;
    float CameraDepth = -1;
    int count = 0;
    int hiddenCount = 0;
    engine::Vector3 centerPos{0, 0, 0};

    // Takes the control, route and camera; runs on start, and by hand for a
    // button attached in the middle of a step.
    void SetUp();
    bool CanBePressed() const;
    int GetCount(bool hidden) const;
    int GetTotalCount() const;
    virtual void OnButtonClick(bool hiddenClick);
    virtual void OnValueChanged(bool value);
    std::string ToString() const;

protected:
    void Start() override;

private:
    bool setUp_ = false;
};

}  // namespace harbrook::Autopilot
