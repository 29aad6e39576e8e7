#pragma once
// A hot-swap style: the art a re-skin takes for each slot. The base style
// answers backgrounds, popup art and nothing else; remote pictures it names
// are fetched through the download queue and kept in `preloadedTextures`.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "ui/themes/HotSwapSpriteType.h"

namespace engine::render {
class Texture;
struct Sprite;
}  // namespace engine::render

class HBHotSwapLookup : public std::enable_shared_from_this<HBHotSwapLookup> {
public:
    using Sprite = std::shared_ptr<const engine::render::Sprite>;
    using Texture = std::shared_ptr<engine::render::Texture>;
    using ImageCallback = std::function<void(const std::string& assetName, const Texture& texture)>;
    using TextureMap = std::map<std::string, Texture>;

    virtual ~HBHotSwapLookup() = default;

    engine::Color EMPTY{0, 0, 0, 0};
    Sprite lobbyBackground;
    Sprite gameplayBackground;
    Sprite popupBackground;
    Sprite popupBanner;
    // Shared between a style and its clones.
    std::shared_ptr<TextureMap> preloadedTextures = std::make_shared<TextureMap>();

    virtual void DoBeginLogic() {}
    virtual Sprite GetSprite(HotSwapSpriteType type) const;
    virtual Texture GetTexture(HotSwapSpriteType type);
    virtual engine::Color GetColor(HotSwapSpriteType type) const;
    virtual bool GetBool(HotSwapSpriteType type) const;

    // A remote picture already at hand (preloaded or in the local store); else
    // a download starts for a later call and nothing is returned.
    Texture GetImage(const std::string& assetName);
    // The local copy at once, else a queued download from the title's remote assets address.
    void DownloadImage(const std::string& assetName, ImageCallback callback);
    void SetPreloadedTexture(const std::string& assetName, Texture texture);
    void ReleaseResources();
    virtual std::shared_ptr<HBHotSwapLookup> Clone() const { return std::make_shared<HBHotSwapLookup>(*this); }

    // A sprite of the whole texture (pivot at the centre, 100 pixels per unit).
    static Sprite SpriteFromTexture(const Texture& texture);
};
