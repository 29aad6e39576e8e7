/*
 * Ties one on-screen control to the bot's press statistics. SetUp finds the control, its route and
 * its camera, and decides whether the bot may press it; the manager then picks among the marks and
 * calls OnButtonClick after a press. The lasting counts live in the manager under the route, and
 * the fields here are copies, so SetUp must have run before a mark is used.
 */
#include "devtools/qabot/AutopilotButton.h"

#include <cstdio>

#include "devtools/qabot/AutopilotManager.h"
#include "devtools/qabot/AutopilotTools.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Toggle.h"

namespace harbrook::Autopilot {

namespace {
std::string VectorText(engine::Vector3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}
}  // namespace

void AutopilotButton::Start() { SetUp(); }

void AutopilotButton::SetUp() {
    // Start repeats a SetUp already done by hand, and this makes the repeat harmless. Without a
    // control the flag stays false, so a later call tries again.
    if (setUp_) return;
    selectable = GetComponent<engine::Selectable>();
    if (!selectable) return;  // inert without a control
    setUp_ = true;
    route = AutopilotTools::GetRoute(&transform());
    if (route.find(kDebugConsoleRoot) != std::string::npos) exclude = true;
    button = dynamic_cast<engine::Button*>(selectable.get());
    toggle = dynamic_cast<engine::Toggle*>(selectable.get());
    inputField = dynamic_cast<engine::InputField*>(selectable.get());
    // Other kinds of control, such as a slider, are marked but not pressed.
    if (!button && !toggle && !inputField) exclude = true;
    if (engine::Camera* camera = AutopilotTools::GetCamera(&transform())) {
        CameraId = camera->GetInstanceID();
        cameraName = camera->gameObject().name();
        CameraDepth = camera->depth();
    }
    // Needs the route set above. Reading the manager's tally lets a control rebuilt under the same
    // route carry on from its earlier count.
    count = GetCount(false);
    hiddenCount = GetCount(true);
}

bool AutopilotButton::CanBePressed() const {
    return selectable && !exclude && selectable->IsInteractable() && selectable->enabled() &&
           gameObject().activeInHierarchy();
}

int AutopilotButton::GetCount(bool hidden) const {
    const AutopilotManager* manager = AutopilotManager::Instance();
    return manager ? manager->ButtonPressedCount(route, hidden) : 0;
}

int AutopilotButton::GetTotalCount() const { return GetCount(false) + GetCount(true); }

void AutopilotButton::OnButtonClick(bool hiddenClick) {
    if (inputField) inputField->SetText(TEST_TEXT);
    // Counts up from the manager's figure, not the field, because another mark with the same route
    // may have raised it: a stored 2 becomes 3 even if this field still says 0.
    if (hiddenClick) hiddenCount = GetCount(true) + 1;
    else count = GetCount(false) + 1;
    AutopilotTools::LogFormat("<color=green>OnClick:</color> {0}\n{1}: {2}\n camera: {3} \n depth: {4}\n Count: {5} \n Rect:{6}",
                              route, gameObject().GetInstanceID(), gameObject().name(), cameraName, CameraDepth, count,
                              VectorText(centerPos));
    if (AutopilotManager* manager = AutopilotManager::Instance()) {
        // The counter is stored first, since TrackButtonPressed reads the total back from the
        // manager.
        manager->UpdateCounter(route, count, hiddenCount);
        manager->TrackButtonPressed(*this);
    }
}

void AutopilotButton::OnValueChanged(bool value) {
    // Only switching on counts as a press.
    if (value) OnButtonClick(false);
}

std::string AutopilotButton::ToString() const {
    const std::string tail = route.size() > 50 ? route.substr(route.size() - 50) : route;
    return engine::Format("Depth:{0} Count:{1} Name:{2} Route:{3}", CameraDepth, count, gameObject().name(), tail);
}

}  // namespace harbrook::Autopilot
