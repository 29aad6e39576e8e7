#pragma once
// A decoded picture in memory: 8-bit RGBA, rows top to bottom, no padding.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// PNG or JPEG bytes (recognised by their signature; other formats are refused).
// Safe to call on any thread.
std::optional<DecodedImage> DecodeImage(std::string_view bytes);

}  // namespace engine
