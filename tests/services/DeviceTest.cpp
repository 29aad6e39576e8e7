// What the game learns about the device: identity, the fixed answers of a
// device without a native class, the values asked once per run, the time
// zone, and the clock-skew flag.
#include <functional>
#include <string>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/net/ServerHandler.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "services/DeeplinkPlugin.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "tests/core/clock/ClockFixture.h"

namespace {

using clock_test::ClockTest;
using engine::LogLevel;
using engine::TimeSpan;

// Adds nothing to the clock fixture; it gives these tests a suite name of their own.
class DeviceIdTest : public ClockTest {};

// Checks the generated part of an id, without its prefix. The plain range comparison accepts A to
// Z whatever the locale.
bool TwelveCapitals(const std::string& text) {
    if (text.size() != 12) return false;
    for (char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

TEST_F(DeviceIdTest, UnusableIdsGiveOneKeptGeneratedId) {
    // Both values are treated as no id at all. The preferences are wiped for each, so the second
    // has to generate its own id instead of finding the first one's.
    for (const char* bad : {"", "9774d56d682e549c"}) {
        SCOPED_TRACE(bad);
        engine::PlayerPrefs::DeleteAll();
        Device().SetDeviceId(bad);
        const std::string id = DeviceIdPlugin::GetDeviceId();
        ASSERT_EQ(id.rfind("uia-", 0), 0u) << id;
        EXPECT_TRUE(TwelveCapitals(id.substr(4))) << id;
        // The letters are stored without the prefix, which is put back on every read. The prefix
        // "uia-" has four characters, hence substr(4).
        EXPECT_EQ(engine::PlayerPrefs::GetString(DeviceIdPlugin::kCachedIdPref), id.substr(4));
        EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), id);
    }
    // A stored id is used as it stands; a fresh device makes a different one.
    engine::PlayerPrefs::SetString(DeviceIdPlugin::kCachedIdPref, "QWERTYUIOPAS");
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), "uia-QWERTYUIOPAS");
    engine::PlayerPrefs::DeleteAll();
    EXPECT_NE(DeviceIdPlugin::GetDeviceId(), "uia-QWERTYUIOPAS");

    // A usable device id wins over a generated one, even though the latter is still stored from
    // the line before. Its prefix is "an-", so the two kinds can be told apart.
    Device().SetDeviceId("00aa11bb22cc33dd");
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), "an-00aa11bb22cc33dd");
}

TEST_F(DeviceIdTest, EveryOperationHasItsAnswerWithoutTheNativeClass) {
    // With a stored id the generated answer is predictable, so it can stand in the table as fixed
    // text.
    engine::PlayerPrefs::SetString(DeviceIdPlugin::kCachedIdPref, "ABCDEFGHIJKL");
    // Reading through a function delays each call until the service has been removed. The one
    // boolean answer is turned into text so that it fits the same table.
    struct Answer {
        const char* what;
        std::function<std::string()> read;
        std::string expected;
    };
    const std::vector<Answer> device{
        {"GetClientVersion", DeviceIdPlugin::GetClientVersion, "1.0"},
        {"GetGoogleAdId", DeviceIdPlugin::GetGoogleAdId, "NA"},
        {"GetCountry", DeviceIdPlugin::GetCountry, ""},
        {"GetMacAddress", DeviceIdPlugin::GetMacAddress, ""},
        {"GetIdfa", DeviceIdPlugin::GetIdfa, ""},
        {"GetDeviceId", DeviceIdPlugin::GetDeviceId, "uia-ABCDEFGHIJKL"},
        {"IsEmulator", [] { return std::string(DeviceIdPlugin::IsEmulator() ? "true" : "false"); }, "false"},
        {"LocaleFromDevice", DeviceProperties::LocaleFromDevice, "en-US"},
        {"DeviceModel", DeviceProperties::DeviceModel, ""},
        {"OSVersion", DeviceProperties::OSVersion, ""},
        {"SimpleDeviceModel", DeviceProperties::SimpleDeviceModel, ""},
        {"SimpleOSVersion", DeviceProperties::SimpleOSVersion, ""},
        {"MacAddress", DeviceProperties::MacAddress, ""},
        {"Idfa", DeviceProperties::Idfa, ""},
        {"LanguageCode", DeviceProperties::LanguageCode, ""},
        {"Platform", DeviceProperties::Platform, "android"},
    };
    struct Removal {
        platform::Service service;
        std::vector<Answer> answers;
    };
    const std::vector<Removal> removals{
        {platform::Service::Device, device},
        {platform::Service::PushRegistration, {{"notificationToken", DeviceProperties::notificationToken, ""}}},
        {platform::Service::DeepLinks,
         {{"GetActionText", DeeplinkPlugin::GetActionText, ""},
          {"GetNotificationData", DeeplinkPlugin::GetNotificationData, ""},
          {"GetMoreGamesReferal", DeeplinkPlugin::GetMoreGamesReferal, ""}}},
    };
    // A removed service stays removed for the later groups, so each group runs without its own
    // service and those before it.
    for (const auto& removal : removals) {
        platform::Platform::Current()->Remove(removal.service);
        for (const auto& a : removal.answers) EXPECT_EQ(a.read(), a.expected) << a.what;
    }
    // Doing without a native class is a normal case: the fixed answers must come without an error
    // in the log.
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0u);
}

TEST_F(DeviceIdTest, CountryAndEmulatorAreAskedOncePerRun) {
    // These first reads fix the answers. The device then changes to MX and to an emulator, and the
    // old answers must stand until the statics are reset.
    EXPECT_EQ(DeviceIdPlugin::GetCountry(), "US");
    EXPECT_FALSE(DeviceIdPlugin::IsEmulator());
    Device().SetLocale("es", "MX");
    Device().SetEmulator(true);
    EXPECT_EQ(DeviceIdPlugin::GetCountry(), "US");
    EXPECT_FALSE(DeviceIdPlugin::IsEmulator());
    // A new process asks again.
    DeviceIdPlugin::ResetStatics();
    EXPECT_EQ(DeviceIdPlugin::GetCountry(), "MX");
    EXPECT_TRUE(DeviceIdPlugin::IsEmulator());

    // A missing answer is kept too, even once a device class is there again.
    DeviceIdPlugin::ResetStatics();
    platform::Platform::Current()->Remove(platform::Service::Device);
    EXPECT_EQ(DeviceIdPlugin::GetCountry(), "");
    EXPECT_FALSE(DeviceIdPlugin::IsEmulator());
    // A new platform on the same data folder brings the device service back, and Device() now
    // reaches the new one. The statics are not reset, so the empty country and the false answer
    // remain.
    platform::Platform::Uninstall();
    platform::PlatformConfig pc;
    pc.dataFolder = dataDir;
    platform::Platform::Install(std::move(pc));
    Device().SetEmulator(true);
    EXPECT_EQ(DeviceIdPlugin::GetCountry(), "");
    EXPECT_FALSE(DeviceIdPlugin::IsEmulator());
}

TEST_F(DeviceIdTest, TimeZoneRoundsHalvesToEven) {
    // Half hours go to the even neighbour: 5:30 is 5.5 and gives 6, while 4:30 is 4.5 and gives 4,
    // where rounding away from zero would give 5. For negative offsets the minutes carry the sign
    // too: -3 and -30 make -3.5, which gives -4.
    struct Case {
        int hours, minutes;
        int expected;
    } cases[] = {{5, 30, 6}, {-3, -30, -4}, {9, 30, 10}, {4, 30, 4}, {-3, 0, -3}, {5, 45, 6}, {0, 0, 0}, {-9, -30, -10}};
    for (const auto& c : cases) {
        engine::LocalTimeZone::SetFixedOffset(TimeSpan(c.hours, c.minutes, 0));
        EXPECT_EQ(DeviceIdPlugin::GetTimeZone(), c.expected) << c.hours << ":" << c.minutes;
    }
}

TEST_F(DeviceIdTest, ShortModelAndVersionTakeTheirWords) {
    // The short model is the word after the maker, or the single word if there is just one. The
    // short version is the third word, so "Android OS" gives an empty text. Runs of spaces count
    // as one gap.
    struct Case {
        const char* model;
        const char* os;
        const char* simpleModel;
        const char* simpleOs;
    } cases[] = {
        {"Samsung SM-G991B", "Android OS 14 / API-34 (UP1A)", "SM-G991B", "14"},
        {"Pixel", "Android OS", "Pixel", ""},
        {"", "", "", ""},
        {"  Maker   Code  ", "Android  OS  9", "Code", "9"},
    };
    for (const auto& c : cases) {
        Device().SetModel(c.model);
        Device().SetOperatingSystem(c.os);
        EXPECT_EQ(DeviceProperties::SimpleDeviceModel(), c.simpleModel) << c.model;
        EXPECT_EQ(DeviceProperties::SimpleOSVersion(), c.simpleOs) << c.os;
        // The full model comes back untouched, with its extra spaces.
        EXPECT_EQ(DeviceProperties::DeviceModel(), c.model);
    }
}

TEST_F(DeviceIdTest, LanguageCodeIsTheStoredLanguage) {
    EXPECT_EQ(DeviceProperties::LanguageCode(), "");
    Device().SetLocale("es", "MX");
    EXPECT_EQ(DeviceProperties::LanguageCode(), "") << "the device locale is not the game's language";
    // The code is read from this preference on each call, so the change shows at once, without a
    // reset.
    engine::PlayerPrefs::SetString("Language", "en");
    EXPECT_EQ(DeviceProperties::LanguageCode(), "en");
}

TEST_F(DeviceIdTest, TimeTravelerIsMoreThanTwelveHoursFromTheServerClock) {
    CompanyDevices::Instance()->ReturnType(false);
    EXPECT_FALSE(DeviceProperties::timeTraveler()) << "without a server clock the device is its own reference";
    engine::GameObject::Create("ServerHandler")->AddComponent<ServerHandler>();
    ASSERT_NE(ServerHandler::Existing(), nullptr);
    // The limit works in both directions: 13 hours ahead or behind is over it, 11 is not. A test
    // device is never flagged, even at 13 hours, so its clock can be moved freely.
    struct Case {
        int hours;
        bool testDevice;
        bool traveler;
    } cases[] = {{13, false, true}, {11, false, false}, {-13, false, true}, {13, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        CompanyDevices::Instance()->ReturnType(c.testDevice);
        // Moves the device's clock by the given hours from the fixture's base time, which makes
        // c.hours the gap to the server clock.
        engine::WallClock::SetFixed(clock_test::kUtcNow.AddHours(c.hours));
        EXPECT_EQ(DeviceProperties::timeTraveler(), c.traveler) << c.hours << "h, test device " << c.testDevice;
    }
}

}  // namespace
