/*
 * Drives the main controller from a chosen category to a running quiz and checks what changes on
 * the way. Choosing a category creates the current game, uses up the saved offer, credit and
 * reroll flag, and requests the question window. Starting the next question and then the quiz
 * hands over to the gameplay screen and sets the clock. The last test plugs in the feature hooks,
 * which can supply a single question or a whole quiz in place of the normal pick. Expected
 * questions are read from the content files, so the checks follow the data.
 */
#include <fstream>
#include <sstream>

#include "core/persistence/CPlayerPrefs.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/trivia/controller/ControllerFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace controller_test {
namespace {

// The fields of the first line of `file` whose difficulty field is "0".
std::vector<std::string> FirstEasyLine(const std::filesystem::path& file) {
    // A file that cannot be opened gives no lines, so it ends in the same empty result as a file
    // without a match. The caller checks for that before it indexes.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, '\t')) f.push_back(part);
        // Eight fields are required because the caller reads up to index 7. Shorter lines are
        // passed over even if their difficulty matches.
        if (f.size() >= 8 && f[2] == "0") return f;
    }
    return {};
}

class CategorySelectedTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // Set ahead of the parser and the controller, so both are created with the flag already
        // on.
        Econ().unlockAllCategories = true;
        parser = &MakeParser();
        controller = &Make<ZBLMainController>("ZBLMainController");
        Step(1);
    }
    ZBLPlayerPersistenceManager& Save() { return *parser->playerPersistance; }

    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
};

TEST_F(CategorySelectedTest, ChosenCategoryBecomesTheQuizWithItsFirstEasyQuestion) {
    SetLevel(5);
    // Puts the unlock level below the player's level 5, so the events controller passes the
    // notifications on to the recording handler.
    Econ().events_unlockLevel = 1;
    auto& events = Make<KavelinEventsController>("KavelinEventsController");
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    Save().setCurrentAvailableCategories({"Baseball", "Animals", "Music R&B"});
    // The credit and the reroll flag are both switched on first, so the checks below can tell that
    // choosing a category cleared them.
    Save().SetGameplayCredit(true);
    CPlayerPrefs::SetBool(ZBLMainController::rerollUsedKey, true);
    int begun = 0;
    controller->OnQuizBegin = [&] { ++begun; };

    controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
    ASSERT_TRUE(controller->currentGame);
    const ZBLQuizProgress& quiz = *controller->currentGame;
    EXPECT_EQ(quiz.quizCategory, "Animals");
    EXPECT_EQ(Save().GetSubCatProgress("Animals").quizzesStarted, 1);
    // Saved: a fresh save read back has the count.
    ZBLPlayerPersistenceManager reread(parser);
    reread.LoadProgress();
    EXPECT_EQ(reread.GetSubCatProgress("Animals").quizzesStarted, 1);
    EXPECT_TRUE(Save().getCurrentAvailableCategories().empty());
    EXPECT_FALSE(Save().hasCredit);
    EXPECT_TRUE(controller->rerolled);
    // The fallback is true, so a false result shows that the key was written as false and not
    // merely absent.
    EXPECT_FALSE(CPlayerPrefs::GetBool(ZBLMainController::rerollUsedKey, true));
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLQuestionComplete"}));
    EXPECT_EQ(handler->Count("OnGameSceneBegan"), 1);
    EXPECT_EQ(handler->Matching("OnCategorySelected"), (std::vector<std::string>{"OnCategorySelected(Animals)"}));

    auto injected = quiz.GetAdditionalTrackingInfo();
    ASSERT_TRUE(injected);
    // The rejected categories are the offer without the chosen one, in the offer's order:
    // Baseball, Animals, Music R&B leaves Baseball and Music R&B.
    EXPECT_EQ((*injected)["Category Rejection"], engine::Json::array({"Baseball", "Music R&B"}));

    const auto expected = FirstEasyLine(contentDir / kLevels / "en/General/Animals.txt");
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(quiz.currentQuestionData);
    EXPECT_EQ(quiz.currentQuestionData->questionID, expected[0]);
    ASSERT_TRUE(quiz.currentGameplayState);
    // Fields 4 to 7 of the line appear on the buttons in file order, so the answers are not
    // shuffled here.
    EXPECT_EQ(quiz.currentGameplayState->activeButtons,
              (std::vector<std::string>{expected[4], expected[5], expected[6], expected[7]}));
    EXPECT_FLOAT_EQ(quiz.currentGameplayState->quizDuration, 30.0f);

    auto starts = tracker.Named("ZBL Level Start");
    ASSERT_EQ(starts.size(), 1u);
    // Compares the whole list of property names, so an added, dropped or moved property fails the
    // test as well as a renamed one.
    EXPECT_EQ(Keys(starts[0]->data), (std::vector<std::string>{"Level", "Number of Questions", "Category", "Coins",
                                                                "Quiz Start Cost", "Special Categories", "Quiz Show"}));
    EXPECT_EQ(starts[0]->data["Level"], 5);
    EXPECT_EQ(starts[0]->data["Category"], "Animals");
    EXPECT_EQ(starts[0]->data["Number of Questions"], quiz.quizLength);
}

// StartNextQuestion reaches the screen, and StartQuiz then sets the start time and calls the hook
// once. The order matters, since the clock belongs to the question that was prepared before it.
TEST_F(CategorySelectedTest, QuestionClockStartsOnTheGameClockAndTellsTheHook) {
    auto& screen = Make<ZBLGameplayUI>("ZBLGameplayUI");
    Save().setCurrentAvailableCategories({"Animals"});
    controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
    ASSERT_TRUE(controller->currentGame);
    EXPECT_TRUE(Save().getCurrentAvailableCategories().empty());
    // With one category offered and chosen nothing was rejected, so the key must be missing. The
    // tracking info itself may be absent too.
    EXPECT_FALSE(controller->currentGame->GetAdditionalTrackingInfo() &&
                 controller->currentGame->GetAdditionalTrackingInfo()->contains("Category Rejection"));
    int began = 0;
    controller->OnQuestionBegin = [&](const std::shared_ptr<ZBLQuizProgress>& q) {
        EXPECT_EQ(q, controller->currentGame);
        ++began;
    };
    controller->StartNextQuestion();
    EXPECT_EQ(screen.gameplayStarts, 1);
    const int slot = controller->currentGame->quizProgressIndex;
    controller->StartQuiz();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(screen.stateUpdates, 1);
    // MinValue stands for a clock that has not started.
    EXPECT_NE(controller->currentGame->currentGameplayState->quizStartTime, engine::DateTime::MinValue);
    // A replacement after an extra life keeps the slot.
    ZBLQuestionHistory spent;
    // A history entry with an extra life spent marks the next question as a replacement, so the
    // progress index stays at the value read before StartQuiz.
    spent.extraLivesUsed = 1;
    controller->currentGame->previousQuestions.push_back(spent);
    controller->StartNextQuestion();
    EXPECT_EQ(controller->currentGame->quizProgressIndex, slot);
}

TEST_F(CategorySelectedTest, FeatureQuestionReplacesThePickAndAFeatureQuizSkipsTheOffer) {
    auto feature = std::make_shared<QuestionData>();
    feature->questionID = "F1";
    feature->category = "Animals";
    feature->answer = "Right";
    feature->incorrectAnswers = {"W1", "W2", "W3"};
    // The hook returns a shared pointer, and the check below compares pointers: the quiz must hold
    // this very question and not a copy.
    controller->GetExternalFeatureQuestion = [&] { return feature; };
    Save().setCurrentAvailableCategories({"Animals"});
    controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
    ASSERT_TRUE(controller->currentGame);
    EXPECT_EQ(controller->currentGame->currentQuestionData, feature);
    EXPECT_EQ(controller->currentGame->quizProgressIndex, 0);
    // Buttons are built with the wrong answers first and the right one last.
    EXPECT_EQ(controller->currentGame->currentGameplayState->activeButtons,
              (std::vector<std::string>{"W1", "W2", "W3", "Right"}));

    // Removed before the second half, so that only the quiz hook is left to act.
    controller->GetExternalFeatureQuestion = nullptr;
    auto featureQuiz = std::make_shared<ZBLQuizProgress>(parser->LoadSubCategoryData("Baseball", ""));
    controller->GetNewQuizFromFeature = [&] { return featureQuiz; };
    probe->requests.clear();
    // No offer is passed and no category is chosen. The quiz from the hook becomes the current
    // game, and the question window is requested where the offer screen would otherwise come.
    controller->Init(std::nullopt, false, false);
    EXPECT_EQ(controller->currentGame, featureQuiz);
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLQuestionComplete"}));
}

}  // namespace
}  // namespace controller_test
