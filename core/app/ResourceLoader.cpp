/*
 * Serves fonts, sprites, textures, prefabs and sounds from downloaded bundles through one shared
 * routine, GetAsset. Each public getter passes it three small functions: read its kind from a
 * cache entry, load it from the bundle, and store it in the entry. A hit returns without touching
 * the download manager; a miss needs the bundle to be available and otherwise throws.
 */
#include "core/app/ResourceLoader.h"

#include "core/app/App.h"
#include "core/net/AssetBundle.h"
#include "core/net/DLCManager.h"
#include "engine/media/AudioClip.h"
#include "engine/render/Texture.h"

// Bundle "ui" and asset "coin" give "ui_coin". The kind is not part of the key, so a sprite and a
// sound with the same names share one entry.
std::string ResourceLoader::CacheKey(std::string_view bundleName, std::string_view assetName) {
    return std::string(bundleName) + "_" + std::string(assetName);
}

// The pointer refers into the map: it stays valid while the entry exists, and a later store under
// the same key changes what it points to.
const ResourceLoader::CachedAsset* ResourceLoader::GetObjectFromCache(const std::string& key) const {
    auto it = cachedAssets.find(key);
    return it == cachedAssets.end() ? nullptr : &it->second;
}

// Replaces the whole entry, including kinds that were cached there before; GetAsset fills a single
// field instead.
void ResourceLoader::PutAssetInCache(const std::string& key, CachedAsset asset) {
    cachedAssets[key] = std::move(asset);
}

namespace {
// Fonts are passed as family names, so "nothing there" is an empty string; the template below
// covers the pointer kinds.
bool Present(const std::string& font) { return !font.empty(); }
template <class P>
bool Present(const P& pointer) { return pointer != nullptr; }
}  // namespace

// The cached asset of this kind, else the bundle's (then cached), else a throw
// naming the asset and its missing bundle.
template <class Get, class Load, class Put>
auto ResourceLoader::GetAsset(const char* kind, std::string_view bundleName, std::string_view assetName, Get get,
                              Load load, Put put) {
    const std::string key = CacheKey(bundleName, assetName);
    // An entry may exist because another kind was cached under this key. Then get yields an empty
    // value and the lookup goes on to the bundle.
    if (const CachedAsset* cached = GetObjectFromCache(key))
        if (auto value = get(*cached); Present(value)) return value;
    DLCManager* dlc = App::DLC();
    if (dlc && dlc->IsAssetAvailable(bundleName)) {
        // Must have the same type as the value returned from the cache above, because the return
        // type is deduced from both returns.
        auto value = load(*dlc->GetBundle(bundleName));
        // Creates the entry if needed and keeps its other kinds. An empty load result is stored
        // and returned without a throw; the next request fails the Present test and asks the
        // bundle again.
        CachedAsset& entry = cachedAssets[key];
        put(entry, value);
        return value;
    }
    // Reached with no download manager or an unavailable bundle. For sprite "coin" in "ui" the
    // text reads "ResourceLoader.Sprite coin not loaded because ui hasn't loaded either."
    throw ResourceNotLoadedError(std::string("ResourceLoader.") + kind + " " + std::string(assetName) +
                                 " not loaded because " + std::string(bundleName) + " hasn't loaded either.");
}

std::string ResourceLoader::GetFontFromBundle(std::string_view bundleName, std::string_view assetName) {
    return GetAsset(
        "Font", bundleName, assetName, [](const CachedAsset& c) { return c.font; },
        [&](const AssetBundle& b) { return b.LoadFont(assetName); }, [](CachedAsset& c, const std::string& v) { c.font = v; });
}

std::shared_ptr<engine::render::Sprite> ResourceLoader::GetSpriteFromBundle(std::string_view bundleName,
                                                                            std::string_view assetName) {
    return GetAsset(
        "Sprite", bundleName, assetName, [](const CachedAsset& c) { return c.sprite; },
        [&](const AssetBundle& b) { return b.LoadSprite(assetName); },
        [](CachedAsset& c, const std::shared_ptr<engine::render::Sprite>& v) { c.sprite = v; });
}

std::shared_ptr<const engine::render::Texture> ResourceLoader::GetTextureFromBundle(std::string_view bundleName,
                                                                                    std::string_view assetName) {
    return GetAsset(
        "Texture", bundleName, assetName, [](const CachedAsset& c) { return c.texture; },
        [&](const AssetBundle& b) { return b.LoadTexture(assetName); },
        [](CachedAsset& c, const std::shared_ptr<const engine::render::Texture>& v) { c.texture = v; });
}

// The cache keeps a Ref while callers get a plain pointer to the prefab itself, not a new
// instance.
engine::GameObject* ResourceLoader::GetPrefabFromBundle(std::string_view bundleName, std::string_view assetName) {
    return GetAsset(
        "Prefab", bundleName, assetName, [](const CachedAsset& c) { return c.prefab.get(); },
        [&](const AssetBundle& b) { return b.LoadPrefab(assetName); },
        [](CachedAsset& c, engine::GameObject* v) { c.prefab = v; });
}

std::shared_ptr<engine::AudioClip> ResourceLoader::GetSoundFromBundle(std::string_view bundleName,
                                                                      std::string_view assetName) {
    return GetAsset(
        "Sound", bundleName, assetName, [](const CachedAsset& c) { return c.sound; },
        [&](const AssetBundle& b) { return b.LoadSound(assetName); },
        [](CachedAsset& c, const std::shared_ptr<engine::AudioClip>& v) { c.sound = v; });
}
