#pragma once
// A quiz of "Animals" played through the controller on the scripted game
// clock, with the stars manager in the scene.
#include <filesystem>
#include <string>

#include "engine/text/DateTime.h"
#include "tests/trivia/controller/ControllerFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "HbTestPaths.h"

namespace controller_test {
// The scripted game clock, every category unlocked and the question bank woken.
class QuizClockTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        engine::WallClock::SetFixed(engine::DateTime(2026, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
        Econ().unlockAllCategories = true;
        parser = &MakeParser();
    }
    void TearDown() override {
        engine::WallClock::Reset();
        ControllerTest::TearDown();
    }
    ZBLPlayerPersistenceManager& Save() { return *parser->playerPersistance; }
    void After(double seconds) { engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds)); }
    // The question screen's packaged pictures (chests, hearts) beside the
    // fixture's content, for windows that show them.
    void UseQuestionScreenArt() {
        const char* art = "game/Zorbalee/UI/QuestionScreen";
        std::filesystem::create_directories(contentDir / art);
        std::filesystem::copy(std::filesystem::path(HB_CONTENT_DIR) / art, contentDir / art,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Answers now and lets the answer routine finish.
    void Answer(const std::string& answer) {
        controller->OnAnswerClicked(answer);
        RunFor(ZBLMainController::AnswerResultWait() + 0.2);
    }

    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
};

// A quiz of "Animals" played through the controller, with the stars manager.
class QuizFlowTest : public QuizClockTest {
protected:
    void SetUp() override {
        QuizClockTest::SetUp();
        controller = &Make<ZBLMainController>("ZBLMainController");
        Make<ZBLStarsManager>("ZBLStarsManager");
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        ZBLMainController::QAHACK_HURRY = false;
        Step(1);
    }

    // A quiz of "Animals" with its first question set up and its clock started now.
    ZBLQuizProgress& Begin() {
        Save().setCurrentAvailableCategories({"Animals", "Baseball", "Music R&B"});
        controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
        controller->StartQuiz();
        probe->requests.clear();
        return *controller->currentGame;
    }
    static std::string Right(const ZBLQuizProgress& q) { return q.currentQuestionData->answer; }
    static std::string Wrong(const ZBLQuizProgress& q) { return q.currentQuestionData->incorrectAnswers.at(0); }

    // Plays a two-question quiz of "Animals" and wins it with both answers.
    ZBLQuizProgress& WinTwoQuestions() {
        // The small fixture bank would otherwise run out of questions.
        Save().GetSubCatProgress("Animals").seenQuestions.clear();
        ZBLQuizProgress& quiz = Begin();
        quiz.quizLength = 2;
        quiz.correctAnswerRequirement = 2;
        After(5);
        Answer(Right(quiz));
        controller->ConcludeQuestionComplete();
        controller->StartQuiz();
        After(10);
        Answer(Right(quiz));
        return quiz;
    }
};

}  // namespace controller_test
