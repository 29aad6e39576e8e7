// The tournaments and leaderboard buttons: the live rank and timer, the
// alternation, and what a tap does with and without a connection.
#include "tests/ui/lobby/LobbyFixture.h"

#include "core/util/DateTimeCheat.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/behaviour/MonolithWindows.h"
#include "social/competition/KVLeaderboardWindow.h"
#include "social/competition/TournamentsPopup.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/lobby/UnlockableUILeaderboard.h"
#include "ui/widgets/lobby/UnlockableUITournaments.h"
#include "ui/windows/KVMessagePopup.h"

namespace lobby_test {
namespace {

// The current time is passed in, so the cases do not depend on the real clock.
TEST(TournamentTimerText, WholeHoursAndMinutesToTheEnd) {
    const engine::DateTime now = engine::DateTime(2026, 3, 1, 12, 0, 0);
    struct Case {
        double seconds;
        const char* text;
    };
    // Days are folded into the hours: 86400 + 7200 + 300 + 30 seconds are 26 hours and 5 minutes,
    // and the remaining 30 seconds are dropped. Five days and 59 minutes give "120H 59M", so the
    // hours may take three digits. An end that has passed shows zeros instead of a negative time.
    const Case cases[] = {
        {86400 + 2 * 3600 + 5 * 60 + 30, "26H 05M"},
        {-60, "00H 00M"},
        {59, "00H 00M"},
        {3 * 3600, "03H 00M"},
        {5 * 86400 + 59 * 60, "120H 59M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnlockableUITournaments::TimerText(now.AddSeconds(c.seconds), now), c.text) << c.seconds;
}

class TournamentsTest : public LobbyTest {
protected:
    // Loads a fresh stage with a running tournament and returns its lobby button. The tournament
    // is stored before the unlockables are built, so the button's first evaluation already sees
    // it. It can be called repeatedly within a test, but a button from an earlier call must not be
    // used after the next one.
    UnlockableUITournaments& Open(int level, int rank, double secondsLeft) {
        Econ().leaguesButtonDisplayLevel = -1;
        TournamentsManager::IsEnabled = true;
        // Cleared before the scene load and fetched again afterwards, so no pointer from an
        // earlier scene is kept.
        tournaments = nullptr;
        App::player->SetLevel(level);
        engine::SceneManager::LoadScene("Stage");
        Step(1);
        tournaments = TournamentsManager::Instance();
        tournaments->unlockLevel = 10;  // as the main title's knob sets it
        auto info = std::make_shared<TournamentInfo>();
        info->myRank = rank;
        info->tierIndex = 18;
        // Counted from the game's own clock, so a negative value gives a tournament that is
        // already over.
        info->endTime = DateTimeCheat::UtcNow().AddSeconds(secondsLeft);
        // The manager keeps a current tournament only when it holds the player.
        info->me = std::make_shared<TournamentPlayer>();
        info->me->rank = rank;
        tournaments->currentTournamentInfo = info;
        LobbyUnlockables::Build(*canvas);
        // Lets the new elements start and evaluate their state before a test reads them.
        Step(2);
        return Element<UnlockableUITournaments>("TournamentsButton");
    }
    // Null until Open has run. Tests use it to swap the tournaments while the button is alive.
    TournamentsManager* tournaments = nullptr;
};

TEST_F(TournamentsTest, ShowsRankWithOrdinalAndTheTimeLeft) {
    struct Case {
        int rank;
        double left;
        const char* rankText;
        const char* time;
    };
    // The spare 30 seconds in the first and last row leave room for the frames that pass before
    // the text is read: 630 seconds still show 10 minutes. Rank 13 checks the ordinal exception,
    // which is "13th" and not "13rd".
    const Case cases[] = {{2, 86400 + 2 * 3600 + 5 * 60 + 30, "2nd", "26H 05M"},
                          {1, -120, "1st", "00H 00M"},
                          {13, 630, "13th", "00H 10M"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        UnlockableUITournaments& button = Open(12, c.rank, c.left);
        EXPECT_EQ(button.myLastUiState, UiLockedState::Unlocked);
        EXPECT_EQ(button.text_ranking->text(), c.rankText);
        EXPECT_EQ(button.text_timeRemainig->text(), c.time);
        // No finished tournament is set here, so there is no result to announce.
        EXPECT_FALSE(button.rewardNotification->activeSelf());
        EXPECT_FALSE(button.text_tournament_place->gameObject().activeSelf());
    }
}

TEST_F(TournamentsTest, RankAndTimeAlternateEveryThreeSeconds) {
    UnlockableUITournaments& button = Open(12, 4, 7200);
    EXPECT_FLOAT_EQ(button.placeTextBackground->alpha(), 1);
    EXPECT_FLOAT_EQ(button.timeRemaining->alpha(), 0);
    // Half a second past the first change at three seconds, which leaves time for a fade to finish
    // before the exact alpha values are compared.
    RunFor(3.5);
    EXPECT_FLOAT_EQ(button.placeTextBackground->alpha(), 0);
    EXPECT_FLOAT_EQ(button.timeRemaining->alpha(), 1);
    // Now about 6.5 seconds in, past the second change, so the rank is back.
    RunFor(3.0);
    EXPECT_FLOAT_EQ(button.timeRemaining->alpha(), 0);
    EXPECT_FLOAT_EQ(button.placeTextBackground->alpha(), 1);
    EXPECT_TRUE(button.placeTextBackground->gameObject().activeSelf())
        << "the re-evaluations in between leave the alternation alone";
}

TEST_F(TournamentsTest, HiddenWithoutATournamentAndLockedBelowItsLevel) {
    // Level 3 is below the unlock level of 10 that Open sets, so the button is visible but locked.
    UnlockableUITournaments& low = Open(3, 1, 600);
    EXPECT_EQ(low.myLastUiState, UiLockedState::Locked);
    // The level is still too low, yet the state becomes Hidden: having no tournament takes
    // precedence over the lock.
    tournaments->currentTournamentInfo.reset();
    low.CheckHiddenOrLocked();
    EXPECT_EQ(low.myLastUiState, UiLockedState::Hidden);
    tournaments->currentTournamentInfo = std::make_shared<TournamentInfo>();
    // This is a static flag and outlives the test. Open sets it to true again, so later tests that
    // go through Open are not affected.
    TournamentsManager::IsEnabled = false;
    low.CheckHiddenOrLocked();
    EXPECT_EQ(low.myLastUiState, UiLockedState::Hidden);
}

TEST_F(TournamentsTest, OfflineTapShowsTheConnectionTooltip) {
    Open(12, 2, 7200);
    // A tap by path goes through hit testing, so it also fails when something else covers the
    // button. hitPath then names what was hit.
    auto tap = engine::testing::Tap("Canvas/UnlockableRow/TournamentsButton");
    ASSERT_TRUE(tap.reachedTarget()) << tap.error << " " << tap.hitPath;
    // The tooltip waits for the outcome of the connection check, so the test steps frames until it
    // appears.
    ASSERT_TRUE(StepUntil([] { return !Tooltips().empty(); }));
    EXPECT_EQ(TooltipText(), "Internet connection required. Please check your connection and try again!");
    EXPECT_FLOAT_EQ(Tooltips()[0]->topToolTipBox->size().x, UnlockableUITournaments::kToolTipWidth);
}

TEST_F(TournamentsTest, ConnectedTapShowsWaitingResultsElseTheTournament) {
    UnlockableUITournaments& button = Open(12, 2, 7200);
    auto finished = std::make_shared<TournamentInfo>();
    finished->tierIndex = 18;
    finished->myRank = 7;
    // Results of a finished tournament take priority over the running one that Open has set up.
    tournaments->lastTournamentInfo = finished;
    button.CheckHiddenOrLocked();
    EXPECT_TRUE(button.rewardNotification->activeSelf());
    EXPECT_TRUE(button.resultsTextGroup->activeSelf());
    // Delivers the answer of the connection check directly, as if the device were online, so the
    // test needs no network.
    button.networkedButton->OnConnectionClick(true);
    Step(10);
    ASSERT_NE(monolith::Current(), nullptr);
    EXPECT_NE(dynamic_cast<TournamentsV2ResultsPopup*>(monolith::Current()), nullptr) << "the results open";
    // Opening the results is enough to mark the tournament as paid. The test still holds the
    // record, so it can read the flag whatever the manager does with its own pointer.
    EXPECT_TRUE(finished->paid);
    // Closed before the next part, so that the current window checked there is the newly opened
    // one.
    monolith::Current()->CloseWindow();
    Step(10);

    // Collected: the running tournament's window opens instead.
    tournaments->lastTournamentInfo.reset();
    button.networkedButton->OnConnectionClick(true);
    Step(10);
    ASSERT_NE(monolith::Current(), nullptr);
    EXPECT_NE(dynamic_cast<TournamentsPopup*>(monolith::Current()), nullptr);

    // With neither a finished nor a running tournament, a connected tap has no window to open and
    // explains the wait in a tooltip. It appears within the call, so no frame is stepped.
    tournaments->currentTournamentInfo.reset();
    button.networkedButton->OnConnectionClick(true);
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(TooltipText(), "Currently processing tournament results! Try again in a few minutes.");
}

TEST_F(TournamentsTest, NonNetworkedButtonLogsAndGetsNoClickHandling) {
    Load(12);
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Plain", canvas);
    // Kept inactive until buttonToLock is assigned, because the element examines that button when
    // it wakes.
    go->SetActive(false);
    auto& button = go->AddComponent<engine::Button>();
    auto& element = go->AddComponent<UnlockableUITournaments>();
    // A plain button is accepted for locking but is not a networked one. The element logs this and
    // leaves networkedButton empty, so code using that field has to expect it to be unset.
    element.buttonToLock = &button;
    go->SetActive(true);
    EXPECT_TRUE(log().Contains("Could not cast buttonToLock as a networked button!"));
    EXPECT_FALSE(element.networkedButton);
}

TEST_F(LobbyTest, OfflineLeaderboardOpensInternetRequiredWithOneOkButton) {
    Load(12);
    auto& leaderboard = Element<UnlockableUILeaderboard>("LeaderboardButton");
    ASSERT_EQ(leaderboard.myLastUiState, UiLockedState::Unlocked);
    auto tap = engine::testing::Tap("Canvas/UnlockableRow/LeaderboardButton");
    ASSERT_TRUE(tap.reachedTarget()) << tap.error;
    // The popup follows the connection check, so it may take some frames to become the current
    // window.
    ASSERT_TRUE(StepUntil([] { return dynamic_cast<KVMessagePopup*>(monolith::Current()) != nullptr; }));
    auto* popup = dynamic_cast<KVMessagePopup*>(monolith::Current());
    EXPECT_EQ(popup->title->text(), "INTERNET REQUIRED");
    int shown = 0;
    // The popup has a fixed set of buttons and hides those it does not need. Entries may be null,
    // so the count takes the existing, active ones.
    for (const auto& b : popup->response_buttons)
        if (b && b->gameObject().activeSelf()) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<KVLeaderboardWindow>(true).empty());

    // Skips the check and reports a connection, to show that the same button opens the leaderboard
    // once online.
    leaderboard.netWorkedButton->OnConnectionClick(true);
    EXPECT_EQ(engine::Object::FindObjectsOfType<KVLeaderboardWindow>(true).size(), 1u)
        << "a connected tap opens the leaderboard window";
}

TEST_F(LobbyTest, LeaderboardLocksBelowLevelTen) {
    // Level 9 is the last locked level. The offline test above uses level 12, where the button is
    // unlocked.
    Load(9);
    EXPECT_EQ(Element<UnlockableUILeaderboard>("LeaderboardButton").myLastUiState, UiLockedState::Locked);
}

}  // namespace
}  // namespace lobby_test
