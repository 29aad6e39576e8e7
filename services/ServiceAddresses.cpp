/*
 * Derives the game's server name and the addresses of its side services from the configured
 * back-end. The calls without arguments read the configuration anew each time and pass its values
 * to the pure forms, or for level generation to the title's address resolver. The pure forms
 * either cut the host into labels or take a local branch. Without a configuration the result is an
 * empty string.
 */
#include "services/ServiceAddresses.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/net/JsonApiRequester.h"
#include "framework/behaviour/TitleAddresses.h"

namespace {

const ApplicationConfig* Config() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->appConfig ? configs->appConfig.get() : nullptr;
}

// No labels to take apart: an IP address, or a host such as "localhost".
bool LocalStyleHost(const std::string& host) {
    if (host.find(':') != std::string::npos) return true;  // IPv6
    // An empty host has no dot either and counts as local, so the label arithmetic further down
    // can rely on a dot being there.
    if (host.find('.') == std::string::npos) return true;
    return std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

std::string ServiceAddresses::GameServerNameOf(const std::string& serverUrl, const std::string& gamePathName) {
    const std::string host = harbrook::net::HostOf(serverUrl);
    std::string name;
    if (LocalStyleHost(host)) {
        name = gamePathName;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    } else {
        name = host.substr(0, host.find('.'));
    }
    // Applies to both branches: the path name "Word-Game" and the host label "word-game" both end
    // as "word_game".
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::string ServiceAddresses::RequestLoggerUrlOf(const std::string& serverUrl, const std::string& loggerHost) {
    const std::string host = harbrook::net::HostOf(serverUrl);
    if (LocalStyleHost(host)) return WithoutTrailingSlash(serverUrl) + "/reqlog";
    // The API label is the one after the game's own.
    const size_t hostAt = serverUrl.find(host);
    // With the host game.api.tld and the logger host "logs", labelAt is the start of "api" and
    // labelEnd the dot behind it, giving game.logs.tld. The scheme, port and path around the host
    // are kept.
    const size_t labelAt = hostAt + host.find('.') + 1;
    const size_t labelEnd = serverUrl.find('.', labelAt);
    std::string url = serverUrl;
    // The search runs over the whole address, so for game.tld/v1.2 it finds the dot in the path.
    // That one lies past the host and must not end a label.
    if (labelEnd == std::string::npos || labelEnd > hostAt + host.size()) {
        // "game.tld": no API label between them; the logger's goes in front of the suffix.
        url.insert(labelAt, loggerHost + ".");
    } else {
        url.replace(labelAt, labelEnd - labelAt, loggerHost);
    }
    return WithoutTrailingSlash(url);
}

std::string ServiceAddresses::GameServerName() {
    const ApplicationConfig* config = Config();
    return config ? GameServerNameOf(config->ProductionServerURL, config->gamePathName) : std::string();
}

std::string ServiceAddresses::RequestLoggerUrl() {
    const ApplicationConfig* config = Config();
    return config ? RequestLoggerUrlOf(config->ProductionServerURL, config->requestLoggerHost) : std::string();
}

std::string ServiceAddresses::LevelGenerationUrl() {
    const ApplicationConfig* config = Config();
    return config ? WithoutTrailingSlash(TitleAddresses::Resolve(config->levelGenerationURL)) : std::string();
}
