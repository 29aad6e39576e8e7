#pragma once
// The guess-the-answers title running on a fresh engine: its configuration,
// behaviour and economy, a player of its own record, and the knob store.
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/ApplicationConfig.h"
#include "ui/themes/KVResources.h"
#include "framework/behaviour/GameBehavior.h"
#include "tests/framework/FrameworkFixture.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNPlayer.h"

namespace answers_test {

class AnswersTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        App::SetGame(Kavelin::GameNames::Corvane);
        App::config = AppConfigs::LoadForTitle("Corvane");
        App::config->appConfig->gamePathName = "Corvane";
        KVResources::ClearCachedGameResourcesPath();
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        App::myGameEcon.reset();
        App::player = std::make_shared<CVNPlayer>();
    }
    void TearDown() override {
        App::player.reset();
        App::myGameEcon.reset();
        App::myBehavior.reset();
        App::config.reset();
        FrameworkTest::TearDown();
    }

    static CVNEcon& Econ() { return *App::GetGameSpecificEcon<CVNEcon>(); }

    // A fresh economy that has read `zezi` as its "zezi_daraplay" section.
    static CVNEcon& ReadWith(const std::string& zezi) {
        StoreKnobs(zezi);
        App::myGameEcon.reset();
        CVNEcon& econ = Econ();
        econ.ReadFromKnobs();
        return econ;
    }
};

}  // namespace answers_test
