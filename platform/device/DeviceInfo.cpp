#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/base/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/io/Files.h"

namespace platform {
namespace {

bool IsHexId(const std::string& s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NewUuid() {
    std::string b = engine::SecureRandom::Bytes(16);
    b[6] = char((uint8_t(b[6]) & 0x0f) | 0x40);  // version 4
    b[8] = char((uint8_t(b[8]) & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[uint8_t(b[i]) >> 4]);
        out.push_back(kHex[uint8_t(b[i]) & 15]);
    }
    return out;
}

std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                auto v = line.substr(colon + 1);
                v.erase(0, v.find_first_not_of(" \t"));
                return v;
            }
        }
    }
    return "Unknown processor";
}

}  // namespace

DeviceInfo::DeviceInfo(std::filesystem::path dataFolder, DeviceSettings settings)
    : file_(dataFolder / "device.json"),
      clientVersion_(settings.clientVersion.empty() ? HB_CLIENT_VERSION : settings.clientVersion),
      language_(settings.language),
      country_(settings.country) {
    utsname u{};
    const bool haveUname = ::uname(&u) == 0;
    model_ = std::string("Desktop ") + (haveUname ? u.machine : "host");
    os_ = std::string("Android OS 13 / API-33 (") + (haveUname ? std::string(u.sysname) + " " + u.release : "host") + ")";
    processorType_ = CpuModel();
    processorCount_ = std::max(1u, std::thread::hardware_concurrency());
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) systemMemoryMB_ = int((long long)pages * pageSize / (1024 * 1024));
}

void DeviceInfo::LoadOrCreateIds() {
    if (idsLoaded_) return;
    idsLoaded_ = true;
    if (auto text = engine::Files::ReadText(file_)) {
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object()) {
            if (j.contains("device_id") && j["device_id"].is_string()) deviceId_ = j["device_id"];
            if (j.contains("advertising_id") && j["advertising_id"].is_string()) adId_ = j["advertising_id"];
        }
        if (!IsHexId(deviceId_) || adId_.size() != 36) engine::Log::Warning("device.json unreadable, making new ids");
    }
    if (IsHexId(deviceId_) && adId_.size() == 36) return;
    deviceId_ = engine::SecureRandom::Hex(8);
    adId_ = NewUuid();
    nlohmann::json j = {{"device_id", deviceId_}, {"advertising_id", adId_}};
    engine::Files::WriteAtomic(file_, j.dump(2) + "\n");
}

std::string DeviceInfo::DeviceId() {
    if (deviceIdOverride_) return *deviceIdOverride_;
    LoadOrCreateIds();
    return deviceId_;
}

std::string DeviceInfo::AdvertisingId() {
    if (adIdOverride_) return *adIdOverride_;
    LoadOrCreateIds();
    return adId_;
}

std::string DeviceInfo::VersionCode() const { return clientVersion_; }

std::string DeviceInfo::LocaleFromDevice() const {
    return country_.empty() ? language_ : language_ + "-" + country_;
}

void DeviceInfo::SetLocale(std::string language, std::string country) {
    language_ = std::move(language);
    country_ = std::move(country);
}

void DeviceInfo::SetTimeZone(std::string name, int utcOffsetMinutes) {
    tzName_ = std::move(name);
    tzOffset_ = utcOffsetMinutes;
}

std::string DeviceInfo::TimeZoneName() const {
    if (tzName_) return *tzName_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local.tm_zone ? local.tm_zone : "UTC";
}

int DeviceInfo::UtcOffsetMinutes() const {
    if (tzOffset_) return *tzOffset_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return int(local.tm_gmtoff / 60);
}

}  // namespace platform
