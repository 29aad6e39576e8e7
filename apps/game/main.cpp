// The game executable: parses the options, makes the engine, registers the game
// and runs frames (a fixed simulated step when headless, real time otherwise).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/game/Game.h"
#include "apps/game/GameOptions.h"
#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "game: " << error << "\n" << GameUsage();
        return 2;
    }
    if (options->help) {
        std::cout << GameUsage();
        return 0;
    }

    std::filesystem::path dataDir =
        options->dataDir.empty() ? engine::Paths::DefaultDataFolder("harbrook") : std::filesystem::path(options->dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "game: can't use the data folder " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    engine::Paths::SetDataFolder(dataDir);

    engine::EngineOptions eo;
    if (options->headless)
        eo.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
    else
        eo.clock = std::make_unique<engine::RealClock>();
    eo.contentRoot = options->contentDir.empty() ? std::string(HB_CONTENT_DIR) : options->contentDir;
    eo.persistentDataPath = dataDir.string();
    eo.temporaryCachePath = engine::Paths::TempFolder().string();
    eo.version = HB_CLIENT_VERSION;
    engine::Engine engine(std::move(eo));
    engine::PlayerPrefs::Open(dataDir.string());

    StartGame(engine, *options);

    if (options->frames >= 0) {
        for (int i = 0; i < options->frames && !engine::Application::quitRequested(); ++i) engine.Step();
        engine.Shutdown();
    } else {
        engine.Run();
    }
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    return 0;
}
