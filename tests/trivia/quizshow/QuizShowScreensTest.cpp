// The quiz show's screens: the lobby button's states and taps, the board's
// cells and flip, the round titles, the complete popup and the home button.
#include <gtest/gtest.h>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/DailyQuizShowBoardCell.h"
#include "events/framework/DailyQuizShowCompletePopup.h"
#include "events/framework/DailyQuizShowGameBoard.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/framework/UnlockableDQSButton.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/trivia/quizshow/QuizShowFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/windows/KVMessagePopup.h"

namespace quiz_show_test {
namespace {

// Fixture for the screen tests. Its helpers hide two things the tests would otherwise repeat:
// finding the lobby button in the loaded scene, and waiting for the board window to become active
// before its cells are read.
class QuizShowScreens : public QuizShowTest {
protected:
    static UnlockableDQSButton* Button() {
        // Returning from inside the loop takes the first match and lets an empty search fall
        // through to null, which the tests assert on before using the button.
        for (UnlockableDQSButton* b : engine::Object::FindObjectsOfType<UnlockableDQSButton>(true)) return b;
        return nullptr;
    }
    static std::string TipText(UnlockableDQSButton& b) {
        if (!b.currentToolTip) return "";
        DynamicToolTip& tip = *b.currentToolTip;
        // The tooltip has two labels, and topToolTip on the button decides which one is read. A
        // missing tooltip or label reads as an empty string, so a comparison fails with a message
        // instead of crashing.
        const engine::Ref<engine::Text>& label = b.topToolTip ? tip.topToolTipText : tip.bottomToolTipText;
        return label ? label->text() : "";
    }
    // The board, or null once it closed itself.
    DailyQuizShowGameBoard* OpenBoardOrNone(bool isStart, bool flip) {
        // Asked at once, as the quiz controller asks it; the window comes in a few frames later.
        engine::Ref<DailyQuizShowGameBoard> board =
            MetaGameBehavior::Current().ShowUGUIMonolith<DailyQuizShowGameBoard>(false);
        EXPECT_TRUE(board);
        board->ShowBoard(isStart, flip);
        // Waits up to 60 frames for the window to become active. The board is held in a Ref so
        // that the loop also ends, and the return value is null, when the board destroys itself
        // during the wait.
        for (int i = 0; i < 60 && board && !board->isActiveAndEnabled(); ++i) Step(1);
        return board.get();
    }
    DailyQuizShowGameBoard& OpenBoard(bool isStart, bool flip) {
        DailyQuizShowGameBoard* board = OpenBoardOrNone(isStart, flip);
        EXPECT_NE(board, nullptr) << "the board never came in";
        return *board;
    }
    static std::vector<DailyQuizShowBoardCell*> Categories(DailyQuizShowGameBoard& board) {
        std::vector<DailyQuizShowBoardCell*> out;
        // Keeps the order of boardCells, so the expected category lists can be compared position
        // by position.
        for (auto& c : board.boardCells)
            if (c && c->isCategoryCell) out.push_back(c.get());
        return out;
    }
    static std::vector<std::string> CategoryTexts(DailyQuizShowGameBoard& board) {
        std::vector<std::string> out;
        for (DailyQuizShowBoardCell* c : Categories(board)) out.push_back(c->categoryText->text());
        return out;
    }
};

TEST_F(QuizShowScreens, AnsweredCellsComeBackEmptiedAndUnusable) {
    DailyQuizShowManager& show = Launch();
    // Questions 0, 4 and 8 are the first, second and third of their categories, and 4 is saved
    // with false where the others have true. All three cells are expected to look the same
    // afterwards.
    show.UpdateSave(1, 0, true);
    show.UpdateSave(1, 4, false);
    show.UpdateSave(1, 8, true);
    Load(8);
    DailyQuizShowGameBoard& board = OpenBoard(false, false);
    ASSERT_EQ(board.boardCells.size(), 12u);
    EXPECT_EQ(CategoryTexts(board), (std::vector<std::string>{"Birds", "Food", "Brands"}));
    // Counts question cells alone, because category cells leave the loop body early. Cell 5, for
    // example, follows two category cells (0 and 4) and so holds question 3.
    int question = 0;
    for (size_t i = 0; i < board.boardCells.size(); ++i) {
        DailyQuizShowBoardCell& cell = *board.boardCells[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(cell.isCategoryCell, i % 4 == 0);
        if (cell.isCategoryCell) {
            EXPECT_FALSE(cell.playButton->IsInteractable());
            continue;
        }
        const bool answered = question == 0 || question == 4 || question == 8;
        EXPECT_EQ(cell.innerContainer->activeSelf(), !answered);
        EXPECT_EQ(cell.playButton->IsInteractable(), !answered);
        // Columns 1 to 3 of a row map to stakes 10, 20 and 30: cell 6 gives 6 % 4 - 1 = 1, hence
        // "20". Column 0 would give -1, which is why category cells must have been skipped by now.
        EXPECT_EQ(cell.playCostText->text(), std::to_string((std::vector<int>{10, 20, 30})[i % 4 - 1]));
        ASSERT_NE(cell.questionData, nullptr);
        EXPECT_EQ(cell.questionData->indexInList, question);
        ++question;
    }
    SaveShot("quiz_show_board_round_1");
    EXPECT_GT(lastShot.width, 0);

    // A tap on an open cell makes its question the current one and closes the board.
    engine::Ref<DailyQuizShowGameBoard> ref(&board);
    // Cell 2 is the second question of the first category, so the tap must select index 1 with a
    // stake of 20. Its question was not among the saved answers, so the cell is still open.
    DailyQuizShowBoardCell& open = *board.boardCells[2];
    ASSERT_TRUE(Tapped(open.transform().GetPath() + "/innerContainer"));
    ASSERT_NE(show.CurrentQuestion, nullptr);
    EXPECT_EQ(show.CurrentQuestion->indexInList, 1);
    EXPECT_EQ(show.CurrentQuestion->rewardCost, 20);
    Step(30);
    // The board may be destroyed or merely deactivated after the tap. The Ref taken before the tap
    // lets both outcomes pass without touching a dead object.
    EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy()) << "the board stayed over the question";
}

TEST_F(QuizShowScreens, EnteringRoundTwoFlipsEveryCellAfterASecond) {
    Store(SaveOf(1, DateTime(2026, 5, 14, 8, 0, 0, DateTimeKind::Utc), true));
    Launch();
    Load(8);
    DailyQuizShowGameBoard& board = OpenBoard(false, true);
    ASSERT_EQ(board.boardCells.size(), 12u);
    EXPECT_EQ(CategoryTexts(board), (std::vector<std::string>{"Birds", "Food", "Brands"})) << "round 1's first";
    EXPECT_FALSE(board.boardCells[1]->playCostContainer->activeSelf()) << "the stakes come with the flip";
    // Brackets the one-second delay: 0.9 s after the board came in the old categories must still
    // be there, and 0.3 s later, at 1.2 s, the new ones.
    RunFor(0.9);
    EXPECT_EQ(CategoryTexts(board), (std::vector<std::string>{"Birds", "Food", "Brands"}));
    RunFor(0.3);
    EXPECT_EQ(CategoryTexts(board), (std::vector<std::string>{"Hockey", "Disney", "Marvel"}));
    EXPECT_TRUE(board.boardCells[1]->playCostContainer->activeSelf());
    // Gives the flip time to finish, so that the cell's x scale is back at exactly 1 and not
    // somewhere in the middle of the turn.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(board.boardCells[0]->categoryContainer->transform().localScale().x, 1.0f);
    // Cell 3 is the third question of the first category, worth 30 in round 1 and 60 here, so the
    // stakes were replaced along with the category names.
    EXPECT_EQ(board.boardCells[3]->playCostText->text(), "60");
    SaveShot("quiz_show_board_round_2");
}

TEST_F(QuizShowScreens, TheFinalRoundTitleLeadsStraightToTheQuestion) {
    // Builds a save with round 1 done and then fills in all nine answers of round 2, which leaves
    // the final round as the next one to play.
    DailyQuizDataSave save = SaveOf(1, DateTime(2026, 5, 14, 8, 0, 0, DateTimeKind::Utc), true);
    save.round2Saves.assign(9, 1);
    save.round2Total = 9;
    save.round2Completed = true;
    Store(save);
    DailyQuizShowManager& show = Launch();
    Load(8);
    DailyQuizShowGameBoard& board = OpenBoard(true, false);
    engine::Ref<DailyQuizShowGameBoard> ref(&board);
    ASSERT_TRUE(board.flyaway->activeSelf());
    EXPECT_EQ(board.flyawayText->text(), "FINAL ROUND");
    SaveShot("quiz_show_final_round_title");
    // With the next run this brackets the 1.5 s title: at 1.4 s it is still up and no question is
    // chosen, at 1.6 s the question is set without a board in between.
    RunFor(1.4);
    EXPECT_TRUE(board.flyaway->activeSelf()) << "the title shows for 1.5 s";
    EXPECT_EQ(show.CurrentQuestion, nullptr);
    RunFor(0.2);
    ASSERT_NE(show.CurrentQuestion, nullptr);
    EXPECT_EQ(show.CurrentQuestion->quizId, 119);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DailyQuizShowBoardCell>().empty()) << "no board in the final round";
    Step(30);
    EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy()) << "the board stayed";
}

TEST_F(QuizShowScreens, RoundTwoTitleNamesTheRound) {
    Store(SaveOf(1, DateTime(2026, 5, 14, 8, 0, 0, DateTimeKind::Utc), true));
    Launch();
    Load(8);
    DailyQuizShowGameBoard& board = OpenBoard(true, false);
    EXPECT_EQ(board.flyawayText->text(), "ROUND 2");
    EXPECT_FALSE(board.boardContainer->activeSelf());
    // Just past the 1.5 s of the title. The title and the board container take turns, so exactly
    // one of them is active before this point and the other one after it.
    RunFor(1.6);
    EXPECT_FALSE(board.flyaway->activeSelf());
    EXPECT_TRUE(board.boardContainer->activeSelf());
    EXPECT_EQ(board.boardCells.size(), 12u);
}

TEST_F(QuizShowScreens, FinalResultPaysGemsOnlyWhenRight) {
    struct Case {
        const char* name;
        bool correct;
        const char* caption;
        int gems;
    };
    const Case cases[] = {{"wrong", false, "CONTINUE", 0}, {"right", true, "COLLECT", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyQuizShowManager& show = Launch();
        Load(8);
        // Marks the show as running, so that the later check for IsPlaying being false proves that
        // the popup's button ended it.
        show.SetIsPlaying(true);
        // A fixed balance makes the payout readable: the right answer must end at 130 gems, the
        // wrong one at the same 100.
        App::player->gems = 100;
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<DailyQuizShowCompletePopup>(false);
        ASSERT_NE(popup, nullptr);
        popup->ShowPopup(c.correct);
        for (int i = 0; i < 60 && !popup->isActiveAndEnabled(); ++i) Step(1);
        EXPECT_EQ(popup->buttonText->text(), c.caption);
        EXPECT_EQ(popup->rewardSection->activeSelf(), c.correct);
        if (c.correct) {
            EXPECT_EQ(popup->rewardText->text(), "30");
        }
        EXPECT_NE(popup->resultText->text().find(c.correct ? "collect your reward" : "Come back tomorrow"),
                  std::string::npos);
        RunFor(0.5);
        SaveShot(std::string("quiz_show_complete_") + c.name);
        ASSERT_TRUE(Tapped(popup->collectButton->transform().GetPath()));
        EXPECT_EQ(App::player->gems, 100 + c.gems);
        RunFor(3);
        EXPECT_FALSE(show.IsPlaying());
        // Each case ends in a freshly loaded Stage scene, so the next Launch does not start on top
        // of the popup from the case before.
        engine::SceneManager::LoadScene("Stage");
        Step(2);
    }
}

TEST_F(QuizShowScreens, AfterTheFinalTheButtonCountsDownToMidnight) {
    DailyQuizDataSave save = SaveOf(1, DateTime(2026, 5, 14, 8, 0, 0, DateTimeKind::Utc), true);
    save.round2Saves.assign(9, 1);
    save.round2Total = 9;
    save.round2Completed = true;
    save.round3Save = 1;
    save.finalRoundCompleted = true;
    Store(save);
    // At 22:30 UTC there are 90 minutes left until midnight, which is the "1h 30m 0s" expected
    // below.
    At(DateTime(2026, 5, 14, 22, 30, 0, DateTimeKind::Utc));
    Launch();
    Load(8);
    UnlockableDQSButton* b = Button();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->completedButtonText->activeSelf());
    EXPECT_FALSE(b->normalButtonText->activeSelf());
    EXPECT_EQ(b->countdownText->text(), "1h 30m 0s");
    // The lock picture belongs to the level requirement and stays off here, although the button is
    // not interactable. The tap must still arrive, since it brings up the tooltip.
    EXPECT_FALSE(b->lockImage->gameObject().activeSelf());
    EXPECT_FALSE(b->buttonToLock->IsInteractable());
    SaveShot("quiz_show_lobby_next_show");
    ASSERT_TRUE(Tapped(b->transform().GetPath()));
    EXPECT_EQ(TipText(*b), "Come back later!");
    EXPECT_TRUE(gameLoadedAt.empty());
}

TEST_F(QuizShowScreens, BelowItsLevelTheButtonShowsTheLevelTooltip) {
    Launch();
    // Level 4 is one below the level named in the tooltip. The other tests load the lobby at level
    // 8 to get past this lock.
    Load(4);
    UnlockableDQSButton* b = Button();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->lockImage->gameObject().activeSelf());
    ASSERT_TRUE(Tapped(b->transform().GetPath()));
    EXPECT_NE(TipText(*b).find("5"), std::string::npos) << TipText(*b);
    EXPECT_TRUE(gameLoadedAt.empty());
}

TEST_F(QuizShowScreens, OpenButtonLoadsTheShowAndMissingTextIsRefused) {
    Launch(std::nullopt);
    Load(8);
    UnlockableDQSButton* b = Button();
    ASSERT_NE(b, nullptr);
    // Calls the handler directly. Without quiz text the click must log one error and stop, and the
    // second of running time afterwards would reveal a load that was merely delayed.
    b->OnClick();
    EXPECT_EQ(Errors("Quiz Data not valid"), 1);
    RunFor(1);
    EXPECT_TRUE(gameLoadedAt.empty());

    Launch();
    Load(8);
    // The button has to be looked up again, because the pointer from before belongs to the lobby
    // of the first launch.
    b = Button();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->normalButtonText->activeSelf());
    SaveShot("quiz_show_lobby_button");
    ASSERT_TRUE(Tapped(b->transform().GetPath()));
    RunFor(1);
    EXPECT_EQ(gameLoadedAt.size(), 1u);
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::dailyQuizShow);
    EXPECT_EQ(hbtest::PendingOf(NotificationType::QUIZ_SHOW_START).size(), 1u);
}

TEST_F(QuizShowScreens, NoQuestionsAtTheBoardLeadToTheLobby) {
    DailyQuizShowManager& show = Launch();
    // The data is dropped after Launch has set it up and before the board asks for it, so the
    // board itself meets the null and has to react.
    show.currentQuizData.reset();
    Load(8);
    OpenBoardOrNone(false, false);
    EXPECT_EQ(Errors("Daily Quiz Show data is null"), 1);
    Step(10);
    KVMessagePopup* message = nullptr;
    // Looks through the popups for one that is active in the hierarchy, since an instance that
    // exists but is hidden would not be what the player sees.
    for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>())
        if (m->gameObject().activeInHierarchy()) message = m;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title->text(), "Uh Oh");
    EXPECT_EQ(message->message->text(), "Sorry, something went wrong. Please try again later");
    SaveShot("quiz_show_uh_oh");
}

TEST_F(QuizShowScreens, HomeOpensTheFeatureMenuThatLeadsBackToTheShow) {
    DailyQuizShowManager& show = Launch();
    Load(8);
    show.SetIsPlaying(true);
    DailyQuizShowGameBoard& board = OpenBoard(false, false);
    Step(2);
    // IsPlaying is checked straight after this call, without a step, so leaving the show takes
    // effect in the call itself; only the menu needs some frames to appear.
    board.OnHomeButtonPressed();
    EXPECT_FALSE(show.IsPlaying());
    Step(10);
    KVFeatureMenu* menu = nullptr;
    for (KVFeatureMenu* m : engine::Object::FindObjectsOfType<KVFeatureMenu>())
        if (m->gameObject().activeInHierarchy()) menu = m;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->OnNonHomeCloseAction) << "no way back to the show";
}

}  // namespace
}  // namespace quiz_show_test
