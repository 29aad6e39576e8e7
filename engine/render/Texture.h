#pragma once
// Drawing resources: a texture (premultiplied RGBA8, ready for blending) and a
// sprite (a named area of a texture with an optional 9-slice border).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine::render {

struct Image;

class Texture {
public:
    Texture(int width, int height);  // fully transparent
    static std::shared_ptr<Texture> FromImage(const Image& image);

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied R G B A, rows top to bottom.
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* at(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    uint8_t* at(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    Image ToImage() const;  // back to straight alpha

    // What the texture is called (a downloaded picture's file name); may be empty.
    std::string name;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

// 9-slice borders in sprite pixels, measured inwards from each edge.
struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    constexpr bool operator==(const Borders&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;        // area of the texture in pixels, top-left origin
    Borders border;   // for sliced drawing
    bool placeholder = false;  // stands in for something that failed to load

    // The size the sprite has when drawn one texel per pixel.
    Vector2 nativeSize() const { return rect.size(); }

    static std::shared_ptr<Sprite> Whole(std::string name, std::shared_ptr<const Texture> texture,
                                         Borders border = {});
};

}  // namespace engine::render
