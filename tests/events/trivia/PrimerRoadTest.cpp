// The primer from the lobby to its end, every step a tap through the real
// raycast: a non-purchaser at level 10 with 500 coins and no gems sees the
// gift in the lobby, opens the window, and watches four stand-in videos: 50
// gems, 200 coins, the portrait (whose flyout's OK opens the last card) and
// 100 gems; then the window closes and the gift leaves the lobby.
#include "tests/events/trivia/PrimerFixture.h"

#include "core/persistence/CPlayerPrefs.h"
#include "engine/render/Image.h"

namespace primer_test {
namespace {

class PrimerRoad : public PrimerTest {
protected:
    // A screenshot under screenshots/primer/ that shows the primer's purple.
    void Shot(const std::string& name) {
        engine::render::Image frame = hbtest::SaveScreenshot(engine(), "primer/" + name);
        ASSERT_GT(frame.width, 0) << name;
        EXPECT_GT(hbtest::PixelsNear(frame, 0x7B3FE4, 0, 1, 30), 200) << name << ": the primer's purple is missing";
    }
    // Taps WATCH on card `i` and waits until the video's reward was paid and
    // the card after it opened (or, for the last, the window closed).
    void Watch(ZBLRewardVideoPrimerPopup& popup, int i) {
        SCOPED_TRACE("card " + std::to_string(i + 1));
        ASSERT_TRUE(Open(Card(popup, i)));
        const int shows = Mediation().CountCalls("ShowAd");
        ASSERT_TRUE(TapWatch(Card(popup, i)));
        ASSERT_TRUE(RunUntil([&] { return Mediation().CountCalls("ShowAd") == shows + 1; }, 2)) << "no video shown";
        ASSERT_TRUE(RunUntil([&] { return Collected(Card(popup, i)); }, 3)) << "the video's answer never came";
    }
};

TEST_F(PrimerRoad, UnlocksTheFourRewardsOneVideoEach) {
    Open(10);
    ASSERT_EQ(ThePlayer().level(), 10);
    ASSERT_EQ(ThePlayer().num_purchase, 0);
    ASSERT_EQ(ThePlayer().gems, 0);
    ASSERT_EQ(ThePlayer().credits, engine::Decimal(500));

    // The gift in the lobby, its clock started by its first update.
    ASSERT_TRUE(LobbyButtonShown());
    EXPECT_EQ(LobbyTimer(), "1d0h");
    const std::string started = ThePlayer().rvp_unlock_time;
    ASSERT_FALSE(started.empty());
    ASSERT_NO_FATAL_FAILURE(Shot("01-lobby-button"));

    // The window: the first card open, the others locked.
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    engine::Ref<ZBLRewardVideoPrimerPopup> held(popup);
    ASSERT_EQ(popup->rewardButtons.size(), 4u);
    EXPECT_TRUE(Open(Card(*popup, 0)));
    for (int i : {1, 2, 3}) EXPECT_TRUE(Locked(Card(*popup, i))) << i;
    ASSERT_NO_FATAL_FAILURE(Shot("02-popup-first-open"));

    // Card 1: 50 gems after the video, then card 2 opens.
    ASSERT_NO_FATAL_FAILURE(Watch(*popup, 0));
    EXPECT_EQ(ThePlayer().gems, 50);
    ASSERT_NO_FATAL_FAILURE(Shot("03-gems-flying"));
    ASSERT_TRUE(WaitForNextCard(*popup, 1));
    EXPECT_TRUE(Collected(Card(*popup, 0)));
    ASSERT_NO_FATAL_FAILURE(Shot("04-second-open"));

    // Card 2: 200 coins.
    ASSERT_NO_FATAL_FAILURE(Watch(*popup, 1));
    EXPECT_EQ(ThePlayer().credits, engine::Decimal(700));
    ASSERT_TRUE(WaitForNextCard(*popup, 2));
    ASSERT_NO_FATAL_FAILURE(Shot("05-third-open"));

    // Card 3: the portrait and its flyout; the flyout's OK opens card 4.
    ASSERT_NO_FATAL_FAILURE(Watch(*popup, 2));
    ASSERT_TRUE(RunUntil([] { return Showing<PortraitCollectionPorgressPopup>() != nullptr; }, 3));
    RunFor(0.6);
    PortraitCollectionPorgressPopup* flyout = Showing<PortraitCollectionPorgressPopup>();
    ASSERT_NE(flyout, nullptr);
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected("Special Rewards", "RewardVideoPrimer_Portrait"));
    {
        engine::render::Image frame = hbtest::SaveScreenshot(engine(), "primer/06-portrait-flyout");
        EXPECT_GT(hbtest::PixelsNear(frame, 0x2FA8D6, 0, 1, 30), 200) << "the flyout's banner is missing";
    }
    EXPECT_FALSE(Open(Card(*popup, 3)));
    ASSERT_TRUE(TappedObject(flyout->closeButton->gameObject()));
    ASSERT_TRUE(WaitForNextCard(*popup, 3));
    ASSERT_NO_FATAL_FAILURE(Shot("07-fourth-open"));

    // Card 4: 100 gems, then the window closes and the gift goes.
    ASSERT_NO_FATAL_FAILURE(Watch(*popup, 3));
    EXPECT_EQ(ThePlayer().gems, 150);
    ASSERT_TRUE(RunUntil([&] { return !held || !held->gameObject().activeInHierarchy(); }, 15));
    RunFor(1.2);
    EXPECT_FALSE(LobbyButtonShown());
    {
        engine::render::Image frame = hbtest::SaveScreenshot(engine(), "primer/08-lobby-after");
        ASSERT_GT(frame.width, 0);
    }

    // One video each, and the record holds the finished primer with its start.
    EXPECT_EQ(Mediation().CountCalls("ShowAd"), 4);
    EXPECT_EQ(PrimerGemAwards(), (std::vector<std::string>{"50", "100"}));
    EXPECT_EQ(ThePlayer().rvp_progress, 4);
    EXPECT_EQ(ThePlayer().rvp_unlock_time, started);
    EXPECT_EQ(CPlayerPrefs::GetInt("rvp_progress", -7), 4);
    EXPECT_EQ(CPlayerPrefs::GetString("rvp_unlock_time"), started);
    EXPECT_TRUE(manager->collectedAll);
}

}  // namespace
}  // namespace primer_test
