#include "services/DeviceProperties.h"

#include "platform/device/DeviceInfo.h"

std::string DeviceProperties::Platform() { return platform::DeviceInfo::kPlatform; }
