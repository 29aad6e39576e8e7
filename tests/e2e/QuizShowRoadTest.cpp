// The daily quiz show played to the end of an episode as a player plays it:
// a player at level 8 has finished round 1 and eight round-2 questions of
// today's game 1. From the lobby's QUIZ SHOW button: the start popup, the
// round-2 board with its one open cell, its question answered right, the
// final round, its question answered right, the gem prize collected; the
// lobby then counts down to the next show, and on the next day the button
// opens game 2. Headless, against the stand-in back-end; every screen is
// photographed under screenshots/quiz-show/.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/DailyQuizShowBoardCell.h"
#include "events/framework/DailyQuizShowCompletePopup.h"
#include "events/framework/DailyQuizShowGameBoard.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/framework/DailyQuizShowStartPopup.h"
#include "events/framework/UnlockableDQSButton.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "tests/support/NotificationRecords.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace e2e {
namespace {

// Used to prepare the player and to confirm after the episode that the show has not moved the
// level.
constexpr int kLevel = 8;
// 21:00 on the device, its zone pinned at UTC.
const engine::DateTime kEvening(2026, 5, 14, 21, 0, 0, engine::DateTimeKind::Utc);

// The test runs on a controlled clock, because the show depends on the hour and the date: one
// evening to finish game 1, then a jump past midnight for game 2.
class QuizShowRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "quiz-show";
        // The base SetUp comes first, and the clock is then built with a pointer to the fixture's
        // back-end, so device and back-end can follow the same time.
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.base = kEvening;
        options.backend = &backend;
        // A default TimeSpan is zero, which makes local time equal to UTC; the expected reminder
        // times below are written in UTC on that ground.
        options.localOffset = engine::TimeSpan();
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    // The base teardown still runs under the controlled clock, which is released only afterwards.
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }
    // Replaces the fixture's folder with one under the current working directory, so the pictures
    // land where the test was started.
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::current_path() / "screenshots" / road;
    }

    // Gives the first active and enabled button or null; it is called again after the return to
    // the lobby and after midnight rather than trusting an old pointer.
    static UnlockableDQSButton* LobbyButton() {
        for (UnlockableDQSButton* b : engine::Object::FindObjectsOfType<UnlockableDQSButton>())
            if (b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    // Active in the hierarchy means that the parents are active too, so a cell or label inside a
    // hidden container counts as not shown. A null reference counts the same.
    static bool Shows(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // The -1 for a missing player cannot pass for a real gem count in the comparisons below.
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    static DailyQuizShowManager* Show() { return DailyQuizShowManager::Instance(); }

    // The board's question cells a tap can still play.
    static std::vector<DailyQuizShowBoardCell*> OpenCells(DailyQuizShowGameBoard& board) {
        // The pointers are borrowed from the board's cells and hold only as long as the board
        // does. Null cells, category cells, hidden cells and cells whose button is shut are left
        // out.
        std::vector<DailyQuizShowBoardCell*> open;
        for (auto& cell : board.boardCells)
            if (cell && !cell->isCategoryCell && Shows(cell->innerContainer) && cell->playButton &&
                cell->playButton->IsInteractable())
                open.push_back(cell.get());
        return open;
    }

    // Taps the right answer of the show question on screen; passes when the
    // stake's float text shows.
    // The answers come in over a few seconds; a tap before that clicks nothing.
    ::testing::AssertionResult AnswerRight() {
        ::testing::AssertionResult last = ::testing::AssertionFailure() << "no right answer on screen";
        // Success means that a tap landed, nothing more; the callers wait for the coins or the
        // popup themselves. The latest failed tap is kept in last, so a timeout reports why it
        // missed.
        const bool tapped = RunUntil(
            [&] {
                ZBLQuestionButton* right = RightAnswerButton();
                if (!right) return false;
                last = TapCentreOf(right->gameObject());
                // The cast gives both returns of the lambda the type bool, which its deduced
                // return type requires.
                return static_cast<bool>(last);
            },
            15.0);
        if (tapped) return ::testing::AssertionSuccess();
        return last << "; labels: " << VisibleLabels();
    }
    // Within a minute: the device schedules from its own clock, which runs with the frames.
    static bool Near(engine::DateTime a, engine::DateTime b) { return std::abs((a - b).TotalSeconds()) <= 60; }

    // Made in SetUp and dropped in TearDown, so each test starts from the same evening.
    std::unique_ptr<hbtest::EventClock> clock;
};

TEST_F(QuizShowRoad, PlaysTheEndOfAnEpisodeAndComesBackTomorrow) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = 1000;
    start.gems = 100;
    start.device = "an-e2e-quiz-show";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // Today's save as the game writes it: round 1 done, eight round-2 answers.
    DailyQuizDataSave today;
    // With the zero offset this is still 21:00, so the save below runs from 18:00 on 14 May to
    // midnight at the start of 15 May, and the present falls inside it.
    const engine::DateTime localNow = kEvening.ToLocalTime();
    today.startTime = MXRDateTime::SerializeInvariant(localNow.AddHours(-3));
    today.endTime = MXRDateTime::SerializeInvariant(localNow.Date().AddDays(1));
    today.currentGame = 1;
    today.round1Saves = {1, -1, 1, 1, 1, -1, 1, 1, 1};
    today.round1Total = 9;
    today.round1Completed = true;
    // The single 0 at index 8 is the cell left to play; the eight other entries are answered,
    // which matches the total of 8. The board checks below expect one open cell with that same
    // index.
    today.round2Saves = {1, 1, -1, 1, 1, 1, 1, 1, 0};
    today.round2Total = 8;
    // Written after Prepare and before Boot, so the manager finds the save when it starts.
    engine::PlayerPrefs::SetString(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF, today.ToJson());
    // With the flag at 0 the start popup still has to appear; once it has been shown, the test
    // expects the manager to report it as seen.
    engine::PlayerPrefs::SetInt(DailyQuizShowManager::DAILY_QUIZ_SEEN_START_POPUP, 0);
    ASSERT_TRUE(engine::PlayerPrefs::Save());

    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Player()->level(), kLevel);
    ASSERT_NE(Show(), nullptr) << "the manager loader made no quiz show manager";
    // A save that had been thrown away would show as a new game in round 1, which is how the next
    // day's game begins further down.
    EXPECT_EQ(Show()->CurrentRound(), 2) << "today's save was not kept";
    EXPECT_EQ(Show()->currentGameNum, 1);

    // ---- the lobby button ----
    ASSERT_TRUE(CloseNewMissionPopup());
    UnlockableDQSButton* button = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Fetched at each poll, so the button tapped below is the one that met all the
            // conditions together.
            button = LobbyButton();
            return button && button->buttonToLock && button->buttonToLock->IsInteractable() &&
                   Shows(button->normalButtonText) && Tappable(button->gameObject());
        },
        10.0))
        << "no open QUIZ SHOW button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(TapCentreOf(button->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene never came";
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::dailyQuizShow);
    const auto starts = hbtest::PendingOf(NotificationType::QUIZ_SHOW_START);
    const auto ends = hbtest::PendingOf(NotificationType::QUIZ_SHOW_END);
    // One start and one end reminder, no duplicates; the sizes also guard the indexing below.
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    // Past 19:00: both reminders fall on the next day.
    EXPECT_TRUE(Near(starts[0].time, engine::DateTime(2026, 5, 15, 11, 0, 0, engine::DateTimeKind::Utc)))
        << starts[0].time.ToString("G", engine::Culture::Invariant());
    EXPECT_TRUE(Near(ends[0].time, engine::DateTime(2026, 5, 15, 19, 0, 0, engine::DateTimeKind::Utc)))
        << ends[0].time.ToString("G", engine::Culture::Invariant());
    EXPECT_EQ(starts[0].title, "Quiz Show");
    EXPECT_EQ(starts[0].message, "\"Quiz Show\" starts now!");

    // ---- the start popup, then the round-2 board ----
    ASSERT_TRUE(RunUntil([&] { return Open<DailyQuizShowStartPopup>() && ButtonLabelled("PLAY"); }, 10.0))
        << "no start popup; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("02-start-popup"));
    ASSERT_TRUE(TapLabelled("PLAY"));
    // Reused for both boards: it points to the round-2 board first and is looked up again for the
    // final round's title.
    DailyQuizShowGameBoard* board = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            board = Open<DailyQuizShowGameBoard>();
            return board && Shows(board->flyaway) && board->flyawayText->text() == "ROUND 2";
        },
        10.0))
        << "no ROUND 2 title; labels: " << VisibleLabels();
    EXPECT_TRUE(Show()->IsPlaying());
    EXPECT_TRUE(Show()->HasSeenStartPopupToday());
    ASSERT_TRUE(Shot("03-round-2-title", false));
    // The title has to give way to the board before the cells are inspected, as cells in a hidden
    // container would count as closed.
    ASSERT_TRUE(RunUntil([&] { return Shows(board->boardContainer) && !Shows(board->flyaway); }, 5.0));
    // Nine questions and three category cells, laid out in fours: cell 0 names the category of
    // questions 0 to 2, and cell 8 that of questions 6 to 8.
    ASSERT_EQ(board->boardCells.size(), 12u);
    std::vector<DailyQuizShowBoardCell*> open = OpenCells(*board);
    ASSERT_EQ(open.size(), 1u) << "the board should hold one open cell";
    ASSERT_NE(open[0]->questionData, nullptr);
    EXPECT_EQ(open[0]->questionData->indexInList, 8);
    // Taken from the cell's own data and used again as the expected coin gain, so the price on the
    // board and the payment are held together.
    const int stake = open[0]->questionData->rewardCost;
    EXPECT_EQ(stake, 60);
    EXPECT_EQ(open[0]->playCostText->text(), "60");
    // The category cells name round 2's three categories.
    const auto& round2 = Show()->GetCurrentQuizData()->round2Questions;
    // Guards the reads at indexes 0 and 6.
    ASSERT_EQ(round2.size(), 9u);
    EXPECT_EQ(board->boardCells[0]->categoryText->text(), round2[0].category);
    EXPECT_EQ(board->boardCells[8]->categoryText->text(), round2[6].category);
    ASSERT_TRUE(Shot("04-round-2-board"));

    // ---- the open cell's question, answered right ----
    const long long coinsBefore = Coins();
    ASSERT_TRUE(RunUntil([&] { return Tappable(open[0]->gameObject()); }, 5.0));
    ASSERT_TRUE(TapCentreOf(open[0]->gameObject()));
    ASSERT_TRUE(RunUntil([] { return RightAnswerButton() != nullptr; }, 10.0)) << VisibleLabels();
    EXPECT_EQ(Open<DailyQuizShowGameBoard>(), nullptr) << "the board stayed over the question";
    // The answers arrive over a few seconds; this pause lets them in before the picture is taken.
    RunWithIo(4.0);
    ASSERT_TRUE(Shot("05-round-2-question"));
    ASSERT_TRUE(AnswerRight());
    // From 1000 coins, a stake of 60 must give 1060. The wait allows the payment to follow the tap
    // by some frames.
    ASSERT_TRUE(RunUntil([&] { return Coins() == coinsBefore + stake; }, 5.0))
        << "the coins did not grow by the stake: " << Coins();
    ASSERT_TRUE(Shot("06-round-2-answered", false));

    // ---- the final round ----
    ASSERT_TRUE(RunUntil(
        [&] {
            board = Open<DailyQuizShowGameBoard>();
            return board && Shows(board->flyaway) && board->flyawayText->text() == "FINAL ROUND";
        },
        10.0))
        << "no FINAL ROUND title; labels: " << VisibleLabels();
    // The ninth answer filled the last open cell, which moves the game from round 2 to round 3.
    EXPECT_EQ(Show()->CurrentRound(), 3);
    ASSERT_TRUE(Shot("07-final-round-title", false));
    // Read before the wait, because the quiz may still hold the round-2 question; comparing texts
    // shows that the final one has really taken its place.
    const std::string finalQuestion = Show()->GetCurrentQuizData()->round3Question.question;
    ASSERT_TRUE(RunUntil(
        [&] {
            ZBLQuizProgress* quiz = Quiz();
            return RightAnswerButton() != nullptr && quiz && quiz->currentQuestionData &&
                   quiz->currentQuestionData->question == finalQuestion;
        },
        10.0))
        << "the final question did not come; labels: " << VisibleLabels();
    EXPECT_EQ(Open<DailyQuizShowGameBoard>(), nullptr) << "the final round shows no board";
    RunWithIo(4.0);
    ASSERT_TRUE(Shot("08-final-question"));
    // Taken before the answer, so the gain is measured over both the answer and the collecting
    // tap: 100 gems must become 130.
    const int gemsBefore = Gems();
    ASSERT_TRUE(AnswerRight());

    // ---- the prize ----
    DailyQuizShowCompletePopup* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<DailyQuizShowCompletePopup>()) && ButtonLabelled("COLLECT"); },
                         10.0))
        << "no complete popup; labels: " << VisibleLabels();
    EXPECT_TRUE(Shows(complete->rewardSection));
    EXPECT_EQ(complete->rewardText->text(), "30");
    // Round 4 stands for a finished episode, one past the final round.
    EXPECT_EQ(Show()->CurrentRound(), 4);
    ASSERT_TRUE(Shot("09-complete-popup"));
    ASSERT_TRUE(TapLabelled("COLLECT"));
    EXPECT_EQ(Gems(), gemsBefore + 30);

    // ---- the lobby counts down to the next show ----
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene"; }, 20.0)) << "the lobby did not come back";
    // The completed label alone is not enough: the countdown text is filled separately and must
    // not be empty.
    ASSERT_TRUE(RunUntil(
        [&] {
            button = LobbyButton();
            return button && Shows(button->completedButtonText) && !button->countdownText->text().empty();
        },
        10.0))
        << "the lobby button shows no NEXT SHOW countdown; labels: " << VisibleLabels();
    EXPECT_FALSE(Shows(button->normalButtonText));
    EXPECT_FALSE(button->buttonToLock->IsInteractable());
    EXPECT_FALSE(Show()->IsPlaying());
    ASSERT_TRUE(Shot("10-lobby-next-show"));

    // ---- the next day ----
    clock->Advance(4 * 3600.0);
    // 21:00 plus four hours is about 01:00 on 15 May, past the save's end at midnight. The app is
    // not restarted, so the lobby already on screen has to notice the new day.
    ASSERT_TRUE(RunUntil(
        [&] {
            button = LobbyButton();
            return button && button->buttonToLock->IsInteractable() && Shows(button->normalButtonText);
        },
        10.0))
        << "the button did not open on the next day; labels: " << VisibleLabels();
    // Checked before the save is dereferenced on the next line.
    ASSERT_NE(Show()->CurrentQuizSave(), nullptr);
    EXPECT_EQ(Show()->CurrentQuizSave()->currentGame, 2);
    EXPECT_EQ(Show()->CurrentRound(), 1);
    // The new game clears the flag that game 1 had set, so its start popup can appear again.
    EXPECT_FALSE(Show()->HasSeenStartPopupToday());
    ASSERT_TRUE(Shot("11-lobby-next-day"));

    EXPECT_EQ(App::Player()->level(), kLevel);
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
    // Matches the shots 01 to 11; adding or removing a step changes this count.
    EXPECT_EQ(shots.size(), 11u);
}

}  // namespace
}  // namespace e2e
