/*
 * The named digests pass their OpenSSL algorithm to one helper, and each Hex variant runs the raw
 * result through ToHex. Raw and hex forms are both plain strings, so callers must keep them apart:
 * SafeEquals on a raw digest and its hex text fails on length alone. An OpenSSL failure throws
 * rather than returning an empty digest.
 */
#include "engine/crypto/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace engine {
namespace {

std::string Hash(const EVP_MD* md, std::string_view data) {
    // Sized for the largest digest; `len` receives the length actually written.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return std::string(reinterpret_cast<const char*>(out), len);
}

}  // namespace

std::string Digest::Sha512(std::string_view data) { return Hash(EVP_sha512(), data); }
std::string Digest::Sha256(std::string_view data) { return Hash(EVP_sha256(), data); }
std::string Digest::Sha1(std::string_view data) { return Hash(EVP_sha1(), data); }
std::string Digest::Md5(std::string_view data) { return Hash(EVP_md5(), data); }
std::string Digest::Sha512Hex(std::string_view data) { return ToHex(Sha512(data)); }
std::string Digest::Sha256Hex(std::string_view data) { return ToHex(Sha256(data)); }
std::string Digest::Sha1Hex(std::string_view data) { return ToHex(Sha1(data)); }
std::string Digest::Md5Hex(std::string_view data) { return ToHex(Md5(data)); }

std::string Digest::HmacSha256(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &len)) {
        throw std::runtime_error("hmac failed");
    }
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string Digest::HmacSha256Hex(std::string_view key, std::string_view data) {
    return ToHex(HmacSha256(key, data));
}

std::string Digest::ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps bytes above 0x7f from becoming negative indexes. 0xAF gives 10 and
    // 15, hence "af".
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 0x0f]);
    }
    return out;
}

bool Digest::SafeEquals(std::string_view a, std::string_view b) {
    // Unequal lengths return at once, since CRYPTO_memcmp takes one count for both buffers. The
    // time taken can therefore reveal a length mismatch, but not where the contents differ.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine
