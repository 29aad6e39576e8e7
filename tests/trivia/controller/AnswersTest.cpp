/*
 * Plays quiz questions through the main controller on a movable clock and checks scores, saved
 * progress, events and the next screen asked for. A question becomes answerable with StartQuiz, an
 * answer adds to previousQuestions, and ConcludeQuestionComplete then moves to the next question
 * or ends the quiz. Screen requests come with a delay, so tests let time run before reading the
 * probe. The save, the player, the probe and the tracker carry over between steps, which is why
 * tests compare with earlier totals or clear the recorders first.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace controller_test {
namespace {

using AnswersTest = QuizFlowTest;

// Points are 30 minus the whole seconds gone: 12.3 seconds gives 30 - 12 = 18, and 29.2 seconds
// still gives 1. At exactly 30 seconds the answer turns into a time-out. A wrong answer also earns
// 0 but must not be marked as out of time.
TEST_F(AnswersTest, PointsCountDownWithTheClock) {
    struct Case {
        double elapsed;
        bool correct;
        int points;
        bool ranOut;
    };
    const Case cases[] = {
        {0.4, true, 30, false}, {12.3, true, 18, false}, {29.2, true, 1, false},
        {-5, true, 30, false},  // a start in the future counts as no time passed
        {3, false, 0, false},
        // A correct tap once the clock has run out is the time-out.
        {30, true, 0, true},    {31, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.elapsed << " s, correct " << c.correct);
        ZBLQuizProgress& quiz = Begin();
        After(c.elapsed);
        controller->OnAnswerClicked(c.correct ? Right(quiz) : Wrong(quiz));
        // Stops the test before the entry is indexed if the answer was not recorded.
        ASSERT_EQ(quiz.previousQuestions.size(), 1u);
        EXPECT_EQ(quiz.previousQuestions[0].pointsGained, c.points);
        EXPECT_EQ(quiz.previousQuestions[0].ranOutOfTime, c.ranOut);
        // No button may stay active once the question is answered.
        EXPECT_TRUE(quiz.currentGameplayState->activeButtons.empty());
        // A second answer is ignored.
        controller->OnAnswerClicked(Right(quiz));
        EXPECT_EQ(quiz.previousQuestions.size(), 1u);
        // Lets the delayed follow-up of this answer finish, so it cannot land in the next case's
        // quiz.
        RunFor(2);
    }
}

TEST_F(AnswersTest, TimeOutEarnsNothingAndAnswersBeforeTheClockAreDropped) {
    Save().setCurrentAvailableCategories({"Animals"});
    // Selects the category without starting the quiz, which leaves the question loaded but its
    // clock stopped.
    controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
    ZBLQuizProgress& quiz = *controller->currentGame;
    controller->OnAnswerClicked(Right(quiz));  // the clock has not started
    EXPECT_TRUE(quiz.previousQuestions.empty());
    controller->StartQuiz();
    const int correctBefore = Save().totalCorrectQuestions;
    After(30);
    // Sent once the full 30 seconds are over, this answer is recorded as a time-out: one entry, 0
    // points and an unchanged total of correct answers.
    controller->OnAnswerClicked("!");
    ASSERT_EQ(quiz.previousQuestions.size(), 1u);
    EXPECT_EQ(quiz.previousQuestions[0].pointsGained, 0);
    EXPECT_TRUE(quiz.previousQuestions[0].ranOutOfTime);
    EXPECT_EQ(Save().totalCorrectQuestions, correctBefore);
}

TEST_F(AnswersTest, AfterAFiftyFiftyThePointsCountAgainstTheRestartedClock) {
    ZBLQuizProgress& quiz = Begin();
    After(10);
    // The 50/50 restarts the clock with the remaining 20 s plus 1 s.
    quiz.currentGameplayState->quizStartTime = engine::WallClock::UtcNow();
    quiz.currentGameplayState->quizDuration = 21;
    After(5.5);
    controller->OnAnswerClicked(Right(quiz));
    EXPECT_EQ(quiz.previousQuestions[0].pointsGained, 16);
}

TEST_F(AnswersTest, CorrectAnswerBlocksTellsTheEventsAndRequestsTheNextScreen) {
    // Lowers the unlock level before the events controller is made, so the events count as open
    // for this player.
    Econ().events_unlockLevel = 1;
    auto& events = Make<KavelinEventsController>("KavelinEventsController");
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    ZBLQuizProgress& quiz = Begin();
    const int correctBefore = Save().totalCorrectQuestions;
    // A list catches both a wrong value and a repeated call, which a single flag would miss.
    std::vector<bool> heard;
    controller->OnQuestionAnswered = [&](bool c) { heard.push_back(c); };
    controller->OnAnswerClicked(Right(quiz));
    EXPECT_EQ(handler->Matching("OnLevelComplete"), (std::vector<std::string>{"OnLevelComplete(1)"}));
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_EQ(Save().totalCorrectQuestions, correctBefore + 1);
    // The next screen must wait. It is not yet requested after 1.3 seconds and must be there by
    // 1.7, so the two checks bracket the delay.
    RunFor(1.3);
    EXPECT_TRUE(probe->requests.empty());
    RunFor(0.4);
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLQuestionComplete"}));
}

// The same wrong answer takes one of two paths. With a free life, the life is spent and the extra
// life popup is requested; without one, the loss aversion popup is. Both paths report the level
// event with 0 and add one incorrect answer to the sub-category.
TEST_F(AnswersTest, WrongAnswerSpendsAFreeLifeOrOffersTheLossAversion) {
    struct Case {
        bool freeLife;
        std::string popup;
    };
    for (const Case& c : {Case{true, "ZBLExtraLifePopup"}, Case{false, "ZBLLossAversionPopup"}}) {
        SCOPED_TRACE(c.popup);
        Econ().events_unlockLevel = 1;
        auto& events = Make<KavelinEventsController>("Events");
        auto handler = hbtest::RecordingEventHandler::AddTo(events);
        // Spends the life beforehand for the second case; the assertion below confirms the
        // starting state.
        if (!c.freeLife) Save().UseFreeLife(engine::WallClock::UtcNow());
        ASSERT_EQ(Save().freeLifeAvailable(), c.freeLife);
        ZBLQuizProgress& quiz = Begin();
        const int incorrectBefore = Save().GetSubCatProgress("Animals").incorrectQuestions;
        Answer(Wrong(quiz));
        EXPECT_EQ(handler->Matching("OnLevelComplete"), (std::vector<std::string>{"OnLevelComplete(0)"}));
        EXPECT_EQ(probe->Types(), (std::vector<std::string>{c.popup}));
        EXPECT_EQ(Save().GetSubCatProgress("Animals").incorrectQuestions, incorrectBefore + 1);
        EXPECT_EQ(quiz.previousQuestions[0].extraLivesUsed, c.freeLife ? 1 : 0);
        // Holds in both cases: the answer has used up the life in the first, and the setup did so
        // in the second.
        EXPECT_FALSE(Save().freeLifeAvailable());
        if (c.freeLife) {
            auto* popup = probe->Last<ZBLExtraLifePopup>("ZBLExtraLifePopup");
            ASSERT_NE(popup, nullptr);
            EXPECT_TRUE(popup->init);
            EXPECT_EQ(popup->myTag, AdEntryTag::ad_seen_rewarded_video_extra_life_button_incorrect_answer);
            // The replacement keeps the slot and leaves the lifetime totals.
            const int slot = quiz.quizProgressIndex;
            const int seen = Save().totalSeenQuestions;
            const int correct = Save().totalCorrectQuestions;
            controller->ConcludeQuestionComplete();
            EXPECT_EQ(quiz.quizProgressIndex, slot);
            controller->StartQuiz();
            Answer(Right(quiz));
            EXPECT_EQ(Save().totalCorrectQuestions, correct);
            EXPECT_LE(Save().totalSeenQuestions, seen + 1);
            // Two questions were answered, the miss and its replacement, yet they count as one
            // towards the quiz.
            EXPECT_EQ(quiz.countedAnswers(), 1);
        }
        // The next case makes its own events controller, so this one is destroyed and a step is
        // run to let it go first.
        engine::Destroy(&events.gameObject());
        Step(1);
    }
}

// The price is 50 gems. With 49 the purchase is refused and the gems stay untouched, 50 leaves 0,
// and 80 leaves 30.
TEST_F(AnswersTest, ExtraLifePurchaseNeedsTheFullPrice) {
    struct Case {
        int gems;
        bool bought;
        int gemsAfter;
    };
    for (const Case& c : {Case{49, false, 49}, Case{50, true, 0}, Case{80, true, 30}}) {
        SCOPED_TRACE(c.gems);
        ZBLQuizProgress& quiz = Begin();
        controller->OnAnswerClicked(Wrong(quiz));
        // The gems are set after the wrong answer and just before the purchase, so the amount left
        // depends on the purchase alone.
        App::player->gems = c.gems;
        // Clears what the answer tracked, so a match below must come from the purchase.
        tracker.events.clear();
        EXPECT_EQ(controller->PurchaseExtraLife(false, true), c.bought);
        EXPECT_EQ(App::player->gems, c.gemsAfter);
        EXPECT_EQ(quiz.previousQuestions.back().extraLifePurchased, c.bought);
        // Looks for an event naming "Extra Life" as its source, which must exist exactly when the
        // purchase went through. Events whose data is not an object are skipped before the lookup
        // by key.
        bool sourced = false;
        for (const auto& e : tracker.events)
            if (e.data.is_object() && e.data.value("Source", "") == "Extra Life") sourced = true;
        EXPECT_EQ(sourced, c.bought);
        RunFor(2);
    }
}

TEST_F(AnswersTest, AfterTheQuestionScreenTheQuizGoesOnEndsOrRunsOutOfQuestions) {
    // The intro's START: the first question starts.
    Save().setCurrentAvailableCategories({"Animals"});
    controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
    ZBLQuizProgress& quiz = *controller->currentGame;
    const int slot = quiz.quizProgressIndex;
    controller->ConcludeQuestionComplete();
    // Nothing has been answered yet, so concluding leaves the index where it is. After the right
    // answer further down, the same call moves it on by one.
    EXPECT_EQ(quiz.quizProgressIndex, slot);
    controller->StartQuiz();
    Answer(Right(quiz));
    // Still winnable: the next question.
    controller->ConcludeQuestionComplete();
    EXPECT_EQ(quiz.quizProgressIndex, slot + 1);
    EXPECT_FALSE(quiz.quizCompleted);
    // A wrong answer with no life: the quiz is lost and the level complete shown.
    Save().UseFreeLife(engine::WallClock::UtcNow());
    controller->StartQuiz();
    Answer(Wrong(quiz));
    // Puts a category in the save so that the empty list checked below proves that ending the quiz
    // cleared it.
    Save().setCurrentAvailableCategories({"Baseball"});
    probe->requests.clear();
    const int completeBefore = Save().GetSubCatProgress("Animals").quizzesComplete;
    controller->ConcludeQuestionComplete();
    EXPECT_TRUE(quiz.quizCompleted);
    EXPECT_FALSE(quiz.successfullyCompletedQuiz);
    // A lost quiz still counts as complete for the sub-category and has its chest marked as
    // collected, so neither value tells a win from a loss; successfullyCompletedQuiz does.
    EXPECT_TRUE(quiz.hasCollectedChest);
    EXPECT_EQ(Save().GetSubCatProgress("Animals").quizzesComplete, completeBefore + 1);
    EXPECT_TRUE(Save().getCurrentAvailableCategories().empty());
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLLevelCompleteV2"}));
    EXPECT_EQ(tracker.Named("ZBL Level Complete").size(), 1u);
}

TEST_F(AnswersTest, OutOfQuestionsMarksTheSubCategoryFinished) {
    ZBLQuizProgress& quiz = Begin();
    Answer(Right(quiz));
    auto& progress = Save().GetSubCatProgress("Animals");
    const int bank = static_cast<int>(quiz.myData->QuestionCount());
    progress.seenQuestions.clear();
    // One entry holding the size of the whole bank makes the seen count reach the number of
    // questions, without playing them all.
    progress.seenQuestions[0] = bank;
    probe->requests.clear();
    controller->ConcludeQuestionComplete();
    EXPECT_TRUE(progress.isFinished);
    // A second manager on the same parser loads the progress afresh, so the flag must have been
    // written out and not just changed in memory.
    ZBLPlayerPersistenceManager reread(parser);
    reread.LoadProgress();
    EXPECT_TRUE(reread.GetSubCatProgress("Animals").isFinished) << "saved";
    EXPECT_TRUE(parser->ForceUpdateSubCategories);
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLOutOfQuestionsPopup"}));
}

// The level rises by one with the win, and the milestone is named after the new level: 8 becomes 9
// and 19 becomes 20, which are tracked, while 14 becomes 15, which is not. The middle case also
// carries a miss redeemed with an extra life, which costs the crown but not the win.
TEST_F(AnswersTest, WinRaisesAndSavesTheLevelCountsTheQuizAndTracksMilestones) {
    struct Case {
        int levelBefore;
        bool redeemedMiss;
        bool milestone;
    };
    const Case cases[] = {{8, false, true}, {14, true, false}, {19, false, true}};
    auto& icons = Make<ZBLUtils>("ZBLUtils");
    Step(1);
    for (const auto& c : cases) {
        // Reset for each case, so finding it true after the win shows that the tables were set up
        // again.
        icons.hasInit = false;
        SCOPED_TRACE(c.levelBefore);
        SetLevel(c.levelBefore);
        // The small fixture bank would otherwise run out of questions.
        Save().GetSubCatProgress("Animals").seenQuestions.clear();
        ZBLQuizProgress& quiz = Begin();
        // Shortens the quiz to two questions that must both be right, so the second right answer
        // wins it.
        quiz.quizLength = 2;
        quiz.correctAnswerRequirement = 2;
        if (c.redeemedMiss) {
            // Adds a past miss by hand with one extra life used, which spares the test from
            // playing out the whole rescue.
            ZBLQuestionHistory missed;
            missed.extraLivesUsed = 1;
            quiz.previousQuestions.push_back(missed);
        }
        auto& progress = Save().GetSubCatProgress("Animals");
        // The progress builds up across the cases, so the checks compare with the totals taken
        // just before this quiz.
        const int complete = progress.quizzesComplete, crowns = progress.crownsCollected;
        tracker.events.clear();
        Answer(Right(quiz));
        controller->ConcludeQuestionComplete();
        controller->StartQuiz();
        Answer(Right(quiz));
        // The win is settled by the last answer itself, before the question screen is concluded.
        // The level, the totals and the tracked events are therefore already checked here, and the
        // closing call is left to ask for the level complete screen.
        EXPECT_TRUE(quiz.quizCompleted);
        EXPECT_TRUE(quiz.successfullyCompletedQuiz);
        EXPECT_EQ(App::player->level(), c.levelBefore + 1);
        EXPECT_EQ(progress.quizzesComplete, complete + 1);
        EXPECT_EQ(progress.crownsCollected, crowns + (c.redeemedMiss ? 0 : 1));
        EXPECT_TRUE(icons.hasInit) << "the icon tables are rebuilt";
        const std::string milestone = "level_" + std::to_string(c.levelBefore + 1);
        EXPECT_EQ(tracker.Named(milestone).size(), c.milestone ? 1u : 0u);
        auto ends = tracker.Named("ZBL Level Complete");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]->data["Level Success"], true);
        // The won quiz goes to the level complete after its question screen.
        probe->requests.clear();
        controller->ConcludeQuestionComplete();
        EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLLevelCompleteV2"}));
    }
}

}  // namespace
}  // namespace controller_test
