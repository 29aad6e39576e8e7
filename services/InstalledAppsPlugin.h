#pragma once
// The maker's other games: their list from the back-end (kept for the next
// run), which of them are on the device, the game-of-the-day promotion, and
// opening one of them. Class-wide state for the run; main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"

namespace harbrook::plugins {

struct GameApp {
    GameApp() = default;
    // Asks the device whether the package is installed.
    GameApp(std::string uniqueName, std::string packageName, std::string assetName);

    std::string uniqueName;
    std::string packageName;
    std::string assetName;
    bool isInstalled = false;
};

class InstalledAppsPlugin {
public:
    static constexpr const char* kSavedNetworkKey = "InstallApp_SavedGameNetwork";
    static constexpr const char* kRespondedMessage = "OnInstalledAppsResponded";
    static constexpr const char* kIconPrefix = "networkgameicon";

    // Fetches the device object and the saved list once, then asks the
    // back-end for both lists unless an answer came or a request waits. Does
    // nothing for a title without the game-of-the-day popup, or while the last
    // connectivity ping failed.
    static void Init();
    // Runs Init first.
    static const std::vector<GameApp>& PackagesToCheck();
    static bool IsInstalled(const std::string& package);
    // Asks the device once for every listed package.
    static void UpdateInstalledApps();
    static void OpenApp(const std::string& package, const std::string& referrerMarket);

    // The last game-of-the-day answer's "promos", as they came.
    static const std::shared_ptr<engine::Json>& NetworkPromos() { return networkPromos_; }
    static const std::string& LastResponse() { return lastResponse_; }
    static bool Fetched() { return fetched_; }
    static bool Fetching() { return fetching_; }
    static bool IsInitialized() { return initialized_; }

    // Answers of POST "/api/gotd" and GET "/api/network_games".
    static void OnGameOfTheDayResponse(const std::shared_ptr<engine::Json>& answer);
    static void OnNetworkGamesResponse(const std::shared_ptr<engine::Json>& answer);

    static void ResetStatics();

private:
    static void BuildList(const engine::Json& games);
    static bool DeviceObject();

    static inline bool initialized_ = false;
    static inline bool fetching_ = false;
    static inline bool fetched_ = false;
    static inline std::vector<GameApp> packagesToCheck_;
    static inline std::shared_ptr<engine::Json> networkPromos_;
    static inline std::string lastResponse_;
};

}  // namespace harbrook::plugins
