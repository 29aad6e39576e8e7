#pragma once
// Names and addresses derived from the title's back-end address. A host name
// such as "https://zorbalee.api.example.org" gives the game label "zorbalee";
// a numeric (or one-label) host, as a local back-end has, has no game label,
// so the title's path name stands in and the services live under the back-end.
#include <string>

class ServiceAddresses {
public:
    // The game's server name: the host's first label with "-" as "_"; for a
    // numeric host the configuration's gamePathName in lower case.
    static std::string GameServerName();
    // The request-logging service: the back-end's address with its API label
    // (the one after the game's) replaced by requestLoggerHost; for a numeric
    // host the back-end's address + "/reqlog".
    static std::string RequestLoggerUrl();
    // The level-generation service (levelGenerationURL; "/path" joins the back-end's address).
    static std::string LevelGenerationUrl();

    // The pure forms, for a given back-end address.
    static std::string GameServerNameOf(const std::string& serverUrl, const std::string& gamePathName);
    static std::string RequestLoggerUrlOf(const std::string& serverUrl, const std::string& loggerHost);
};
