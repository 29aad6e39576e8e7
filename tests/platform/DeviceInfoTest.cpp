#include <sstream>

#include "PlatformTestSupport.h"
#include "engine/io/Files.h"
#include "platform/device/DeviceInfo.h"

using namespace platform;
using DeviceInfoTest = platformtest::PlatformTest;

namespace {
bool IsHex(const std::string& s, size_t size) {
    return s.size() == size && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}
bool IsUuid4(const std::string& s) {
    if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
    std::string hex = s.substr(0, 8) + s.substr(9, 4) + s.substr(14, 4) + s.substr(19, 4) + s.substr(24);
    return IsHex(hex, 32) && s[14] == '4' && std::string("89ab").find(s[19]) != std::string::npos;
}
std::string Word(const std::string& text, size_t index) {
    std::istringstream in(text);
    std::string w;
    for (size_t i = 0; i <= index && (in >> w); ++i) {
    }
    return w;
}
}  // namespace

TEST_F(DeviceInfoTest, IdsAreMadeOnceAndSurviveRestarts) {
    std::string id, adId;
    {
        DeviceInfo device(dir_, {});
        id = device.DeviceId();
        adId = device.AdvertisingId();
        EXPECT_TRUE(IsHex(id, 16)) << id;
        EXPECT_NE(id, "9774d56d682e549c");
        EXPECT_TRUE(IsUuid4(adId)) << adId;
        EXPECT_EQ(device.DeviceId(), id);
    }
    DeviceInfo restarted(dir_, {});
    EXPECT_EQ(restarted.DeviceId(), id);
    EXPECT_EQ(restarted.AdvertisingId(), adId);

    const auto other = dir_ / "other-install";
    EXPECT_NE(DeviceInfo(other, {}).DeviceId(), id) << "another install gets another id";
}

TEST_F(DeviceInfoTest, DamagedIdFileIsReplaced) {
    const std::string damaged[] = {"not json", "{\"device_id\": 5}", "{\"device_id\": \"../../x\", \"advertising_id\": \"\"}"};
    for (const auto& text : damaged) {
        ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / "device.json", text));
        engine::LogCapture log;
        DeviceInfo device(dir_, {});
        EXPECT_TRUE(IsHex(device.DeviceId(), 16)) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "device.json")) << text;
        EXPECT_EQ(DeviceInfo(dir_, {}).DeviceId(), device.DeviceId()) << "the replacement is kept";
    }
}

TEST_F(DeviceInfoTest, LocaleAndVersionComeFromSettings) {
    DeviceInfo defaults(dir_, {});
    EXPECT_EQ(defaults.LocaleFromDevice(), "en-US");
    EXPECT_EQ(defaults.Country(), "US");
    EXPECT_EQ(defaults.VersionCode(), HB_CLIENT_VERSION);

    DeviceInfo mexican(dir_, {"es", "MX", "2.3.4"});
    EXPECT_EQ(mexican.LocaleFromDevice(), "es-MX");
    EXPECT_EQ(mexican.Country(), "MX");
    EXPECT_EQ(mexican.VersionCode(), "2.3.4");
    mexican.SetLocale("zh", "");
    EXPECT_EQ(mexican.LocaleFromDevice(), "zh");
}

TEST_F(DeviceInfoTest, DescriptionTextsHaveTheShapeTheGameSplits) {
    DeviceInfo device(dir_, {});
    EXPECT_STREQ(DeviceInfo::kPlatform, "android");
    // The game takes the last word of the model and the third word of the OS text.
    EXPECT_EQ(Word(device.DeviceModel(), 0), "Desktop");
    EXPECT_FALSE(Word(device.DeviceModel(), 1).empty());
    EXPECT_EQ(Word(device.OperatingSystem(), 0), "Android");
    EXPECT_EQ(Word(device.OperatingSystem(), 1), "OS");
    EXPECT_EQ(Word(device.OperatingSystem(), 2), "13");
    EXPECT_EQ(device.MacAddress(), "02:00:00:00:00:00");
    EXPECT_FALSE(device.IsEmulator());
    EXPECT_GE(device.ProcessorCount(), 1);
    EXPECT_GT(device.SystemMemoryMB(), 0);
    EXPECT_FALSE(device.ProcessorType().empty());
    EXPECT_FALSE(device.GraphicsDeviceName().empty());
}

TEST_F(DeviceInfoTest, ControlSurfaceOverridesAnswers) {
    DeviceInfo device(dir_, {});
    device.SetDeviceId("");
    device.SetAdvertisingId("");
    device.SetEmulator(true);
    device.SetModel("maker SM-X1");
    device.SetTimeZone("IST", 330);
    EXPECT_EQ(device.DeviceId(), "");
    EXPECT_EQ(device.AdvertisingId(), "");
    EXPECT_TRUE(device.IsEmulator());
    EXPECT_EQ(device.DeviceModel(), "maker SM-X1");
    EXPECT_EQ(device.TimeZoneName(), "IST");
    EXPECT_EQ(device.UtcOffsetMinutes(), 330);
    EXPECT_FALSE(engine::Files::Exists(dir_ / "device.json")) << "overridden ids never touch the store";
}
