#pragma once
// What the device says about itself, for the user sync's device description.
#include <string>

class DeviceProperties {
public:
    // The build's platform word ("android").
    static std::string Platform();
};
