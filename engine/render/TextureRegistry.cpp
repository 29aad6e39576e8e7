#include "engine/render/TextureRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::render {

namespace {

struct Live {
    std::mutex lock;
    // Appended as textures are made, so the order is creation order.
    std::vector<std::weak_ptr<const Texture>> textures;
    size_t sinceSweep = 0;
};

// Never destroyed: textures held by statics may die after everything else.
Live& Textures() {
    static Live* live = new Live();
    return *live;
}

void Sweep(Live& live) {
    auto& list = live.textures;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return t.expired(); }), list.end());
    live.sinceSweep = 0;
}

}  // namespace

std::shared_ptr<Texture> TextureRegistry::Make(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    Track(texture);
    return texture;
}

void TextureRegistry::Track(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return;
    Live& live = Textures();
    std::lock_guard<std::mutex> guard(live.lock);
    // Glyph pages and shapes come and go: drop the dead entries now and then.
    if (++live.sinceSweep >= 256) Sweep(live);
    live.textures.push_back(texture);
}

void TextureRegistry::Walk(const std::function<bool(const Texture&)>& visit) {
    Live& live = Textures();
    std::lock_guard<std::mutex> guard(live.lock);
    for (const auto& entry : live.textures)
        if (std::shared_ptr<const Texture> texture = entry.lock())
            if (!visit(*texture)) return;
}

size_t TextureRegistry::Count() {
    Live& live = Textures();
    std::lock_guard<std::mutex> guard(live.lock);
    Sweep(live);
    return live.textures.size();
}

long long TextureRegistry::RuntimeMemorySize(const Texture& texture) {
    return static_cast<long long>(texture.width()) * texture.height() * 4;
}

}  // namespace engine::render
