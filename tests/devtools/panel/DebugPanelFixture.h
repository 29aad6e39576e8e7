#pragma once
// The debug panel on the main title's stage, on a device that the packaged
// test-device list names (the fixture appends its id before the game first
// asks), or on an ordinary one.
#include <gtest/gtest.h>

#include <string>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/persistence/Player.h"
#include "services/DeviceIdPlugin.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "devtools/panel/EngineLoggerListener.h"
#include "engine/object/GameObject.h"
#include "platform/debugconsole/DebugConsole.h"
#include "tests/trivia/TriviaSceneFixture.h"

namespace debug_panel_test {

using platform::debugconsole::DebugService;

class DebugPanelTest : public trivia_scene::TriviaSceneTest {
protected:
    virtual bool OnTestDevice() const { return true; }
    void SetUp() override {
        TriviaSceneTest::SetUp();
        // As a tester's phone gets there: its id in the loaded list.
        if (OnTestDevice())
            CompanyDevices::Instance()->deviceIds.emplace_back(DeviceIdPlugin::GetDeviceId(), "fixture device");
        // The answer is asked anew, as on the next start of that phone.
        CompanyDevicesHelper::cached = false;
        LoadStage("Stage", [] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddPortraitCanvas();
        });
        Step(2);
    }
    void TearDown() override {
        EngineLoggerListener::ResetStatics();
        TriviaSceneTest::TearDown();
    }
    engine::Ref<DebugPanelInstantiator> Instantiate() {
        engine::Ref<DebugPanelInstantiator> panel(
            &engine::GameObject::Create("DebugPanel")->AddComponent<DebugPanelInstantiator>());
        Step(1);
        return panel;
    }
    static DebugService& Console() { return *DebugService::Instance(); }
    static std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (auto* page : Console().OptionContainers())
            for (const auto& r : page->Rows()) out.push_back(r.Title());
        return out;
    }
    static const platform::debugconsole::Row* RowOf(const std::string& caption) {
        for (auto* page : Console().OptionContainers())
            for (const auto& r : page->Rows())
                if (r.Title() == caption) return &r;
        return nullptr;
    }
};

}  // namespace debug_panel_test
