#pragma once
// Pictures that arrive over the network: only PNG and JPEG are taken, and the
// renderer's decoder (which bounds the size from the header) does the work.
#include <optional>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

// Safe to call on any thread. Other formats and damaged data give nothing.
std::optional<render::Image> DecodeImage(std::string_view bytes);

}  // namespace engine
