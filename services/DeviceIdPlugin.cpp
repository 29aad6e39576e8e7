#include "services/DeviceIdPlugin.h"

#include "engine/runtime/Application.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"

std::string DeviceIdPlugin::GetClientVersion() {
    if (auto* p = platform::Platform::Current())
        if (auto* device = p->Device()) return device->VersionCode();
    return engine::Application::version();
}
