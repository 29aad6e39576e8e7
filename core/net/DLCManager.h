#pragma once
// The title's downloadable content bundles. App adds it to its own object at
// start; it reloads the bundles the device holds (from the platform's cache)
// and fetches the configured ones, one download at a time. Loaded bundles are
// kept for the run; "PP_SavedDLC" remembers name -> version across runs.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/net/AssetBundle.h"
#include "core/net/DLCRequest.h"
#include "engine/object/Component.h"

namespace platform {
class BundleCache;
}

class DLCManager : public engine::Behaviour {
public:
    static constexpr const char* kSavedPref = "PP_SavedDLC";
    // The content-server folder of every download.
    static constexpr const char* kFolder = "kavelin_games";

    DLCManager();
    ~DLCManager() override;

    // The loaded bundle of that name, or null.
    AssetBundle* GetBundle(std::string_view name) const;
    // Whether the bundle of that name is loaded.
    bool IsAssetAvailable(std::string_view name) const { return GetBundle(name) != nullptr; }

    // Downloads now, or queues the request behind the running download (at
    // most one waiting request per bundle name).
    void DownloadResource(const std::string& folder, const std::string& name, int version,
                          std::function<void(AssetBundle*)> callback);
    // The app's data folder + "/DLC": where the platform keeps bundle copies.
    static std::string DLCPath();

    // Sets dlc_loaded once every configured bundle is loaded.
    void CheckAllAssetsLoaded(AssetBundle* bundle = nullptr);

    // "{0}" the folder, "{1}" the version; the bundle name follows.
    std::string baseString;
    std::string fileExtension;
    std::string currentAssetToLoad;
    std::string currentAssetPath;
    int currentAssetVersion = 0;
    std::function<void(AssetBundle*)> currentOnDownloadedCallback;
    bool executing = false;
    std::deque<DLCRequest> RequestsQueue;
    std::map<std::string, int> SavedAssetsMap;
    bool dlc_loaded = false;

    // Bundles loaded in this run, by name.
    static std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> LoadedAssets;
    static void ResetStatics() { LoadedAssets.clear(); }

    platform::BundleCache& Cache();

protected:
    void Awake() override;

private:
    void StartDownload();
    void OnDownloaded(const std::string& address, std::shared_ptr<AssetBundle> bundle, const std::string& error);
    void WriteSaved();

    std::unique_ptr<platform::BundleCache> cache_;
    std::vector<std::string> configuredBundles_;
};
