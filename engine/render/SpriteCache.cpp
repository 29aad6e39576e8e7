/*
 * Resolves a name to a shared sprite through two maps, one for sprites that exist and one for
 * placeholders handed out in their absence. The search tries stored sprites, then generated
 * shapes, then decodes whatever bytes the installed lookup returns, and stores a success for next
 * time. Once a placeholder is recorded for a name the search is not repeated, until adding,
 * removing or clearing drops that record.
 */
#include "engine/render/SpriteCache.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Shapes.h"

namespace engine::render {

SpriteCache& SpriteCache::Default() {
    static SpriteCache* cache = new SpriteCache();  // lives to exit, like the textures it holds
    return *cache;
}

std::shared_ptr<const Sprite> SpriteCache::Find(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    // Get has already failed on this name, so the lookup is not asked again. Setting a new lookup
    // does not reset this; Remove and Clear do.
    if (placeholders_.count(name)) return nullptr;
    std::shared_ptr<const Sprite> made;
    if (name.rfind("shape/", 0) == 0) made = MakeShapeSprite(name);
    if (!made && lookup_) {
        if (auto bytes = lookup_(name)) {
            if (auto img = DecodeImage(*bytes)) made = Sprite::Whole(name, Texture::FromImage(*img));
            else Log::Warning("Sprite '" + name + "' is not a readable picture");
        }
    }
    // Only successes are stored. A failed Find leaves no trace, so the next one runs the lookup
    // again.
    if (made) sprites_.emplace(name, made);
    return made;
}

std::shared_ptr<const Sprite> SpriteCache::Get(const std::string& name) {
    if (auto found = Find(name)) return found;
    auto it = placeholders_.find(name);
    if (it != placeholders_.end()) return it->second;
    Log::Warning("Sprite '" + name + "' not found; drawing a placeholder");
    auto ph = MakePlaceholderSprite(name);
    placeholders_.emplace(name, ph);
    return ph;
}

bool SpriteCache::IsMissing(const std::string& name) const { return placeholders_.count(name) > 0; }

void SpriteCache::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    // Without this, IsMissing would go on reporting true for a sprite that now exists.
    placeholders_.erase(sprite->name);
    sprites_[sprite->name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteCache::LoadBytes(const std::string& name, const std::vector<uint8_t>& bytes,
                                                     Borders border) {
    auto img = DecodeImage(bytes);
    if (!img) {
        Log::Warning("Sprite '" + name + "' is not a readable picture");
        return nullptr;
    }
    std::shared_ptr<const Sprite> s = Sprite::Whole(name, Texture::FromImage(*img), border);
    Add(s);
    return s;
}

std::shared_ptr<const Sprite> SpriteCache::LoadFile(const std::string& name, const std::string& path, Borders border) {
    auto img = LoadImageFile(path);
    if (!img) {
        Log::Warning("Sprite '" + name + "': cannot read " + path);
        return nullptr;
    }
    std::shared_ptr<const Sprite> s = Sprite::Whole(name, Texture::FromImage(*img), border);
    Add(s);
    return s;
}

void SpriteCache::Remove(const std::string& name) {
    sprites_.erase(name);
    placeholders_.erase(name);
}

void SpriteCache::Clear() {
    sprites_.clear();
    placeholders_.clear();
}

}  // namespace engine::render
