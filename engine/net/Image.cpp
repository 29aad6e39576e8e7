#include "engine/net/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace engine {
namespace {

const char* Kind(std::string_view b) {
    if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return "PNG";
    if (b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0) return "JPG";
    return nullptr;
}

// Pictures from a server are bounded so one answer cannot exhaust memory;
// the size is read from the header before anything is decoded.
constexpr uint32_t kMaxSide = 8192;

uint32_t Be(std::string_view b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

bool HeaderSizeOk(std::string_view b, const char* kind) {
    uint32_t w = 0, h = 0;
    if (kind[0] == 'P') {
        // Signature, then the IHDR chunk: length, type, width, height.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR") return false;
        w = Be(b, 16, 4);
        h = Be(b, 20, 4);
    } else {
        // Walk the markers up to the first start-of-frame.
        size_t i = 2;
        for (;;) {
            while (i < b.size() && uint8_t(b[i]) == 0xFF) ++i;
            if (i + 3 > b.size()) return false;
            const uint8_t marker = uint8_t(b[i]);
            const size_t len = Be(b, i + 1, 2);
            if (len < 2) return false;
            const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                if (i + 8 > b.size()) return false;
                h = Be(b, i + 4, 2);
                w = Be(b, i + 6, 2);
                break;
            }
            i += 1 + len;
        }
    }
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::string_view bytes) {
    const char* kind = Kind(bytes);
    if (!kind || !HeaderSizeOk(bytes, kind)) return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, kind);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    std::optional<DecodedImage> out;
    if (rgba->w > 0 && rgba->h > 0 && uint32_t(rgba->w) <= kMaxSide && uint32_t(rgba->h) <= kMaxSide) {
        DecodedImage img;
        img.width = rgba->w;
        img.height = rgba->h;
        const size_t row = size_t(rgba->w) * 4;
        img.rgba.resize(row * size_t(rgba->h));
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(img.rgba.data() + row * size_t(y), static_cast<const uint8_t*>(rgba->pixels) + size_t(rgba->pitch) * size_t(y), row);
        }
        SDL_UnlockSurface(rgba);
        out = std::move(img);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
