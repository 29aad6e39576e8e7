/*
 * Loads device lists from a packaged JSON asset on first use and answers whether this device is on
 * them. Instance() fills one held object; CompanyDevice() compares the plugin's ids with two of
 * its lists and stores the result in CompanyDevicesHelper, where ReturnType() can overwrite it.
 * Two components use the device or platform check to deactivate their own object. Register()
 * resets the held object and the answer, so both are worked out anew afterwards.
 */
#include "core/app/CompanyDevices.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"

namespace {

std::vector<AllowedDevice> DeviceList(const engine::Json& json, const char* key) {
    std::vector<AllowedDevice> out;
    auto it = json.find(key);
    // A missing key or a value that is not an array gives an empty list, which matches no device.
    if (it == json.end() || !it->is_array()) return out;
    for (const auto& entry : *it) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
        out.emplace_back(entry["id"].get<std::string>(), engine::GetString(entry, "description"));
    }
    return out;
}

const AllowedDevice* FirstWithId(const std::vector<AllowedDevice>& list, const std::string& id) {
    // The result points into the list, so it holds only while that vector is unchanged; null means
    // no match.
    for (const auto& entry : list)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Network hardware addresses are hex digits and colons; plain ASCII upper case suffices.
std::string UpperAscii(std::string text) {
    // Only a to z change: "a4:5e" becomes "A4:5E".
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

}  // namespace

std::unique_ptr<CompanyDevices>& CompanyDevices::Held() {
    // Built on the first call and handed out by reference, so Instance() can fill it and
    // ResetStatics() can empty it.
    static std::unique_ptr<CompanyDevices> instance;
    return instance;
}

CompanyDevices CompanyDevices::FromJson(const engine::Json& json) {
    CompanyDevices asset;
    if (!json.is_object()) return asset;
    asset.allowedAddresses = DeviceList(json, "allowedAddresses");
    asset.allowedIDFAs = DeviceList(json, "allowedIDFAs");
    asset.allowedDeviceId = DeviceList(json, "allowedDeviceId");
    asset.deviceIds = DeviceList(json, "deviceIds");
    if (auto it = json.find("lowEndDevices"); it != json.end() && it->is_array())
        for (const auto& model : *it)
            if (model.is_string()) asset.lowEndDevices.push_back(model.get<std::string>());
    return asset;
}

CompanyDevices* CompanyDevices::Instance() {
    auto& held = Held();
    if (held) return held.get();
    // The empty object is stored before the load. If reading or parsing fails it stays in place,
    // and later calls return it without trying the asset again.
    held = std::make_unique<CompanyDevices>();
    auto text = engine::Resources::LoadText(kResourcePath);
    if (!text) return held.get();
    bool ok = false;
    engine::Json json = engine::ParseJson(*text, &ok);
    if (!ok || !json.is_object()) {
        engine::Log::Error("CompanyDevices: " + std::string(kResourcePath) + " is not a JSON object");
        return held.get();
    }
    *held = FromJson(json);
    return held.get();
}

bool CompanyDevices::CompanyDevice() {
    // Covers a computed answer as well as one forced through ReturnType().
    if (CompanyDevicesHelper::cached) return CompanyDevicesHelper::cachedValue;
    bool match = FirstWithId(deviceIds, DeviceIdPlugin::GetDeviceId()) != nullptr;
    // The hardware address is fetched only when the device id found no match, and raised to upper
    // case because FirstWithId compares exactly.
    if (!match) match = FirstWithId(allowedAddresses, UpperAscii(DeviceIdPlugin::GetMacAddress())) != nullptr;
    CompanyDevicesHelper::cached = true;
    CompanyDevicesHelper::cachedValue = match;
    return match;
}

void CompanyDevices::ReturnType(bool value) {
    CompanyDevicesHelper::cached = true;
    CompanyDevicesHelper::cachedValue = value;
}

std::string CompanyDevices::AllowedId() {
    if (CompanyDevice()) return "AllowedId: mac " + UpperAscii(DeviceIdPlugin::GetMacAddress());
    return "AllowedId: None";
}

bool CompanyDevices::isLowEndDevice() {
    const std::string model = DeviceProperties::DeviceModel();
    for (const auto& name : Instance()->lowEndDevices)
        if (name == model) return true;
    return false;
}

void CompanyDevices::ResetStatics() {
    // Destroys the held object, so pointers got earlier from Instance() must not be used after
    // this.
    Held().reset();
    CompanyDevicesHelper::cached = false;
    CompanyDevicesHelper::cachedValue = false;
    TrackingAllowed = false;
}

void CompanyDevices::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<DisableOnNonCompanyDevice>("DisableOnNonCompanyDevice");
    engine::TypeRegistry::Register<HideByPlatform>("HideByPlatform");
}

void DisableOnNonCompanyDevice::Awake() {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (!devices || !devices->CompanyDevice()) gameObject().SetActive(false);
}

void HideByPlatform::Start() { DoHideCheck(); }

void HideByPlatform::OnEnable() { DoHideCheck(); }

// Called from Start and OnEnable, so an object that is switched on again is checked again.
void HideByPlatform::DoHideCheck() {
    const std::string platformWord = DeviceProperties::Platform();
    bool hide = false;
    if (platformWord == "android") hide = hideOnAndroid;
    else if (platformWord == "ios") hide = hideOnIphone;
    else if (platformWord == "webgl") hide = hideWebGL;
    // Only ever deactivates; a cleared flag or another platform word leaves the object as it was.
    if (hide) gameObject().SetActive(false);
}
