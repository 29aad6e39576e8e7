#pragma once
// A fresh engine with the game registered, the event clock at a fixed instant
// (pinned zone) and helpers to make the schedule manager and to count the
// messages it posts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/NotificationCenter.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/framework/GameEventsManager.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventClock.h"

namespace events_test {

// 2026-12-27 12:00:00 UTC.
inline const engine::DateTime kBase(2026, 12, 27, 12, 0, 0, engine::DateTimeKind::Utc);

// Keeps each message of one name it hears, with its data.
class MessageLog : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Json>> heard;
    void Heard(const Notification& n) { heard.push_back(n.data); }
    static MessageLog& Watch(const std::string& message) {
        NotificationCenter::RegisterHandler<MessageLog>(message, &MessageLog::Heard);
        auto& log = engine::GameObject::Create("Log_" + message)->AddComponent<MessageLog>();
        NotificationCenter::DefaultCenter()->AddObserver(&log, message);
        return log;
    }
};

class EventsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        RegisterGame();
        RestartClock();
    }
    // The device clock at kBase from now on.
    void RestartClock() {
        clock.reset();
        hbtest::EventClock::Options options;
        options.base = kBase;
        options.localOffset = engine::TimeSpan(2, 0, 0);
        clock.emplace(options);
    }
    void TearDown() override {
        clock.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // A manager object, woken; its start-up is 2.4 s away.
    GameEventsManager& MakeManager() {
        return engine::GameObject::Create("GameEventsManager")->AddComponent<GameEventsManager>();
    }
    // A manager that has run its start-up (no requester here: nothing is sent).
    GameEventsManager& ReadyManager() {
        GameEventsManager& m = MakeManager();
        m.Initialize();
        return m;
    }
    static std::shared_ptr<engine::Json> Reply(const std::string& json) {
        return std::make_shared<engine::Json>(engine::ParseJson(json));
    }
    static std::shared_ptr<GameEventV2> Find(GameEventsManager& m, int id) {
        for (auto& e : m.getGameEvents())
            if (e->id == id) return e;
        return nullptr;
    }
    static std::vector<int> Ids(GameEventsManager& m) {
        std::vector<int> ids;
        for (auto& e : m.getGameEvents()) ids.push_back(e->id);
        return ids;
    }
    static engine::DateTime Now() { return engine::DateTime::UtcNow(); }
    static double SecondsFromNow(engine::DateTime t) { return (t - Now()).TotalSeconds(); }

    std::optional<hbtest::EventClock> clock;
};

}  // namespace events_test
