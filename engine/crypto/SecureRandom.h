#pragma once
// Unpredictable bytes from the system's generator, for keys, nonces and ids.
#include <cstddef>
#include <string>

namespace engine {

class SecureRandom {
public:
    static std::string Bytes(std::size_t count);
    // 2 * byteCount lowercase hex digits.
    static std::string Hex(std::size_t byteCount);
};

}  // namespace engine
