#pragma once
// Ed25519 signatures over raw keys: a 32-byte private seed, a 32-byte public
// key and 64-byte signatures, all as raw bytes in strings.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Ed25519 {
public:
    struct KeyPair {
        std::string seed;
        std::string publicKey;
    };
    // A new pair from the system's generator.
    static KeyPair Generate();
    // The public key of a seed; nullopt for a seed that is not 32 bytes.
    static std::optional<std::string> PublicKeyOf(std::string_view seed);
    // The signature of `message`; nullopt for a bad seed.
    static std::optional<std::string> Sign(std::string_view seed, std::string_view message);
    // False for any malformed key or signature as well as a wrong one.
    static bool Verify(std::string_view publicKey, std::string_view message, std::string_view signature);
};

}  // namespace engine
