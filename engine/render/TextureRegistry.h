#pragma once
// The live textures, in creation order, for the memory read-outs of the debug
// tools. The engine's and the game's texture makers list what they make here;
// an entry leaves when its texture is destroyed (the registry holds no
// ownership). Safe from any thread; a walk holds the lock, so a visitor must
// not make textures.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine::render {

class Texture;

class TextureRegistry {
public:
    // A new, fully transparent texture, listed while it exists.
    static std::shared_ptr<Texture> Make(int width, int height);
    // Lists a texture made elsewhere; called once, where it is made.
    static void Track(const std::shared_ptr<const Texture>& texture);
    // Visits the live textures oldest first until the visitor returns false.
    static void Walk(const std::function<bool(const Texture&)>& visit);
    static size_t Count();
    // Bytes a texture's pixels take at run time: width x height x 4.
    static long long RuntimeMemorySize(const Texture& texture);
};

}  // namespace engine::render
