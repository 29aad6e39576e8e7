#pragma once
// A fresh engine with the device stand-ins and the game registered, a frozen
// wall clock two hours east of UTC, and helpers to write the packaged device
// list and to listen to one message.
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "tests/support/EngineFixture.h"

namespace clock_test {

// 2024-03-05 14:07:09 UTC; local time is 16:07:09.
inline const engine::DateTime kUtcNow(2024, 3, 5, 14, 7, 9, engine::DateTimeKind::Utc);

class ClockTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        engine::WallClock::SetFixed(kUtcNow);
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan(2, 0, 0));
        RegisterGame();
    }
    void TearDown() override {
        engine::Culture::SetCurrent("");
        engine::LocalTimeZone::UseSystem();
        engine::WallClock::Reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    static platform::DeviceInfo& Device() { return *platform::Platform::Current()->Device(); }

    // The packaged list as JSON text.
    void WriteDeviceList(const std::string& json) { WriteContent("data/Company_Devices.json", json); }
};

// Counts one message on the bus.
class Listener : public engine::Behaviour {
public:
    int heard = 0;
    std::vector<bool> hadSender;
    void Heard(const Notification& n) {
        ++heard;
        hadSender.push_back(static_cast<bool>(n.sender));
    }
    static Listener& Watch(const std::string& message) {
        NotificationCenter::RegisterHandler<Listener>(message, &Listener::Heard);
        auto& l = engine::GameObject::Create("Listener_" + message)->AddComponent<Listener>();
        NotificationCenter::DefaultCenter()->AddObserver(&l, message);
        return l;
    }
};

}  // namespace clock_test
