#pragma once
// The main title with a player at level 10, a test title behaviour whose event
// tables the test sets, a ready schedule manager fed by hand, the recording
// handler class registered, and helpers to make the controller and feed it
// schedules.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "tests/events/framework/EventsFixture.h"
#include "tests/support/RecordingEventHandler.h"

namespace events_test {

// The main title, with the event tables and switches a test sets.
class TestTitle : public ZBLMetaGameBehavior {
public:
    std::optional<bool> supports;
    std::optional<bool> gameSceneUpdates;
    std::optional<TypeNameMap> defaultTypes;
    std::optional<TypeNameMap> extraTypes;
    std::optional<TypeNameMap> localTypes;

    bool supportsEvents() const override { return supports.value_or(ZBLMetaGameBehavior::supportsEvents()); }
    bool canShowGameSceneEventUpdates() const override {
        return gameSceneUpdates.value_or(ZBLMetaGameBehavior::canShowGameSceneEventUpdates());
    }
    std::optional<TypeNameMap> DefaultEventTypes() const override {
        return defaultTypes ? defaultTypes : ZBLMetaGameBehavior::DefaultEventTypes();
    }
    std::optional<TypeNameMap> EventHandlerTypeLookup() const override {
        return extraTypes ? extraTypes : ZBLMetaGameBehavior::EventHandlerTypeLookup();
    }
    TypeNameMap LocalEventHandlerTypeLookup() const override {
        return localTypes ? *localTypes : ZBLMetaGameBehavior::LocalEventHandlerTypeLookup();
    }
};

using Recorder = hbtest::RecordingEventHandler;
using RecorderPtr = std::shared_ptr<Recorder>;

class EventControllerTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        engine::Log::SetEcho(false);
        App::SetGame(Kavelin::GameNames::Zorbalee);
        App::myBehavior = std::make_unique<GameBehavior>(App::Game());
        title = std::make_shared<TestTitle>();
        // "RecordA" and "RecordB" are the recording class; the rest is the default table.
        title->extraTypes = MetaGameBehavior::TypeNameMap{{"RecordA", Recorder::kClass}, {"RecordB", Recorder::kClass},
                                                          {"RecordC", Recorder::kClass}};
        App::myBehavior->metaGameBehavior = title;
        App::player = std::make_shared<Player>();
        App::player->SetLevel(10);
        Recorder::Register();
    }
    void TearDown() override {
        App::myBehavior.reset();
        App::player.reset();
        App::myGameEcon.reset();
        EventsTest::TearDown();
    }

    static GameEcon& Econ() { return *App::getGameEcon(); }

    KavelinEventsController& MakeController() {
        return engine::GameObject::Create("KavelinEventsController")->AddComponent<KavelinEventsController>();
    }
    GameEventsManager& Manager() {
        if (!manager) manager = &ReadyManager();
        return *manager;
    }

    // One schedule record as the back-end lists it: times in seconds from the
    // server's now, an optional priority and unlock level.
    struct Rec {
        int id;
        std::string type;
        int priority = 0;
        int end = 3600;
        int unlockLevel = 0;
        int expire = -1;  // -1: at the end
    };
    static engine::Json RecordJson(const Rec& r) {
        engine::Json data{{"priority", r.priority}};
        return engine::Json{{"id", r.id},
                            {"type", r.type},
                            {"name", r.type + " event"},
                            {"start", -60},
                            {"end", r.end},
                            {"expire", r.expire < 0 ? r.end : r.expire},
                            {"data", engine::Dump(data)},
                            {"unlock_level", r.unlockLevel}};
    }
    // A schedule reply: merged by id into the manager's list, then the refresh.
    void Reply(const std::vector<Rec>& records) {
        engine::Json list = engine::Json::array();
        for (const auto& r : records) list.push_back(RecordJson(r));
        Manager().requestResponse(GameEventsManager::ApiUrl, std::make_shared<engine::Json>(engine::Json{
                                                                 {"success", true}, {"game_events", list}}));
    }
    // Takes records out of the manager's list, as a purge after their expiry would.
    void Drop(const std::string& type) {
        auto& list = Manager().getGameEvents();
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e->type == type; }), list.end());
    }
    static std::vector<RecorderPtr> Recorders(KavelinEventsController& c) { return Recorder::In(c._currentEventHandlers); }
    static std::vector<std::string> Types(const KavelinEventsController::HandlerList& list) {
        std::vector<std::string> out;
        for (const auto& h : list) out.push_back(h ? h->EventType() : "<null>");
        return out;
    }
    int LogCount(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<TestTitle> title;
    GameEventsManager* manager = nullptr;
};

}  // namespace events_test
