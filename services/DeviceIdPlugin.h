#pragma once
// The bridge to the maker's device-id plugin.
#include <string>

class DeviceIdPlugin {
public:
    // The client version the plugin reports (the build's version code).
    static std::string GetClientVersion();
};
