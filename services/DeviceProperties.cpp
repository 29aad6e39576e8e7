#include "services/DeviceProperties.h"

#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "services/DeviceIdPlugin.h"

std::string DeviceProperties::Platform() { return platform::DeviceInfo::kPlatform; }

namespace {
platform::DeviceInfo* Device() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Device() : nullptr;
}
}  // namespace

std::string DeviceProperties::MacAddress() { return DeviceIdPlugin::GetMacAddress(); }

std::string DeviceProperties::DeviceModel() { return Device() ? Device()->DeviceModel() : std::string(); }

std::string DeviceProperties::OSVersion() { return Device() ? Device()->OperatingSystem() : std::string(); }

std::string DeviceProperties::LocaleFromDevice() {
    if (!localeOverride.empty()) return localeOverride;
    std::string locale = Device() ? Device()->LocaleFromDevice() : std::string();
    return locale.empty() ? "en-US" : locale;
}

std::string DeviceProperties::LanguageCode() {
    if (!Device()) return {};
    std::string locale = Device()->LocaleFromDevice();
    return locale.substr(0, locale.find('-'));
}

std::string DeviceProperties::notificationToken() {
    platform::Platform* p = platform::Platform::Current();
    platform::PushRegistration* push = p ? p->Push() : nullptr;
    return push ? push->RegistrationToken() : std::string();
}
