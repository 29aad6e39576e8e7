// The game clock: the offset applies on test devices only, moves and resets
// through the debug operations, and the date texts read and write the stored
// form on every device culture.
#include <gtest/gtest.h>

#include <memory>

#include "core/app/CompanyDevices.h"
#include "core/net/ServerHandler.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "devtools/SROptions_DateTime.h"
#include "engine/json/Json.h"
#include "services/DeviceIdPlugin.h"
#include "tests/core/clock/ClockFixture.h"

namespace {

using clock_test::kUtcNow;
using engine::DateTime;
using engine::PlayerPrefs;

// The simulated zone is two hours ahead of UTC. Local reads are compared with this value and UTC
// reads with kUtcNow, so mixing up the two shows as a difference of 7200 seconds.
const DateTime kLocalNow = kUtcNow.AddHours(2);

// Tests here choose the kind of device and, where needed, a server time. The device answer is kept
// once it was asked for, so MakeTestDevice has to run before the first clock read.
class GameClockTest : public clock_test::ClockTest {
protected:
    // A device list naming this device's id.
    void MakeTestDevice() {
        WriteDeviceList(R"({"deviceIds": [{"id": ")" + DeviceIdPlugin::GetDeviceId() +
                        R"(", "description": "tester"}]})");
    }

    // A kept sync handler whose server clock reads 1970-01-01 00:01:40.75 UTC.
    ServerHandler& HandlerAtServerTime() {
        auto* go = engine::GameObject::Create("ServerHandler");
        auto& handler = go->AddComponent<ServerHandler>();
        handler.UpdatedFromServer(std::make_shared<engine::Json>(engine::Json{{"srv_time", 100.75}}), false);
        return handler;
    }
};

// Runs the same reads for each stored offset. With -90000, which is 25 hours, the local 16:07
// becomes 15:07 of the day before, so Today changes as well as Now.
TEST_F(GameClockTest, OffsetAppliesOnTestDevicesOnly) {
    struct Case {
        const char* name;
        bool testDevice;
        int stored;
        int applied;  // what the clock reads add
    } cases[] = {
        {"ordinary device, 3600 stored", false, 3600, 0},
        {"test device, 86400 stored", true, 86400, 86400},
        {"test device, nothing stored", true, 0, 0},
        {"test device, a day and an hour back", true, -90000, -90000},
    };
    const DateTime serverClock = DateTime::UnixEpoch.AddSeconds(100.75);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset held by the clock, the cached device answer and the preferences all outlive a
        // case. They are emptied before the new case writes its own, or it would read the previous
        // one's.
        DateTimeCheat::ResetStatics();
        CompanyDevices::ResetStatics();
        PlayerPrefs::DeleteAll();
        // A zero is not written, so the "nothing stored" row reads a preference that does not
        // exist instead of a stored 0.
        if (c.stored) PlayerPrefs::SetInt("DebugTimeDateCheat", c.stored);
        WriteDeviceList("{}");
        if (c.testDevice) MakeTestDevice();
        ServerHandler& handler = HandlerAtServerTime();

        EXPECT_EQ(DateTimeCheat::Now(), kLocalNow.AddSeconds(c.applied));
        EXPECT_EQ(DateTimeCheat::UtcNow(), kUtcNow.AddSeconds(c.applied));
        EXPECT_EQ(DateTimeCheat::Today(), kLocalNow.AddSeconds(c.applied).Date());
        EXPECT_EQ(DateTimeCheat::Seconds(), c.applied);
        // A test device runs on its own shifted clock, never the server's.
        EXPECT_EQ(DateTimeCheat::ServerNow(), c.testDevice ? kUtcNow.AddSeconds(c.applied) : serverClock);

        // The clock component loads the offset at its start on any device, so
        // the simulated reading shows the stored shift even where it is not applied.
        auto& component = engine::GameObject::Create("Clock")->AddComponent<DateTimeCheat>();
        Step();
        EXPECT_TRUE(DateTimeCheat::initialized);
        EXPECT_EQ(DateTimeCheat::AdjustedSeconds(), c.stored);
        EXPECT_EQ(DateTimeCheat::GetSimulatedDateTime(), kLocalNow.AddSeconds(c.stored));
        EXPECT_EQ(DateTimeCheat::GetSimulatedUTCDateTime(), kUtcNow.AddSeconds(c.stored));
        // Read a second time because the offset is now loaded: on the ordinary device the
        // simulated clock shows 17:07 while this one has to stay at 16:07.
        EXPECT_EQ(DateTimeCheat::Now(), kLocalNow.AddSeconds(c.applied));
        engine::Destroy(&component.gameObject());
        engine::Destroy(&handler.gameObject());
        Step();
    }
}

// The offset is added before the time of day is cut off: 16:07 plus 86400 seconds is 16:07
// tomorrow, and the date of that is tomorrow at 00:00. No clock component exists here, so the read
// itself has to pick up the stored preference.
TEST_F(GameClockTest, TodayOnATestDeviceIsTomorrowAtMidnightAfterADay) {
    PlayerPrefs::SetInt("DebugTimeDateCheat", 86400);
    MakeTestDevice();
    EXPECT_EQ(DateTimeCheat::Today(), DateTime(2024, 3, 6));
    EXPECT_EQ(DateTimeCheat::Today().TimeOfDay(), engine::TimeSpan::Zero);
}

TEST_F(GameClockTest, MovingTheClockStoresTheOffsetAndPostsOnce) {
    MakeTestDevice();
    auto& ready = clock_test::Listener::Watch("OnDeferredReady");
    SROptions_DateTime::ResetStatics();
    // A move by 0 while no options page is alive. The listener below is not attached yet, so this
    // adds nothing to changed.
    DateTimeCheat::AddSecondsStatic(0, false);
    EXPECT_FALSE(SROptions_DateTime::Exists()) << "a notification makes no page";
    std::vector<std::string> changed;
    SROptions_DateTime::Instance().AddPropertyChangedListener([&](const std::string& m) { changed.push_back(m); });

    // The second argument decides whether the ready notification is posted; the offset is stored
    // and the page told either way. One hour gives 3600, and one day back from there gives 3600 -
    // 86400 = -82800.
    DateTimeCheat::AddSecondsStatic(3600, false);
    EXPECT_EQ(PlayerPrefs::GetInt("DebugTimeDateCheat", 0), 3600);
    DateTimeCheat::AddDaysStatic(-1, true);
    EXPECT_EQ(DateTimeCheat::mSeconds(), -82800);
    EXPECT_EQ(PlayerPrefs::GetInt("DebugTimeDateCheat", 0), -82800);
    EXPECT_EQ(ready.heard, 1);
    EXPECT_EQ(ready.hadSender, std::vector<bool>{false});
    EXPECT_EQ(changed, (std::vector<std::string>{"SimulatedDate", "SimulatedDate"}));
    EXPECT_EQ(DateTimeCheat::UtcNow(), kUtcNow.AddSeconds(-82800));

    // The component's forms post with the component as sender.
    auto& component = engine::GameObject::Create("Clock")->AddComponent<DateTimeCheat>();
    // 15 more seconds make -82785. The move by 0 days leaves that as it is and, with false, posts
    // nothing, so the list of senders grows by one entry only.
    component.AddSeconds(15, true);
    component.AddDays(0, false);
    EXPECT_EQ(DateTimeCheat::mSeconds(), -82785);
    EXPECT_EQ(ready.hadSender, (std::vector<bool>{false, true}));
}

TEST_F(GameClockTest, ResetDeletesThePreferenceSoTheNextRunStartsAtZero) {
    MakeTestDevice();
    auto& ready = clock_test::Listener::Watch("OnDeferredReady");
    DateTimeCheat::AddDaysStatic(14, false);
    // If no key were stored at this point, the check after the reset would prove nothing. The move
    // was made with false, so the single notification counted below comes from the reset.
    ASSERT_TRUE(PlayerPrefs::HasKey("DebugTimeDateCheat"));

    DateTimeCheat::ResetDateStatic();
    EXPECT_FALSE(PlayerPrefs::HasKey("DebugTimeDateCheat"));
    EXPECT_EQ(DateTimeCheat::mSeconds(), 0);
    EXPECT_EQ(ready.heard, 1);

    DateTimeCheat::ResetStatics();  // a later run
    EXPECT_EQ(DateTimeCheat::Seconds(), 0);
    EXPECT_EQ(DateTimeCheat::UtcNow(), kUtcNow);
}

// Local 16:07 plus the stored hour is 17:07. The text ends at the minutes; the order of day and
// month and the separators follow the culture. The offset is loaded by hand since no component is
// created.
TEST_F(GameClockTest, SimulatedDateUsesTheDeviceCulture) {
    PlayerPrefs::SetInt("DebugTimeDateCheat", 3600);
    DateTimeCheat::LoadSeconds();
    EXPECT_EQ(DateTimeCheat::GetSimulatedDate(), "03/05/2024 17:07");
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    EXPECT_EQ(DateTimeCheat::GetSimulatedDate(), "05.03.2024 17:07");
}

TEST_F(GameClockTest, ParseFallsBackToTheSystemUtcTime) {
    struct Case {
        const char* text;
        bool logs;
    } cases[] = {
        {"", false},
        {"not a date", true},
        {"31/31/2024 10:00:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Errors are counted exactly, so entries of the previous case must go first. An empty text
        // logs nothing, while a text that names a 31st month fails and logs once.
        log().Clear();
        EXPECT_EQ(MXRDateTime::Parse(c.text), kUtcNow);
        EXPECT_EQ(log().Count(engine::LogLevel::Error), c.logs ? 1u : 0u);
        if (c.logs) {
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, std::string("MXRDateTime.Parse(). Couldn't parse: ") +
                                                                  c.text + ", returning DateTime.UtcNow."));
        }
        // The form with a default answers the default instead, silently.
        const DateTime fallback(2001, 2, 3);
        EXPECT_EQ(MXRDateTime::Parse(c.text, fallback), fallback);
    }
    // The device culture decides the order of day and month.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    // Day first gives the fifth of March; read month first, the same text would be the third of
    // May.
    EXPECT_EQ(MXRDateTime::Parse("05.03.2024 14:07:09"), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(MXRDateTime::Parse("05.03.2024", DateTime()), DateTime(2024, 3, 5));
}

TEST_F(GameClockTest, InvariantFormIsTheSameOnEveryCulture) {
    const DateTime when(2024, 3, 5, 14, 7, 9);
    // German dates normally put the day first and use dots, so equal text on all rows shows that
    // the current culture is consulted neither in writing nor in reading.
    for (const char* culture : {"", "en-US", "de-DE", "fr-FR", "tr-TR"}) {
        SCOPED_TRACE(culture);
        ASSERT_TRUE(engine::Culture::SetCurrent(culture));
        const std::string text = MXRDateTime::SerializeInvariant(when);
        EXPECT_EQ(text, "03/05/2024 14:07:09");
        EXPECT_EQ(MXRDateTime::ParseInvariant(text, DateTime::MinValue), when);
        EXPECT_EQ(MXRDateTime::ParseInvariant("14:07:09 on a Tuesday", DateTime::MinValue), DateTime::MinValue);
    }
}

}  // namespace
