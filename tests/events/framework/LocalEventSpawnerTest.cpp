// Local event spawners: the handler class from the title's local table, the
// client-made record entered into the schedule, one handler refreshed at each
// controller refresh, removal without disposal, and the event-active property.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/DateTimeCheat.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "events/framework/LocalGameEventExample.h"
#include "events/framework/LocalGameEventSpawner.h"
#include "tests/events/framework/EventControllerFixture.h"

namespace events_test {
namespace {

// A spawner whose answers are plain fields. A test sets canAdd, removeNow and startInHours before
// a refresh, then reads initCalls, updates and asked to see what the controller requested of it.
class TestSpawner : public LocalGameEventSpawner<TestSpawner> {
public:
    bool canAdd = true;
    bool removeNow = false;
    // Offset in hours from the current time to the record's start. The default of -1 gives an
    // event that began an hour ago and is already running; a positive value puts the start in the
    // future.
    double startInHours = -1;
    int initCalls = 0;
    int updates = 0;
    // Event types of the handlers passed to ShouldRemoveProxyEvent, in call order, so a test can
    // check which handlers were offered for removal.
    std::vector<std::string> asked;

    void InitSpwaner() override { ++initCalls; }
    bool CanAddProxyEvent() override { return canAdd; }
    // Notes the handler's type before answering, and gives the same answer whichever handler it
    // is. Telling handlers apart is therefore left to the caller.
    bool ShouldRemoveProxyEvent(HandlerPtr& handler) override {
        asked.push_back(handler->EventType());
        return removeNow;
    }
    // Fills in the id and the dates but not the type. The start is worked out from the clock at
    // the moment of the call, so the same offset gives a later start once the clock has advanced.
    // The id 900 is what shows up in the recorded calls, as in Init(900).
    void PopulateProxyEvent(std::shared_ptr<GameEventV2>& record) override {
        record->id = 900;
        record->timeStart = DateTimeCheat::UtcNow().AddHours(startInHours);
        record->timeEnd = DateTimeCheat::UtcNow().AddDays(3);
        record->timeExpire = record->timeEnd;
    }
    // Counts each refresh. The cast yields null for a handler that is not a Recorder, which is
    // then left unmarked.
    void UpdateProxyEventHandler(HandlerPtr& handler) override {
        ++updates;
        if (auto r = std::dynamic_pointer_cast<Recorder>(handler)) r->local = true;
    }
    std::string GetProxyEventTrackingName() override { return "Test Spawner"; }
    // This string is also the event type that the tests look for on the handler and on the
    // scheduled record.
    std::string GetProxyEventID() override { return "TestSpawner_EVENT"; }
};

// The spawner's own handler class, apart from the schedule's recording handlers.
class LocalRecorder : public Recorder {};

// Overrides nothing.
class BareSpawner : public LocalGameEventSpawner<BareSpawner> {};

// Builds a controller around a title whose local table has a row for both spawner classes. A test
// adds a spawner with Spawner, drives refreshes with Reply, and looks at the controller's handlers
// and the manager's schedule. Tests that need another table replace localTypes before their first
// Reply.
class LocalEventSpawners : public EventControllerTest {
protected:
    void SetUp() override {
        EventControllerTest::SetUp();
        // The registered names must match the keys of the table below, since a spawner's row is
        // found by its class name.
        engine::TypeRegistry::Register<TestSpawner>("TestSpawner");
        engine::TypeRegistry::Register<BareSpawner>("BareSpawner");
        KVEventHandler::RegisterType<LocalRecorder>("LocalRecorder");
        // The two rows use different handler classes. LocalRecorder appears in the first so that a
        // handler's class name shows whether it came from this table or from the schedule.
        title->localTypes = MetaGameBehavior::TypeNameMap{{"TestSpawner", "LocalRecorder"},
                                                          {"BareSpawner", Recorder::kClass}};
        controller = &MakeController();
        Manager();
    }
    // Puts the spawner on a new object named after its registered class, so T must have been
    // registered first. The step lets it start before the test sends a reply.
    template <class T>
    T& Spawner() {
        T& s = engine::GameObject::Create(engine::TypeRegistry::ClassNameOf(typeid(T)))->AddComponent<T>();
        Step(1);  // its start
        return s;
    }
    // Searches the manager's schedule by type, not the controller's handler list; a record can be
    // checked there independently of its handler.
    bool Scheduled(const std::string& type) {
        for (const auto& e : Manager().getGameEvents())
            if (e->type == type) return true;
        return false;
    }
    KavelinEventsController* controller = nullptr;
};

TEST_F(LocalEventSpawners, AddsOneHandlerAndRefreshesItAtEveryRefresh) {
    TestSpawner& s = Spawner<TestSpawner>();
    EXPECT_EQ(s.initCalls, 1);
    EXPECT_EQ(s.GetMyProxyEventHandlerType(), "LocalRecorder");
    Reply({});
    auto made = Recorders(*controller);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->HandlerClassName(), "LocalRecorder");
    EXPECT_EQ(made[0]->EventType(), "TestSpawner_EVENT");
    EXPECT_EQ(made[0]->calls, (std::vector<std::string>{"PreInit(900)", "Init(900)"}));
    EXPECT_EQ(s.updates, 1);
    EXPECT_TRUE(Scheduled("TestSpawner_EVENT")) << "its record joins the schedule";

    // Two more refreshes after the first: updates goes from 1 to 3, while OnDataUpdated is
    // recorded twice because the first refresh initialised the handler instead.
    Reply({});
    Reply({});
    EXPECT_EQ(Recorders(*controller).size(), 1u) << "refreshed, not doubled";
    EXPECT_EQ(s.updates, 3);
    EXPECT_EQ(Manager().getGameEvents().size(), 1u) << "the schedule keeps the first record of the type";
    // Not in the schedule's way either: the controller updates it with its record.
    EXPECT_EQ(made[0]->Count("OnDataUpdated(900)"), 2);
}

// The table is present but empty, so the lookup misses. It is repeated at each refresh, which is
// why two replies give two log lines.
TEST_F(LocalEventSpawners, SpawnerWithoutATableEntryLogsAndAddsNothing) {
    title->localTypes = MetaGameBehavior::TypeNameMap{};
    Spawner<TestSpawner>();
    Reply({});
    Reply({});
    EXPECT_EQ(LogCount(engine::LogLevel::Info, "no type found for TestSpawner"), 2);
    EXPECT_TRUE(controller->_currentEventHandlers.empty());
    EXPECT_FALSE(Scheduled("TestSpawner_EVENT"));
}

TEST_F(LocalEventSpawners, TableEntryThatIsNoHandlerClassAddsNothing) {
    // The row exists but names a class that was not registered, so the lookup succeeds and
    // creating the handler fails. No record may be left in the schedule without a handler.
    title->localTypes = MetaGameBehavior::TypeNameMap{{"TestSpawner", "NoSuchHandler"}};
    Spawner<TestSpawner>();
    Reply({});
    EXPECT_TRUE(controller->_currentEventHandlers.empty());
    EXPECT_FALSE(Scheduled("TestSpawner_EVENT"));
}

// The start time gates both the handler and the schedule entry, even though canAdd is true
// throughout.
TEST_F(LocalEventSpawners, RecordStartingLaterAddsAndEntersNothingUntilItsTime) {
    TestSpawner& s = Spawner<TestSpawner>();
    s.startInHours = 3;
    Reply({});
    EXPECT_TRUE(controller->_currentEventHandlers.empty());
    EXPECT_FALSE(Scheduled("TestSpawner_EVENT"));
    EXPECT_EQ(s.updates, 0);
    // Moves the clock 10860 seconds, one minute past the start that the first refresh was given.
    clock->Advance(3 * 3600 + 60);
    // The offset counts from the present, so leaving it at 3 would push the start three hours
    // ahead again. At -0.1 the event began six minutes ago.
    s.startInHours = -0.1;
    Reply({});
    EXPECT_EQ(Recorders(*controller).size(), 1u);
    EXPECT_TRUE(Scheduled("TestSpawner_EVENT"));
}

TEST_F(LocalEventSpawners, RemovedHandlerIsNeitherEndedNorDisposed) {
    TestSpawner& s = Spawner<TestSpawner>();
    Reply({{1, "RecordA"}});
    auto handlers = Recorders(*controller);
    ASSERT_EQ(handlers.size(), 2u);
    // The scheduled RecordA handler comes first in the list and the spawner's own handler second.
    auto local = handlers[1];
    ASSERT_EQ(local->EventType(), "TestSpawner_EVENT");
    // Adding is switched off together with turning removal on, so a new handler cannot take the
    // removed one's place and hide the result.
    s.canAdd = false;
    s.removeNow = true;
    // Drops questions asked during the first refresh, leaving just those of the refresh under
    // test.
    s.asked.clear();
    Reply({});
    EXPECT_EQ(s.asked, (std::vector<std::string>{"TestSpawner_EVENT"})) << "only its handler class is asked";
    EXPECT_EQ(Types(controller->_currentEventHandlers), (std::vector<std::string>{"RecordA"}));
    EXPECT_EQ(local->Count("Dispose"), 0);
    EXPECT_EQ(local->Count("OnEventEnded"), 0);
}

// The property is the prefix EA plus the tracking name. It is present with false before the
// handler exists, turns true once the handler is listed, and goes back to false when that handler
// is completed although it remains in the list.
TEST_F(LocalEventSpawners, EventActivePropertyTellsWhetherItsHandlerIsListed) {
    TestSpawner& s = Spawner<TestSpawner>();
    engine::Json before = engine::Json::object();
    KavelinEventsController::InjectEventsTrackingData(before, true);
    EXPECT_EQ(before, (engine::Json{{"EA Test Spawner", false}}));
    Reply({});
    engine::Json after = engine::Json::object();
    KavelinEventsController::InjectEventsTrackingData(after, true);
    EXPECT_EQ(after.value("EA Test Spawner", false), true);
    Recorders(*controller).at(0)->eventCompleted = true;
    engine::Json completed = engine::Json::object();
    s.AddProxyEventTrackingData(completed);
    EXPECT_EQ(completed, (engine::Json{{"EA Test Spawner", false}})) << "a completed event is not active";
    // The second call on the same table finds the key already there and logs an error instead of
    // adding it again.
    s.AddProxyEventTrackingData(completed);
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "LocalGameEventSpawner:AddProxyEventTrackingData, property with name Test Spawner already exists"),
              1);
}

// The example has a row in the title's table and a handler class, yet a refresh adds nothing. It
// still reports its property as false, under its class name.
TEST_F(LocalEventSpawners, ExampleSpawnerNeverSpawns) {
    title->localTypes.reset();  // the main title's own table
    auto& example = Spawner<LocalGameEventExampleFeature>();
    EXPECT_EQ(example.SpawnerClassName(), "LocalGameEventExampleFeature");
    EXPECT_EQ(example.GetMyProxyEventHandlerType(), "LocalGameEventExampleEventHandler");
    Reply({});
    EXPECT_TRUE(controller->_currentEventHandlers.empty());
    engine::Json table = engine::Json::object();
    KavelinEventsController::InjectEventsTrackingData(table, true);
    EXPECT_EQ(table, (engine::Json{{"EA LocalGameEventExampleFeature", false}}));

    // Its handler, made by name, shows its own texts.
    auto handler = KVEventHandler::Create("LocalGameEventExampleEventHandler");
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetEventDisplayName(), "LOCAL GAME EVENT EXAMPLE");
    EXPECT_EQ(handler->GetMainMenuButtonText(), "LOCAL GAME EVENT EXAMPLE");
    EXPECT_EQ(handler->GetGameButtonText(), "LOCAL GAME EVENT EXAMPLE");
    EXPECT_TRUE(handler->IsEventValid());
    // And the example spawner hands its record on to a handler it is given.
    auto record = std::make_shared<GameEventV2>();
    // The id follows the record through: PopulateProxyEvent hands the example the record, and
    // UpdateProxyEventHandler passes it to the recorder, which notes OnDataUpdated(77).
    record->id = 77;
    example.PopulateProxyEvent(record);
    auto recorder = std::dynamic_pointer_cast<KVEventHandler>(std::make_shared<Recorder>());
    example.UpdateProxyEventHandler(recorder);
    EXPECT_EQ(std::static_pointer_cast<Recorder>(recorder)->calls, (std::vector<std::string>{"OnDataUpdated(77)"}));
}

// The base class defaults log an error and return a harmless answer: no adding, no removing, and a
// placeholder text for both the name and the id. Each default is reached in turn and its message
// counted.
TEST_F(LocalEventSpawners, SpawnerOverridingNothingReportsEachMissingPart) {
    BareSpawner& bare = Spawner<BareSpawner>();
    Reply({});
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "No override method for LocalGameEventSpawner.CanAddProxyEvent -- not going to spawn local game event!"),
              1);
    EXPECT_TRUE(controller->_currentEventHandlers.empty());
    engine::Json table = engine::Json::object();
    // The placeholder name is used like a real one, so the table gets a false entry under EA
    // Error: Not Implemented!.
    bare.AddProxyEventTrackingData(table);
    EXPECT_EQ(table, (engine::Json{{"EA Error: Not Implemented!", false}}));
    EXPECT_GE(LogCount(engine::LogLevel::Error,
                       "GetProxyEventTrackingName() not implemented for BareSpawner! Not going to track the event-active "
                       "of local event properly!"),
              1);
    // This direct call accounts for one of the two messages counted next; the other was logged by
    // the calls before it.
    EXPECT_EQ(bare.GetProxyEventID(), "Error: Not Implemented!");
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "GetProxyEventID() not implemented for BareSpawner! \"EA Error: Not Implemented!\" event-active "
                       "property will always return false!"),
              2);
    // The default ignores which handler it is given, so a plain Recorder will do.
    KavelinEventsController::HandlerPtr none = std::make_shared<Recorder>();
    EXPECT_FALSE(bare.ShouldRemoveProxyEvent(none));
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "No override method for LocalGameEventSpawner.ShouldRemoveProxyEvent -- never going to despawn "
                       "local game event!"),
              1);
}

// A destroyed spawner leaves no property at all, unlike a living one without a handler, which
// reports false. The step after Destroy lets the removal take effect before the reply.
TEST_F(LocalEventSpawners, DestroyedSpawnerIsNoLongerCalled) {
    TestSpawner& s = Spawner<TestSpawner>();
    engine::Destroy(&s.gameObject());
    Step(1);
    Reply({});
    EXPECT_TRUE(controller->_currentEventHandlers.empty());
    engine::Json table = engine::Json::object();
    KavelinEventsController::InjectEventsTrackingData(table, true);
    EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace events_test
