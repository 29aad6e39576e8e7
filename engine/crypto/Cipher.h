#pragma once
// Authenticated encryption of short texts (AES-256-GCM, random 96-bit nonce),
// written out as Base64 so a text store can keep it. A tampered text, a wrong
// key or a text that was never enciphered all decrypt to nullopt, which lets
// callers fall back to reading the stored value as plain text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CipherKey {
    std::array<std::uint8_t, 32> bytes{};
};

class Cipher {
public:
    // PBKDF2-HMAC-SHA256.
    static CipherKey DeriveKey(std::string_view password, std::string_view salt,
                               int iterations = kPasswordIterations);
    static CipherKey RandomKey();

    static std::string Encrypt(std::string_view plain, const CipherKey& key);
    static std::optional<std::string> Decrypt(std::string_view text, const CipherKey& key);

    // Password form: a fresh random salt per text, kept inside the text, so
    // equal values under one password never look alike.
    static std::string EncryptWithPassword(std::string_view plain, std::string_view password);
    static std::optional<std::string> DecryptWithPassword(std::string_view text, std::string_view password);

    static constexpr int kPasswordIterations = 10000;
};

}  // namespace engine
