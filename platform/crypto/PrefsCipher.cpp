/*
 * Turns a text into a self-contained Base64 string under a password and back, using OpenSSL's
 * AES-256-GCM. Encrypt puts the nonce and the tag into its output, so Decrypt needs only that
 * string and the same password. Encrypt throws when OpenSSL fails, while Decrypt answers nullopt
 * for bad input and for a failed step alike.
 */
#include "platform/crypto/PrefsCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/crypto/SecureRandom.h"

namespace platform {
namespace {

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The digest is 32 bytes for a password of any length, which is exactly the key size AES-256
// takes.
std::string KeyOf(std::string_view password) { return engine::Digest::Sha256(password); }

}  // namespace

PrefsCipher& PrefsCipher::Default() {
    static AesGcmPrefsCipher cipher;
    return cipher;
}

std::string AesGcmPrefsCipher::Encrypt(std::string_view text, std::string_view password) {
    const std::string key = KeyOf(password);
    const std::string nonce = engine::SecureRandom::Bytes(kNonceSize);
    std::string out = nonce;
    // Room for all three parts: a 5-byte text gives 12 + 5 + 16 = 33 bytes, which Base64 turns
    // into 44 characters. GCM adds no padding, so the ciphertext is as long as the text.
    out.resize(kNonceSize + text.size() + kTagSize);
    auto* c = reinterpret_cast<unsigned char*>(out.data()) + kNonceSize;
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, tail = 0;
    // The order matters: the cipher is chosen first, then the nonce length, then key and nonce are
    // set. The tag exists only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(key), U(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), c, &len, U(text), int(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), c + len, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), c + text.size()) != 1) {
        throw std::runtime_error("preference encryption failed");
    }
    return engine::Encoding::Base64Encode(out);
}

std::optional<std::string> AesGcmPrefsCipher::Decrypt(std::string_view text, std::string_view password) {
    auto raw = engine::Encoding::Base64Decode(text);
    // 28 bytes are the nonce and tag of an empty text; a shorter input would make the length
    // arithmetic below wrap around.
    if (!raw || raw->size() < kNonceSize + kTagSize) return std::nullopt;
    std::string_view all(*raw);
    std::string_view nonce = all.substr(0, kNonceSize);
    std::string_view body = all.substr(kNonceSize, all.size() - kNonceSize - kTagSize);
    std::string tag(all.substr(all.size() - kTagSize));
    const std::string key = KeyOf(password);
    std::string plain(body.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(plain.data());
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, tail = 0;
    // The expected tag must be set before the final call, which is the one that compares it.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(key), U(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), p, &len, U(body), int(body.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1) {
        return std::nullopt;
    }
    // Nothing is handed out before the tag has been checked here.
    if (EVP_DecryptFinal_ex(ctx.get(), p + len, &tail) != 1) return std::nullopt;
    plain.resize(static_cast<size_t>(len + tail));
    return plain;
}

std::string AesGcmPrefsCipher::Digest(std::string_view bytes) { return engine::Digest::Sha256(bytes); }

}  // namespace platform
