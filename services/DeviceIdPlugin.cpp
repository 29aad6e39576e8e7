#include "services/DeviceIdPlugin.h"

#include "engine/crypto/SecureRandom.h"
#include "engine/runtime/Application.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"

std::string DeviceIdPlugin::GetClientVersion() {
    if (auto* p = platform::Platform::Current())
        if (auto* device = p->Device()) return device->VersionCode();
    return engine::Application::version();
}

namespace {
platform::DeviceInfo* Device() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Device() : nullptr;
}
}  // namespace

std::string DeviceIdPlugin::GetDeviceId() {
    std::string platformId = Device() ? Device()->DeviceId() : std::string();
    if (!platformId.empty() && platformId != "9774d56d682e549c") return "an-" + platformId;
    static const std::string generated = engine::SecureRandom::Hex(16);
    return "uia-" + generated;
}

std::string DeviceIdPlugin::GetGoogleAdId() {
    std::string id = Device() ? Device()->AdvertisingId() : std::string();
    return id.empty() ? "NA" : id;
}

std::string DeviceIdPlugin::GetCountry() { return Device() ? Device()->Country() : std::string(); }

int DeviceIdPlugin::GetTimeZone() {
    return static_cast<int>((engine::DateTime::Now() - engine::DateTime::UtcNow()).TotalHours());
}

std::string DeviceIdPlugin::GetMacAddress() { return Device() ? Device()->MacAddress() : std::string(); }
