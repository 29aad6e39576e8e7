#pragma once
// The event screens on the main title's lobby stage: the lobby's own pieces
// (the event panel and the EVENTS button among them), a ready schedule and an
// event controller given recording handlers by the test, the wall clock
// following the frame clock, and the connection probe against a stand-in
// back-end so networked buttons are tapped for real.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/net/NetworkConnectivityPinger.h"
#include "core/util/DateTimeCheat.h"
#include "engine/input/TestInput.h"
#include "engine/object/Object.h"
#include "engine/text/DateTime.h"
#include "events/framework/EventButtonPanel.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVEventButtonV2.h"
#include "events/framework/KavelinEventsController.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/support/ProbedBackend.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/support/RecordingEventPopup.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"

namespace event_screens_test {

using Recorder = hbtest::RecordingEventHandler;
using RecorderPtr = std::shared_ptr<Recorder>;

// 2026-12-27 12:00:00 UTC.
inline const engine::DateTime kBase(2026, 12, 27, 12, 0, 0, engine::DateTimeKind::Utc);

class EventScreensTest : public hbtest::ProbedBackendTest<trivia_lobby_test::TriviaLobbyTest> {
protected:

    void SetUp() override {
        TriviaLobbyTest::SetUp();
        trivia_scene::FollowFrameClock(kBase);
        Recorder::Register();
        hbtest::RecordingEventPopup::Register();
        NetworkConnectivityPinger::SetProbeUrl(backend->BaseUrl() + NetworkConnectivityPinger::kProbePath);
        // The lobby's feature buttons too, as the launch scene builds them.
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            BuildStage();
            LobbyUnlockables::Build(*canvas);
        });
    }
    void TearDown() override {
        NetworkConnectivityPinger::SetProbeUrl("");
        TriviaLobbyTest::TearDown();
    }

    // The lobby at `level`, with a ready schedule and an event controller.
    void LoadLobby(int level) {
        Load(level);
        manager = &engine::GameObject::Create("GameEventsManager")->AddComponent<GameEventsManager>();
        manager->Initialize();
        controller = &engine::GameObject::Create("KavelinEventsController")->AddComponent<KavelinEventsController>();
        Step();
    }

    // A running event of `type` ending `endSeconds` from now, listed in the
    // schedule and given to the controller.
    RecorderPtr AddEvent(const std::string& type, double endSeconds, int id = 0) {
        auto record = std::make_shared<GameEventV2>();
        record->id = id ? id : nextId++;
        record->type = type;
        record->timeStart = DateTimeCheat::UtcNow().AddSeconds(-60);
        record->timeEnd = DateTimeCheat::UtcNow().AddSeconds(endSeconds);
        manager->getGameEvents().push_back(record);
        RecorderPtr handler = Recorder::Made(record);
        handler->showsEventUI = true;
        controller->_currentEventHandlers.push_back(handler);
        return handler;
    }
    // Takes the event out of the schedule and the controller, as a refresh would.
    void EndEvent(const RecorderPtr& handler) {
        auto& list = manager->getGameEvents();
        std::erase_if(list, [&](const auto& r) { return r == handler->myEvent; });
        std::erase_if(controller->_currentEventHandlers, [&](const auto& h) { return h == handler; });
    }
    // What the controller posts after each refresh.
    void PostControllerUpdate() {
        NotificationCenter::DefaultCenter()->PostNotification(
            nullptr, KavelinEventsController::NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE);
    }

    static EventButtonPanel* Panel() { return engine::Object::FindObjectOfType<EventButtonPanel>(); }
    static bool RootShown(EventButtonPanel& panel) { return panel.rootContainer && panel.rootContainer->activeSelf(); }
    static std::vector<std::string> SlotTypes(EventButtonPanel& panel) {
        std::vector<std::string> out;
        for (const auto& b : panel.ButtonList()) out.push_back(b ? b->EventType() : "<none>");
        return out;
    }
    static std::vector<std::string> Order(EventButtonPanel& panel) {
        std::vector<std::string> out;
        for (const auto& e : panel.btnPlacementOrder) out.push_back(e ? *e : "<free>");
        return out;
    }

    int LogCount(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // ---- taps ----

    // The shown window of type T in any queue, or null.
    template <class T>
    static T* ShownWindow() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }

    // A screenshot under screenshots/event-screens/, checked to be more than one colour.
    ::testing::AssertionResult Photographed(const std::string& name) {
        engine::render::Image frame = hbtest::SaveScreenshot(engine(), "event-screens/" + name);
        if (frame.width == 0 || frame.height == 0) return ::testing::AssertionFailure() << name << ": empty";
        const uint8_t* first = frame.at(0, 0);
        for (int y = 0; y < frame.height; y += 7)
            for (int x = 0; x < frame.width; x += 7) {
                const uint8_t* px = frame.at(x, y);
                if (px[0] != first[0] || px[1] != first[1] || px[2] != first[2]) return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << name << ": one colour";
    }

    GameEventsManager* manager = nullptr;
    KavelinEventsController* controller = nullptr;
    int nextId = 100;
};

}  // namespace event_screens_test
