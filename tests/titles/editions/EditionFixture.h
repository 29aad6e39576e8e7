/*
 * Stands up the global App state a title test needs, on top of the engine fixture, and takes it
 * down again around each test. SetUp installs the platform, selects the title, then hangs a
 * recording behaviour on App, so code under test that asks for windows or scenes reaches the
 * probe. The helpers write tab-separated question banks and unlock tables into the content folder
 * and put the parser, controller or tracker on engine objects. Tests write their files first, then
 * make the parser, then read results through the save, the probe or the log.
 */
#pragma once
// The religious edition (title 25) running headless with a player: its own
// behaviour with window requests recorded instead of opened, its economy,
// and either a small question tree the test writes or the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/Kavelin.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "platform/Platform.h"
#include "services/DeviceProperties.h"
#include "services/KVTimelineTracker.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NotificationRecords.h"
#include "titles/editions/HVSDataParser.h"
#include "titles/editions/HVSEcon.h"
#include "titles/editions/HVSMainController.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "ui/themes/KVResources.h"
#include "ui/windows/KVMessagePopup.h"

namespace edition_test {

// The edition's behaviour, recording every window request and scene load.
// Message popups and the extra-life popup are made bare; other types are
// only recorded (their windows come with the edition's screens).
class ProbeHVSMeta : public HVSMetaGameBehavior {
public:
    using HVSMetaGameBehavior::ShowUGUIFlyOut;
    using HVSMetaGameBehavior::ShowUGUIMonolith;

    // Both window kinds end in Open, so the record does not tell a monolith from a fly-out. The
    // using declarations above keep base overloads of these names visible, which the overrides
    // would otherwise hide.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool) override { return Open(type); }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool) override { return Open(type); }
    void LoadScene(SceneType type, bool) override { loadedScenes.push_back(type); }
    // Not the game scene, so a controller made for a test starts nothing itself.
    SceneType getActiveSceneType() const override { return SceneType::Lobby; }
    // The start-up popups' first question; throws when a test asks it to.
    bool ArePopupsAllowedForSceneType(SceneType type) const override {
        // Counted before the throw, so a question that fails still shows in the count.
        ++popupQuestions;
        if (throwOnPopups) throw std::runtime_error("popup template broken");
        return HVSMetaGameBehavior::ArePopupsAllowedForSceneType(type);
    }

    // Counts exact type names, including requests for which no window was made.
    int Count(const std::string& type) const {
        int n = 0;
        for (const std::string& t : requests) n += t == type ? 1 : 0;
        return n;
    }

    std::vector<std::string> requests;
    std::vector<SceneType> loadedScenes;
    bool throwOnPopups = false;
    mutable int popupQuestions = 0;
    // One Ref for each window made; null results are left out, so this can be shorter than
    // requests.
    std::vector<engine::Ref<MXRWindow>> windows;

private:
    MXRWindow* Open(const std::string& type) {
        // Recorded before anything is built, so types that return null are still counted.
        requests.push_back(type);
        MXRWindow* w = nullptr;
        if (type == "KVMessagePopup") {
            engine::GameObject* go = engine::GameObject::Create(type);
            // The template goes on first and may bring the popup component with it; one is added
            // only if none is found, so the object does not end up with two.
            KVMessagePopup::BuildTemplate(*go);
            w = go->GetComponent<KVMessagePopup>();
            if (!w) w = &go->AddComponent<KVMessagePopup>();
        } else if (type == "ZBLExtraLifePopup") {
            w = &engine::GameObject::Create(type)->AddComponent<ZBLExtraLifePopup>();
        }
        if (w) windows.emplace_back(w);
        return w;
    }
};

// The edition's timeline tracker, keeping each record it is handed.
class RecordingHVSTracker : public HVSTimelineTracker {
public:
    // Keeps its copy first, then lets the real tracker handle the record as usual.
    void LevelComplete(const engine::Json& properties) override {
        records.push_back(properties);
        HVSTimelineTracker::LevelComplete(properties);
    }
    std::vector<engine::Json> records;
};

class EditionTest : public engine::testing::EngineTest {
protected:
    // The trailing slash matters: the helpers append the language or folder name straight to it.
    static constexpr const char* kLevels = "game/Halvesta/Levels/android/";

    void SetUp() override {
        // Must run first, since the platform and storage set up below are pointed at dataDir.
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        // Clears stored progress so one test's save cannot leak into the next.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        App::SetGame(Kavelin::GameNames::Halvesta);
        // Without real content the config is a default one, so the path name is set by hand for
        // both cases.
        App::config = UseRealContent() ? AppConfigs::LoadForTitle("Halvesta") : std::make_shared<AppConfigs>();
        App::config->appConfig->gamePathName = "Halvesta";
        KVResources::ClearCachedGameResourcesPath();
        App::storageManager = std::make_unique<harbrook::storage::StorageManager>(dataDir.string());
        App::storageManager->initialize();
        // Built from App::Game(), so the title has to be selected before this line.
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        probe = std::make_shared<ProbeHVSMeta>();
        // The fixture and App share the probe, which lets a test read its records directly.
        App::myBehavior->metaGameBehavior = probe;
        App::player = std::make_shared<Player>();
        hbtest::StartNotifications();
        ZBLMainController::ResetStatics();
    }
    void TearDown() override {
        // The locale and clock are global, so a test that changed them would otherwise affect
        // later ones.
        DeviceProperties::SetLocaleFromDevice("");
        engine::WallClock::Reset();
        // App's objects go before the engine is torn down, and the platform goes last so it is
        // still installed while the engine shuts down.
        App::myBehavior.reset();
        App::player.reset();
        App::myGameEcon.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    static HVSEcon& Econ() { return *App::GetGameSpecificEcon<HVSEcon>(); }
    static void SetLevel(int level) { App::player->SetLevel(level); }

    // A question line of the bank format.
    static std::string Line(const std::string& id, const std::string& sub, int difficulty,
                            const std::string& right = "Right") {
        // Eight tab-separated columns: id, sub-category, difficulty, question, three wrong answers
        // and the right one.
        return id + "\t" + sub + "\t" + std::to_string(difficulty) + "\tQuestion " + id + "?\tWrong A\tWrong B\tWrong C\t" +
               right + "\n";
    }
    // A bank of `counts[d]` questions at each difficulty d (a negative count leaves d out).
    static std::string Bank(const std::string& sub, const std::vector<int>& counts) {
        std::string text;
        // Ids count from 1 within a difficulty: Bank("Creation", {2, 1}) gives Creation-0-1,
        // Creation-0-2 and Creation-1-1. A count of 0 writes no lines either.
        for (size_t d = 0; d < counts.size(); ++d)
            for (int i = 1; i <= counts[d]; ++i)
                text += Line(sub + "-" + std::to_string(d) + "-" + std::to_string(i), sub, static_cast<int>(d));
        return text;
    }
    void WriteBank(const std::string& primary, const std::string& sub, const std::vector<int>& counts,
                   const std::string& language = "en") {
        // WriteBank("General", "Creation", {3}) writes
        // game/Halvesta/Levels/android/en/General/Creation.txt.
        WriteContent(std::string(kLevels) + language + "/" + primary + "/" + sub + ".txt", Bank(sub, counts));
    }
    // Rows are a sub-category, a tab and its unlock level. The file is named by full locale such
    // as en-us, while banks sit under a bare language.
    void WriteUnlocks(const std::string& locale, const std::string& rows) {
        WriteContent(std::string(kLevels) + "CategoryEcons/" + locale + ".txt", rows);
    }

    // The edition's parser on its own object, woken and started.
    HVSDataParser& MakeParser() {
        HVSDataParser& parser = engine::GameObject::Create("HVSDataParser")->AddComponent<HVSDataParser>();
        // Runs a frame so the parser has started before the test touches its save.
        Step(1);
        return parser;
    }
    HVSMainController& MakeController() {
        HVSMainController& c = engine::GameObject::Create("HVSMainController")->AddComponent<HVSMainController>();
        Step(1);
        return c;
    }
    RecordingHVSTracker& MakeTracker() {
        auto& t = engine::GameObject::Create("HVSTimelineTracker")->AddComponent<RecordingHVSTracker>();
        Step(1);
        return t;
    }
    // Takes away banks and unlock tables together; remove_all does not fail if the folder is
    // absent.
    void RemoveLevels() { std::filesystem::remove_all(contentDir / "game/Halvesta/Levels"); }
    // Dereferences both pointers, so MakeParser has to come first.
    ZBLPlayerPersistenceManager& Save() { return *ZBLDataParser::Instance()->playerPersistance; }

    // Counts over the entire log, so a test that repeats a message must subtract an earlier count.
    int LogCount(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<ProbeHVSMeta> probe;
};

}  // namespace edition_test
