#pragma once
// Downloadable content bundles with version-based caching, as the device's
// engine runtime offers them. A bundle on the content server is a JSON
// manifest at the bundle's address that lists asset files by path relative to
// the manifest's folder:
//
//   {"name": "starter", "assets": [
//      {"name": "badge", "kind": "sprite",   "file": "starter_assets/badge.png"},
//      {"name": "chime", "kind": "sound",    "file": "starter_assets/chime.wav"},
//      {"name": "Title", "kind": "font",     "file": "starter_assets/title.ttf"},
//      {"name": "Card",  "kind": "template", "value": "Prefabs/Card"}]}
//
// A bundle is fetched once per name (the address's last segment) and version;
// the copy lives under the cache folder, so a later run loads it without the
// network. Nothing is cached until every file has arrived. Downloaded bytes are
// data only: a "template" asset names a template the game already has.
// Main thread only; answers arrive in the frame loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace detail {
struct BundleCacheState;
}

struct BundleAsset {
    std::string name;
    std::string kind;   // "sprite", "texture", "sound", "font", "template"
    std::string file;   // relative path of the asset's file ("" for "template")
    std::string value;  // the named template of a "template" asset
};

class ContentBundle {
public:
    ContentBundle(std::string name, int version, std::filesystem::path folder, std::vector<BundleAsset> assets);

    const std::string& name() const { return name_; }
    int version() const { return version_; }
    // The cached copy's folder.
    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<BundleAsset>& assets() const { return assets_; }
    // The asset of that kind and name, or null.
    const BundleAsset* Find(std::string_view kind, std::string_view name) const;
    // Where the asset's file lies in the cache (empty for assets without a file).
    std::filesystem::path PathOf(const BundleAsset& asset) const;
    std::optional<std::string> ReadFile(const BundleAsset& asset) const;

private:
    std::string name_;
    int version_;
    std::filesystem::path folder_;
    std::vector<BundleAsset> assets_;
};

class BundleCache {
public:
    // (the bundle, or null with the reason)
    using Done = std::function<void(std::shared_ptr<const ContentBundle> bundle, const std::string& error)>;

    // `cacheFolder`: where copies are kept ("<persistent data>/bundle_cache").
    explicit BundleCache(std::filesystem::path cacheFolder);
    // Downloads still running end without calling back.
    ~BundleCache();
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    // The held copy of (name, version) when there is one, else the download of
    // the manifest at `url` and of every file it lists. `done` runs once, in a
    // later frame, also for a copy taken from the cache.
    void LoadFromCacheOrDownload(const std::string& url, int version, Done done);
    // A complete copy of the bundle at that address and version is held.
    bool IsCached(const std::string& url, int version) const;
    // Drops every held copy.
    void ClearCache();

    // Downloads started over the network (cache hits do not count).
    int DownloadsStarted() const;
    const std::filesystem::path& cacheFolder() const;

    // The bundle name of an address: its last path segment without query.
    static std::string NameOf(std::string_view url);

private:
    std::shared_ptr<detail::BundleCacheState> impl_;
};

}  // namespace platform
