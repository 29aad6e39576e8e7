#pragma once
// Sprites by name: generated shapes ("shape/..."), sprites added or loaded by
// the game, and pictures fetched through a lookup the resources module sets.
// A missing sprite never fails: it becomes the placeholder checker, logged once.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::render {

class SpriteCache {
public:
    // Bytes of a PNG/JPEG for a sprite name, or nothing when there is none.
    using Lookup = std::function<std::optional<std::vector<uint8_t>>(const std::string& name)>;

    static SpriteCache& Default();

    void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }

    // Never null.
    std::shared_ptr<const Sprite> Get(const std::string& name);
    // Null when nothing by that name can be found; logs nothing.
    std::shared_ptr<const Sprite> Find(const std::string& name);
    bool IsMissing(const std::string& name) const;

    void Add(std::shared_ptr<const Sprite> sprite);
    // Decode and add; null (and a log line) when the data is not a picture.
    std::shared_ptr<const Sprite> LoadBytes(const std::string& name, const std::vector<uint8_t>& bytes,
                                            Borders border = {});
    std::shared_ptr<const Sprite> LoadFile(const std::string& name, const std::string& path, Borders border = {});

    void Remove(const std::string& name);
    void Clear();
    size_t size() const { return sprites_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<const Sprite>> placeholders_;
    Lookup lookup_;
};

}  // namespace engine::render
