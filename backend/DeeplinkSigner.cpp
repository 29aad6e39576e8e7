/*
 * Creates, loads and uses Ed25519 keys to sign deeplink payloads. The private key travels as the
 * Base64 text of a 32-byte seed, and the public key is derived from it whenever it is needed.
 * SignDeeplink checks a JSON payload, signs the fixed text that DeeplinkSigningText builds from it
 * and returns the payload with its signature, encoded for a URL. Failures come back as nullopt,
 * with a reason where the function takes an error string.
 */
#include "backend/DeeplinkSigner.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/crypto/Encoding.h"
#include "engine/crypto/SecureRandom.h"

namespace backend {
namespace {

using nlohmann::json;

// Missing and null both become empty text, and values other than strings become their JSON form.
// The number 5 and the string "5" thus give the same signing text.
std::string Text(const json& payload, const char* key) {
    auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// A payload grants when awards has any text or no_ads is a whole number above 0. Both 30 and "30"
// count; 0 and "30d" do not, because the number must use up the entire text.
bool Grants(const json& payload) {
    if (!Text(payload, "awards").empty()) return true;
    const std::string noAds = Text(payload, "no_ads");
    int value = 0;
    auto [end, ec] = std::from_chars(noAds.data(), noAds.data() + noAds.size(), value);
    return ec == std::errc() && end == noAds.data() + noAds.size() && value > 0;
}

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// The result holds null when OpenSSL refuses the seed, so callers test it before use.
KeyPtr KeyFromSeed(const std::string& seed) {
    return KeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                               reinterpret_cast<const unsigned char*>(seed.data()), seed.size()),
                  &EVP_PKEY_free);
}

}  // namespace

// Returns nullopt unless the text decodes to exactly 32 bytes; LoadOrCreateDeeplinkKeys uses this
// to validate a loaded key.
std::optional<std::string> DeeplinkPublicKey(const std::string& privateKeyBase64) {
    const auto seed = engine::Encoding::Base64Decode(privateKeyBase64);
    if (!seed || seed->size() != 32) return std::nullopt;
    KeyPtr key = KeyFromSeed(*seed);
    unsigned char raw[32];
    size_t length = sizeof raw;
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), raw, &length) != 1 || length != sizeof raw) return std::nullopt;
    return engine::Encoding::Base64Encode(std::string_view(reinterpret_cast<const char*>(raw), length));
}

DeeplinkKeyPair GenerateDeeplinkKeyPair() {
    DeeplinkKeyPair pair;
    pair.privateKey = engine::Encoding::Base64Encode(engine::SecureRandom::Bytes(32));
    // The public key is left empty if it cannot be derived.
    pair.publicKey = DeeplinkPublicKey(pair.privateKey).value_or("");
    return pair;
}

// Returns the existing pair when the file is there and otherwise writes a new one, readable and
// writable by its owner only. A file that exists but is unusable is reported, never overwritten.
std::optional<DeeplinkKeyPair> LoadOrCreateDeeplinkKeys(const std::string& path, std::string& error) {
    if (access(path.c_str(), F_OK) != 0) {
        const DeeplinkKeyPair pair = GenerateDeeplinkKeyPair();
        const std::string text =
            json{{"private_key", pair.privateKey}, {"public_key", pair.publicKey}}.dump(2) + "\n";
        // O_EXCL: a second process starting at the same moment keeps the first one's pair.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            const bool synced = fsync(fd) == 0;
            close(fd);
            if (!written || !synced) {
                // A partly written file would be found at the next start and fail to load, so it
                // is removed and creation can be tried again.
                unlink(path.c_str());
                error = "cannot write key file " + path;
                return std::nullopt;
            }
            return pair;
        }
        // EEXIST means another process created the file after the check above; control then falls
        // through to loading it.
        if (errno != EEXIST) {
            error = "cannot create key file " + path;
            return std::nullopt;
        }
    }
    auto privateKey = LoadDeeplinkKey(path, error);
    if (!privateKey) return std::nullopt;
    // Derived afresh from the private key, so the public_key text in the file has no influence on
    // the result.
    auto publicKey = DeeplinkPublicKey(*privateKey);
    if (!publicKey) {
        error = "key file " + path + " holds no Base64 32-byte Ed25519 seed";
        return std::nullopt;
    }
    return DeeplinkKeyPair{*privateKey, *publicKey};
}

// Each field takes one line in this fixed order, and an absent field leaves its line empty, so
// values cannot shift places. With onetimekey "k1" and expires 100, the text is kvdl1, k1 and 100
// followed by four empty lines. Changing the order or the prefix changes every signature.
std::string DeeplinkSigningText(const json& payload) {
    std::string text = "kvdl1";
    for (const char* key : {"onetimekey", "expires", "awards", "credits", "no_ads", "no_ads_end"}) {
        text += '\n';
        text += Text(payload, key);
    }
    return text;
}

// Checks only that private_key is present as text; whether it decodes to a seed is left to the
// callers.
std::optional<std::string> LoadDeeplinkKey(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read key file " + path;
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("private_key") || !parsed["private_key"].is_string()) {
        error = "key file " + path + " has no \"private_key\" text";
        return std::nullopt;
    }
    return parsed["private_key"].get<std::string>();
}

std::optional<std::string> SignDeeplink(const std::string& payloadJson, const std::string& privateKeyBase64,
                                        std::string& error) {
    json payload = json::parse(payloadJson, nullptr, false);
    if (!payload.is_object()) {
        error = "the payload is no JSON object";
        return std::nullopt;
    }
    // A payload that grants something must carry both its one-time key and its expiry before it is
    // signed.
    if (Grants(payload) && (Text(payload, "onetimekey").empty() || Text(payload, "expires").empty())) {
        error = "a granting payload needs \"onetimekey\" and \"expires\"";
        return std::nullopt;
    }
    const auto seed = engine::Encoding::Base64Decode(privateKeyBase64);
    if (!seed || seed->size() != 32) {
        error = "the private key is no Base64 32-byte Ed25519 seed";
        return std::nullopt;
    }
    KeyPtr key = KeyFromSeed(*seed);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    payload.erase("sig");
    const std::string message = DeeplinkSigningText(payload);
    // An Ed25519 signature is always 64 bytes.
    unsigned char sig[64];
    size_t sigLength = sizeof sig;
    // No digest is named because Ed25519 does its own hashing, and OpenSSL offers it only through
    // the one-shot EVP_DigestSign, not through update calls.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &sigLength, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
        error = "signing failed";
        return std::nullopt;
    }
    payload["sig"] = engine::Encoding::Base64Encode(std::string_view(reinterpret_cast<const char*>(sig), sigLength));
    // Base64 can contain '+', '/' and '=', which have meanings of their own in a URL, hence the
    // escape. The signature covers the signing text rather than this JSON, so key order here does
    // not matter.
    return engine::Encoding::UrlEscape(engine::Encoding::Base64Encode(payload.dump()));
}

}  // namespace backend
