#pragma once
// A fresh engine with the device stand-ins installed and the game registered.
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"

namespace app_test {

class GameTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        RegisterGame();
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    static std::vector<App*> Apps() { return engine::Object::FindObjectsOfType<App>(); }
    int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

// The same, over the packaged content/ (real selector, templates' records).
class RealContentTest : public GameTest {
protected:
    bool UseRealContent() const override { return true; }
};

// Hears one message and keeps the frame of every delivery.
class Listener : public engine::Behaviour {
public:
    std::vector<int> frames;
    std::vector<std::string> senders;
    void Heard(const Notification& n) {
        frames.push_back(engine::Time::frameCount());
        senders.push_back(n.sender ? n.sender->name() : std::string());
    }
    static void RegisterFor(const std::string& message) { NotificationCenter::RegisterHandler<Listener>(message, &Listener::Heard); }
};

}  // namespace app_test
