#pragma once
// The encrypted-preferences cipher package: the three operations the preference
// layer needs (encipher a text under a password, decipher it, digest bytes).
//
// This scrambles stored values; it protects nothing, because the per-key
// password can be rebuilt by anyone who has the app. Never keep a secret or
// anything integrity-relevant behind it (secrets go to CredentialStore).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PrefsCipher {
public:
    virtual ~PrefsCipher() = default;

    virtual std::string Encrypt(std::string_view text, std::string_view password) = 0;
    // nullopt when the text was not made by Encrypt under this password.
    virtual std::optional<std::string> Decrypt(std::string_view text, std::string_view password) = 0;
    // Raw digest bytes of `bytes`.
    virtual std::string Digest(std::string_view bytes) = 0;

    // The device's package (AesGcmPrefsCipher).
    static PrefsCipher& Default();
};

// AES-256-GCM under SHA-256 of the password's UTF-8 bytes, a fresh random
// 12-byte nonce per text; the text is Base64 of nonce | ciphertext | 16-byte tag.
// Digest is SHA-256.
class AesGcmPrefsCipher : public PrefsCipher {
public:
    static constexpr size_t kNonceSize = 12;
    static constexpr size_t kTagSize = 16;

    std::string Encrypt(std::string_view text, std::string_view password) override;
    std::optional<std::string> Decrypt(std::string_view text, std::string_view password) override;
    std::string Digest(std::string_view bytes) override;
};

}  // namespace platform
