/*
 * Builds one process-wide game on demand, then lets callers advance its frames or swap in a new
 * player. StartGame stores the finished Game in a global pointer, which Step and RemoveFolder
 * check, doing nothing while it is null. FreshPlayer calls StartGame itself, so it can be the
 * first call a target makes.
 */
#include "fuzz/support/FuzzGame.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/WordApp.h"
#include "core/net/ServerHandler.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/GameBehavior.h"
#include "platform/Platform.h"

namespace hbfuzz {
namespace fs = std::filesystem;

namespace {

struct Game {
    fs::path dir;
    std::unique_ptr<engine::Engine> engine;

    Game() {
        // mkdtemp overwrites the six X's in place, so the text must be writable and holds the real
        // folder name afterwards. Each process gets its own folder, so parallel runs don't share
        // saved data.
        std::string pattern = (fs::temp_directory_path() / "hb-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "cache");
        engine::EngineOptions options;
        options.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
        options.contentRoot = HB_FUZZ_CONTENT_DIR;
        options.persistentDataPath = (dir / "data").string();
        options.temporaryCachePath = (dir / "cache").string();
        engine = std::make_unique<engine::Engine>(std::move(options));
        platform::PlatformConfig pc;
        pc.dataFolder = dir / "data";
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        App::config = AppConfigs::LoadForTitle("Zorbalee");
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        App::storageManager = std::make_unique<harbrook::storage::StorageManager>("Data/Zorbalee");
        App::storageManager->initialize();
        WordApp::deferredEventHasFired = true;
        // The scene's builder is empty: frames get a loaded scene to run in without any content of
        // its own.
        engine::SceneManager::RegisterScene("FuzzStage", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("FuzzStage");
        engine->RunFrames(1);
        // The sync handler lives for the run, as in the game.
        engine::DontDestroyOnLoad(&ServerHandler::Instance()->gameObject());
        engine->RunFrames(1);
    }
};

// Kept to the end of the process: tearing the engine down among the other
// static destructors would race their order. Only the folder is removed.
Game* game = nullptr;

void RemoveFolder() {
    // With an error code, a failed removal is ignored instead of throwing inside an exit handler.
    std::error_code ec;
    if (game) fs::remove_all(game->dir, ec);
}

}  // namespace

void StartGame() {
    if (game) return;
    // Muted before the constructor runs, so start-up logging is silenced too.
    Quiet();
    game = new Game();
    std::atexit(RemoveFolder);
}

void Step(int frames) {
    if (game) game->engine->RunFrames(frames);
}

Player& FreshPlayer() {
    StartGame();
    engine::PlayerPrefs::DeleteAll();
    // Created after the wipe, so its constructor cannot pick up an earlier input's preferences.
    // App::player shares ownership, which keeps the returned reference valid after this local
    // pointer is gone; the next call replaces that player, so don't hold the reference across
    // inputs.
    auto player = std::make_shared<Player>();
    player->id = "fuzz-player";
    App::player = player;
    return *player;
}

}  // namespace hbfuzz
