#pragma once
// A tester's phone for the roads through the debug panel: its id is in the
// packaged list the game loads; rows are found by member and scrolled into
// reach by dragging the panel's list, as a finger would.
#include <algorithm>
#include <string>

#include "core/app/CompanyDevices.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Screen.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/MainRoadFixture.h"

namespace e2e {

class DebugPanelDeviceTest : public DeviceTest {
protected:
    void DeviceStarted() override {
        if (testDevice) CompanyDevices::Instance()->deviceIds.emplace_back(DeviceIdPlugin::GetDeviceId(), "tester");
    }
    static bool Labelled(const std::string& part) { return VisibleLabels().find(part) != std::string::npos; }
    // Drags the panel's list until a tap reaches `row`.
    bool ScrollIntoView(const engine::GameObject& row) {
        const engine::GameObject* view = engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll");
        for (int i = 0; i < 8 && !Tappable(row); ++i) {
            engine::Vector2 at, centre;
            if (!view || !engine::testing::ScreenCenter(row, at) || !engine::testing::ScreenCenter(*view, centre))
                return false;
            const float reach = 0.3f * static_cast<float>(engine::Screen::height());
            const float dy = std::clamp(centre.y - at.y, -reach, reach);
            if (!engine::testing::Drag({centre.x, centre.y - dy / 2}, {centre.x, centre.y + dy / 2}, 10)) return false;
            RunWithIo(0.6);
        }
        return Tappable(row);
    }
    static engine::GameObject* PanelRow(const std::string& member) {
        return engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member);
    }
    bool testDevice = true;
};

}  // namespace e2e
