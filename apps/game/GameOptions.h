#pragma once
// Command line of the game executable.
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    int frames = -1;  // < 0: until quit
    std::string dataDir;
    std::string contentDir;
    std::string serverUrl;
    std::string screenshotFile;
    std::string deeplink;
    // The title to run instead of the packaged selector's; empty: the selector's.
    std::string title;
    bool help = false;
    // A QA bot run from the first lobby on (test devices only).
    bool qaBot = false;
    float qaBotTimeScale = 1;
    std::vector<std::string> qaBotIgnore;
    // The test-automation server (empty: the back-end's process) and its pin.
    std::string qaBotServer;
    std::string qaBotPin;
};

// Parses argv[1..]; on a bad argument returns nullopt and sets `error`.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error);
const char* GameUsage();
// "Zorbalee, Ombrisa, ...": the names --title takes.
std::string TitleNames();
