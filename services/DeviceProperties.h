#pragma once
// What the device says about itself, for the user sync's device description.
#include <string>
#include <utility>

class DeviceProperties {
public:
    // The build's platform word ("android").
    static std::string Platform();
    static std::string MacAddress();
    static std::string DeviceModel();
    static std::string OSVersion();
    // The device locale ("en-US"); "en-US" when the device does not say.
    // SetLocaleFromDevice replaces the device's answer (empty: the device again).
    static std::string LocaleFromDevice();
    static void SetLocaleFromDevice(std::string locale) { localeOverride = std::move(locale); }
    static inline std::string localeOverride;
    // The language part of the device locale ("en").
    static std::string LanguageCode();
    // The advertising identifier of the other mobile platform: none on this one.
    static std::string Idfa() { return {}; }
    // Test devices compare the device's UTC time with the server clock; the
    // server clock comes with the user sync, so until then no device travels.
    static bool timeTraveler() { return false; }
    // The remote-notification token, possibly empty.
    static std::string notificationToken();
};
