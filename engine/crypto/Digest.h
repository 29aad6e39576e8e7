#pragma once
// Message digests and keyed hashes over OpenSSL's EVP layer.
#include <string>
#include <string_view>

namespace engine {

class Digest {
public:
    // Raw digests (64, 32, 20 and 16 bytes).
    static std::string Sha512(std::string_view data);
    static std::string Sha256(std::string_view data);
    static std::string Sha1(std::string_view data);
    static std::string Md5(std::string_view data);
    // Lowercase hexadecimal, two digits per byte.
    static std::string Sha512Hex(std::string_view data);
    static std::string Sha256Hex(std::string_view data);
    static std::string Sha1Hex(std::string_view data);
    static std::string Md5Hex(std::string_view data);

    static std::string HmacSha256(std::string_view key, std::string_view data);
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);

    static std::string ToHex(std::string_view bytes);
    // Compares without an early exit, for tags and signatures.
    static bool SafeEquals(std::string_view a, std::string_view b);
};

}  // namespace engine
