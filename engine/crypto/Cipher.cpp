/*
 * Two text formats, one for a ready key and one for a password, share the same pair of helpers.
 * Seal adds the encrypted part behind a header and Open takes it apart again; the public methods
 * pick the header and key and handle the Base64 step. The first byte tells the formats apart, so
 * neither decrypt method accepts the other's texts. OpenSSL failures while encrypting or deriving
 * a key throw, whereas a text that can't be opened gives nullopt.
 */
#include "engine/crypto/Cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "engine/crypto/Encoding.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {
namespace {

// Layout (before Base64): version byte | [salt] | nonce | ciphertext | tag.
// The version byte and salt are authenticated as associated data.
constexpr std::uint8_t kKeyVersion = 1;
constexpr std::uint8_t kPasswordVersion = 2;
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
// The key form adds 1 + 12 + 16 = 29 bytes and the password form 45, before Base64. Five plain
// bytes under a key become 34 bytes, or 48 characters. Changing any of these sizes makes stored
// texts unreadable.
constexpr size_t kTagSize = 16;

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Appends nonce | ciphertext | tag to `out`, whose current content is the header.
void Seal(std::string& out, std::string_view plain, const CipherKey& key) {
    const std::string header = out;
    // GCM needs a new nonce for each message under a key; a repeat would expose relations between
    // the texts and undermine the tag.
    const std::string nonce = SecureRandom::Bytes(kNonceSize);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // GCM ciphertext is as long as its input, so the tag goes right after it at c + plain.size().
    std::string cipher(plain.size() + kTagSize, '\0');
    auto* c = reinterpret_cast<unsigned char*>(cipher.data());
    // The order matters: cipher, nonce length, key and nonce, associated data (null output), text,
    // and the tag only after the final step. The first failure skips the rest.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), U(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, U(header), int(header.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), c, &len, U(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), c + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), c + plain.size()) != 1) {
        throw std::runtime_error("encryption failed");
    }
    // Appending waits until every call has succeeded, so a throw leaves `out` holding just the
    // header.
    out += nonce;
    out += cipher;
}

// `header` is authenticated; `rest` is nonce | ciphertext | tag.
std::optional<std::string> Open(std::string_view header, std::string_view rest, const CipherKey& key) {
    // Also keeps the subtraction below from wrapping around. Exactly 28 bytes is valid and stands
    // for an empty text, so success can be an empty string, distinct from nullopt.
    if (rest.size() < kNonceSize + kTagSize) return std::nullopt;
    std::string_view nonce = rest.substr(0, kNonceSize);
    std::string_view body = rest.substr(kNonceSize, rest.size() - kNonceSize - kTagSize);
    std::string tag(rest.substr(rest.size() - kTagSize));
    Ctx ctx(EVP_CIPHER_CTX_new());
    std::string plain(body.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(plain.data());
    int len = 0;
    // Mirrors the sequence in Seal, except that the expected tag must be set before the final
    // step.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), U(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(header), int(header.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), p, &len, U(body), int(body.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1) {
        return std::nullopt;
    }
    // The tag check happens here; nothing decrypted is returned before it passes.
    if (EVP_DecryptFinal_ex(ctx.get(), p + len, &len) != 1) return std::nullopt;
    return plain;
}

}  // namespace

// The same password, salt and iteration count always give the same key. The count isn't stored in
// the text, so changing the default stops existing password texts from decrypting.
CipherKey Cipher::DeriveKey(std::string_view password, std::string_view salt, int iterations) {
    CipherKey key;
    if (iterations < 1 ||
        PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), U(salt), int(salt.size()), iterations,
                          EVP_sha256(), int(key.bytes.size()), key.bytes.data()) != 1) {
        throw std::runtime_error("key derivation failed");
    }
    return key;
}

CipherKey Cipher::RandomKey() {
    CipherKey key;
    const std::string bytes = SecureRandom::Bytes(key.bytes.size());
    std::copy(bytes.begin(), bytes.end(), key.bytes.begin());
    return key;
}

std::string Cipher::Encrypt(std::string_view plain, const CipherKey& key) {
    std::string out(1, char(kKeyVersion));
    Seal(out, plain, key);
    return Encoding::Base64Encode(out);
}

std::optional<std::string> Cipher::Decrypt(std::string_view text, const CipherKey& key) {
    auto raw = Encoding::Base64Decode(text);
    // The empty test has to come before the first byte is read.
    if (!raw || raw->empty() || std::uint8_t((*raw)[0]) != kKeyVersion) return std::nullopt;
    std::string_view all(*raw);
    return Open(all.substr(0, 1), all.substr(1), key);
}

std::string Cipher::EncryptWithPassword(std::string_view plain, std::string_view password) {
    const std::string salt = SecureRandom::Bytes(kSaltSize);
    std::string out(1, char(kPasswordVersion));
    out += salt;
    Seal(out, plain, DeriveKey(password, salt));
    return Encoding::Base64Encode(out);
}

std::optional<std::string> Cipher::DecryptWithPassword(std::string_view text, std::string_view password) {
    auto raw = Encoding::Base64Decode(text);
    // Rejecting a wrong length or version here avoids the slow key derivation for texts that can't
    // match. The header is 17 bytes: the version, then the salt.
    if (!raw || raw->size() < 1 + kSaltSize || std::uint8_t((*raw)[0]) != kPasswordVersion) return std::nullopt;
    std::string_view all(*raw);
    std::string_view header = all.substr(0, 1 + kSaltSize);
    return Open(header, all.substr(header.size()), DeriveKey(password, header.substr(1)));
}

}  // namespace engine
