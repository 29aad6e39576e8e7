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

// Reads the private key from a key file ({"private_key": Base64 32-byte seed}).
std::optional<std::string> LoadDeeplinkKey(const std::string& path, std::string& error);

// The payload with "sig" set, encoded for a link. A granting payload ("awards",
// or "no_ads" above 0) must carry "onetimekey" and "expires", since the game
// refuses it otherwise. Nullopt with the reason on bad input.
std::optional<std::string> SignDeeplink(const std::string& payloadJson, const std::string& privateKeyBase64,
                                        std::string& error);

}  // namespace backend
