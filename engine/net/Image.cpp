/*
 * Compares the leading bytes with the eight-byte PNG and three-byte JPEG signatures before the
 * renderer's decoder sees the data.
 */
#include "engine/net/Image.h"

#include <cstring>

namespace engine {

std::optional<render::Image> DecodeImage(std::string_view b) {
    const bool png = b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpg = b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0;
    if (!png && !jpg) return std::nullopt;
    return render::DecodeImage(b.data(), b.size());
}

}  // namespace engine
