#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/framework/DailyQuizQuestionData.h"
#include "events/framework/DailyQuizShowManager.h"
#include "tests/trivia/screen/ScreenFixture.h"

namespace screen_test {
namespace {

class QuizShowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show = &engine::GameObject::Create("DailyQuizShowManager")->AddComponent<DailyQuizShowManager>();
        round = std::make_shared<DailyQuizQuestionData>();
        round->category = "Quiz Show";
        round->question = "How many legs has a spider?";
        round->wrongAnswers = {"Six", "Ten", "Twelve"};
        round->correctAnswer = "Eight";
        round->rewardCost = 40;
        show->CurrentRound = round;
        show->SetIsPlaying(true);
    }
    // The stake text of the button that holds `answer`, when its group shows.
    std::string Stake(const std::string& answer) {
        ZBLQuestionButton& b = ButtonOf(answer);
        return b.dailyQuizShowCoinText->gameObject().parent()->activeSelf() ? b.dailyQuizShowCoinText->text() : "";
    }
    DailyQuizShowManager* show = nullptr;
    std::shared_ptr<DailyQuizQuestionData> round;
};

TEST_F(QuizShowTest, ShowQuestionFillsTheCurrentQuizAndRevealsOnTheShowBorder) {
    screen->StartDailyQuizShow(*round);
    ASSERT_TRUE(controller->currentGame);
    EXPECT_EQ(controller->currentGame->quizCategory, "Quiz Show");
    EXPECT_EQ(controller->currentGame->currentQuestionData->answer, "Eight");
    EXPECT_EQ(controller->currentGame->currentGameplayState->activeButtons,
              (std::vector<std::string>{"Six", "Ten", "Twelve", "Eight"}));
    EXPECT_EQ(screen->questionText->text(), round->question);
    EXPECT_FALSE(screen->questionFrameBg->activeSelf());
    EXPECT_EQ(screen->gameplayBorder->spriteName(), screen->dailyQuizShowGameplayBorder);
    for (auto& b : screen->questionButtons) EXPECT_EQ(b->buttonImage()->color(), b->dailyQuizColor);
    EXPECT_FALSE(Blocking());
    RunFor(4.5);
    EXPECT_EQ(Played("Show Answer Option"), 4);
}

TEST_F(QuizShowTest, StakeShowsOnePlainSecondAfterThePick) {
    struct Case {
        std::string pick;  // "" = let the clock run out
        std::string stakeOn;
        std::string text;
    };
    const Case cases[] = {{"Eight", "Eight", "+40"}, {"Ten", "Ten", "-40"}, {"", "Eight", "-40"}};
    for (const Case& c : cases) {
        controller->currentGame.reset();
        answers.clear();
        screen->StartDailyQuizShow(*round);
        RunFor(4.5);
        if (c.pick.empty()) {
            for (int frame = 0; frame < 60 * 31 && answers.empty(); ++frame) Step(1);
            ASSERT_EQ(answers, (std::vector<std::string>{"!"}));
        } else {
            ButtonOf(c.pick).OnButtonClicked();
        }
        SCOPED_TRACE(c.pick);
        RunFor(0.9);
        EXPECT_EQ(Stake(c.stakeOn), "");
        // The pick gave the timer's place to the coin view.
        EXPECT_FALSE(screen->timer->gameObject().activeSelf());
        RunFor(0.2);
        EXPECT_EQ(Stake(c.stakeOn), c.text);
        EXPECT_FALSE(ButtonOf(c.stakeOn).myText->gameObject().activeSelf());
        for (auto& b : screen->questionButtons) {
            if (b->myAnswer != c.stakeOn) {
                EXPECT_EQ(Stake(b->myAnswer), "");
            }
        }
        RunFor(5);
    }
}

}  // namespace
}  // namespace screen_test

#include "trivia/quiz/ZBLHowToPlayPage5Description.h"

namespace screen_test {
namespace {

TEST_F(ScreenTest, HowToPlayPageFiveNamesTheExtraLifeCoolDownInTriviaTitles) {
    struct Case {
        Kavelin::GameNames game;
        bool filled;
    };
    const Case cases[] = {{Kavelin::GameNames::Zorbalee, true}, {Kavelin::GameNames::Brockvale, true},
                          {static_cast<Kavelin::GameNames>(3), false}};
    for (const Case& c : cases) {
        App::SetGame(c.game);
        auto* page = engine::GameObject::Create<engine::RectTransform>("Page5", canvas);
        page->SetActive(false);
        auto& description = page->AddComponent<ZBLHowToPlayPage5Description>();
        description.text = &page->AddComponent<engine::Text>();
        description.text->SetText("laid out");
        page->SetActive(true);
        EXPECT_EQ(description.text->text(), c.filled ? "Use an Extra Life if you get a question wrong. Get a free "
                                                       "Extra Life every 15 minutes."
                                                     : "laid out")
            << static_cast<int>(c.game);
    }
}

}  // namespace
}  // namespace screen_test
