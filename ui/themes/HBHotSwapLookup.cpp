/*
 * Answers which sprite, texture, colour or flag a style gives for a slot, and finds pictures by
 * asset name. Lookups go from the in-memory map to the local store and then to the download queue.
 * The map is shared with clones, so a picture loaded by one is available to all of them.
 */
#include "ui/themes/HBHotSwapLookup.h"

#include <array>

#include "engine/render/Texture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "ui/themes/QueuedResourceDownloader.h"

std::string_view HotSwapSpriteTypeName(HotSwapSpriteType type) {
    // Indexed by the enum's numeric value, so the order here must follow the enum. A value outside
    // the table gives an empty view.
    static constexpr std::array<std::string_view, 10> kNames{
        "background",          "popupBackground",     "popupBanner",      "chapterBackground",
        "answerBGSpriteRegular", "answerBGSpritePress", "questionDarkenSprite", "questionTextColor",
        "questionTextShadow",  "categoryPopupBackground"};
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

HBHotSwapLookup::Sprite HBHotSwapLookup::GetSprite(HotSwapSpriteType type) const {
    switch (type) {
        case HotSwapSpriteType::background:
            // The scene is checked on each call, so the same slot can give different art in the
            // game and outside it.
            return MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game ? gameplayBackground
                                                                                       : lobbyBackground;
        case HotSwapSpriteType::popupBackground: return popupBackground;
        case HotSwapSpriteType::popupBanner: return popupBanner;
        default: return nullptr;
    }
}

HBHotSwapLookup::Texture HBHotSwapLookup::GetTexture(HotSwapSpriteType) { return nullptr; }
engine::Color HBHotSwapLookup::GetColor(HotSwapSpriteType) const { return EMPTY; }
bool HBHotSwapLookup::GetBool(HotSwapSpriteType) const { return false; }

HBHotSwapLookup::Texture HBHotSwapLookup::GetImage(const std::string& assetName) {
    // An entry counts as found even if its texture is null, in which case null is returned and no
    // download starts.
    if (auto it = preloadedTextures->find(assetName); it != preloadedTextures->end()) return it->second;
    if (QueuedResourceDownloader::AssetCached(assetName)) {
        if (Texture texture = QueuedResourceDownloader::LoadLocally(MetaGameBehavior::Current().RemoteAssetsURL(),
                                                                    assetName)) {
            (*preloadedTextures)[assetName] = texture;
            return texture;
        }
    }
    // No callback is passed, so the result is not put in the map here; a later call picks the
    // picture up from the local store.
    DownloadImage(assetName, nullptr);
    return nullptr;
}

// The callback may run before this returns: at once for a cached asset, or with a null texture
// when there is no downloader. Callers must be ready for both.
void HBHotSwapLookup::DownloadImage(const std::string& assetName, ImageCallback callback) {
    const std::string address = MetaGameBehavior::Current().RemoteAssetsURL();
    if (!QueuedResourceDownloader::AssetCached(assetName)) {
        if (QueuedResourceDownloader* downloader = QueuedResourceDownloader::Instance())
            downloader->DownloadAsset(assetName, address, std::move(callback));
        else if (callback)
            callback(assetName, nullptr);
    } else if (callback) {
        callback(assetName, QueuedResourceDownloader::LoadLocally(address, assetName));
    }
}

void HBHotSwapLookup::SetPreloadedTexture(const std::string& assetName, Texture texture) {
    (*preloadedTextures)[assetName] = std::move(texture);
}

// Empties the map for every clone as well. Textures still held elsewhere stay alive through their
// shared pointers.
void HBHotSwapLookup::ReleaseResources() { preloadedTextures->clear(); }

HBHotSwapLookup::Sprite HBHotSwapLookup::SpriteFromTexture(const Texture& texture) {
    // The name is read through the pointer below, so null has to be handled first.
    if (!texture) return nullptr;
    return engine::render::Sprite::Whole(texture->name, texture);
}
