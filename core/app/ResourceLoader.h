#pragma once
// Assets from downloaded content bundles, cached by bundle and asset name. Asking
// for an asset of a bundle that is not loaded is a programming error the caller
// must avoid: it throws ResourceNotLoadedError.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/app/Singletons.h"

namespace engine {
class AudioClip;
namespace render {
struct Sprite;
class Texture;
}  // namespace render
}  // namespace engine

class ResourceNotLoadedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourceLoader : public MonoSingletonSelfGenerating<ResourceLoader> {
public:
    // One cache entry; each getter fills and reads only its own kind.
    struct CachedAsset {
        std::string font;  // a font family name
        std::shared_ptr<engine::render::Sprite> sprite;
        std::shared_ptr<const engine::render::Texture> texture;
        engine::Ref<engine::GameObject> prefab;
        std::shared_ptr<engine::AudioClip> sound;
    };

    std::string GetFontFromBundle(std::string_view bundleName, std::string_view assetName);
    std::shared_ptr<engine::render::Sprite> GetSpriteFromBundle(std::string_view bundleName, std::string_view assetName);
    std::shared_ptr<const engine::render::Texture> GetTextureFromBundle(std::string_view bundleName,
                                                                        std::string_view assetName);
    engine::GameObject* GetPrefabFromBundle(std::string_view bundleName, std::string_view assetName);
    std::shared_ptr<engine::AudioClip> GetSoundFromBundle(std::string_view bundleName, std::string_view assetName);

    // Keys are bundle name + "_" + asset name.
    bool CacheHasAsset(const std::string& key) const { return cachedAssets.count(key) > 0; }
    const CachedAsset* GetObjectFromCache(const std::string& key) const;
    void PutAssetInCache(const std::string& key, CachedAsset asset);
    static std::string CacheKey(std::string_view bundleName, std::string_view assetName);

    void Init() {}

    bool initialized = false;
    std::map<std::string, CachedAsset> cachedAssets;

private:
    template <class Get, class Load, class Put>
    auto GetAsset(const char* kind, std::string_view bundleName, std::string_view assetName, Get get, Load load,
                  Put put);
};
