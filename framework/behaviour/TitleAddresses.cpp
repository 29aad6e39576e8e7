/*
 * Reads an address field from the loaded game configuration, or from a default record, and puts
 * the production server in front of values that are paths.
 */
#include "framework/behaviour/TitleAddresses.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"

std::string TitleAddresses::Resolve(std::string GameConfig::*field) {
    AppConfigs* configs = App::Configuration();
    if (configs && configs->gameConfig) return Resolve((*configs->gameConfig).*field);
    static const GameConfig defaults;
    return Resolve(defaults.*field);
}

std::string TitleAddresses::Resolve(const std::string& value) {
    // The empty test must come first, because front() on an empty string is undefined.
    if (value.empty() || value.front() != '/') return value;
    AppConfigs* configs = App::Configuration();
    const std::string server = configs && configs->appConfig ? configs->appConfig->ProductionServerURL : std::string();
    return server + value;
}
