/*
 * Gives the quiz tests a complete running game and takes it down again after each test. SetUp
 * works from the bottom up, platform first, then the static members of App and last the question
 * files, and each step relies on those before it. The helpers share this state: MakeParser and
 * SetLanguage add game objects to the engine, RemoveContent changes the copied files, and LogCount
 * reads what the code under test has logged.
 */
#pragma once
// A fresh engine with the game registered, title 17 running, a player, and
// the small question tree of tests/trivia/fixtures copied into the temporary
// content root (tests add, change or remove files in their copy).
#include <filesystem>
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/GameBehavior.h"
#include "platform/Platform.h"
#include "services/DeviceProperties.h"
#include "tests/support/EngineFixture.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "tests/support/NotificationRecords.h"
#include "HbTestPaths.h"

namespace trivia_test {

// Tests set language, locale and files first and then call MakeParser, as the parser's lists
// depend on them.
class TriviaTest : public engine::testing::EngineTest {
protected:
    // Ends with a slash, so that tests append a language and a path directly, as in
    // "en/Sports/Baseball.txt".
    static constexpr const char* kLevels = "game/Zorbalee/Levels/android/";

    void SetUp() override {
        // The base comes first, since dataDir and contentDir are used below.
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        // Clears stored preferences after the platform is installed, so no switch set by one test
        // reaches the next.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        App::SetGame(static_cast<Kavelin::GameNames>(17));
        App::config = std::make_shared<AppConfigs>();
        App::config->appConfig->gamePathName = "Zorbalee";
        App::storageManager = std::make_unique<harbrook::storage::StorageManager>(dataDir.string());
        App::storageManager->initialize();
        // Takes the running game from App, so it must follow SetGame.
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        App::player = std::make_shared<Player>();
        hbtest::StartNotifications();
        std::filesystem::copy(std::filesystem::path(HB_SOURCE_DIR) / "tests/trivia/fixtures", contentDir,
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        // Drops the App objects while the engine and the platform still exist. The platform goes
        // last, the reverse of SetUp.
        App::myBehavior.reset();
        App::player.reset();
        App::myGameEcon.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    static void SetLevel(int level) { App::player->SetLevel(level); }
    static ZBLEcon& Econ() { return *App::GetGameSpecificEcon<ZBLEcon>(); }

    // A parser on its own object, woken (Init) and started (the trivia save).
    ZBLDataParser& MakeParser() {
        engine::GameObject* go = engine::GameObject::Create("ZBLDataParser");
        ZBLDataParser& parser = go->AddComponent<ZBLDataParser>();
        // One frame is needed for the parser to be started before a test uses it.
        Step(1);
        return parser;
    }

    // A localisation instance whose current language is `language`.
    void SetLanguage(const std::string& language) {
        engine::GameObject* go = engine::GameObject::Create("Localization");
        Localization& loc = go->AddComponent<Localization>();
        loc.languages = {{language, "k = v"}};
        loc.SetCurrentLanguage(language);
    }

    // Takes a file or a whole folder. A path that does not exist is no error.
    void RemoveContent(const std::string& relative) { std::filesystem::remove_all(contentDir / relative); }

    int LogCount(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }
    bool Logged(engine::LogLevel level, const std::string& fragment) { return LogCount(level, fragment) > 0; }
};

}  // namespace trivia_test
