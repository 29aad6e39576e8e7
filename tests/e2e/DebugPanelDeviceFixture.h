#pragma once
// A tester's phone for the debug panel's roads: its id is in the packaged
// test-device list the game loads, and taps reach the panel's rows the way a
// finger does, dragging the list until a row is under it. Shots go under the
// build's screenshots/<road>/.
#include <algorithm>
#include <filesystem>
#include <string>

#include "core/app/CompanyDevices.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "platform/debugconsole/DebugConsole.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "HbTestPaths.h"

namespace e2e {

class DebugPanelDevice : public DeviceTest {
protected:
    void DeviceStarted() override {
        if (testDevice) CompanyDevices::Instance()->deviceIds.emplace_back(DeviceIdPlugin::GetDeviceId(), "tester");
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / road;
    }
    static bool Labelled(const std::string& part) { return VisibleLabels().find(part) != std::string::npos; }
    static engine::GameObject* PanelRow(const std::string& member) {
        return engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member);
    }
    // Drags the panel's list, as a finger would, until a tap reaches `row`.
    bool ScrollIntoView(const engine::GameObject& row) {
        const engine::GameObject* view = engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll");
        for (int i = 0; i < 12 && !Tappable(row); ++i) {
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
    // Brings the row of `member` into view and taps it.
    ::testing::AssertionResult TapRow(const std::string& member, double settle = 0.3) {
        engine::GameObject* row = PanelRow(member);
        if (!row) return ::testing::AssertionFailure() << "no row " << member << "; labels: " << VisibleLabels();
        if (!ScrollIntoView(*row)) return ::testing::AssertionFailure() << "row " << member << " out of reach";
        ::testing::AssertionResult tapped = TapCentreOf(*row);
        RunWithIo(settle);
        return tapped;
    }
    // What the drawn row of `member` reads, "<none>" without it.
    static std::string RowText(const std::string& member) {
        engine::GameObject* row = PanelRow(member);
        if (!row) return "<none>";
        std::string text;
        for (engine::Text* t : row->GetComponentsInChildren<engine::Text>()) text += t->text();
        return text;
    }
    // Taps the debug tab and waits for the panel.
    ::testing::AssertionResult OpenPanel() {
        using platform::debugconsole::DebugService;
        engine::GameObject* tab = nullptr;
        if (!RunUntil([&] { return (tab = engine::GameObject::FindWithTag(DebugService::kTriggerTag)) && Tappable(*tab); },
                      5.0))
            return ::testing::AssertionFailure() << "no debug tab";
        ::testing::AssertionResult tapped = TapCentreOf(*tab);
        RunWithIo(0.3);
        if (!tapped) return tapped;
        if (!DebugService::Instance() || !DebugService::Instance()->IsDebugPanelVisible())
            return ::testing::AssertionFailure() << "the panel did not open";
        return ::testing::AssertionSuccess();
    }
    bool testDevice = true;
};

}  // namespace e2e
