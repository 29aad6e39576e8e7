// The progressive sale's spawners on the event controller: a title behaviour
// with a local-event row for a spawner gets the client-made record, ending at
// the maximum date, and one handler while none is current; the titles' own
// tables have no row, so the spawner only logs and nothing is made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "offers/progressive/ProgressiveIAPSpawner.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"
#include "tests/events/framework/EventControllerFixture.h"

namespace events_test {
namespace {

// Runs the sale's real spawners and handlers against a controller whose title table each test
// fills in. The handler class keeps static state, so it is reset on both sides of a test.
class ProgressiveSaleSpawner : public EventControllerTest {
protected:
    void SetUp() override {
        EventControllerTest::SetUp();
        ZBLProgressiveIAPHandler::ResetStatics();
        // Saved preferences can outlast a test, so the sale's entry is deleted to keep an earlier
        // purchase or start from influencing this one.
        CPlayerPrefs::DeleteKey(ZBLProgressiveIAPHandler::kEventId);
        ZBLProgressiveIAPHandler::Register();
        controller = &MakeController();
        Manager();
    }
    void TearDown() override {
        // Clears the static instance while the fixture still stands, before the base teardown
        // takes the controller's surroundings apart.
        ZBLProgressiveIAPHandler::ResetStatics();
        EventControllerTest::TearDown();
    }
    // The caller gives the object's name, and the step lets the spawner start before it is used.
    template <class S>
    S& Spawner(const std::string& name) {
        auto& s = engine::GameObject::Create(name)->AddComponent<S>();
        Step(1);
        return s;
    }
    // Returns the first scheduled record of the sale's type, or null when there is none, so the
    // result serves both as a presence check and for reading dates.
    std::shared_ptr<GameEventV2> Listed() {
        for (const auto& e : Manager().getGameEvents())
            if (e->type == ProgressiveIAPSpawner::kProxyEventType) return e;
        return nullptr;
    }
    // Counts by cast, so handlers derived from ZBLProgressiveIAPHandler are included; both classes
    // named in the test's rows are counted this way.
    int SaleHandlers() {
        int n = 0;
        for (const auto& h : controller->_currentEventHandlers)
            n += std::dynamic_pointer_cast<ZBLProgressiveIAPHandler>(h) ? 1 : 0;
        return n;
    }
    KavelinEventsController* controller = nullptr;
};

TEST_F(ProgressiveSaleSpawner, ARowMakesTheLocalRecordAndOneHandler) {
    struct Case {
        const char* spawner;
        const char* handler;
    };
    // Each row pairs a spawner with the handler whose name does not match its own, so the class
    // name checked below can only have come from the table.
    for (const Case& c : {Case{"ProgressiveIAPSpawner", "ZBLProgressiveIAPHandler"},
                          Case{"ZBLProgressiveIAPSpawner", "KVProgressiveIAPHandler"}}) {
        SCOPED_TRACE(c.spawner);
        // The second pass would otherwise meet the first one's leftovers: a current instance,
        // which blocks adding, a listed handler, and a record of the same type in the schedule.
        ZBLProgressiveIAPHandler::ResetStatics();
        controller->_currentEventHandlers.clear();
        Drop(ProgressiveIAPSpawner::kProxyEventType);
        title->localTypes = MetaGameBehavior::TypeNameMap{{c.spawner, c.handler}};
        // Both branches are cast to the shared base because the conditional operator needs one
        // common type for its two pointers.
        LocalGameEventSpawnerCore* spawner =
            std::string(c.spawner) == "ProgressiveIAPSpawner"
                ? static_cast<LocalGameEventSpawnerCore*>(&Spawner<ProgressiveIAPSpawner>(c.spawner))
                : static_cast<LocalGameEventSpawnerCore*>(&Spawner<ZBLProgressiveIAPSpawner>(c.spawner));
        EXPECT_EQ(spawner->GetMyProxyEventHandlerType(), c.handler);
        EXPECT_EQ(spawner->GetProxyEventID(), "ProgressiveIapSale");
        EXPECT_EQ(spawner->GetProxyEventTrackingName(), "ZBLProgressiveIAP");
        EXPECT_TRUE(spawner->CanAddProxyEvent());

        Reply({});
        std::shared_ptr<GameEventV2> record = Listed();
        ASSERT_TRUE(record) << "no local record listed";
        // The maximum date for both end and expiry means the local sale does not run out by time.
        EXPECT_EQ(record->timeEnd, engine::DateTime::MaxValue);
        EXPECT_EQ(record->timeExpire, engine::DateTime::MaxValue);
        ASSERT_EQ(SaleHandlers(), 1);
        ZBLProgressiveIAPHandler* made = ZBLProgressiveIAPHandler::Instance;
        ASSERT_TRUE(made);
        EXPECT_EQ(made->HandlerClassName(), c.handler);
        // Compares pointers: the handler must hold the very record that is in the schedule, not an
        // equal copy.
        EXPECT_EQ(made->myEvent, record);
        EXPECT_FALSE(spawner->CanAddProxyEvent()) << "one handler while one is current";

        Reply({});
        EXPECT_EQ(SaleHandlers(), 1) << "refreshed, not doubled";
        // The same instance as before shows that the refresh kept the handler rather than
        // replacing it with another single one.
        EXPECT_EQ(ZBLProgressiveIAPHandler::Instance, made);
        // Bought, it is not taken out by the spawner.
        made->purchased = true;
        Reply({});
        EXPECT_EQ(SaleHandlers(), 1);
        // The core interface pointer is cast across to the component side to reach its object.
        // Destroying it keeps this spawner from answering refreshes in the next pass.
        engine::Object::Destroy(&dynamic_cast<engine::Component*>(spawner)->gameObject());
        Step(1);
    }
}

// Takes the real tables from both titles and checks them twice: the rows are absent, and a refresh
// with such a table produces no record, handler or instance.
TEST_F(ProgressiveSaleSpawner, TheTitlesTablesHaveNoRowSoNothingIsMade) {
    struct Case {
        const char* name;
        MetaGameBehavior::TypeNameMap table;
    };
    for (const Case& c : {Case{"main title", ZBLMetaGameBehavior().LocalEventHandlerTypeLookup()},
                          Case{"guess-the-answers title", CVNMetaGameBehavior().LocalEventHandlerTypeLookup()}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table.count("ProgressiveIAPSpawner"), 0u);
        EXPECT_EQ(c.table.count("ZBLProgressiveIAPSpawner"), 0u);
        title->localTypes = c.table;
        // The log carries over from the first pass, so the count is taken beforehand and only the
        // increase is checked.
        const int before = LogCount(engine::LogLevel::Info, "no type found for ProgressiveIAPSpawner");
        ProgressiveIAPSpawner& spawner = Spawner<ProgressiveIAPSpawner>("ProgressiveIAPSpawner");
        Reply({});
        EXPECT_GT(LogCount(engine::LogLevel::Info, "no type found for ProgressiveIAPSpawner"), before);
        EXPECT_FALSE(Listed());
        EXPECT_EQ(SaleHandlers(), 0);
        EXPECT_FALSE(ZBLProgressiveIAPHandler::Instance);
        // Removed at the end of each pass, so that a log line in the next one comes from its own
        // spawner.
        engine::Object::Destroy(&spawner.gameObject());
        Step(1);
    }
}

}  // namespace
}  // namespace events_test
