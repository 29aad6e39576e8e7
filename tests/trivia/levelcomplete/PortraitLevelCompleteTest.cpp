// The portrait event on the level-complete screens: the bars' fill and text
// over a level's stars, their unlock sequences and their set-up while hidden;
// and the event's windows opened from there: the event popup closing itself,
// its CONTINUE, and the last portrait's two views.
#include <algorithm>
#include <string>
#include <vector>

#include "core/util/TweenCoinsText.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/PortraitCollectionEventPopup.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "social/competition/PortraitCollectionProgressBar.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "core/util/ButtonPlayGame.h"
#include "tests/trivia/levelcomplete/LevelCompleteFixture.h"

namespace levelcomplete_test {
namespace {

// Runs the portrait event's bars and popups against a level whose star reward is already counted.
// Event sets the collection and its counter as they stand after the level, LevelPaid sets what the
// quiz paid, and Bar builds a bar that must work its way back from the two to the state before the
// level. Init(true) then starts the timed fill, and the tests advance the clock to either side of
// each deadline. ShownUnlock and ReadyAlpha report what is visible, so something that exists but
// is hidden counts as absent.
class PortraitBarSequences : public LevelCompleteTest {
protected:
    void SetUp() override {
        LevelCompleteTest::SetUp();
        // At least level 5, and higher if the event unlocks later: an unlock level of 3 gives 5,
        // one of 8 gives 8.
        App::player->SetLevel(std::max(5, App::getGameEcon()->portriatCollectionUnlockLevel));
    }
    // A bar as the level-complete screens hold it: the portrait, the fill, the
    // text and the ready icon.
    ZBLPortraitCollectionProgressbar& Bar(bool v2) {
        auto* go = engine::GameObject::Create<engine::RectTransform>("Bar");
        auto& bar = go->AddComponent<ZBLPortraitCollectionProgressbar>();
        bar.portraitImage = &engine::GameObject::Create<engine::RectTransform>("Portrait", go)->AddComponent<engine::Image>();
        bar.progressBar = &engine::GameObject::Create<engine::RectTransform>("Fill", go)->AddComponent<engine::Image>();
        auto* textGo = engine::GameObject::Create<engine::RectTransform>("Text", go);
        auto& text = textGo->AddComponent<TweenCoinsText>();
        text.coinText = &textGo->AddComponent<engine::Text>();
        bar.progressText = &text;
        auto* ready = engine::GameObject::Create<engine::RectTransform>("Ready", go);
        ready->AddComponent<engine::Image>();
        // Starts hidden, so an icon that shows later was switched on by the bar.
        ready->SetActive(false);
        bar.readyToCollectionIcon = ready;
        bar.isV2LevelComplete = v2;
        return bar;
    }
    // The quiz on screen paid `stars`.
    void LevelPaid(int stars) {
        auto quiz = Quiz({stars});
        quiz->successfullyCompletedQuiz = true;
        quiz->hasCollectedChest = true;
        // Set directly, so the paid stars are exact and do not depend on the scoring of the
        // points.
        quiz->finalStarReward = stars;
    }
    // "A" had `unlocked` portraits before; the event's counter reads `collected`
    // after the level, which unlocked one when `unlockedNow`.
    OMBPortraitCollectionController& Event(int unlocked, int collected, bool unlockedNow,
                                           const std::vector<std::string>& collections = {"A"}) {
        // The event has to exist first, because the unlocks go through the portrait data's
        // instance and the flag is on the event's progress.
        OMBPortraitCollectionController& event = PortraitEvent(collected, collections);
        for (int i = 0; i < unlocked; ++i) KVPortraitDataController::Instance()->UnlockNextPortraitInCollection("A");
        // Written after the unlocks, so the test's choice stands whatever they did to the flag.
        event.currentProgress()->showUnlockedPortrait = unlockedNow;
        return event;
    }
    // Hidden counts as 0, and an active icon without a canvas group counts as fully opaque.
    static float ReadyAlpha(ZBLPortraitCollectionProgressbar& bar) {
        if (!bar.readyToCollectionIcon->activeSelf()) return 0;
        auto* group = bar.readyToCollectionIcon->GetComponent<engine::CanvasGroup>();
        return group ? group->alpha() : 1;
    }
    // Gives null for a closed popup as well as for one that exists but is not active, so callers
    // can wait for both opening and closing.
    PortraitCollectionPorgressPopup* ShownUnlock() {
        auto* popup = Flyout<PortraitCollectionPorgressPopup>();
        return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }
};

TEST_F(PortraitBarSequences, FillAndTextCountTheLevelsStarsOverFillTimer) {
    // 300 before, 600 paid, next price 1000.
    Event(0, 900, false);
    LevelPaid(600);
    struct Case {
        bool v2;
        const char *before, *after;
    };
    // The counter reads 900 and the level paid 600, so the bar starts at 300 of 1000 and ends at
    // 900. The old screen writes the stars, the new one the percentage.
    for (const Case& c : {Case{false, "300/1,000", "900/1,000"}, Case{true, "30%", "90%"}}) {
        SCOPED_TRACE(c.v2 ? "new screen" : "old screen");
        ZBLPortraitCollectionProgressbar& bar = Bar(c.v2);
        EXPECT_FLOAT_EQ(bar.fillTimer, 2);
        if (c.v2) {
            bar.SetCurrentFillState();
            EXPECT_NEAR(bar.shownFill(), 0.3f, 1e-4);
            EXPECT_EQ(bar.shownText(), c.before) << "the new screen waits where the level found the bar";
        }
        bar.Init(true);
        EXPECT_NEAR(bar.shownFill(), 0.3f, 1e-4);
        EXPECT_EQ(bar.shownText(), c.before) << "the text starts with the fill";
        RunFor(bar.fillTimer / 2);
        // The bounds are wide so that the check does not depend on the easing; they rule out a bar
        // that has not moved and one that jumped to the end.
        EXPECT_GT(bar.shownFill(), 0.35f) << "still filling half way";
        EXPECT_LT(bar.shownFill(), 0.85f);
        RunFor(bar.fillTimer / 2 + 0.1);
        EXPECT_NEAR(bar.shownFill(), 0.9f, 1e-4);
        EXPECT_EQ(bar.shownText(), c.after);
        EXPECT_FALSE(bar.readyToCollectionIcon->activeSelf()) << "nothing unlocked";
        EXPECT_FALSE(bar.waitingForUnlock);
        // Goes past 4 s in all, beyond the 3 s at which an unlock would have opened its popup.
        RunFor(2);
        EXPECT_EQ(ShownUnlock(), nullptr);
        engine::Object::Destroy(&bar.gameObject());
        // Destroy takes effect at the end of the frame, so one step clears this bar before the
        // next is built.
        Step(1);
    }
}

TEST_F(PortraitBarSequences, OldScreenOpensTheUnlockAfterThreeSeconds) {
    // The level (600 paid) unlocked a0 (price 1000) and left 150 for a1.
    OMBPortraitCollectionController& event = Event(1, 150, true);
    LevelPaid(600);
    ZBLPortraitCollectionProgressbar& bar = Bar(false);
    bar.Init(true);
    // 150 - 600 is -450, which means the level began in the portrait before, whose price was 1000.
    // Adding that price gives 550 of 1000, or 0.55.
    EXPECT_NEAR(bar.shownFill(), 0.55f, 1e-4);
    EXPECT_EQ(bar.shownText(), "550/1,000");
    EXPECT_TRUE(bar.waitingForUnlock);
    // The fill ends at 2 s and the icon comes at 2.5 s. The checks stand at 2.3, 2.7 and 3.2 s,
    // one on each side of the icon's and the popup's delays.
    RunFor(2.3);
    EXPECT_NEAR(bar.shownFill(), 1, 1e-4);
    EXPECT_FLOAT_EQ(ReadyAlpha(bar), 0) << "the ready icon waits 2.5 s";
    RunFor(0.4);
    EXPECT_GT(ReadyAlpha(bar), 0.5f);
    EXPECT_EQ(ShownUnlock(), nullptr) << "the popup waits 3 s";
    EXPECT_TRUE(bar.waitingForUnlock);
    RunFor(0.5);
    EXPECT_FALSE(bar.waitingForUnlock);
    // The wait flag is cleared when the popup is asked for, and the popup may need some frames
    // more to appear.
    ASSERT_TRUE(StepUntil([&] { return ShownUnlock() != nullptr; }, std::chrono::seconds(5)));
    Step(1);  // its start
    PortraitCollectionPorgressPopup& popup = *ShownUnlock();
    EXPECT_EQ(popup.unlockedPortrait, "a0");
    EXPECT_FALSE(popup.isCollection);
    EXPECT_FALSE(event.currentProgress()->showUnlockedPortrait) << "the popup counts the unlock as seen";
    // Closing it brings the bar to the next portrait (150 of 2000).
    popup.closeButton->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return ShownUnlock() == nullptr; }, std::chrono::seconds(5)));
    // The popup's closing refreshes the bar: 150 / 2000 is 0.075, and the text cuts 7.5 down to
    // 7%. It is a percentage now, although the old screen counted stars before.
    EXPECT_NEAR(bar.shownFill(), 0.075f, 1e-4);
    EXPECT_EQ(bar.shownText(), "7%");
}

TEST_F(PortraitBarSequences, NewScreenRunsTheQuietSequence) {
    OMBPortraitCollectionController& event = Event(1, 150, true);
    LevelPaid(600);
    ZBLPortraitCollectionProgressbar& bar = Bar(true);
    bar.SetCurrentFillState();
    // Measured against the next price, the start would be -450 / 2000; the bar has to use the
    // finished portrait's 1000 instead, which gives 0.55.
    EXPECT_NEAR(bar.shownFill(), 0.55f, 1e-4) << "never the negative share of the next price";
    EXPECT_EQ(bar.shownText(), "55%");
    bar.Init(true);
    Step(1);
    EXPECT_TRUE(bar.waitingForUnlock);
    // The checks fall at about 2.8, 3.2, 4.8 and 5.2 s, around the two deadlines: the unlock is
    // marked as seen at 3 s and the wait ends 2 s later, at 5 s.
    RunFor(2.8);
    EXPECT_TRUE(event.currentProgress()->showUnlockedPortrait) << "not seen before 3 s";
    EXPECT_EQ(bar.shownText(), "100%");
    RunFor(0.4);
    EXPECT_FALSE(event.currentProgress()->showUnlockedPortrait) << "seen after 3 s";
    EXPECT_TRUE(bar.waitingForUnlock) << "the screen still waits";
    EXPECT_NEAR(bar.shownFill(), 0.075f, 1e-4) << "the bar moved on to the next portrait";
    RunFor(1.6);
    EXPECT_TRUE(bar.waitingForUnlock);
    RunFor(0.4);
    EXPECT_FALSE(bar.waitingForUnlock) << "cleared 2 s after the unlock was seen";
    // On this screen the unlock is marked as seen by the bar's own sequence and not by a popup.
    EXPECT_EQ(ShownUnlock(), nullptr) << "the new screen opens no popup";
    EXPECT_FALSE(bar.readyToCollectionIcon->activeSelf());
}

TEST_F(PortraitBarSequences, CompleteCollectionStandsFullAndThePhraseBarShowsTheBalance) {
    // "A" has all its portraits and "B" has none, which keeps the event enabled although the
    // chosen collection is finished.
    OMBPortraitCollectionController& event = Event(12, 0, false, {"A", "B"});
    ASSERT_TRUE(KVPortraitDataController::Instance()->IsCollectionFullyUnlocked("A"));
    event.currentProgress()->collectionCompleted = true;
    ASSERT_TRUE(event.IsEnabled()) << "B is left to collect";
    LevelPaid(600);
    for (bool v2 : {false, true}) {
        SCOPED_TRACE(v2 ? "new screen" : "old screen");
        ZBLPortraitCollectionProgressbar& bar = Bar(v2);
        bar.Init(true);
        RunFor(bar.fillTimer + 0.5);
        EXPECT_TRUE(bar.gameObject().activeSelf());
        // The counter is 0 and the level paid 600, so working back to the state before the level
        // would give -600. A completed collection has to skip that sum and stand full.
        EXPECT_FLOAT_EQ(bar.shownFill(), 1);
        EXPECT_EQ(bar.shownText(), "100%");
        EXPECT_TRUE(bar.portraitImage->gameObject().activeSelf()) << "the reward portrait";
        EXPECT_FALSE(bar.readyToCollectionIcon->activeSelf());
        EXPECT_FALSE(bar.waitingForUnlock);
        engine::Object::Destroy(&bar.gameObject());
        Step(1);
    }
    // This bar comes from its template and is a different class from the one built by Bar, with no
    // portrait and the player's own star balance as its text.
    engine::GameObject* made = engine::Templates::Instantiate("Prefabs/Portraits/PortraitCollectionProgressBar");
    ASSERT_NE(made, nullptr);
    auto* phrase = made->GetComponent<PortraitCollectionProgressBar>();
    ASSERT_NE(phrase, nullptr);
    phrase->Init(true);
    Step(1);
    EXPECT_FALSE(phrase->portraitImage->gameObject().activeSelf());
    EXPECT_EQ(phrase->shownText(), std::to_string(Stars())) << "the star balance";
}

TEST_F(PortraitBarSequences, BarSetUpWhileHiddenRunsWhenFirstShown) {
    Event(0, 900, false);
    LevelPaid(600);
    ZBLPortraitCollectionProgressbar& bar = Bar(false);
    bar.gameObject().SetActive(false);
    // Remembers whatever fill a new bar has, so the test does not assume a default.
    const float untouched = bar.shownFill();
    // An inactive bar cannot run its timed fill, so Init just notes the set-up as pending.
    bar.Init(true);
    EXPECT_TRUE(bar.pendingSetup);
    // Longer than a complete fill, so a timer running in secret would show in the checks.
    RunFor(bar.fillTimer + 0.1);
    EXPECT_FLOAT_EQ(bar.shownFill(), untouched) << "nothing moves while hidden";
    EXPECT_EQ(bar.shownText(), "");
    // No frame is run between the activation and the checks, so the set-up has to happen inside
    // the activation itself. It starts the fill from 0.3 and does not jump to the result.
    bar.gameObject().SetActive(true);
    EXPECT_FALSE(bar.pendingSetup) << "runs once";
    EXPECT_NEAR(bar.shownFill(), 0.3f, 1e-4);
    EXPECT_EQ(bar.shownText(), "300/1,000");
    RunFor(bar.fillTimer + 0.1);
    EXPECT_NEAR(bar.shownFill(), 0.9f, 1e-4);
    EXPECT_EQ(bar.shownText(), "900/1,000");
    // Shown again later, it does not run the set-up a second time.
    bar.gameObject().SetActive(false);
    bar.gameObject().SetActive(true);
    // A second set-up would have thrown the bar back to 0.3.
    EXPECT_NEAR(bar.shownFill(), 0.9f, 1e-4);
}

// Adds the event's own windows to the bar tests' set-up. The popup may open over the
// level-complete window or in the main queue, and the helpers have to look in the matching place.
class PortraitWindows : public PortraitBarSequences {
protected:
    // A flyout, or in the main queue as the lobby's event button opens it.
    PortraitCollectionEventPopup* OpenEventPopup(bool flyout = true) {
        if (flyout)
            MetaGameBehavior::Current().ShowUGUIFlyOut<PortraitCollectionEventPopup>(false);
        else
            MetaGameBehavior::Current().ShowUGUIMonolith<PortraitCollectionEventPopup>(false);
        // Opening can take some frames, so it is polled for at most 60. The extra step after it
        // appears lets the popup's start run before the test reads it.
        for (int i = 0; i < 60; ++i) {
            auto* p = flyout ? Flyout<PortraitCollectionEventPopup>() : Window<PortraitCollectionEventPopup>();
            if (p && p->gameObject().activeInHierarchy()) {
                Step(1);
                return p;
            }
            Step(1);
        }
        // This records a failure but does not end the test, so callers still have to check for
        // null.
        ADD_FAILURE() << "the event popup did not open";
        return nullptr;
    }
    // Looks among the flyouts alone; a popup opened in the main queue is not seen here.
    bool EventPopupShown() {
        auto* p = Flyout<PortraitCollectionEventPopup>();
        return p && p->gameObject().activeInHierarchy();
    }
};

TEST_F(PortraitWindows, EventPopupClosesItselfWithinThirtyFrames) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*change)(OMBPortraitCollectionController&);
    };
    const Case cases[] = {
        {"one second left",
         [](OMBPortraitCollectionController& e) {
             const int hours = App::getGameEcon()->PortraitCollectionDurationHours;
             // Moves the start so that the event ends one second from now. With a duration of 72
             // hours it would have begun 71 h 59 min 59 s ago.
             e.currentProgress()->collectionStartTime =
                 DateTimeCheat::UtcNow() - engine::TimeSpan::FromHours(hours) + engine::TimeSpan::FromSeconds(1);
         }},
        {"the event ended", [](OMBPortraitCollectionController& e) { e.currentProgress(std::nullopt); }},
        {"another collection", [](OMBPortraitCollectionController& e) { e.currentProgress()->chosenCollection = "B"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OMBPortraitCollectionController& event = Event(0, 300, false, {"A", "B"});
        PortraitCollectionEventPopup* popup = OpenEventPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->displayingCollection, "A");
        EXPECT_EQ(popup->myPortraits.size(), 12u);
        // A "d " in the timer means that days are left, so the popup is not about to run out on
        // its own.
        EXPECT_NE(popup->timerText->text().find("d "), std::string::npos) << popup->timerText->text();
        // More frames than the 30 allowed for closing, so the popup's regular check has passed at
        // least once with nothing wrong.
        Step(40);
        ASSERT_TRUE(EventPopupShown()) << "a running event keeps it open";
        c.change(event);
        Step(30);
        EXPECT_FALSE(EventPopupShown());
        Step(30);
        // Each case builds the event anew, so the portrait data and the controller are both
        // removed, and the step lets the deferred destruction finish.
        engine::Object::Destroy(&KVPortraitDataController::Instance()->gameObject());
        engine::Object::Destroy(&event.gameObject());
        Step(1);
    }
}

TEST_F(PortraitWindows, FromTheLevelCompleteThePlayButtonReadsContinueAndOnlyCloses) {
    Event(0, 300, false);
    ZBLLevelCompleteV2& window = Finish(true, {10, 10});
    // Kept so that a newly started quiz can be told from the one just finished.
    auto game = controller->currentGame;
    PortraitCollectionEventPopup* popup = OpenEventPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->playButton);
    std::vector<std::string> labels;
    // The true argument includes inactive children, so the label is found even where the button
    // keeps several and shows one.
    for (engine::Text* text : popup->playButton->gameObject().GetComponentsInChildren<engine::Text>(true)) labels.push_back(text->text());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "CONTINUE"), labels.end());
    // Read after the quiz has paid, so any change from here on would be the price of an entry.
    const long long coins = Coins();
    popup->playButton->OnButtonClick();
    Step(30);
    EXPECT_FALSE(EventPopupShown());
    EXPECT_TRUE(window.gameObject().activeInHierarchy()) << "the level complete stays";
    EXPECT_EQ(Coins(), coins) << "no entry paid";
    EXPECT_EQ(controller->currentGame, game) << "no quiz started";
}

TEST_F(PortraitWindows, LastPortraitShowsThePortraitThenTheCompletedCollection) {
    // All twelve portraits are unlocked and the last is still unseen, which is what makes the
    // event popup bring up the unlock popup.
    OMBPortraitCollectionController& event = Event(12, 0, true, {"A", "B"});
    event.currentProgress()->collectionCompleted = true;
    ASSERT_NE(OpenEventPopup(false), nullptr);
    ASSERT_TRUE(StepUntil([&] { return ShownUnlock() != nullptr; }, std::chrono::seconds(5)));
    Step(1);  // its start
    PortraitCollectionPorgressPopup& popup = *ShownUnlock();
    // The portraits count from a0, so the twelfth is a11.
    EXPECT_EQ(popup.unlockedPortrait, "a11");
    EXPECT_FALSE(popup.isCollection);
    EXPECT_TRUE(popup.portraitView->activeSelf());
    EXPECT_FALSE(popup.collectionView->activeSelf());
    // The first close swaps the portrait view for the collection view in the same popup; it closes
    // the popup only once the collection has been shown.
    popup.closeButton->onClick().Invoke();
    Step(5);
    ASSERT_EQ(ShownUnlock(), &popup) << "the first close keeps the popup";
    EXPECT_TRUE(popup.isCollection);
    EXPECT_FALSE(popup.portraitView->activeSelf());
    EXPECT_TRUE(popup.collectionView->activeSelf());
    // Banner and name both come from the finished collection, "A", and not from "B", which is
    // still open.
    EXPECT_EQ(popup.bannerImage->spriteName(), "UI/Portraits/Banner_A");
    EXPECT_EQ(popup.collectionNameText->text(), "A");
    // The second close goes through the continue button, so both buttons are exercised.
    popup.continueButton->onClick().Invoke();
    EXPECT_TRUE(StepUntil([&] { return ShownUnlock() == nullptr; }, std::chrono::seconds(5)))
        << "the second close closes it";
}

}  // namespace
}  // namespace levelcomplete_test
