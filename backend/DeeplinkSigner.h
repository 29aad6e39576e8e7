#pragma once
// Signs reward deep links for the maintenance command: the payload gets a
// "sig" (Ed25519 over the grant fields) and is handed out as URL-escaped
// Base64 of its JSON text, the form the game's links carry.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace backend {

// "kvdl1", then the texts of "onetimekey", "expires", "awards", "credits",
// "no_ads" and "no_ads_end", joined with "\n"; an absent key is an empty text,
// a string is its text, any other value its JSON text.
std::string DeeplinkSigningText(const nlohmann::json& payload);

struct DeeplinkKeyPair {
    std::string privateKey;  // Base64 32-byte Ed25519 seed
    std::string publicKey;   // Base64 32-byte public key, what the game verifies with
};

// A fresh pair from the system's secure generator.
DeeplinkKeyPair GenerateDeeplinkKeyPair();
// The public half of a Base64 seed; nullopt when it is not one.
std::optional<std::string> DeeplinkPublicKey(const std::string& privateKeyBase64);

// The installation's own pair: read from `path`, or made there on first use
// (written with mode 0600, never replaced). Nullopt with the reason otherwise.
std::optional<DeeplinkKeyPair> LoadOrCreateDeeplinkKeys(const std::string& path, std::string& error);

// Reads the private key from a key file ({"private_key": Base64 32-byte seed}).
std::optional<std::string> LoadDeeplinkKey(const std::string& path, std::string& error);

// The payload with "sig" set, encoded for a link. A granting payload ("awards",
// or "no_ads" above 0) must carry "onetimekey" and "expires", since the game
// refuses it otherwise. Nullopt with the reason on bad input.
std::optional<std::string> SignDeeplink(const std::string& payloadJson, const std::string& privateKeyBase64,
                                        std::string& error);

}  // namespace backend
