#pragma once
// A fresh engine with the device stand-ins, the game registered, a title's
// configuration and the knob store, and a way to put knob sections in it.
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/StorageManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/GameEcon.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NotificationRecords.h"

namespace framework_test {

class FrameworkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        RegisterGame();
        App::config = std::make_shared<AppConfigs>();
        App::storageManager = std::make_unique<harbrook::storage::StorageManager>(dataDir.string());
        App::storageManager->initialize();
        hbtest::StartNotifications();
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    static void SetTitle(int title) { App::SetGame(static_cast<Kavelin::GameNames>(title)); }

    // Stores knob sections as a server answer would ("null" leaves one out).
    static void StoreKnobs(const std::string& zeziDaraplay, const std::string& gameplay = "null") {
        if (zeziDaraplay != "null") engine::PlayerPrefs::SetString("zezi_daraplay", zeziDaraplay);
        if (gameplay != "null") engine::PlayerPrefs::SetString("gameplay", gameplay);
    }

    int LogCount(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace framework_test
