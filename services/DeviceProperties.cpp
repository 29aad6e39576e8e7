/*
 * Gathers device facts from the platform, the id bridge, the preferences and the server clock, and
 * returns them mostly as plain text. The short model and OS forms are cut out of the full texts by
 * splitting them into words. Nothing is cached here, so each call asks its source again.
 */
#include "services/DeviceProperties.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/net/ServerHandler.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "services/DeviceIdPlugin.h"

std::string DeviceProperties::Platform() { return platform::DeviceInfo::kPlatform; }

namespace {
platform::DeviceInfo* Device() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Device() : nullptr;
}

// Splits on whitespace; runs of spaces count as one break, so no word is ever empty.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}
}  // namespace

std::string DeviceProperties::MacAddress() { return DeviceIdPlugin::GetMacAddress(); }

std::string DeviceProperties::Idfa() { return DeviceIdPlugin::GetIdfa(); }

std::string DeviceProperties::DeviceModel() { return Device() ? Device()->DeviceModel() : std::string(); }

std::string DeviceProperties::OSVersion() { return Device() ? Device()->OperatingSystem() : std::string(); }

std::string DeviceProperties::SimpleDeviceModel() {
    const auto words = Words(DeviceModel());
    return words.empty() ? std::string() : words.back();
}

std::string DeviceProperties::SimpleOSVersion() {
    const auto words = Words(OSVersion());
    // Index 2 is the third word, so the size check has to come first.
    return words.size() < 3 ? std::string() : words[2];
}

std::string DeviceProperties::LocaleFromDevice() {
    // The override wins before the device is asked; it is returned as given.
    if (!localeOverride.empty()) return localeOverride;
    std::string locale = Device() ? Device()->LocaleFromDevice() : std::string();
    // Covers both a missing device object and an empty answer from it.
    return locale.empty() ? "en-US" : locale;
}

std::string DeviceProperties::LanguageCode() {
    return engine::PlayerPrefs::GetString(Localization::kLanguagePref, "");
}

bool DeviceProperties::timeTraveler() {
    if (CompanyDevices::Instance()->CompanyDevice()) return false;
    const double hours = (engine::DateTime::UtcNow() - ServerHandler::ServerTime()).TotalHours();
    // The absolute value catches a clock that is ahead or behind: 13 hours either way counts,
    // exactly 12 does not.
    return std::fabs(hours) > 12.0;
}

std::string DeviceProperties::notificationToken() {
    platform::Platform* p = platform::Platform::Current();
    // Either the platform or its push part may be absent; both cases end in an empty token.
    platform::PushRegistration* push = p ? p->Push() : nullptr;
    return push ? push->RegistrationToken() : std::string();
}
