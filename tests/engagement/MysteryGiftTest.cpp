// The mystery gift's rules on a stage of the main title: the reach-level
// flyout on the way, the one popup at the gift level and the level-up flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/KVMysteryGiftPopup.h"
#include "engagement/MysteryGiftManager.h"
#include "engine/input/TestInput.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "tests/support/Screenshots.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEcon.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "ui/windows/MXRWindow.h"

namespace {

// The main title's behaviour with the subscription switch in the test's hands:
// the mystery gift's template builds the variant only where subscriptions sell.
class MysteryMeta : public trivia_scene::StageMeta {
public:
    // Reads the field at each call, so a test can change the answer after SetUp, provided it does
    // so before the gift popup is opened.
    bool supportsSubscriptions() const override { return subscriptions; }
    bool subscriptions = true;
};

// Builds a stage with the manager, the subscription manager and the flyout, then fixes the economy
// so that tests can reason in round numbers: gift at level 50, flyout at multiples of 10, reward
// of 200 coins. Tests drive the manager by hand: set the level, report the level-up, then call the
// scene hook under test.
class MysteryGiftTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        // The test's own behaviour goes in before the stage loads, so objects created there
        // already meet it.
        meta = std::make_shared<MysteryMeta>();
        App::myBehavior->metaGameBehavior = meta;
        trivia_scene::FollowFrameClock();
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            engine::GameObject* canvas = trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("MysteryGiftManager")->AddComponent<MysteryGiftManager>();
            engine::GameObject::Create("KVSubscriptionManager")->AddComponent<KVSubscriptionManager>();
            flyout = &MysteryGiftFlyoutMessage::Build(*canvas);
        });
        // The economy is filled in once the stage has run two frames. The manager's checks read
        // these values when called, so setting them after its creation is early enough.
        Step(2);
        GameEcon& econ = *App::getGameEcon();
        econ.mysteryGiftUnlockLevel = 50;
        econ.mysteryGiftFlyoutLevelInterval = 10;
        econ.mysteryGiftReward = 200;
    }

    template <class T>
    static T* Showing() {
        // Closed windows may remain as inactive objects, so the search skips them and gives null
        // when none is visible.
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    // The gift at level 50 after a level-up, opened by the game scene's check.
    KVMysteryGiftPopup* OpenGift() {
        // The level comes first, then the level-up report, then the scene check: OnSceneChange
        // answers true only with a recent level-up and the level exactly at 50.
        App::player->SetLevel(50);
        manager->OnPlayerLevelUp();
        // EXPECT is used because an ASSERT needs a function returning void. On failure this may
        // return null, so callers must test the pointer.
        EXPECT_TRUE(manager->OnSceneChange());
        KVMysteryGiftPopup* popup = nullptr;
        // The lambda stores the popup as it looks for it, and waiting ends on the first frame it
        // is visible. Tests can therefore still see the state before the entrance animation.
        EXPECT_TRUE(StepUntil([&] { return (popup = Showing<KVMysteryGiftPopup>()) != nullptr; }));
        return popup;
    }
    static bool Tap(engine::Button& button) {
        // Goes through the input system by the button's path, so a button covered by something
        // else counts as not tapped.
        const engine::testing::TapResult tap = engine::testing::Tap(button.gameObject().transform().GetPath());
        return tap.reachedTarget() && tap.clicked;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static float ScaleOf(const engine::Ref<engine::GameObject>& go) { return go->transform().localScale().x; }

    std::shared_ptr<MysteryMeta> meta;

    // Matches part of the object's name on the common window type, so it finds the popup without
    // depending on which class was built.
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
    // A precondition for the text checked below: it is the wording for a device that could still
    // get the trial.
    ASSERT_TRUE(MysteryGiftManager::TrialOnOffer()) << "a fresh device would get the golden trial";
    // 45 is no multiple of 10, so even a reported level-up shows nothing, and the scene still uses
    // up the flag.
    App::player->SetLevel(45);
    manager->OnPlayerLevelUp();
    manager->OnGameSceneBegan();
    EXPECT_FALSE(flyout->isMessageShowing);
    EXPECT_FALSE(manager->recentlyLeveledUp) << "every game scene clears the flag";

    // 40 is a multiple of 10, but the previous scene cleared the flag. A new level-up report is
    // needed before the same call shows the message.
    App::player->SetLevel(40);
    manager->OnGameSceneBegan();
    EXPECT_FALSE(flyout->isMessageShowing) << "no level-up since the last scene";
    manager->OnPlayerLevelUp();
    manager->OnGameSceneBegan();
    ASSERT_TRUE(flyout->isMessageShowing);
    EXPECT_EQ(flyout->message_text->text(), "Reach Level 50 to receive a Mystery Gift!");
    EXPECT_TRUE(flyout->message_group->activeSelf());
    // A refused message must also leave the running one's text alone, as the next line checks.
    EXPECT_FALSE(flyout->ShowMessage("again")) << "one slide at a time";
    EXPECT_EQ(flyout->message_text->text(), "Reach Level 50 to receive a Mystery Gift!");
    auto* groupRect = flyout->message_group->GetComponent<engine::RectTransform>();
    auto* canvasRect = flyout->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    // One frame lets the slide put the group at its starting place before it is measured. The
    // canvas rectangle serves as the screen: first no overlap with it, then 0.8 s later all four
    // edges inside.
    Step(1);
    const engine::Rect screen = engine::RectTransformUtility::ScreenRect(*canvasRect, nullptr);
    EXPECT_FALSE(engine::RectTransformUtility::ScreenRect(*groupRect, nullptr).Overlaps(screen)) << "starts out of sight";
    RunFor(0.8);
    const engine::Rect shown = engine::RectTransformUtility::ScreenRect(*groupRect, nullptr);
    EXPECT_TRUE(shown.xMin() >= screen.xMin() && shown.xMax() <= screen.xMax() && shown.yMin() >= screen.yMin() &&
                shown.yMax() <= screen.yMax())
        << "rests on screen";
    SaveShot("mystery-gift/flyout");
    // After about 3.8 s in total the slide has hidden the group and lowered its flag, so a new
    // message is accepted.
    RunFor(3.0);
    EXPECT_FALSE(flyout->isMessageShowing) << "the slide ends";
    EXPECT_FALSE(flyout->message_group->activeSelf());
    EXPECT_TRUE(flyout->ShowMessage("again"));
}

TEST_F(MysteryGiftTest, TheIntervalRule) {
    // A negative interval lets level 7 through and an interval of 0 refuses level 10 instead of
    // dividing by it. Otherwise the level must be a multiple: 30 by 10 leaves 0, 31 leaves 1.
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
    // The gift is marked as received when the popup opens, before COLLECT is tapped.
    EXPECT_TRUE(App::player->Properties().MysteryGiftReceived);
    // The scene clears the flag and a new level-up raises it again, so the refusal that follows
    // comes from the received mark alone.
    manager->OnGameSceneBegan();
    manager->OnPlayerLevelUp();
    EXPECT_FALSE(manager->OnSceneChange()) << "received once for good";
}

TEST_F(MysteryGiftTest, LevellingPastTheGiftLevelFirstSkipsItForGood) {
    // Two level-ups without a scene check between them: by the time of the check the level is 51,
    // and the rule asks for exactly 50. The gift stays unreceived, yet it is not offered later.
    App::player->SetLevel(50);
    manager->OnPlayerLevelUp();
    App::player->SetLevel(51);
    manager->OnPlayerLevelUp();
    EXPECT_FALSE(manager->OnSceneChange());
    manager->OnGameSceneBegan();
    EXPECT_FALSE(App::player->Properties().MysteryGiftReceived);
    EXPECT_FALSE(manager->OnSceneChange());
}

// Without subscriptions: the coin popup. COLLECT pays the gift at once, the
// coins fly 1.5 s later and the flight's end closes the window.
TEST_F(MysteryGiftTest, TheCoinPopupPaysOnceAndClosesOnTheFlightsEnd) {
    // Must come before OpenGift, since the kind of popup is settled when it is built.
    meta->subscriptions = false;
    App::player->credits = 40;
    KVMysteryGiftPopup* popup = OpenGift();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dynamic_cast<GLFMysteryGiftPopup*>(popup), nullptr);
    RunFor(0.5);
    EXPECT_EQ(popup->coinAmountText->text(), "200");
    SaveShot("mystery-gift/coin-popup");

    // The flight's end may destroy the window, leaving the raw pointer dangling. The Ref can still
    // be tested afterwards.
    engine::Ref<KVMysteryGiftPopup> ref(popup);
    ASSERT_TRUE(Tap(*popup->collectButton));
    // 40 credits and the gift of 200 make 240 at the tap, before any coin flies; the same total at
    // the end shows that the flight itself pays nothing.
    EXPECT_EQ(App::player->credits.ToInt(), 240);
    EXPECT_TRUE(App::player->Properties().MysteryGiftReceived);
    // The second tap may or may not land. The check fails only if it lands and the balance moves.
    EXPECT_FALSE(Tap(*popup->collectButton) && App::player->credits.ToInt() != 240) << "paid twice";
    // 1.3 s lies before the 1.5 s delay; the further 0.4 s makes 1.7 s, just past it.
    RunFor(1.3);
    EXPECT_FALSE(popup->coinsAnim->IsPlaying()) << "the flight waits 1.5 s";
    RunFor(0.4);
    EXPECT_TRUE(popup->coinsAnim->IsPlaying());
    RunFor(6);
    EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy()) << "the flight's end closes it";
    EXPECT_EQ(App::player->credits.ToInt(), 240);
}

// With subscriptions: the variant. Everything starts hidden, the gift drops in,
// the rays spin and the title and COLLECT pop in; COLLECT opens the golden
// ticket's offer next and grants nothing.
TEST_F(MysteryGiftTest, TheVariantAnimatesInAndOpensTheGoldenTicketOffer) {
    App::player->credits = 40;
    auto* popup = dynamic_cast<GLFMysteryGiftPopup*>(OpenGift());
    ASSERT_NE(popup, nullptr) << "a title that sells subscriptions carries the variant";
    // These checks must run before any waiting, because the entrance animation shows the objects
    // one after another. The amount is already written although its group is hidden.
    EXPECT_FALSE(Shown(popup->giftGroup));
    EXPECT_FALSE(Shown(popup->titleGroup));
    EXPECT_FALSE(popup->collectButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(Shown(popup->coinGroup));
    EXPECT_FALSE(Shown(popup->rewardAmountGroup));
    EXPECT_EQ(ScaleOf(popup->radialRays), 0);
    EXPECT_EQ(popup->coinAmountText->text(), "200");

    RunFor(0.55);
    ASSERT_TRUE(Shown(popup->giftGroup));
    auto* giftRect = popup->giftGroup->GetComponent<engine::RectTransform>();
    // At 0.55 s the gift is above its resting height of 120; at 0.85 s it has landed there.
    EXPECT_GT(giftRect->anchoredPosition().y, 120) << "drops in from above its place";
    RunFor(0.3);
    EXPECT_NEAR(giftRect->anchoredPosition().y, 120, 0.5f);
    RunFor(1.4);
    EXPECT_TRUE(popup->starParticle->isPlaying());
    EXPECT_TRUE(popup->glowParticle->isPlaying());
    EXPECT_NEAR(ScaleOf(popup->radialRays), 1, 0.01f);
    // Two readings 1.5 s apart must differ, which shows turning without fixing a speed.
    const float angle = popup->radialRays->transform().localEulerAngles().z;
    RunFor(1.5);
    EXPECT_NE(popup->radialRays->transform().localEulerAngles().z, angle) << "the rays spin";
    EXPECT_NEAR(ScaleOf(popup->titleGroup), 1, 0.01f);
    EXPECT_NEAR(popup->collectButton->gameObject().transform().localScale().x, 1, 0.01f);
    EXPECT_FALSE(Shown(popup->coinGroup));
    SaveShot("mystery-gift/variant");

    engine::Ref<GLFMysteryGiftPopup> ref(popup);
    ASSERT_TRUE(Tap(*popup->collectButton));
    RunFor(0.5);
    EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy());
    auto* offer = Showing<KVSubscriptionPopup>();
    ASSERT_NE(offer, nullptr) << "the golden ticket's offer opens";
    EXPECT_EQ(offer->subPackage, SubscriptionHandler::SubScriptionType::GOLDEN_TICKET);
    // The offer must also record where it was opened from, so that a purchase is credited to the
    // mystery gift.
    EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::GT_Mystery_Gift_Popup);
    EXPECT_EQ(App::player->credits.ToInt(), 40) << "the variant grants no coins";
}

// The variant's coin stage: the gift shrinks away, the burst plays, the coins
// and their amount pop in and the flight runs to the balance.
TEST_F(MysteryGiftTest, TheVariantsCoinStageSwapsTheGiftForTheCoins) {
    auto* popup = dynamic_cast<GLFMysteryGiftPopup*>(OpenGift());
    ASSERT_NE(popup, nullptr);
    // Lets the entrance finish first, so that the two animations do not move the same objects at
    // once.
    RunFor(4.5);
    engine::Ref<GLFMysteryGiftPopup> ref(popup);
    // Started directly, because COLLECT in this variant opens the subscription offer and does not
    // lead here.
    popup->StartRoutine(popup->CoinStageAnim());
    RunFor(0.35);
    EXPECT_FALSE(popup->collectButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(popup->starParticle->isPlaying());
    // At 0.35 s the gift has shrunk to nothing while the burst plays; its group is checked as
    // hidden only later, at about 1.55 s.
    EXPECT_NEAR(ScaleOf(popup->giftGroup), 0, 0.01f);
    EXPECT_TRUE(popup->burstParticle->isPlaying());
    RunFor(1.2);
    EXPECT_FALSE(Shown(popup->giftGroup));
    EXPECT_TRUE(Shown(popup->coinGroup));
    EXPECT_NEAR(ScaleOf(popup->coinGroup), 1, 0.01f);
    EXPECT_TRUE(Shown(popup->rewardAmountGroup));
    SaveShot("mystery-gift/variant-coins");
    RunFor(1.2);
    EXPECT_TRUE(popup->coinsAnim->IsPlaying());
    RunFor(6);
    EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy());
}

}  // namespace
