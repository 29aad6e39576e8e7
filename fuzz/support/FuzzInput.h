#pragma once
// What every fuzz target needs: the input as text and a muted log (the fuzzer
// runs millions of inputs; the lines would only cost time).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"

namespace hbfuzz {

inline void Quiet() {
    static const bool muted = (engine::Log::SetEcho(false), true);
    (void)muted;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace hbfuzz
