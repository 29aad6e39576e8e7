#pragma once
// Where the sweepstakes service is and how this build identifies itself to it.
// Key and secret ship empty: a secret inside the client authenticates nothing,
// so an owner supplies both before a client can be made.
#include <string>

#include "engine/json/JsonFwd.h"

namespace harbrook::sweepstakes {

class SweepstakesConfig {
public:
    // Base addresses; one starting with "/" is relative to the back-end's address.
    std::string serverUrl = "/sweepstakes";
    std::string stagingServerUrl = "/sweepstakes";
    int campaignId = 1;
    std::string apiKey;     // 32 characters when set
    std::string apiSecret;  // 32 characters when set

    void Read(const engine::Json& json);

    // `url` joined to `backendUrl` when it is relative.
    static std::string Resolve(const std::string& url, const std::string& backendUrl);
    std::string ServerAddress(const std::string& backendUrl, bool staging = false) const {
        return Resolve(staging ? stagingServerUrl : serverUrl, backendUrl);
    }
};

}  // namespace harbrook::sweepstakes
