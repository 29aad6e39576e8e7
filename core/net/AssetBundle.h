#pragma once
// A loaded content bundle (templates and sounds downloaded from the content server).
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
class GameObject;
namespace render {
struct Sprite;
class Texture;
}  // namespace render
}  // namespace engine

class AssetBundle {
public:
    explicit AssetBundle(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The bundle's assets by kind and name (empty when it has none of that name).
    // Downloads hold no assets yet; the downloads issue fills them.
    virtual ~AssetBundle() = default;
    virtual std::string LoadFont(std::string_view /*assetName*/) const { return {}; }
    virtual std::shared_ptr<engine::render::Sprite> LoadSprite(std::string_view /*assetName*/) const { return nullptr; }
    virtual std::shared_ptr<const engine::render::Texture> LoadTexture(std::string_view /*assetName*/) const {
        return nullptr;
    }
    virtual engine::GameObject* LoadPrefab(std::string_view /*assetName*/) const { return nullptr; }
    virtual std::shared_ptr<engine::AudioClip> LoadSound(std::string_view /*assetName*/) const { return nullptr; }

private:
    std::string name_;
};
