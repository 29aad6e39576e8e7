#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "engine/crypto/Digest.h"

namespace engine {

std::string SecureRandom::Bytes(std::size_t count) {
    std::string out(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        // Never fall back to a weaker source: callers use these bytes as keys.
        throw std::runtime_error("secure random source unavailable");
    }
    return out;
}

std::string SecureRandom::Hex(std::size_t byteCount) { return Digest::ToHex(Bytes(byteCount)); }

}  // namespace engine
