// The question screen's powerup buttons: when they show and what they cost,
// the tap with and without enough gems, the detour to the gem store, the
// first-use help and the glow while time runs out.
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/media/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/KVFreeHintPopup.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/trivia/screen/PowerupsFixture.h"
#include "trivia/progression/ZBLAskExpertButton.h"
#include "trivia/quiz/ZBLMoreTimeButton.h"
#include "trivia/quiz/ZBLPowerupFtuxWindow.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "tests/support/LeaveStore.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace screen_test {
namespace {

using trivia_scene::QueueNames;

// A controller that reports its quiz as an event entry.
class EventEntryController : public ZBLMainController {
public:
    // Puts the quiz on the event path of the price check, which is enough to turn a free price
    // into a paid one.
    bool eventEntryType() const override { return true; }
};

// Works on a bare ZBLPowerup instead of a button, so the result depends on the tuning given here,
// the forceFree flag, the player's level and the current controller. The free limit is 5 and is
// exclusive: level 4 is free, level 5 pays.
TEST_F(PowerupsTest, PriceReadsFreeBelowTheLimitAndNeverForEventsOrLockedPowerups) {
    struct Case {
        const char* what;
        int level, unlockLevel;
        bool forceFree, eventEntry;
        bool free;
    };
    // After the label each row gives level, unlock level, forceFree, event entry and the expected
    // answer. The reminder's offer beats the level limit (level 12 is free with it), but it beats
    // neither an unlock level of -1 nor an event entry.
    const Case cases[] = {
        {"below the limit", 4, 1, false, false, true},
        {"at the limit", 5, 1, false, false, false},
        {"offered by the reminder", 12, 1, true, false, true},
        {"locked, below the limit", 4, 6, false, false, false},
        {"switched off, offered", 4, -1, true, false, false},
        {"event entry below the limit", 4, 1, false, true, false},
        {"event entry offered by the reminder", 12, 1, true, true, false},
    };
    // The event cases come last: their controller replaces the scene's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cast makes the swap happen once, on the first event row; the second finds the new
        // controller in place. The step after Destroy lets the old controller go before its
        // successor is created, and the next one lets the new one start. From here on the loop
        // reaches the controller through Instance() only.
        if (c.eventEntry && !dynamic_cast<EventEntryController*>(ZBLMainController::Instance())) {
            engine::Destroy(&controller->gameObject());
            Step(1);
            engine::GameObject::Create("EventController")->AddComponent<EventEntryController>();
            Step(1);
            ASSERT_NE(dynamic_cast<EventEntryController*>(ZBLMainController::Instance()), nullptr);
        }
        SetLevel(c.level);
        ZBLPowerup powerup;
        // In order: unlock level, first-use level, free limit, reminder seconds, cost. The
        // first-use level of 99 is out of reach of the levels in the table.
        powerup.econ = PowerupEcon(c.unlockLevel, 99, 5, 12, 30);
        powerup.forceFree = c.forceFree;
        EXPECT_EQ(powerup.IsFreeCost(), c.free);
    }
}

// Checks the same limit as the price table, but through what the player sees: text and gem icon
// have to change together between level 4 and level 5.
TEST_F(PowerupsTest, ButtonShowsFreeWithoutAGemBelowTheLimitAndItsCostWithTheGemAtIt) {
    struct Case {
        int level;
        const char* text;
        bool gem;
    };
    const Case cases[] = {{4, "FREE", false}, {5, "30", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        // Level and tuning are written before Revealed(), because the buttons read the tuning when
        // they first need it.
        Tune(ZBLPowerupType::REMOVE_WRONG_ANSWERS, 1);
        Revealed();
        ASSERT_TRUE(Hint().gameObject().activeInHierarchy());
        EXPECT_TRUE(Hint().IsInteractable());
        EXPECT_EQ(CostOf(Hint()), c.text);
        EXPECT_EQ(GemShown(Hint()), c.gem);
        // AlphaOf also gives 1 for a button without a CanvasGroup, so this passes whether the
        // group is missing or fully opaque.
        EXPECT_FLOAT_EQ(AlphaOf(Hint()), 1);
    }
}

// No Tune call here, so the powerups keep the tuning they start with. activeSelf looks at the
// button's own flag, so a hidden parent could not make this pass.
TEST_F(PowerupsTest, WithTheDefaultTuningNeitherButtonShows) {
    for (int level : {1, 5, 12, 40}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        Revealed();
        EXPECT_FALSE(Hint().gameObject().activeSelf());
        EXPECT_FALSE(Reroll().gameObject().activeSelf());
    }
}

TEST_F(PowerupsTest, PaidUseWithExactlyTheCostSucceedsAndRecordsTheLevel) {
    SetLevel(12);
    UnlockBoth();
    // Exactly the cost: level 12 is past the free limit of 5, so the price is 30, and 30 gems must
    // be enough and leave 0. A strict "more than" comparison would send this tap to the store.
    App::player->gems = 30;
    Revealed();
    ASSERT_EQ(CostOf(Hint()), "30");
    ASSERT_TRUE(TapOn(Hint()));
    EXPECT_EQ(App::player->gems, 0);
    // The question starts with four answers and the powerup takes two wrong ones away.
    EXPECT_EQ(Answers(), 2);
    EXPECT_FALSE(Hint().IsInteractable());
    EXPECT_EQ(CPlayerPrefs::GetInt("lastPowerupUsedLevel"), 12);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PurchasedHint"), 1);
    EXPECT_TRUE(ToolTips().empty());
}

// The counterpart of the paid test: level 4 is below the limit of 5, so the tap must work with 0
// gems. The use is counted in freehintsUsed, while the two records of a paid use stay untouched.
TEST_F(PowerupsTest, FreeUseChargesNothingAndLeavesTheLevelUnrecorded) {
    SetLevel(4);
    UnlockBoth();
    App::player->gems = 0;
    Revealed();
    ASSERT_EQ(CostOf(Hint()), "FREE");
    ASSERT_TRUE(TapOn(Hint()));
    EXPECT_EQ(App::player->gems, 0);
    EXPECT_EQ(Answers(), 2);
    EXPECT_EQ(controller->currentGame->currentGameplayState->freehintsUsed, 1);
    // HasKey shows that nothing was written at all; reading the value could not tell a missing key
    // from a stored default.
    EXPECT_FALSE(CPlayerPrefs::HasKey("lastPowerupUsedLevel"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PurchasedHint"), 0);
}

TEST_F(PowerupsTest, QuestionOfTheDayHasNoRerollAndCentresTheFiftyFifty) {
    SetLevel(12);
    UnlockBoth();
    auto* qotd = &engine::GameObject::Create("ZBLQuestionOfTheDayManager")->AddComponent<ZBLQuestionOfTheDayManager>();
    // The flag is set and a frame is run before the question is revealed, so the screen already
    // finds the question of the day in play when it lays out the row.
    qotd->Status->playing = true;
    Step(1);
    // The button has to start off centre, or the zero position checked below would prove nothing.
    // Both powerups are unlocked, so the missing reroll is not a matter of tuning.
    ASSERT_NE(Hint().transform().localPosition().x, 0);
    Revealed();
    EXPECT_FALSE(Reroll().gameObject().activeSelf());
    ASSERT_TRUE(Hint().gameObject().activeSelf());
    EXPECT_EQ(Hint().transform().localPosition().x, 0);
    EXPECT_EQ(Hint().transform().localPosition().y, 0);
}

TEST_F(PowerupsTest, RerollIsUsedOncePerQuestionAndNeverInAChallenge) {
    SetLevel(12);
    UnlockBoth();
    auto quiz = Revealed();
    ASSERT_TRUE(Reroll().IsInteractable());
    ASSERT_TRUE(TapOn(Reroll()));
    // UnlockBoth gives the reroll a free limit of 10, so level 12 pays: 100 - 30 = 70.
    EXPECT_EQ(App::player->gems, 70);
    RunFor(4.5);
    // The text is that of the question supplied by the fixture's GetExternalFeatureQuestion. It
    // arrives in the same quiz object, whose gameplay state keeps the used flag, and that is why
    // the new question offers no second reroll.
    EXPECT_EQ(quiz->currentQuestionData->question, "Which planet is called the red planet?");
    EXPECT_TRUE(ClockRuns());
    EXPECT_TRUE(quiz->currentGameplayState->rerollQuestionPowerupUsed);
    EXPECT_TRUE(Reroll().gameObject().activeSelf());
    EXPECT_FALSE(Reroll().IsInteractable()) << "a second reroll was offered for the new question";
    EXPECT_TRUE(Hint().IsInteractable());

    controller->playingChallenge = true;
    screen->StartGameplay(Quiz());
    RunFor(4.5);
    EXPECT_FALSE(Reroll().IsInteractable());
    // The result of the tap is ignored on purpose: whether or not it lands on the disabled button,
    // the gems must stay at 70.
    TapOn(Reroll());
    EXPECT_EQ(App::player->gems, 70);
}

TEST_F(PowerupsTest, FadedOutButtonIgnoresTapsAndKeepsItsOneTimeAction) {
    SetLevel(12);
    UnlockBoth();
    Revealed();
    int ran = 0;
    Hint().supplmentalOneTimeOnClickAction = [&] { ++ran; };
    screen->FadeOutPowerups();
    RunFor(0.5);
    // These three conditions belong together: the button is invisible yet still active and
    // interactable, so a refused press can only be due to the fade.
    ASSERT_FLOAT_EQ(AlphaOf(Hint()), 0);
    ASSERT_TRUE(Hint().gameObject().activeSelf());
    ASSERT_TRUE(Hint().IsInteractable());
    // Press() goes straight to the button without the raycast, so the powerup's own click handling
    // has to turn it down.
    Hint().button->Press();
    EXPECT_EQ(App::player->gems, 100);
    EXPECT_EQ(Answers(), 4);
    EXPECT_EQ(ran, 0);

    // UpdateButton brings the faded button back, and the wait gives its alpha time to return
    // before the real tap.
    Hint().UpdateButton();
    RunFor(0.5);
    ASSERT_TRUE(TapOn(Hint()));
    EXPECT_EQ(ran, 1);
    // The action is emptied once it has run, which keeps the later tap from raising the count to
    // 2.
    EXPECT_FALSE(Hint().supplmentalOneTimeOnClickAction);
    Hint().UpdateButton();
    RunFor(0.5);
    ASSERT_TRUE(TapOn(Hint()));
    EXPECT_EQ(ran, 1);
}

TEST_F(PowerupsTest, ShortOfGemsShowsTheHintOnceAndDetoursToTheGemStore) {
    SetLevel(12);
    UnlockBoth();
    App::player->gems = 10;
    auto quiz = Revealed();
    RunFor(2.2);
    // The clock has run for a while, so this value differs from the starting time and can show
    // below that the quiz resumes from where it stopped.
    const float left = Hint().powerup().remainingTime;
    ASSERT_LT(left, 29);
    ASSERT_TRUE(TapOn(Hint()));

    auto tips = ToolTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(ToolTipText(*tips[0]), "NOT ENOUGH GEMS!");
    // The button holds on to the tooltip it opened; the object it refers to must be the one live
    // tooltip.
    EXPECT_EQ(Hint().notEnoughCoinsTooltip.get(), &tips[0]->gameObject());
    EXPECT_FALSE(ClockRuns());
    EXPECT_FLOAT_EQ(screen->gameplayCanvasGroup->alpha(), 0);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Gameplay_Hint_OOG);
    // Pins the number as well as the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(PurchaseProxy::currentPurchasePoint), 126);
    ASSERT_EQ(QueueNames("queue_main"), std::vector<std::string>{"KVStoreProxy"});
    auto* store = engine::Object::FindObjectOfType<KVStoreProxy>(true);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->oocFlow);

    // A second tap while the first hint is up stacks nothing.
    Hint().button->Press();
    EXPECT_EQ(ToolTips().size(), 1u);
    RunFor(1);
    SaveShot("powerups_not_enough_gems");
    // Together with the second above this makes 4.5 s, past the tooltip's 3.5 s.
    RunFor(3.5);
    EXPECT_TRUE(ToolTips().empty()) << "the hint outlived its 3.5 s";

    // Closed without buying: after 0.2 s the question is back, nothing used.
    ASSERT_NE(GameStoreUI::Instance(), nullptr) << "the store scene is up";
    GameStoreUI::Instance()->button_back->Press();
    // One frame after closing, the question must still be hidden; the 0.25 s that follow then
    // cover the 0.2 s delay.
    Step(1);
    EXPECT_FLOAT_EQ(screen->gameplayCanvasGroup->alpha(), 0);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(screen->gameplayCanvasGroup->alpha(), 1);
    EXPECT_TRUE(ClockRuns());
    // The clock restarts with the seconds left at the tap as its new duration, so the time spent
    // in the store costs the player nothing.
    EXPECT_FLOAT_EQ(quiz->currentGameplayState->quizDuration, left);
    EXPECT_EQ(App::player->gems, 10);
    EXPECT_EQ(Answers(), 4);
    EXPECT_TRUE(Hint().IsInteractable());
    EXPECT_EQ(CostOf(Hint()), "30");
}

// Uses the reroll button, so the detour is covered for both powerups: 10 gems against a cost of
// 30.
TEST_F(PowerupsTest, OpenFreeHintOfferHoldsTheQuestionBackUntilItCloses) {
    SetLevel(12);
    UnlockBoth();
    App::player->gems = 10;
    Revealed();
    ASSERT_TRUE(TapOn(Reroll()));
    Step(12);
    auto* store = engine::Object::FindObjectOfType<KVStoreProxy>(true);
    ASSERT_NE(store, nullptr);
    // An offer waiting in the title's main queue behind the store proxy; one
    // opened on the store's own queue would go down with the store scene.
    auto* offer = JNXWindowQueueController::Instance()->ShowPopup<KVFreeHintPopup>(JNXWindowQueueController::kMainQueue, true);
    ASSERT_NE(offer, nullptr);
    // Taken before the store is left, because the proxy may be destroyed on the way out and the
    // raw pointer would then dangle. The check below accepts a proxy that is gone or merely
    // inactive.
    engine::Ref<KVStoreProxy> proxy(store);
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
    EXPECT_TRUE(!proxy || !proxy->gameObject().activeInHierarchy()) << "the proxy closed with the store";
    // Far longer than the 0.2 s after which the question normally returns, so it is the open offer
    // that keeps it hidden.
    RunFor(1);
    ASSERT_TRUE(offer->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(screen->gameplayCanvasGroup->alpha(), 0);
    EXPECT_FALSE(ClockRuns());
    offer->CloseWindow();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(screen->gameplayCanvasGroup->alpha(), 1);
    EXPECT_TRUE(ClockRuns());
}

TEST_F(PowerupsTest, FirstUseHelpStopsTheClockUnderTheMaskUntilThePowerupIsTapped) {
    SetLevel(3);
    // The first-use level equals the player's level of 3, which triggers the help. Level 3 is also
    // below the free limit of 5, so the tap costs no gems.
    Tune(ZBLPowerupType::REMOVE_WRONG_ANSWERS, 1, 3);
    auto quiz = Revealed();
    EXPECT_EQ(QueueNames("queue_main"), std::vector<std::string>{"ZBLPowerupFtuxWindow"});
    EXPECT_TRUE(Hint().isShowingFTUX);
    EXPECT_FALSE(ClockRuns());

    auto tips = ToolTips();
    ASSERT_EQ(tips.size(), 1u);
    DynamicToolTip& tip = *tips[0];
    EXPECT_EQ(Hint().ftuxTooltip.get(), &tip.gameObject());
    EXPECT_EQ(ToolTipText(tip), "50 /50\nRemove 2 wrong answers.\nTry it now!");
    EXPECT_TRUE(tip.topTTParent->gameObject().activeSelf());
    EXPECT_EQ(tip.topToolTipBox->size().x, 800);
    EXPECT_EQ(tip.topToolTipBox->size().y, 300);
    EXPECT_TRUE(tip.topToolTipPick->activeSelf());
    // A minute is well beyond the 3.5 s of the gem tooltip: this one leaves on the tap, not on a
    // timer.
    RunFor(60);
    EXPECT_EQ(ToolTips().size(), 1u) << "the help went before the powerup was tapped";
    EXPECT_FALSE(ClockRuns());

    GameMaskOverlay& mask = *GameMaskOverlay::Instance();
    EXPECT_EQ(mask.backgroundColor, engine::Color(0, 0, 0, 0.45f));
    EXPECT_FLOAT_EQ(mask.bgFadeInDuration, 0.25f);
    EXPECT_FLOAT_EQ(mask.bgFadeOutDuration, 0.15f);
    EXPECT_TRUE(mask.BlockRaycasts());
    EXPECT_TRUE(mask.Interactable());
    // Lifted means reparented into the overlay's container, which puts the button and its tooltip
    // above the mask.
    EXPECT_TRUE(Lifted(Hint()));
    EXPECT_TRUE(Lifted(tip));
    SaveShot("powerups_first_use_help");

    // Only the lifted button takes the tap.
    EXPECT_FALSE(TapOn(*screen->questionButtons[0]));
    ASSERT_TRUE(TapOn(Hint()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLHintButton::kFtuxShownKey), 1);
    EXPECT_FALSE(Hint().isShowingFTUX);
    // The order matters: the tap removes the tooltip at once, but the answers stay at 4 until the
    // mask has faded out over 0.15 s. The 0.3 s below cover that, and then the button is back in
    // its row and the clock runs.
    Step(1);
    EXPECT_TRUE(ToolTips().empty());
    EXPECT_EQ(Answers(), 4) << "the powerup applied before the mask closed";
    RunFor(0.3);
    EXPECT_EQ(Answers(), 2);
    EXPECT_TRUE(ClockRuns());
    EXPECT_FALSE(Lifted(Hint()));
    RunFor(0.5);
    EXPECT_TRUE(QueueNames("queue_main").empty());

    // Never again for that powerup.
    screen->StartGameplay(Quiz());
    RunFor(4.5);
    EXPECT_TRUE(QueueNames("queue_main").empty());
    EXPECT_FALSE(Hint().isShowingFTUX);
    EXPECT_TRUE(ClockRuns());
}

// The level matches the first-use level of 7, but the challenge makes the reroll non-interactable.
// Help shown here would stop the clock and wait for a tap the button cannot take.
TEST_F(PowerupsTest, FirstUseHelpWaitsForAButtonThatTakesTheTap) {
    SetLevel(7);
    Tune(ZBLPowerupType::REROLL_QUESTION, 1, 7);
    controller->playingChallenge = true;
    Revealed();
    ASSERT_TRUE(Reroll().gameObject().activeSelf());
    EXPECT_FALSE(Reroll().IsInteractable());
    EXPECT_FALSE(Reroll().isShowingFTUX);
    EXPECT_TRUE(QueueNames("queue_main").empty());
    EXPECT_TRUE(ClockRuns());
}

TEST_F(PowerupsTest, EachPowerupGlowsOnceAtItsSecondsLeft) {
    SetLevel(12);
    UnlockBoth();
    Revealed();
    struct Case {
        ZBLPowerupButton* button;
        int at;
    };
    // The seconds are the reminder times UnlockBoth sets: 12 by default for the hint, 13 for the
    // reroll.
    const Case cases[] = {{&Hint(), 12}, {&Reroll(), 13}};
    int starts[2] = {0, 0};
    int startedAt[2] = {-1, -1};
    bool was[2] = {false, false};
    double playedFor[2] = {0, 0};
    // The loop normally ends when the clock stops; the cap of 2400 frames ends it if that never
    // happens.
    for (int frame = 0; frame < 60 * 40 && ClockRuns(); ++frame) {
        Step(1);
        // Read after the step and cut to whole seconds, so 12.9 s left counts as 12.
        const int left = TickSeconds();
        for (int i = 0; i < 2; ++i) {
            const bool now = cases[i].button->glow->isPlaying();
            // Counts only the change from not playing to playing, so a glow lasting many frames is
            // one start. The frame times added below must come to about 0.5 s.
            if (now && !was[i]) {
                ++starts[i];
                startedAt[i] = left;
            }
            if (now) playedFor[i] += engine::Time::deltaTime();
            was[i] = now;
        }
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].at);
        EXPECT_EQ(starts[i], 1);
        EXPECT_EQ(startedAt[i], cases[i].at);
        EXPECT_NEAR(playedFor[i], 0.5, 0.05);
    }
}

TEST_F(PowerupsTest, GlowWaitsHalfASecondAfterItsSparksAndSkipsIdleButtons) {
    SetLevel(12);
    UnlockBoth();
    Revealed();
    // With the timer stopped, the direct PlayReminderAnim calls are the only seconds the button
    // receives.
    screen->StopTimer();
    ZBLPowerupButton& hint = Hint();
    hint.PlayReminderAnim(12);
    EXPECT_TRUE(hint.startedGlow);
    EXPECT_TRUE(hint.glow->isPlaying());
    EXPECT_FLOAT_EQ(hint.powerup().remainingTime, 12);
    // The sparks end after 0.5 s, but startedGlow stays set for another half second and blocks a
    // new glow. At 0.55 s the repeat call is refused; at 1.05 s the flag is clear.
    RunFor(0.55);
    EXPECT_FALSE(hint.glow->isPlaying());
    EXPECT_TRUE(hint.startedGlow);
    hint.PlayReminderAnim(12);
    EXPECT_FALSE(hint.glow->isPlaying()) << "a glow started before the last one was over";
    RunFor(0.5);
    EXPECT_FALSE(hint.startedGlow);

    hint.DisableButton();
    hint.PlayReminderAnim(12);
    EXPECT_FALSE(hint.startedGlow);
    EXPECT_FLOAT_EQ(hint.powerup().remainingTime, 12);
    // The stored time was already 12, so the call before could not show whether a disabled button
    // takes new values; 11 does.
    hint.PlayReminderAnim(11);
    EXPECT_FLOAT_EQ(hint.powerup().remainingTime, 12) << "a non-interactable button followed the clock";

    Reroll().gameObject().SetActive(false);
    Reroll().PlayReminderAnim(13);
    EXPECT_FALSE(Reroll().startedGlow);
}

// Runs without revealing a question: the row must be found at start-up alone, in the order hint,
// reroll, expert.
TEST_F(PowerupsTest, StartUpFindsTheRowAndTheMoreTimeButtonHidesItself) {
    EXPECT_EQ(screen->BoosterButtonRoot(), Hint().gameObject().parent());
    EXPECT_EQ(screen->BoosterButtonRoot()->name(), "BoosterButtonRoot");
    const auto buttons = screen->getPowerupButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0], &Hint());
    EXPECT_EQ(buttons[1], &Reroll());
    EXPECT_EQ(buttons[2], screen->expertButton.get());
    EXPECT_NE(dynamic_cast<ZBLAskExpertButton*>(buttons[2]), nullptr);

    engine::GameObject* more = engine::GameObject::Create<engine::RectTransform>("MoreTime", canvas);
    // No frame is stepped afterwards, so the button has to hide itself while it is being added.
    more->AddComponent<ZBLMoreTimeButton>();
    EXPECT_FALSE(more->activeSelf());
}

TEST_F(PowerupsTest, RowOfPowerupsOnTheQuestionScreen) {
    SetLevel(12);
    UnlockBoth();
    App::player->gems = 40;
    Revealed();
    Hint().PlayReminderAnim(12);
    // Halfway through the 0.5 s glow, so the picture catches the sparks.
    RunFor(0.25);
    const engine::render::Image frame = SaveShot("powerups_row");
    // The two faces: orange on the left, teal in the middle of the bottom row.
    EXPECT_GT(hbtest::PixelsNear(frame, 0xFF8A3D, 0.8f, 1.0f, 30), 200);
    EXPECT_GT(hbtest::PixelsNear(frame, 0x30B2CE, 0.8f, 1.0f, 30), 200);
}

}  // namespace
}  // namespace screen_test
