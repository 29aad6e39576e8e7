#pragma once
// The title's remote addresses (notification images, remote art) come from its
// game configuration. A value that begins with "/" is a path on the back-end,
// under its content route; any other value is used as it stands.
#include <string>

class GameConfig;

class TitleAddresses {
public:
    // The running configuration's value of `field` (a new record's default
    // while no configuration is loaded), resolved.
    static std::string Resolve(std::string GameConfig::*field);
    // "/path" becomes the back-end's address plus the path.
    static std::string Resolve(const std::string& value);
};
