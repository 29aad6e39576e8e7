#pragma once
// PNG without the alpha channel, for screenshots sent elsewhere.
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine::render {

// 8-bit RGB; empty (and a log line) on failure.
std::vector<uint8_t> EncodePngRgb(const Image& image);

}  // namespace engine::render
