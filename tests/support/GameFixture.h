#pragma once
// A fresh engine with the device stand-ins and every game type registered, on
// the portrait screen the game is laid out for.
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Kavelin.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/GameBehavior.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"

namespace hbtest {

class GameTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        RegisterGame();
        engine::Screen::SetSize(540, 960);
    }

    // Makes `game` the running title, with its configuration and behaviour.
    static void UseTitle(Kavelin::GameNames game) {
        App::SetGame(game);
        App::config = AppConfigs::LoadForTitle(std::string(Kavelin::NameOf(game)));
        App::myBehavior = std::make_unique<GameBehavior>(game);
    }
};

}  // namespace hbtest
