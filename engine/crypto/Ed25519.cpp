/*
 * Wraps OpenSSL's raw-key calls so that callers handle only byte strings. The seed is the whole
 * private key: signing and deriving the public key both rebuild an OpenSSL key from it on each
 * call, and nothing is cached. Smart pointers free the key and context on the early returns.
 */
#include "engine/crypto/Ed25519.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/SecureRandom.h"

namespace engine {

namespace {
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kSignatureSize = 64;

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using MdPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

KeyPtr PrivateKey(std::string_view seed) {
    // Callers test for this null. The deleter is a function pointer, so even an empty pointer has
    // to be given one.
    if (seed.size() != kKeySize) return KeyPtr(nullptr, &EVP_PKEY_free);
    return KeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Bytes(seed), seed.size()), &EVP_PKEY_free);
}
}  // namespace

Ed25519::KeyPair Ed25519::Generate() {
    KeyPair pair;
    pair.seed = SecureRandom::Bytes(kKeySize);
    // If derivation fails the public key is left empty rather than reported, so an empty publicKey
    // is the sign of failure.
    pair.publicKey = PublicKeyOf(pair.seed).value_or(std::string());
    return pair;
}

std::optional<std::string> Ed25519::PublicKeyOf(std::string_view seed) {
    KeyPtr key = PrivateKey(seed);
    if (!key) return std::nullopt;
    std::string out(kKeySize, '\0');
    std::size_t size = out.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(out.data()), &size) != 1 ||
        size != kKeySize)
        return std::nullopt;
    return out;
}

std::optional<std::string> Ed25519::Sign(std::string_view seed, std::string_view message) {
    KeyPtr key = PrivateKey(seed);
    if (!key) return std::nullopt;
    MdPtr ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument must be null because Ed25519 does its own hashing. It also takes the
    // whole message in one call, not in pieces.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return std::nullopt;
    std::string out(kSignatureSize, '\0');
    // Passed in as the buffer's capacity and overwritten with the signature's length.
    std::size_t size = out.size();
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, Bytes(message),
                       message.size()) != 1 ||
        size != kSignatureSize)
        return std::nullopt;
    return out;
}

bool Ed25519::Verify(std::string_view publicKey, std::string_view message, std::string_view signature) {
    if (publicKey.size() != kKeySize || signature.size() != kSignatureSize) return false;
    KeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Bytes(publicKey), publicKey.size()),
               &EVP_PKEY_free);
    if (!key) return false;
    MdPtr ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Only 1 means a valid signature; OpenSSL may report errors with other values, including
    // negative ones, so a plain truth test would be wrong.
    return EVP_DigestVerify(ctx.get(), Bytes(signature), signature.size(), Bytes(message), message.size()) == 1;
}

}  // namespace engine
