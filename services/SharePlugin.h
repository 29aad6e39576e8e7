#pragma once
// The bridge to the device's share and browser functions.
#include <string>

namespace harbrook::plugins {

class SharePlugin {
public:
    // Opens the address in the device browser; false when none took it.
    static bool OpenURL(const std::string& url);
};

}  // namespace harbrook::plugins
