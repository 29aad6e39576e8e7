// The game executable: parses the options, makes the engine, registers the game
// and runs frames (a fixed simulated step when headless, real time otherwise).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/game/Game.h"
#include "apps/game/GameOptions.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiDisplay.h"
#include "engine/ui/UiSystem.h"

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

    // Where frames go: a window when asked for and a display exists, else an
    // offscreen surface (screenshots). It outlives the engine.
    engine::UiDisplayOptions displayOptions;
    displayOptions.headless = options->headless;
    displayOptions.title = "Harbrook Trivia";
    std::string displayNote;
    auto display = engine::UiDisplay::Open(displayOptions, &displayNote);
    if (!displayNote.empty()) std::cerr << "game: " << displayNote << "\n";
    const bool headless = !display->windowed();

    engine::EngineOptions eo;
    if (headless)
        eo.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
    else
        eo.clock = std::make_unique<engine::RealClock>();
    eo.contentRoot = options->contentDir.empty() ? std::string(HB_CONTENT_DIR) : options->contentDir;
    eo.persistentDataPath = dataDir.string();
    eo.temporaryCachePath = engine::Paths::TempFolder().string();
    eo.version = HB_CLIENT_VERSION;
    engine::Engine engine(std::move(eo));
    engine::PlayerPrefs::Open(dataDir.string());

    engine::UiSystem::Install();  // every frame is drawn, UI or not
    engine::InputSystem::Install();
    StartGame(engine, *options);
    // Window taps, the back key and quit reach the game through the input system.
    if (!headless) engine::InputSystem::SetEventSource([&display] { return display->PollEvents(); });

    if (options->frames >= 0) {
        for (int i = 0; i < options->frames && !engine::Application::quitRequested(); ++i) engine.Step();
        engine.Shutdown();
    } else {
        engine.Run();
    }
    int status = 0;
    if (!options->screenshotFile.empty() && !display->SaveScreenshot(options->screenshotFile)) {
        std::cerr << "game: could not write the screenshot " << options->screenshotFile << "\n";
        status = 1;
    }
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    return status;
}
