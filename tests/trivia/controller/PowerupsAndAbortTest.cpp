/*
 * Plays short "Animals" quizzes through the controller and checks what the two power-ups, quitting
 * and the low-gem check leave behind in the quiz, the player and the tracked events. Begin sets up
 * a quiz, the test moves the scripted clock with After, calls the controller, then reads the quiz
 * through the reference Begin returned. The tracker gathers events across calls, so a test empties
 * it just before the step whose events it counts. After an answer, RunFor must let the answer
 * routine end before the next step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/persistence/PlayerProperties.h"
#include "engine/text/DateTime.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace controller_test {
namespace {

class PowerupsTest : public QuizFlowTest {
protected:
    // A quiz of "Animals", the only category on offer, with its first question set up.
    ZBLQuizProgress& Begin() {
        // Seen questions stay in the save from one quiz to the next, so a test that begins several
        // quizzes could run the small bank dry without this.
        Save().GetSubCatProgress("Animals").seenQuestions.clear();
        Save().setCurrentAvailableCategories({"Animals"});
        controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
        controller->StartQuiz();
        return *controller->currentGame;
    }
};

TEST_F(PowerupsTest, FiftyFiftyRemovesTwoWrongAnswersCountsAndRestartsTheClock) {
    struct Case {
        int cost;
        int gemsAfter;
        int freeHints;
    };
    // Read once, before the loop: the counter belongs to the player and grows over both quizzes,
    // so the second pass expects the start value plus two.
    int lifetime = App::player->Properties().LifetimeHints;
    for (const Case& c : {Case{0, 100, 1}, Case{20, 80, 0}}) {
        SCOPED_TRACE(c.cost);
        App::player->gems = 100;
        ZBLQuizProgress& quiz = Begin();
        const std::string right = quiz.currentQuestionData->answer;
        // A copy, because RemoveTwo changes the quiz's own list and the checks below need the
        // buttons as they stood before it.
        const auto before = quiz.currentGameplayState->activeButtons;
        tracker.events.clear();
        After(10);
        controller->RemoveTwo(c.cost, 20.0f);
        const auto& after = quiz.currentGameplayState->activeButtons;
        ASSERT_EQ(after.size(), before.size() - 2);
        EXPECT_EQ(std::count(after.begin(), after.end(), right), 1);
        for (const auto& a : after) EXPECT_NE(std::find(before.begin(), before.end(), a), before.end());
        EXPECT_EQ(quiz.currentGameplayState->hintsUsed, 1);
        EXPECT_EQ(quiz.currentGameplayState->freehintsUsed, c.freeHints);
        EXPECT_TRUE(quiz.removeTwoHintUsed);
        EXPECT_EQ(App::player->gems, c.gemsAfter);
        // The increment inside the check raises the expected value for this pass, and the event
        // name below uses the raised number, so these lines must keep their order.
        EXPECT_EQ(App::player->Properties().LifetimeHints, ++lifetime);
        EXPECT_EQ(tracker.Named("hint_used").size(), 1u);
        EXPECT_EQ(tracker.Named("hint_used_" + std::to_string(lifetime)).size(), 1u);
        // The 20 seconds passed in become 21, and they count from now, not from ten seconds ago.
        EXPECT_FLOAT_EQ(quiz.currentGameplayState->quizDuration, 21.0f);
        EXPECT_EQ(quiz.currentGameplayState->quizStartTime, engine::WallClock::UtcNow());
        // Points count against the restarted clock.
        After(5.5);
        // Of the 21 seconds 5.5 are gone, 15.5 remain and 16 points are expected. On the old start
        // time only 5.5 would remain.
        controller->OnAnswerClicked(right);
        EXPECT_EQ(quiz.previousQuestions.back().pointsGained, 16);
        RunFor(2);
    }
}

TEST_F(PowerupsTest, QuestionRerollMovesTheSlotOnAndRestartsTheClock) {
    App::player->gems = 100;
    ZBLQuizProgress& quiz = Begin();
    const int slot = quiz.quizProgressIndex;
    const auto first = quiz.currentQuestionData;
    tracker.events.clear();
    After(12);
    controller->RerollQuestion(15, 18.0f);
    EXPECT_EQ(quiz.quizProgressIndex, slot + 1);
    // Compares pointers, not texts. The old question is still held by `first`, so the new one
    // can't reuse its address.
    EXPECT_NE(quiz.currentQuestionData, first);
    EXPECT_TRUE(quiz.rerollQuestionUsed);
    EXPECT_TRUE(quiz.currentGameplayState->rerollQuestionPowerupUsed);
    EXPECT_FALSE(quiz.currentGameplayState->freererollQuestionPowerupUsed);
    EXPECT_FLOAT_EQ(quiz.currentGameplayState->quizDuration, 19.0f);
    EXPECT_EQ(quiz.currentGameplayState->quizStartTime, engine::WallClock::UtcNow());
    EXPECT_EQ(App::player->gems, 85);
    EXPECT_EQ(tracker.Named("ZBL Level Start").size(), 1u);
}

TEST_F(PowerupsTest, AbortOnlyTracksAndAfterCompletionTracksNothing) {
    ZBLQuizProgress& quiz = Begin();
    controller->OnAnswerClicked(quiz.currentQuestionData->answer);
    RunFor(2);
    controller->ConcludeQuestionComplete();
    controller->StartQuiz();
    controller->OnAnswerClicked(quiz.currentQuestionData->answer);
    RunFor(2);
    const int level = App::player->level();
    const int stars = App::player->stars();
    const auto progress = parser->playerPersistance->GetSubCatProgress("Animals").encode();
    tracker.events.clear();
    controller->AbortQuiz();
    auto ends = tracker.Named("ZBL Level Complete");
    ASSERT_EQ(ends.size(), 1u);
    const engine::Json& q = ends[0]->data["Question Data"];
    EXPECT_FALSE(q["Q1"].contains("Failed"));
    // Q2 was answered right, yet quitting marks it as failed because it is the last question in
    // the history.
    EXPECT_EQ(q["Q2"]["Failed"], "Home Button");
    EXPECT_FALSE(quiz.quizCompleted);
    EXPECT_EQ(App::player->level(), level);
    EXPECT_EQ(App::player->stars(), stars);
    EXPECT_EQ(parser->playerPersistance->GetSubCatProgress("Animals").encode(), progress);

    quiz.quizCompleted = true;
    controller->AbortQuiz();
    EXPECT_EQ(tracker.Named("ZBL Level Complete").size(), 1u);
}

TEST_F(PowerupsTest, SpentGemsAreRememberedForTheNextLowGemOffer) {
    struct Case {
        bool fiftyFifty, reroll, life, rerolledOffer;
        bool spent;
    };
    const Case cases[] = {{false, false, false, false, false}, {true, false, false, false, true},
                          {false, true, false, false, true},  {false, false, true, false, true},
                          {false, false, false, true, true}};
    for (const auto& c : cases) {
        ZBLQuizProgress& quiz = Begin();
        quiz.removeTwoHintUsed = c.fiftyFifty;
        quiz.rerollQuestionUsed = c.reroll;
        if (c.life) {
            // An extra life is read from the history of an answered question, not from a flag on
            // the quiz, so this case adds an entry.
            ZBLQuestionHistory h;
            h.extraLivesUsed = 1;
            quiz.previousQuestions.push_back(h);
        }
        // This flag sits on the controller, which outlasts each quiz, so every pass writes it.
        controller->rerolled = c.rerolledOffer;
        controller->CheckShouldShowLowGems();
        EXPECT_EQ(ZBLMainController::spentGemsLastQuiz(), c.spent);
    }
}

}  // namespace
}  // namespace controller_test
