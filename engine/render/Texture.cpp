/*
 * Converts between the straight alpha of an Image and the premultiplied pixels of a Texture, and
 * wraps textures in sprites. FromImage takes a zero-filled texture from TextureRegistry::Make, so
 * it is listed there, and writes each colour scaled by its alpha. ToImage divides the alpha out
 * again.
 */
#include "engine/render/Texture.h"

#include "engine/render/Image.h"
#include "engine/render/TextureRegistry.h"

namespace engine::render {

// Negative sizes become 0, and the cast makes the product size_t, not int.
Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    auto tex = TextureRegistry::Make(image.width, image.height);
    if (!image.valid()) return tex;  // transparent rather than reading past the data
    size_t n = static_cast<size_t>(image.width) * image.height;
    const uint8_t* src = image.pixels.data();
    uint8_t* dst = tex->pixels_.data();
    for (size_t i = 0; i < n; ++i, src += 4, dst += 4) {
        unsigned a = src[3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        dst[0] = static_cast<uint8_t>((src[0] * a + 127) / 255);
        dst[1] = static_cast<uint8_t>((src[1] * a + 127) / 255);
        dst[2] = static_cast<uint8_t>((src[2] * a + 127) / 255);
        dst[3] = static_cast<uint8_t>(a);
    }
    return tex;
}

Image Texture::ToImage() const {
    Image img(width_, height_);
    size_t n = static_cast<size_t>(width_) * height_;
    const uint8_t* src = pixels_.data();
    uint8_t* dst = img.pixels.data();
    for (size_t i = 0; i < n; ++i, src += 4, dst += 4) {
        unsigned a = src[3];
        // The round trip is lossy: 100 at alpha 128 gives (25500 + 64) / 128 = 199.
        for (int c = 0; c < 3; ++c)
            dst[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (src[c] * 255u + a / 2) / a));
        dst[3] = static_cast<uint8_t>(a);
    }
    return img;
}

std::shared_ptr<Sprite> Sprite::Whole(std::string name, std::shared_ptr<const Texture> texture, Borders border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // Reads the size before the next line moves the pointer away.
    if (texture) s->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    s->texture = std::move(texture);
    s->border = border;
    return s;
}

}  // namespace engine::render
