#pragma once
// The notification road on the main title's stage: the device stand-in's
// scheduler, the bridge started as the app starts it, a pinned time zone and
// a frozen wall clock, a knob store and window queues.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Application.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/support/NotificationRecords.h"
#include "tests/trivia/TriviaSceneFixture.h"

namespace notifications_test {

using engine::DateTime;
using engine::DateTimeKind;
using platform::NotificationCall;

// Thursday 14 May 2026, 10:00 UTC; the local zone is pinned to UTC.
inline const DateTime kNow(2026, 5, 14, 10, 0, 0, DateTimeKind::Utc);

// Counts the messages of one name.
class Heard : public engine::Behaviour {
public:
    int count = 0;
    void On(const Notification&) { ++count; }
};

class NotificationsTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        engine::WallClock::SetFixed(kNow);
        if (!App::storageManager) {
            App::storageManager = std::make_unique<harbrook::storage::StorageManager>(dataDir.string());
            App::storageManager->initialize();
        }
        App::player->created_at = kNow.AddHours(-3);
        App::player->credits = 1000;
        // The packaged English texts: the default messages come from them.
        if (engine::GameObject* texts = engine::Templates::Instantiate(Localization::kTemplatePath))
            engine::DontDestroyOnLoad(texts);
        LocalNotificationsPlugin::ResetStatics();
        LocalNotificationsPlugin::Initialize("Zorbalee", true);
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { logged.push_back(e.message); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        engine::Application::SetPaused(false);
        LocalNotificationsPlugin::ResetStatics();
        engine::LocalTimeZone::UseSystem();
        TriviaSceneTest::TearDown();
    }

    static platform::LocalNotifications& Device() { return hbtest::DeviceNotifications(); }
    static const std::vector<NotificationCall>& Calls() { return Device().Calls(); }
    static std::string Id(NotificationType type) { return std::to_string(static_cast<int>(type)); }
    // "P25" for a post of kind 25, "C25" for a cancel, in call order.
    static std::vector<std::string> CallTrail() {
        std::vector<std::string> trail;
        for (const NotificationCall& c : Calls())
            trail.push_back(c.kind == NotificationCall::Kind::Post ? "P" + c.post.type : "C" + c.cancel.type);
        return trail;
    }
    static std::vector<platform::NotificationPost> Posts(NotificationType type) { return hbtest::PostsOf(type); }
    static engine::Json Extra(const platform::NotificationPost& post) { return engine::ParseJson(post.extraData); }
    // Stores a knob section as the user sync does.
    static void StoreKnob(const char* section, const engine::Json& value) {
        engine::PlayerPrefs::SetString(section, engine::Dump(value));
    }
    static void Sync() { NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync"); }
    bool Logged(const std::string& part) const {
        for (const auto& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static void Pause() {
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
    }

    std::vector<std::string> logged;

private:
    int sink_ = -1;
};

}  // namespace notifications_test
