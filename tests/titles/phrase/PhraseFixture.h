#pragma once
// The phrase title running on a fresh engine: its configuration, behaviour and
// economy, a player of its own record, the knob store, and level files
// written into the content root.
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "framework/behaviour/GameBehavior.h"
#include "services/DeviceProperties.h"
#include "tests/framework/FrameworkFixture.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBPlayer.h"
#include "ui/themes/KVResources.h"

namespace phrase_test {

class PhraseTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ArrangeTitle();
    }
    void TearDown() override {
        DeviceProperties::SetLocaleFromDevice("");
        App::player.reset();
        App::myGameEcon.reset();
        App::myBehavior.reset();
        App::config.reset();
        FrameworkTest::TearDown();
    }

    void ArrangeTitle() {
        App::SetGame(Kavelin::GameNames::Ombrisa);
        App::config = AppConfigs::LoadForTitle("Ombrisa");
        App::config->appConfig->gamePathName = "Ombrisa";
        KVResources::ClearCachedGameResourcesPath();
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        App::myGameEcon.reset();
        App::player = std::make_shared<OMBPlayer>();
    }

    static OMBEcon& Econ() { return *App::GetGameSpecificEcon<OMBEcon>(); }

    // A fresh economy that has read `zezi` as its "zezi_daraplay" section.
    static OMBEcon& ReadWith(const std::string& zezi) {
        StoreKnobs(zezi);
        App::myGameEcon.reset();
        OMBEcon& econ = Econ();
        econ.ReadFromKnobs();
        return econ;
    }

    // The level file of a language, header line first.
    void WriteLevels(const std::string& language, const std::string& lines) {
        WriteContent("game/Ombrisa/Levels/Standard/OMBLevels_" + language + ".txt", "id\tlevel\tclue\tphrase\n" + lines);
    }
    // "P<n> TAB n TAB CLUE TAB phrase" lines.
    static std::string Lines(const std::vector<std::string>& phrases) {
        std::string text;
        for (size_t i = 0; i < phrases.size(); ++i)
            text += "P" + std::to_string(i + 1) + "\t" + std::to_string(i + 1) + "\tCLUE\t" + phrases[i] + "\n";
        return text;
    }

    // A parser made in the scene; it loads its list at once.
    static OMBDataParser& MakeParser() {
        return engine::GameObject::Create("OMBDataParser")->AddComponent<OMBDataParser>();
    }

    // A localisation instance whose current language is `language`.
    static void SetLanguage(const std::string& language) {
        if (Localization* old = Localization::instance()) engine::DestroyImmediate(&old->gameObject());
        Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
        loc.languages = {{language, "k = v"}};
        loc.SetCurrentLanguage(language);
    }

    static void SetPlayerLevel(int level) { App::Player()->SetLevel(level); }
};

}  // namespace phrase_test
