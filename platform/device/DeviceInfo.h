#pragma once
// The device's own answers about itself: identity, locale, model and the
// host's hardware figures. The ids are made once and kept in the data folder,
// so they survive restarts like a real install's do.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct DeviceSettings {
    std::string language = "en";
    std::string country = "US";
    std::string clientVersion;  // empty: the build's version
};

class DeviceInfo {
public:
    DeviceInfo(std::filesystem::path dataFolder, DeviceSettings settings);

    // The platform's device id: 16 lowercase hex digits (the game prefixes it).
    std::string DeviceId();
    // Advertising id, a random UUID text.
    std::string AdvertisingId();
    std::string VersionCode() const;
    std::string Country() const { return country_; }
    // The value current platforms report instead of the real address.
    std::string MacAddress() const { return macAddress_; }
    bool IsEmulator() const { return emulator_; }
    // "en-US" style: language, "-", country.
    std::string LocaleFromDevice() const;
    // Maker and model code, "Desktop x86_64".
    std::string DeviceModel() const { return model_; }
    // "Android OS <version> / API-<level> (<host kernel>)".
    std::string OperatingSystem() const { return os_; }
    static constexpr const char* kPlatform = "android";

    // Host time zone: abbreviation and offset east of UTC in minutes.
    std::string TimeZoneName() const;
    int UtcOffsetMinutes() const;

    std::string ProcessorType() const { return processorType_; }
    int ProcessorCount() const { return processorCount_; }
    int SystemMemoryMB() const { return systemMemoryMB_; }
    std::string GraphicsDeviceName() const { return graphicsName_; }
    std::string GraphicsDeviceVendor() const { return graphicsVendor_; }
    int GraphicsMemoryMB() const { return graphicsMemoryMB_; }

    // Control surface.
    void SetDeviceId(std::string id) { deviceIdOverride_ = std::move(id); }
    void SetAdvertisingId(std::string id) { adIdOverride_ = std::move(id); }
    void SetLocale(std::string language, std::string country);
    void SetEmulator(bool on) { emulator_ = on; }
    void SetModel(std::string model) { model_ = std::move(model); }
    void SetOperatingSystem(std::string os) { os_ = std::move(os); }
    void SetMacAddress(std::string mac) { macAddress_ = std::move(mac); }
    void SetTimeZone(std::string name, int utcOffsetMinutes);

private:
    void LoadOrCreateIds();

    std::filesystem::path file_;
    std::string clientVersion_;
    std::string language_, country_;
    std::string deviceId_, adId_;
    std::optional<std::string> deviceIdOverride_, adIdOverride_;
    bool idsLoaded_ = false;
    std::string macAddress_ = "02:00:00:00:00:00";
    bool emulator_ = false;
    std::string model_, os_;
    std::optional<std::string> tzName_;
    std::optional<int> tzOffset_;
    std::string processorType_;
    int processorCount_ = 1;
    int systemMemoryMB_ = 0;
    std::string graphicsName_ = "Software Renderer";
    std::string graphicsVendor_ = "Desktop host";
    int graphicsMemoryMB_ = 256;
};

// The push-registration side: the token the remote-notification service gave
// this install. Empty on the desktop unless a test sets one. A new token is
// announced to the game as the native message "updateDeviceToken".
class PushRegistration {
public:
    std::string RegistrationToken() const { return token_; }
    void UpdateNotificationToken() { ++updates_; }

    // Control surface: the service hands out a token.
    void SetToken(std::string token) {
        token_ = std::move(token);
        if (send_) send_("updateDeviceToken");
    }
    int UpdateCount() const { return updates_; }

    void SetMessageSender(std::function<void(const std::string&)> send) { send_ = std::move(send); }

private:
    std::string token_;
    int updates_ = 0;
    std::function<void(const std::string&)> send_;
};

}  // namespace platform
