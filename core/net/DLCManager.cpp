/*
 * Loads content bundles one at a time through the platform's bundle cache and keeps them by name.
 * Awake requests the bundles held from earlier runs, then the configured ones not yet loaded.
 * DownloadResource starts or queues a request, StartDownload builds its address, and OnDownloaded
 * stores the result, calls back and starts the next request. The current* members describe the one
 * running download; the executing flag guards them, so a new request may overwrite them only when
 * nothing runs.
 */
#include "core/net/DLCManager.h"

#include <filesystem>
#include <utility>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/media/AudioClip.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/text/Format.h"
#include "platform/bundles/BundleCache.h"

std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> DLCManager::LoadedAssets;

namespace {

// A bundle held by the platform's cache, read asset by asset from its copy.
class CachedBundle final : public AssetBundle {
public:
    // The base takes its name from content before the member initialiser moves the pointer away; a
    // base is initialised ahead of the members.
    explicit CachedBundle(std::shared_ptr<const platform::ContentBundle> content)
        : AssetBundle(content->name()), content_(std::move(content)) {}

    std::string LoadFont(std::string_view assetName) const override {
        const platform::BundleAsset* asset = content_->Find("font", assetName);
        if (!asset) return {};
        // The family is named after the bundle so two bundles' fonts never clash.
        std::string family = name() + "/" + asset->name;
        auto& fonts = engine::render::FontLibrary::Default();
        if (!fonts.HasFamily(family)) fonts.RegisterFamily(family, content_->PathOf(*asset).string());
        return family;
    }

    std::shared_ptr<engine::render::Sprite> LoadSprite(std::string_view assetName) const override {
        auto texture = Picture(assetName, "sprite");
        return texture ? engine::render::Sprite::Whole(std::string(assetName), texture) : nullptr;
    }

    std::shared_ptr<const engine::render::Texture> LoadTexture(std::string_view assetName) const override {
        auto texture = Picture(assetName, "texture");
        return texture ? texture : Picture(assetName, "sprite");
    }

    engine::GameObject* LoadPrefab(std::string_view assetName) const override {
        const platform::BundleAsset* asset = content_->Find("template", assetName);
        return asset ? engine::Resources::LoadTemplate(asset->value) : nullptr;
    }

    std::shared_ptr<engine::AudioClip> LoadSound(std::string_view assetName) const override {
        const platform::BundleAsset* asset = content_->Find("sound", assetName);
        if (!asset) return nullptr;
        auto bytes = content_->ReadFile(*asset);
        // A missing sound or an unreadable file gives null without a log line; only bytes that do
        // not make a clip are logged.
        if (!bytes) return nullptr;
        std::string error;
        auto clip = engine::AudioClip::FromWav(asset->name, std::vector<std::uint8_t>(bytes->begin(), bytes->end()),
                                               &error);
        if (!clip) engine::Log::Warning("DLCManager: sound " + asset->name + " of " + name() + ": " + error);
        return clip;
    }

private:
    std::shared_ptr<engine::render::Texture> Picture(std::string_view assetName, std::string_view kind) const {
        const platform::BundleAsset* asset = content_->Find(kind, assetName);
        if (!asset) return nullptr;
        auto bytes = content_->ReadFile(*asset);
        // Bytes that could not be read skip the decoder, so a missing asset, a failed read and a
        // bad picture all end in null.
        auto image = bytes ? engine::render::DecodeImage(bytes->data(), bytes->size()) : std::nullopt;
        if (!image) return nullptr;
        auto texture = engine::render::Texture::FromImage(*image);
        texture->name = asset->name;
        return texture;
    }

    std::shared_ptr<const platform::ContentBundle> content_;
};

DLCConfig* Config() {
    AppConfigs* configs = App::config.get();
    return configs ? configs->dlcConfig.get() : nullptr;
}

std::string ContentBase() {
    if (DLCConfig* dlc = Config(); dlc && !dlc->contentServerURL.empty()) return dlc->contentServerURL;
    AppConfigs* configs = App::config.get();
    return configs ? configs->appConfig->ProductionServerURL + "/content" : std::string("/content");
}

}  // namespace

DLCManager::DLCManager() = default;
// Defined here, where BundleCache is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
DLCManager::~DLCManager() = default;

std::string DLCManager::DLCPath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / "DLC").string();
}

platform::BundleCache& DLCManager::Cache() {
    if (!cache_) cache_ = std::make_unique<platform::BundleCache>(DLCPath());
    return *cache_;
}

// LoadedAssets keeps ownership, so do not hold the pointer past ResetStatics, which clears the
// map.
AssetBundle* DLCManager::GetBundle(std::string_view name) const {
    auto it = LoadedAssets.find(name);
    return it == LoadedAssets.end() ? nullptr : it->second.get();
}

void DLCManager::Awake() {
    // Set before any request because StartDownload formats it. Folder kavelin_games at version 3
    // turns the tail into /kavelin_games/v3/, and the bundle name is appended to that.
    baseString = ContentBase() + "/{0}/v{1}/";
    fileExtension.clear();
    DLCConfig* config = Config();
    const int configuredVersion = config ? config->version : 0;
    currentAssetVersion = configuredVersion;
    if (config) configuredBundles_ = config->packing_tags;

    // Bundles the device holds are reloaded at their saved version.
    engine::Json saved = engine::ParseJson(engine::PlayerPrefs::GetString(kSavedPref, "{}"));
    if (saved.is_object())
        for (const auto& [name, version] : saved.items()) {
            int v = 0;
            // An entry whose version does not read as a number is skipped, so its bundle counts as
            // not held and, if configured, is requested at the configured version.
            if (engine::AsInt(version, v)) SavedAssetsMap.emplace(name, v);
        }
    // Each name is already in the map, so if the cache answers at once, the emplace in
    // OnDownloaded changes nothing and the loop's iterators stay valid.
    for (const auto& [name, version] : SavedAssetsMap) DownloadResource(kFolder, name, version, nullptr);

    // A held bundle stays at its saved version; one the device lacks comes at
    // the configured version, not at whatever a saved reload left in
    // currentAssetVersion.
    for (const std::string& name : configuredBundles_)
        if (!IsAssetAvailable(name)) {
            auto saved = SavedAssetsMap.find(name);
            DownloadResource(kFolder, name, saved != SavedAssetsMap.end() ? saved->second : configuredVersion,
                             [self = engine::Ref<DLCManager>(this)](AssetBundle* bundle) {
                                 if (self) self->CheckAllAssetsLoaded(bundle);
                             });
        }
    CheckAllAssetsLoaded();
}

void DLCManager::DownloadResource(const std::string& folder, const std::string& name, int version,
                                  std::function<void(AssetBundle*)> callback) {
    if (executing) {
        for (const DLCRequest& waiting : RequestsQueue)
            if (waiting.asset == name) return;
        RequestsQueue.push_back(DLCRequest{name, folder, version, std::move(callback)});
        return;
    }
    currentAssetToLoad = name;
    currentAssetPath = folder;
    currentAssetVersion = version;
    currentOnDownloadedCallback = std::move(callback);
    StartDownload();
}

void DLCManager::StartDownload() {
    // Set before the cache is called, so a request made while that call runs is queued instead of
    // overwriting the current* members.
    executing = true;
    const std::string address =
        engine::Format(baseString, currentAssetPath, currentAssetVersion) + currentAssetToLoad + fileExtension;
    Cache().LoadFromCacheOrDownload(
        address, currentAssetVersion,
        [self = engine::Ref<DLCManager>(this), address](std::shared_ptr<const platform::ContentBundle> content,
                                                         const std::string& error) {
            if (!self) return;
            self->OnDownloaded(address, content ? std::make_shared<CachedBundle>(std::move(content)) : nullptr,
                               error);
        });
}

void DLCManager::OnDownloaded(const std::string& address, std::shared_ptr<AssetBundle> bundle,
                              const std::string& error) {
    if (!bundle) {
        // A failed download does not run its callback and is not tried again here; the queue moves
        // on to the next request.
        engine::Log::Error("DLCManager :: Error loading: " + address + "  (" + error + "): " +
                           " desiredVersion: " + std::to_string(currentAssetVersion));
    } else {
        // emplace keeps an existing entry: a bundle already loaded under this name stays, as does
        // its saved version, and the callback receives the one that is held.
        LoadedAssets.emplace(currentAssetToLoad, bundle);
        SavedAssetsMap.emplace(currentAssetToLoad, currentAssetVersion);
        WriteSaved();
        // The callback may start further downloads; they queue behind this one.
        std::function<void(AssetBundle*)> callback = currentOnDownloadedCallback;
        if (callback) callback(GetBundle(currentAssetToLoad));
    }
    currentOnDownloadedCallback = nullptr;
    if (RequestsQueue.empty()) {
        executing = false;
        return;
    }
    DLCRequest next = std::move(RequestsQueue.front());
    // The request leaves the queue and its fields are taken over before StartDownload, since an
    // immediate answer would re-enter OnDownloaded and take the next one.
    RequestsQueue.pop_front();
    currentAssetToLoad = next.asset;
    currentAssetPath = next.assetPath;
    currentAssetVersion = next.assetVersion;
    currentOnDownloadedCallback = std::move(next.OnDownloadedCallback);
    StartDownload();
}

// Rewrites the whole map each time, not just the new entry: a single bundle named pack at version
// 3 is saved as {"pack":3}.
void DLCManager::WriteSaved() {
    engine::Json saved = engine::Json::object();
    for (const auto& [name, version] : SavedAssetsMap) saved[name] = version;
    engine::PlayerPrefs::SetString(kSavedPref, engine::Dump(saved));
}

// The argument only fits the download callback's signature; the answer comes from the full
// configured list. An empty list passes at once, and one missing bundle leaves dlc_loaded as it
// was.
void DLCManager::CheckAllAssetsLoaded(AssetBundle* /*bundle*/) {
    for (const std::string& name : configuredBundles_)
        if (!IsAssetAvailable(name)) return;
    dlc_loaded = true;
}
