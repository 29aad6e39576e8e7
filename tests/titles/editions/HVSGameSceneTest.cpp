// The religious edition's game scene on the shipped content: its pieces are
// the edition's parser and controller, the quiz starts on its own with a
// rolled sub-category, and the question screen shows it.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "titles/editions/HVSDataParser.h"
#include "titles/editions/HVSMainController.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "ui/themes/HBHotSwapperManager.h"

namespace edition_test {
namespace {

// Runs the shipped "Game" scene as the Halvesta title. The base fixture is set up first, then the
// clock is tied to frames, the player is put at level 5 and the controller's statics are reset,
// all before the scene loads. The test then plays as a user would, through the intro window's
// button and an answer button, and reads the outcome from the controller's current quiz.
class HVSGameSceneTest : public trivia_scene::TriviaSceneTest {
protected:
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Halvesta; }
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock();
        App::player->SetLevel(5);
        ZBLMainController::ResetStatics();
    }
};

TEST_F(HVSGameSceneTest, TheGameSceneRunsTheEditionsQuiz) {
    engine::SceneManager::LoadScene("Game");
    Step(3);
    EXPECT_NE(dynamic_cast<HVSDataParser*>(ZBLDataParser::Instance()), nullptr);
    // Instance is reached through the base class, so the cast is what proves that the scene holds
    // the edition's controller.
    auto* controller = dynamic_cast<HVSMainController*>(ZBLMainController::Instance());
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->currentGame, nullptr) << "the scene's start rolled and began a quiz";
    const std::string category = controller->currentGame->quizCategory;
    // The sub-category is rolled, so either name is accepted.
    EXPECT_TRUE(category == "FTUXQs" || category == "Bible Basics") << category;
    HBHotSwapperManager* styles = HBHotSwapperManager::Instance();
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->currentLookup, styles->GetDicLookup("chapter_01"));

    // The intro window's start button shows the first question.
    std::vector<ZBLQuestionComplete*> intros;
    // Steps one frame at a time, up to 180, and stops as soon as a window is found. If none opens,
    // the size check below fails.
    for (int i = 0; i < 180 && intros.empty(); ++i) {
        Step(1);
        intros = engine::Object::FindObjectsOfType<ZBLQuestionComplete>();
    }
    ASSERT_EQ(intros.size(), 1u) << "the intro window opened";
    SaveShot("hvs-game-scene-intro");
    intros[0]->OnClick();
    RunFor(4);
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(controller->currentGame->currentQuestionData, nullptr);
    // Only buttons that are active and carry text count, so a hidden or blank button cannot make
    // up the four.
    int shownAnswers = 0;
    for (ZBLQuestionButton* button : engine::Object::FindObjectsOfType<ZBLQuestionButton>())
        if (button->isActiveAndEnabled() && !button->myAnswer.empty()) ++shownAnswers;
    EXPECT_EQ(shownAnswers, 4);
    SaveShot("hvs-game-scene-question");

    // The right answer's button: points, then the between-question window.
    const std::string right = controller->currentGame->currentQuestionData->answer;
    // The right answer was copied beforehand, so the comparison does not depend on the current
    // question while a click is being handled.
    for (ZBLQuestionButton* button : engine::Object::FindObjectsOfType<ZBLQuestionButton>())
        if (button->isActiveAndEnabled() && button->myAnswer == right) button->OnButtonClicked();
    RunFor(2.5);
    ASSERT_EQ(controller->currentGame->previousQuestions.size(), 1u);
    // Only a positive score is asked for, as the points follow the time left when the button is
    // clicked.
    EXPECT_GT(controller->currentGame->previousQuestions[0].pointsGained, 0);
    SaveShot("hvs-game-scene-after-answer");
}

}  // namespace
}  // namespace edition_test
