// The FOMO pack's spawner on the event controller: the client-made record, one
// handler while the pack is valid, its removal once finished while it stays
// current, and the religious edition's table without the row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "offers/fomo/FOMOPackEventFeature.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "tests/events/framework/EventControllerFixture.h"

namespace events_test {
namespace {

// The spawner lists a client-made record, and replies fed to the manager make the controller
// refresh its handlers. Tests compare three things that can differ: the listed record, the
// controller's handlers and the current Instance.
class FomoPackSpawner : public EventControllerTest {
protected:
    void SetUp() override {
        EventControllerTest::SetUp();
        // The handler's statics and the saved progress outlive a test, so both are cleared before
        // a controller exists that could pick them up.
        FOMOPackEventHandler::ResetStatics();
        engine::PlayerPrefs::DeleteKey(FOMOPackProgress::kPrefKey);
        KVEventHandler::RegisterType<FOMOPackEventHandler>("FOMOPackEventHandler");
        engine::TypeRegistry::Register<FOMOPackEventFeature>("FOMOPackEventFeature");
        // These values make the pack valid; level 74 with the same gems and purchases does not.
        App::player->SetLevel(80);
        App::player->gems = 100;
        App::player->num_purchase = 0;
        controller = &MakeController();
        Manager();
    }
    void TearDown() override {
        FOMOPackEventHandler::ResetStatics();
        EventControllerTest::TearDown();
    }
    FOMOPackEventFeature& Spawner() {
        auto& s = engine::GameObject::Create("FOMOPackEventFeature")->AddComponent<FOMOPackEventFeature>();
        // One frame lets the spawner start before the first reply arrives.
        Step(1);
        return s;
    }
    std::shared_ptr<GameEventV2> Listed() {
        for (const auto& e : Manager().getGameEvents())
            if (e->type == FOMOPackEventHandler::kEventType) return e;
        return nullptr;
    }
    int FomoHandlers() {
        int n = 0;
        for (const auto& h : controller->_currentEventHandlers)
            n += std::dynamic_pointer_cast<FOMOPackEventHandler>(h) ? 1 : 0;
        return n;
    }
    KavelinEventsController* controller = nullptr;
};

TEST_F(FomoPackSpawner, ListsTheLocalRecordAndOneHandlerWhileThePackIsValid) {
    FOMOPackEventFeature& s = Spawner();
    EXPECT_EQ(s.GetMyProxyEventHandlerType(), "FOMOPackEventHandler");
    // An empty reply brings no server records, so the one found must be made by the client. Its
    // end and expiry at MaxValue keep the expiry purge from dropping it.
    Reply({});
    std::shared_ptr<GameEventV2> record = Listed();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, 0);
    EXPECT_EQ(record->timeEnd, engine::DateTime::MaxValue);
    EXPECT_EQ(record->timeExpire, engine::DateTime::MaxValue);
    EXPECT_EQ(FomoHandlers(), 1);
    FOMOPackEventHandler* made = FOMOPackEventHandler::Instance();
    ASSERT_TRUE(made);
    EXPECT_FALSE(s.CanAddProxyEvent()) << "one handler per run";

    Reply({});
    EXPECT_EQ(FomoHandlers(), 1) << "refreshed, not doubled";
    EXPECT_EQ(FOMOPackEventHandler::Instance(), made);

    // Bought: dropped at the next refresh, and still current.
    made->progressData.purchased = true;
    // The refresh drops the finished handler from the controller, while Instance still points to
    // it. That remaining instance is what a further refresh must respect by not making another.
    Reply({});
    EXPECT_EQ(FomoHandlers(), 0);
    EXPECT_EQ(FOMOPackEventHandler::Instance(), made);
    EXPECT_FALSE(made->TryShowPopup(false));
    Reply({});
    EXPECT_EQ(FomoHandlers(), 0) << "no second handler in the same run";
}

TEST_F(FomoPackSpawner, InvalidPackMakesACurrentHandlerThatIsNotListed) {
    App::player->SetLevel(74);
    Spawner();
    Reply({});
    EXPECT_TRUE(Listed()) << "the record is listed all the same";
    EXPECT_EQ(FomoHandlers(), 0);
    EXPECT_TRUE(FOMOPackEventHandler::Instance()) << "Init ran before the validity test";
}

TEST_F(FomoPackSpawner, ReligiousEditionHasNoRowAndMakesNothing) {
    // The lookup table is replaced before the spawner exists, so its type is never resolved and
    // neither handler nor Instance appears.
    title->localTypes = HVSMetaGameBehavior().LocalEventHandlerTypeLookup();
    Spawner();
    Reply({});
    // The message may come with each refresh, so at least one is asked for.
    EXPECT_GE(LogCount(engine::LogLevel::Info, "no type found for FOMOPackEventFeature"), 1);
    EXPECT_EQ(FomoHandlers(), 0);
    EXPECT_FALSE(FOMOPackEventHandler::Instance());
}

}  // namespace
}  // namespace events_test
