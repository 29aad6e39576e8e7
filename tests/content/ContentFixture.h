#pragma once
// The main trivia title's set-up for content tests: the device stand-ins, the
// game registered, the title chosen with its game path name, a player and the
// title behaviour. Real content or an empty root the test writes into.
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/Kavelin.h"
#include "core/persistence/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/GameBehavior.h"
#include "platform/Platform.h"
#include "services/DeviceProperties.h"
#include "tests/support/EngineFixture.h"
#include "ui/themes/KVResources.h"

namespace content_test {

class ContentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        App::SetGame(Kavelin::GameNames::Zorbalee);
        App::config = std::make_shared<AppConfigs>();
        App::config->appConfig->gamePathName = "Zorbalee";
        KVResources::ClearCachedGameResourcesPath();
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        App::player = std::make_shared<Player>();
    }
    void TearDown() override {
        DeviceProperties::SetLocaleFromDevice("");
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // Writes a file below the title root ("Levels/android/en/General/Animals.txt").
    void WriteTitleFile(const std::string& relative, const std::string& data) {
        WriteContent("game/Zorbalee/" + relative, data);
    }
};

class ShippedContentTest : public ContentTest {
protected:
    bool UseRealContent() const override { return true; }
};

}  // namespace content_test
