// The first-use help of the guess-the-answers game scene: the end-round
// spotlight at its unlock level (the first tap only closes it, the free first
// use, the price after it) and the hint reminder's rules (its level interval,
// its view limit, the tutorial showing, the normal mode only), with a hint
// tap closing the reminder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/controls/Button.h"
#include "tests/titles/answers/ScreenFixture.h"
#include "titles/answers/CVNFirstUseHelp.h"

namespace answers_test {
namespace {

// Help showings depend on saved prefs, the player's level and a static game mode, so the fixture
// puts all three in a known state. A test sets prefs and prices before StageAt whenever the first
// round itself is to bring the help.
class FirstUseHelpTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* key : {CVNEndRoundBoosterFTUXController::kSeenKey, CVNEndRoundBoosterFTUXController::kUsedFreeKey,
                                CVNHintReminderController::kLastUsedLevelKey, CVNHintReminderController::kNumSeenKey})
            CPlayerPrefs::DeleteKey(key);
        // This key is kept in engine::PlayerPrefs and not in CPlayerPrefs, so the loop above does
        // not reach it. The view count of 99 is written after that loop, which would otherwise
        // delete it again; it is far over the limit of 3.
        engine::PlayerPrefs::DeleteKey(CVNHintReminderController::kFtuxShowKey);
        // The reminder stays out of the spotlight's cases unless a case asks for it.
        CVNHintReminderController::setNumTimesSeen(99);
    }
    // The mode is static and one test changes it, even if that test stops half way. Without the
    // reset the next test would start outside the normal mode and see no reminder.
    void TearDown() override {
        CVNGameplayController::currentGameplayMode = OMBGameplayMode::normal;
        ScreenTest::TearDown();
    }
    // The level is set before staging, because the first round decides by it which help to show.
    void StageAt(int level) {
        App::player->SetLevel(level);
        StageScreen();
        meta->realWindows.insert("CVNEndRoundBoosterFTUXPopup");
        meta->realWindows.insert("CVNHintReminderPopup");
    }
    int Requests(const std::string& type) const {
        return static_cast<int>(std::count(meta->requests.begin(), meta->requests.end(), type));
    }
    template <class T>
    static T* Showing() {
        // Returns the first active window of the type, so a closed one whose object still exists
        // counts as not showing.
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    ::testing::AssertionResult TapEndRound() { return Tap(screen->EndPhaseButton()->gameObject()); }
    // False when nothing is injected, when the key is missing and when the value differs. Asking
    // for false is therefore not the same as expecting nothing: it needs an entry that says false.
    // The key is looked for before it is read.
    static bool Injected(const CVNGameplayController& game, bool value) {
        return game.injectedTrackingInfo && game.injectedTrackingInfo->contains("Hint Reminder") &&
               (*game.injectedTrackingInfo)["Hint Reminder"] == value;
    }
};

TEST_F(FirstUseHelpTest, AtTheUnlockLevelTheSpotlightsFirstTapOnlyClosesItAndTheFirstUseIsFree) {
    // The default price is 0, which would make a free use look the same as a paid one. With 30 the
    // two can be told apart.
    Econ().fastFinishBoosterGemCost = 30;
    // Level 20 is also the hint tutorial's; its showing (first in the queue) is done here.
    engine::PlayerPrefs::SetInt(CVNHintReminderController::kFtuxShowKey, 0);
    StageAt(20);
    CVNEndRoundBoosterFTUXController* ftux = CVNEndRoundBoosterFTUXController::Instance();
    ASSERT_NE(ftux, nullptr) << "the game scene has no end-round help";
    SkipOpening();
    RunFor(0.5);
    CVNEndRoundBoosterFTUXPopup* popup = Showing<CVNEndRoundBoosterFTUXPopup>();
    ASSERT_NE(popup, nullptr) << "no spotlight in the first round at level 20; asked "
                              << Requests("CVNEndRoundBoosterFTUXPopup") << ", on " << ftux->IsOnFTUX() << ", seen "
                              << CVNEndRoundBoosterFTUXController::hasSeen();
    EXPECT_TRUE(ftux->IsOnFTUX());
    EXPECT_TRUE(CVNEndRoundBoosterFTUXController::hasSeen());
    // The button shows 0 although the price is 30, because the free use has not been spent yet.
    EXPECT_EQ(screen->EndPhaseButton()->Price(), 0);
    EXPECT_TRUE(Shot("end-round-spotlight"));

    // The first tap only closes the spotlight.
    const int gems = App::player->gems;
    // The same button is tapped twice in this test. While the spotlight is on, the tap is used up
    // in closing it, so the round goes on and the free use is still there for the second tap.
    ASSERT_TRUE(TapEndRound());
    RunFor(0.5);
    EXPECT_FALSE(ftux->IsOnFTUX());
    EXPECT_EQ(Showing<CVNEndRoundBoosterFTUXPopup>(), nullptr);
    EXPECT_FALSE(Round(*game).endedEarly);

    // The second ends the round, free.
    ASSERT_TRUE(TapEndRound());
    EXPECT_TRUE(Round(*game).endedEarly);
    EXPECT_EQ(App::player->gems, gems);
    EXPECT_TRUE(CVNEndRoundBoosterFTUXController::HasUsedFree());

    // Later uses cost the booster's price; the spotlight never comes back.
    ASSERT_TRUE(RunUntilRound(2, 20));
    SkipOpening();
    RunFor(0.5);
    // Counted over both rounds: the one request is from round 1, so round 2 asked for no
    // spotlight.
    EXPECT_EQ(Requests("CVNEndRoundBoosterFTUXPopup"), 1);
    EXPECT_EQ(screen->EndPhaseButton()->Price(), 30);
    ASSERT_TRUE(TapEndRound());
    // The free use went in round 1, so this tap takes the full 30.
    EXPECT_EQ(App::player->gems, gems - 30);
}

TEST_F(FirstUseHelpTest, APlayerPastTheUnlockLevelNeverSeesTheSpotlightButTheFirstUseIsStillFree) {
    Econ().fastFinishBoosterGemCost = 30;
    // One level past the unlock level of 20: the spotlight belongs to that level alone, not to all
    // the levels from there on.
    StageAt(21);
    SkipOpening();
    RunFor(1);
    EXPECT_EQ(Requests("CVNEndRoundBoosterFTUXPopup"), 0);
    // The flag is still unset, so it is the level that keeps the spotlight away and not an earlier
    // showing.
    EXPECT_FALSE(CVNEndRoundBoosterFTUXController::hasSeen());
    const int gems = App::player->gems;
    EXPECT_EQ(screen->EndPhaseButton()->Price(), 0);
    ASSERT_TRUE(TapEndRound());
    EXPECT_TRUE(Round(*game).endedEarly) << "without the spotlight the first tap ends the round";
    EXPECT_EQ(App::player->gems, gems);
    // The price changes as soon as the free use is spent, not with the next round.
    EXPECT_EQ(screen->EndPhaseButton()->Price(), 30);
}

TEST_F(FirstUseHelpTest, TheReminderNeedsMoreThanTheIntervalSinceTheLastHintAndViewsLeft) {
    // Level 3 is below the reminder's unlock level of 10, so staging brings no reminder of its
    // own. Each row then calls OnQuestionBegin itself with the state it needs.
    StageAt(3);
    CVNHintReminderController* reminder = CVNHintReminderController::Instance();
    ASSERT_NE(reminder, nullptr) << "the game scene has no hint reminder";
    SkipOpening();
    struct Case {
        const char* name;
        int level, lastUsed, seen;
        OMBGameplayMode mode;
        bool shown;
        bool injected;  // whether anything is injected at all
    };
    // The gap since the last hint must be more than 5: 16 - 10 = 6 shows, 15 - 10 = 5 does not.
    // The third row has a gap of 20 but its 3 views are used up, and the fourth has a gap of 9 but
    // lies below level 10. The last repeats the first row's numbers, so only the mode can stop it.
    const Case cases[] = {
        {"six levels since the last hint", 16, 10, 0, OMBGameplayMode::normal, true, true},
        {"five levels: too soon", 15, 10, 0, OMBGameplayMode::normal, false, true},
        {"three views already", 30, 10, 3, OMBGameplayMode::normal, false, true},
        {"below the unlock level", 9, 0, 0, OMBGameplayMode::normal, false, true},
        {"outside the normal mode", 16, 10, 0, OMBGameplayMode::qotd, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::player->SetLevel(c.level);
        CVNHintReminderController::setLastLevelSeenOrHinted(c.lastUsed);
        CVNHintReminderController::setNumTimesSeen(c.seen);
        CVNGameplayController::currentGameplayMode = c.mode;
        // Emptied for each row, so an entry left by the row before cannot pass for this one's.
        game->injectedTrackingInfo.reset();
        const int before = Requests("CVNHintReminderPopup");
        reminder->OnQuestionBegin();
        RunFor(0.2);
        EXPECT_EQ(Requests("CVNHintReminderPopup"), before + (c.shown ? 1 : 0));
        EXPECT_EQ(CVNHintReminderController::numTimesSeen(), c.seen + (c.shown ? 1 : 0));
        // In the normal mode a refusal is recorded too, as false. Outside it the reminder writes
        // no entry at all.
        if (c.injected)
            EXPECT_TRUE(Injected(*game, c.shown));
        else
            EXPECT_FALSE(game->injectedTrackingInfo && game->injectedTrackingInfo->contains("Hint Reminder"));
        EXPECT_EQ(CVNHintReminderController::lastLevelSeenOrHinted(), c.shown ? c.level : c.lastUsed)
            << "only a showing is saved";
        // Closed before the next row, so that a reminder still on screen does not run into it.
        if (CVNHintReminderPopup* shown = Showing<CVNHintReminderPopup>()) shown->Hide();
        RunFor(0.3);
    }
}

TEST_F(FirstUseHelpTest, TheTutorialShowingComesOnceOnTopOfTheReminders) {
    StageAt(3);
    SkipOpening();
    CVNHintReminderController* reminder = CVNHintReminderController::Instance();
    ASSERT_NE(reminder, nullptr);
    const int tutorial = MetaGameBehavior::Current().HintTutorialLevel();
    // Set after staging, so the first round, played at level 3, has not used up the tutorial
    // showing.
    App::player->SetLevel(tutorial);
    CVNHintReminderController::setNumTimesSeen(3);
    // Both ordinary rules now refuse: 3 views are used up, and the gap since the last hint is 0.
    // Whatever shows next can only be the tutorial.
    CVNHintReminderController::setLastLevelSeenOrHinted(tutorial);
    reminder->OnQuestionBegin();
    RunFor(0.2);
    EXPECT_EQ(Requests("CVNHintReminderPopup"), 1);
    // The showing itself writes 0. The fallback of -1 keeps a key that was never written from
    // passing as 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CVNHintReminderController::kFtuxShowKey, -1), 0);
    EXPECT_EQ(CVNHintReminderController::numTimesSeen(), 3) << "the tutorial showing is not counted";
    // Nothing has changed but that saved 0, so it alone holds back a second showing.
    reminder->OnQuestionBegin();
    RunFor(0.2);
    EXPECT_EQ(Requests("CVNHintReminderPopup"), 1) << "the tutorial showing comes once";
}

TEST_F(FirstUseHelpTest, AHintUsedWhileTheReminderIsUpClosesItAndItGoesByItselfAfterFiveSeconds) {
    // Undoes the 99 from SetUp. Both values are in place before StageAt, because here the first
    // question brings the reminder by itself: 16 - 10 = 6 levels, one more than the interval.
    CVNHintReminderController::setNumTimesSeen(0);
    CVNHintReminderController::setLastLevelSeenOrHinted(10);
    StageAt(16);
    SkipOpening();
    RunFor(0.3);
    CVNHintReminderPopup* popup = Showing<CVNHintReminderPopup>();
    ASSERT_NE(popup, nullptr) << "no reminder at level 16 after a hint at 10";
    EXPECT_TRUE(Injected(*game, true));
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 1);
    EXPECT_TRUE(Shot("hint-reminder"));
    // The hint button must still take the tap while the reminder is up: this one tap both uses a
    // hint and closes the window.
    ASSERT_TRUE(Tap(screen->buttonPowerupHint->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(Showing<CVNHintReminderPopup>(), nullptr) << "the hint closed the reminder";
    EXPECT_EQ(Round(*game).hintsUsed, 1);
    EXPECT_EQ(CVNHintReminderController::lastLevelSeenOrHinted(), 16);

    // A later reminder that nobody answers goes after five seconds.
    CVNHintReminderController::setLastLevelSeenOrHinted(5);
    // The saved level was put back to 5, since the first showing had moved it to 16 and left no
    // gap. 16 - 5 = 11 is enough, and one view of the three has been used.
    App::player->SetLevel(16);
    CVNHintReminderController::Instance()->OnQuestionBegin();
    RunFor(0.5);
    ASSERT_NE(Showing<CVNHintReminderPopup>(), nullptr);
    // With the half second before it this makes 5.5 seconds, just past the reminder's five.
    RunFor(5);
    EXPECT_EQ(Showing<CVNHintReminderPopup>(), nullptr);
}

}  // namespace
}  // namespace answers_test
