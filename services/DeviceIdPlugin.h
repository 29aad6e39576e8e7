#pragma once
// The bridge to the maker's device-id, advertising-id and device-property
// classes. Every operation has a fixed answer for a device without the class,
// so a missing native piece never stops its caller.
#include <optional>
#include <string>

class DeviceIdPlugin {
public:
    // Ids of the other platforms; this build is the Android form everywhere.
    static constexpr const char* DEFAULT_DEVICE_ID = "dummyId";
    static constexpr const char* DEFAULT_IOS_DEVICE_ID = "dummyIosId";
    // The id many devices share; never used as an identity.
    static constexpr const char* kBadAndroidId = "9774d56d682e549c";
    // The generated id of a device without a usable id, kept for every later run.
    static constexpr const char* kCachedIdPref = "player_cached_uia";

    // The app's version code; "1.0" without the device class.
    static std::string GetClientVersion();
    // "an-" + the platform's id; "uia-" + the generated id when the platform
    // gives none, the shared bad id, or has no device class.
    static std::string GetDeviceId();
    // The advertising id; "NA" without the class.
    static std::string GetGoogleAdId();
    // Asked of the device once per run, then cached (also when it was missing).
    static std::string GetCountry();
    static bool IsEmulator();
    // Local minus UTC on the game clock, in whole hours, halves to even.
    static int GetTimeZone();
    // The network hardware address the platform reports; may be empty.
    static std::string GetMacAddress();
    // The other platform's advertising id: none on this one.
    static std::string GetIdfa() { return {}; }

    // As at the start of a process.
    static void ResetStatics();

private:
    // Twelve capital letters, from the preference once made.
    static std::string GenerateId();

    static inline std::optional<std::string> cachedCountry;
    static inline bool _cachedEmulator = false;
    static inline bool _isEmulator = false;
};
