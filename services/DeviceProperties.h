#pragma once
// What the device says about itself, for the user sync's device description,
// the request headers and the friend-invite requests.
#include <string>
#include <utility>

class DeviceProperties {
public:
    // The build's platform word ("android").
    static std::string Platform();
    static std::string MacAddress();
    // The model and OS texts as the platform reports them; empty without the class.
    static std::string DeviceModel();
    static std::string OSVersion();
    // The last word of the model text ("Desktop x86_64" gives "x86_64").
    static std::string SimpleDeviceModel();
    // The third word of the OS text ("Android OS 14 / ..." gives "14"); empty
    // when the text has fewer than three words.
    static std::string SimpleOSVersion();
    // The device locale ("en-US"); "en-US" when the device does not say.
    // SetLocaleFromDevice replaces the device's answer (empty: the device again).
    static std::string LocaleFromDevice();
    static void SetLocaleFromDevice(std::string locale) { localeOverride = std::move(locale); }
    static inline std::string localeOverride;
    // The game's current language: the plain preference "Language", empty when absent.
    static std::string LanguageCode();
    // The advertising identifier of the other mobile platform: none on this one.
    static std::string Idfa();
    // The device's UTC clock and the server clock more than 12 hours apart;
    // never on a test device, whose clock the debug pages move on purpose.
    static bool timeTraveler();
    // The remote-notification token, possibly empty.
    static std::string notificationToken();
};
