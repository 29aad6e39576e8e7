/*
 * Answers identity and device questions from the platform's device object, with fallbacks when it
 * is absent. The device id prefers the platform's own value and turns to a generated one, kept in
 * preferences, only when that is unusable. Country and the emulator answer are cached in statics
 * for the run.
 */
#include "services/DeviceIdPlugin.h"

#include <cmath>

#include "core/util/DateTimeCheat.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"

namespace {
platform::DeviceInfo* Device() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Device() : nullptr;
}
}  // namespace

std::string DeviceIdPlugin::GetClientVersion() {
    platform::DeviceInfo* device = Device();
    return device ? device->VersionCode() : "1.0";
}

std::string DeviceIdPlugin::GenerateId() {
    if (engine::PlayerPrefs::HasKey(kCachedIdPref)) return engine::PlayerPrefs::GetString(kCachedIdPref);
    // The id is the credential the back-end binds the player to: drawn from the
    // system's generator, not a clock-seeded one. Bytes of 0..233 keep the
    // letters uniform (234 = 9 * 26).
    constexpr int kLength = 12;
    std::string letters;
    // Rejected bytes can leave a batch short of twelve letters, so further batches are drawn until
    // the id is full.
    while (static_cast<int>(letters.size()) < kLength) {
        for (unsigned char b : engine::SecureRandom::Bytes(kLength)) {
            if (b >= 234) continue;
            // Byte 27 gives 27 % 26 = 1, the letter B.
            letters += static_cast<char>('A' + b % 26);
            if (static_cast<int>(letters.size()) == kLength) break;
        }
    }
    engine::PlayerPrefs::SetString(kCachedIdPref, letters);
    // Saved at once, since a lost preference would give the player a different id on the next run.
    engine::PlayerPrefs::Save();
    return letters;
}

std::string DeviceIdPlugin::GetDeviceId() {
    platform::DeviceInfo* device = Device();
    const std::string platformId = device ? device->DeviceId() : std::string();
    if (!platformId.empty() && platformId != kBadAndroidId) return "an-" + platformId;
    return "uia-" + GenerateId();
}

std::string DeviceIdPlugin::GetGoogleAdId() {
    platform::DeviceInfo* device = Device();
    const std::string id = device ? device->AdvertisingId() : std::string();
    return id.empty() ? "NA" : id;
}

std::string DeviceIdPlugin::GetCountry() {
    // The optional tells "not asked yet" from an empty answer, so an empty country is not asked
    // for again.
    if (!cachedCountry) {
        platform::DeviceInfo* device = Device();
        cachedCountry = device ? device->Country() : std::string();
    }
    return *cachedCountry;
}

bool DeviceIdPlugin::IsEmulator() {
    if (!_cachedEmulator) {
        platform::DeviceInfo* device = Device();
        // No device object counts as not an emulator, and that answer is cached too.
        _isEmulator = device && device->IsEmulator();
        _cachedEmulator = true;
    }
    return _isEmulator;
}

int DeviceIdPlugin::GetTimeZone() {
    // The two clock readings are taken a moment apart, so the difference may be slightly off a
    // whole hour; rounding absorbs that. An offset of 5.5 hours gives 6, and 4.5 gives 4.
    const double hours = (DateTimeCheat::Now() - DateTimeCheat::UtcNow()).TotalHours();
    return static_cast<int>(std::nearbyint(hours));  // the default rounding mode: halves to even
}

std::string DeviceIdPlugin::GetMacAddress() {
    platform::DeviceInfo* device = Device();
    return device ? device->MacAddress() : std::string();
}

void DeviceIdPlugin::ResetStatics() {
    cachedCountry.reset();
    _cachedEmulator = false;
    _isEmulator = false;
}
