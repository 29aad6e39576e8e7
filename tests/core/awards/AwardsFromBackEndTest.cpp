// Awards and notices that the real back-end queues for a player reach the
// game through the user sync and show in the award popup.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "core/net/JsonApiRequester.h"
#include "tests/core/awards/AwardsFixture.h"
#include "tests/support/BackendProcess.h"

namespace awards_test {
namespace {

using engine::Json;

class AwardsFromBackEndTest : public AwardsTest {
protected:
    // The base set-up comes first: it creates the player that gets the unnamed id here and
    // installs the platform.
    void SetUp() override {
        AwardsTest::SetUp();
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend.BaseUrl(), [] { App::ApiRequester()->Dequeue(); }, true, std::nullopt, true);
        player->id = " ";  // not yet named by the server
        player->uuid = "device-awards-1";
    }
    // The requester goes while the back-end process, a member of the fixture, is still alive, and
    // before the base uninstalls the platform.
    void TearDown() override {
        App::networkManager.reset();
        AwardsTest::TearDown();
    }

    hbtest::BackendProcess backend;
};

TEST_F(AwardsFromBackEndTest, QueuedAwardsArriveWithTheNextSyncAndShow) {
    handler->RequestDataFlush(false, false);
    // Waits for both the id and the end of the request, so the control call below has a real
    // player to address and the second flush does not overlap the first.
    ASSERT_TRUE(StepUntil([&] { return player->id != " " && !player->id.empty() && !handler->InRequesting(); }))
        << backend.ReadLog();
    const std::string id = player->id;

    httplib::Client control(backend.Host(), backend.Port());
    // Fills the player's queue on the server behind the game's back; the game can learn of it only
    // through its next sync.
    auto queued = control.Post("/test/players/" + id + "/queue",
                               R"({"awards": [{"kind": "credits", "amount": 500}, {"kind": "gems", "amount": 5}],
                                   "notices": [{"msg": "Thanks for playing!", "ack": "OK", "loc": false}]})",
                               "application/json");
    ASSERT_TRUE(queued);
    ASSERT_EQ(queued->status, 200) << queued->body;

    handler->RequestDataFlush(false, false);
    ASSERT_TRUE(StepUntil([&] { return handler->currentAwards.size() == 2; })) << backend.ReadLog();
    // The notice takes the same path as the awards but lands in its own preference, unchanged.
    EXPECT_EQ(StoredNotices(), Json::parse(R"([{"msg": "Thanks for playing!", "ack": "OK", "loc": false}])"));

    RunPopupQueue();
    Step(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(TextOf(Popup()->message), "You have been gifted\n500 coins!");
    // The first tap collects the 500 coins and the popup moves on to the gems, so the second tap
    // answers the second award.
    ASSERT_TRUE(TapAnswer(0));
    ASSERT_TRUE(TapAnswer(0));
    EXPECT_EQ(player->credits.ToString(), "500");
    EXPECT_EQ(player->gems, 5);
    EXPECT_TRUE(handler->currentAwards.empty());

    // Delivered once: the next sync brings nothing new.
    handler->RequestDataFlush(false, false);
    ASSERT_TRUE(StepUntil([&] { return !handler->InRequesting(); }));
    // Had the server sent the two awards again, they would be back in this queue.
    EXPECT_TRUE(handler->currentAwards.empty());
}

}  // namespace
}  // namespace awards_test
