#pragma once
// The maker's test devices, listed in the packaged asset "data/Company_Devices"
// (JSON). Code all over the game asks whether this device is one and turns on
// debug behaviour when it is. The answer is computed once and kept for the run.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"

class AllowedDevice {
public:
    AllowedDevice() = default;
    AllowedDevice(std::string deviceId, std::string description)
        : id(std::move(deviceId)), description(std::move(description)) {}

    // Compared exactly.
    std::string id;
    // For people only.
    std::string description;
};

class CompanyDevices {
public:
    static constexpr const char* kResourcePath = "data/Company_Devices";

    // Network hardware addresses, written in upper case.
    std::vector<AllowedDevice> allowedAddresses;
    // Kept in the asset, not consulted.
    std::vector<AllowedDevice> allowedIDFAs;
    std::vector<AllowedDevice> allowedDeviceId;
    // Device ids as the device-id plugin reports them.
    std::vector<AllowedDevice> deviceIds;
    // Device model names treated as low-end (exact, case-sensitive).
    std::vector<std::string> lowEndDevices;

    // On a test device analytics go out only while this is true.
    static inline bool TrackingAllowed = false;

    // The asset, loaded on first use. A missing or unreadable asset reads as
    // empty lists, so every device is an ordinary one.
    static CompanyDevices* Instance();
    // The asset's lists from JSON; entries of the wrong shape are skipped.
    static CompanyDevices FromJson(const engine::Json& json);

    // This device is a test device. Asked once, then cached for the run.
    bool CompanyDevice();
    // Forces the cached answer for the rest of the run.
    void ReturnType(bool value);
    // "AllowedId: mac <address>" on a test device, else "AllowedId: None".
    std::string AllowedId();
    bool isRunningOutOfMemory() const { return false; }

    static bool isLowEndDevice();
    // The debug page's tracking switch.
    static void SwitchDevice() { TrackingAllowed = !TrackingAllowed; }

    static void ResetStatics();
    // Type names of the two components and the class-wide state (RegisterCore).
    static void Register();

private:
    static std::unique_ptr<CompanyDevices>& Held();
};

// The run's cached answer.
struct CompanyDevicesHelper {
    static inline bool cached = false;
    static inline bool cachedValue = false;
};

// Hides a debug-only object on ordinary devices, from its first frame.
class DisableOnNonCompanyDevice : public engine::Behaviour {
protected:
    void Awake() override;
};

// Hides its object on the platforms whose flag is set. This build runs as the
// "android" platform.
class HideByPlatform : public engine::Behaviour {
public:
    bool hideOnIphone = false;
    bool hideOnAndroid = false;
    bool hideOnAutopilot = false;
    bool hideInEditor = false;
    bool hideWebGL = false;

    void DoHideCheck();

protected:
    void Start() override;
    void OnEnable() override;
};
