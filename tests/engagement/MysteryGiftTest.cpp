// The mystery gift's rules on a stage of the main title: the reach-level
// flyout on the way, the one popup at the gift level and the level-up flag.
#include <gtest/gtest.h>

#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/MysteryGiftManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEcon.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "ui/windows/MXRWindow.h"

namespace {

class MysteryGiftTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock();
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            engine::GameObject* canvas = trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("MysteryGiftManager")->AddComponent<MysteryGiftManager>();
            engine::GameObject::Create("KVSubscriptionManager")->AddComponent<KVSubscriptionManager>();
            flyout = &MysteryGiftFlyoutMessage::Build(*canvas);
        });
        Step(2);
        GameEcon& econ = *App::getGameEcon();
        econ.mysteryGiftUnlockLevel = 50;
        econ.mysteryGiftFlyoutLevelInterval = 10;
    }

    static bool PopupOpen() {
        for (MXRWindow* w : engine::Object::FindObjectsOfType<MXRWindow>())
            if (w->gameObject().activeInHierarchy() && w->gameObject().name().find("KVMysteryGiftPopup") != std::string::npos)
                return true;
        return false;
    }

    MysteryGiftManager* manager = nullptr;
    MysteryGiftFlyoutMessage* flyout = nullptr;
};

TEST_F(MysteryGiftTest, TheWayThereShowsTheReachLevelTextOnIntervalLevels) {
    ASSERT_TRUE(MysteryGiftManager::TrialOnOffer()) << "a fresh device would get the golden trial";
    App::player->SetLevel(45);
    manager->OnPlayerLevelUp();
    manager->OnGameSceneBegan();
    EXPECT_FALSE(flyout->isMessageShowing);
    EXPECT_FALSE(manager->recentlyLeveledUp) << "every game scene clears the flag";

    App::player->SetLevel(40);
    manager->OnGameSceneBegan();
    EXPECT_FALSE(flyout->isMessageShowing) << "no level-up since the last scene";
    manager->OnPlayerLevelUp();
    manager->OnGameSceneBegan();
    ASSERT_TRUE(flyout->isMessageShowing);
    EXPECT_EQ(flyout->message_text->text(), "Reach Level 50 to receive a Mystery Gift!");
    EXPECT_TRUE(flyout->message_group->activeSelf());
    EXPECT_FALSE(flyout->ShowMessage("again")) << "one slide at a time";
    EXPECT_EQ(flyout->message_text->text(), "Reach Level 50 to receive a Mystery Gift!");
    RunFor(3.8);
    EXPECT_FALSE(flyout->isMessageShowing) << "the slide ends";
    EXPECT_FALSE(flyout->message_group->activeSelf());
    EXPECT_TRUE(flyout->ShowMessage("again"));
}

TEST_F(MysteryGiftTest, TheIntervalRule) {
    EXPECT_TRUE(MysteryGiftManager::FlyoutLevel(7, -1));
    EXPECT_FALSE(MysteryGiftManager::FlyoutLevel(10, 0));
    EXPECT_TRUE(MysteryGiftManager::FlyoutLevel(30, 10));
    EXPECT_FALSE(MysteryGiftManager::FlyoutLevel(31, 10));
}

TEST_F(MysteryGiftTest, ThePopupOpensOnceAtTheGiftLevelAfterALevelUp) {
    App::player->SetLevel(50);
    EXPECT_FALSE(manager->OnSceneChange()) << "no level-up";
    manager->OnPlayerLevelUp();
    EXPECT_TRUE(manager->OnSceneChange());
    RunFor(0.5);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(App::player->Properties().MysteryGiftReceived);
    manager->OnGameSceneBegan();
    manager->OnPlayerLevelUp();
    EXPECT_FALSE(manager->OnSceneChange()) << "received once for good";
}

TEST_F(MysteryGiftTest, LevellingPastTheGiftLevelFirstSkipsItForGood) {
    App::player->SetLevel(50);
    manager->OnPlayerLevelUp();
    App::player->SetLevel(51);
    manager->OnPlayerLevelUp();
    EXPECT_FALSE(manager->OnSceneChange());
    manager->OnGameSceneBegan();
    EXPECT_FALSE(App::player->Properties().MysteryGiftReceived);
    EXPECT_FALSE(manager->OnSceneChange());
}

}  // namespace
