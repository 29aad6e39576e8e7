/*
 * Plays the daily quiz show's question on the question screen and checks its look, the stake it
 * pays or takes and the coin view that stands in for the timer. The fixture swaps in a player that
 * logs coin changes, then each test starts the question, answers it or lets the clock run out, and
 * moves simulated time forward to see what shows when. Timings are counted from the pick, so a
 * test depends on the order of its RunFor calls. The last test uses the plain screen fixture to
 * check the wording of a how-to-play page per game.
 */
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "engine/json/Json.h"
#include "engine/ui/Image.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyStatView.h"
#include "engine/ui/Text.h"
#include "events/framework/DailyQuizQuestionData.h"
#include "events/framework/DailyQuizShowManager.h"
#include "tests/trivia/screen/ScreenFixture.h"

namespace screen_test {
namespace {

// A player that remembers each coin change and its source.
class RecordingPlayer : public Player {
public:
    void AddCredits(const engine::Decimal& amount, const std::string& source, const std::string& subSource,
                    const engine::Json* externalParams, bool doTrack) override {
        // Logs first and then calls the base, so the balance still moves and tests can compare the
        // log with credits.
        changes.push_back({amount.ToInt(), source});
        Player::AddCredits(amount, source, subSource, externalParams, doTrack);
    }
    std::vector<std::pair<int, std::string>> changes;
};

class QuizShowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The base SetUp must run first, as the stage is built with its own player. The new one
        // therefore needs its own level, and its credits are set directly, which leaves the change
        // log empty.
        auto recording = std::make_shared<RecordingPlayer>();
        recording->_level = 5;
        recording->credits = 500;
        // A plain pointer for the tests; App::player shares ownership and keeps the object alive.
        wallet = recording.get();
        App::player = recording;
        show = &engine::GameObject::Create("DailyQuizShowManager")->AddComponent<DailyQuizShowManager>();
        round = std::make_shared<DailyQuizQuestionData>();
        round->category = "Quiz Show";
        round->question = "How many legs has a spider?";
        round->wrongAnswers = {"Six", "Ten", "Twelve"};
        round->correctAnswer = "Eight";
        round->rewardCost = 40;
        show->CurrentQuestion = round;
        show->SetIsPlaying(true);
    }
    // The stake text of the button that holds `answer`, when its group shows.
    std::string Stake(const std::string& answer) {
        // The text sits in a group whose parent object is switched on and off, so a hidden stake
        // reads as "" whatever text it still holds.
        ZBLQuestionButton& b = ButtonOf(answer);
        return b.dailyQuizShowCoinText->gameObject().parent()->activeSelf() ? b.dailyQuizShowCoinText->text() : "";
    }
    // Plays the show question and picks `pick` ("" lets the clock run out).
    void Answer(const std::string& pick) {
        screen->StartDailyQuizShow(*round);
        // The reveal has to end before a button can be picked or the clock can run down.
        RunFor(4.5);
        if (pick.empty()) {
            // Steps frame by frame, at most 60 * 31 = 1860 times, and stops as soon as the
            // controller reports an answer. An entry left in answers from an earlier round would
            // end the loop at once, so callers that loop clear it first.
            for (int frame = 0; frame < 60 * 31 && answers.empty(); ++frame) Step(1);
            // A question that timed out is reported with "!" as its selected answer. This assert
            // leaves only Answer, so a caller that must stop too wraps the call in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_EQ(answers, (std::vector<std::string>{"!"}));
        } else {
            ButtonOf(pick).OnButtonClicked();
        }
    }
    DailyQuizShowManager* show = nullptr;
    std::shared_ptr<DailyQuizQuestionData> round;
    RecordingPlayer* wallet = nullptr;
};

TEST_F(QuizShowTest, ShowQuestionFillsTheCurrentQuizAndRevealsOnTheShowBorder) {
    // Read before the show starts, because starting it turns the text white.
    const engine::Color framedInk = screen->questionText->color();
    screen->StartDailyQuizShow(*round);
    // Without its frame the question is written light on the screen.
    EXPECT_EQ(screen->questionText->color(), engine::Color::white());
    EXPECT_NE(framedInk, engine::Color::white());
    ASSERT_TRUE(controller->currentGame);
    EXPECT_EQ(controller->currentGame->quizCategory, "Quiz Show");
    EXPECT_EQ(controller->currentGame->currentQuestionData->answer, "Eight");
    // The wrong answers come first in their given order and the correct one last.
    EXPECT_EQ(controller->currentGame->currentGameplayState->activeButtons,
              (std::vector<std::string>{"Six", "Ten", "Twelve", "Eight"}));
    EXPECT_EQ(screen->questionText->text(), round->question);
    EXPECT_FALSE(screen->questionFrameBg->activeSelf());
    EXPECT_EQ(screen->gameplayBorder->spriteName(), screen->dailyQuizShowGameplayBorder);
    for (auto& b : screen->questionButtons) EXPECT_EQ(b->buttonImage()->color(), b->dailyQuizColor);
    EXPECT_FALSE(Blocking());
    RunFor(4.5);
    // One sound per option: three wrong answers and the correct one.
    EXPECT_EQ(Played("Show Answer Option"), 4);
    // A framed question after the show gets its dark ink back.
    screen->StartGameplay(Quiz());
    EXPECT_EQ(screen->questionText->color(), framedInk);
}

TEST_F(QuizShowTest, StakeShowsOnePlainSecondAfterThePick) {
    struct Case {
        std::string pick;  // "" = let the clock run out
        std::string stakeOn;
        std::string text;
    };
    // A picked answer carries its own stake, while a timeout puts the loss on the correct answer's
    // button.
    const Case cases[] = {{"Eight", "Eight", "+40"}, {"Ten", "Ten", "-40"}, {"", "Eight", "-40"}};
    for (const Case& c : cases) {
        controller->currentGame.reset();
        answers.clear();
        Answer(c.pick);
        SCOPED_TRACE(c.pick);
        // 0.9 s and then 0.2 s more bracket the one-second delay: nothing at 0.9, the stake at
        // 1.1.
        RunFor(0.9);
        EXPECT_EQ(Stake(c.stakeOn), "");
        // The pick gave the timer's place to the coin view.
        EXPECT_FALSE(screen->timer->gameObject().activeSelf());
        RunFor(0.2);
        EXPECT_EQ(Stake(c.stakeOn), c.text);
        // The stake takes the place of the answer's text on that button.
        EXPECT_FALSE(ButtonOf(c.stakeOn).myText->gameObject().activeSelf());
        for (auto& b : screen->questionButtons) {
            if (b->myAnswer != c.stakeOn) {
                EXPECT_EQ(Stake(b->myAnswer), "");
            }
        }
        // Lets the rest of this round play out before the next case reuses the screen.
        RunFor(5);
    }
}

TEST_F(QuizShowTest, StakeIsPaidAsQuizShowCoinsAndTheCoinViewCountsToTheNewBalance) {
    struct Case {
        std::string pick;
        int change;
    };
    // The cases share one wallet, so the balance runs 500, 540, 500, 460.
    const Case cases[] = {{"Eight", 40}, {"Twelve", -40}, {"", -40}};
    int balance = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        controller->currentGame.reset();
        answers.clear();
        wallet->changes.clear();
        ASSERT_NO_FATAL_FAILURE(Answer(c.pick));
        // The timer's place goes to the coin view, showing the balance before the stake.
        ASSERT_TRUE(screen->coinStatView);
        EXPECT_TRUE(screen->coinStatView->gameObject().activeInHierarchy());
        EXPECT_FALSE(screen->timer->gameObject().activeSelf());
        ASSERT_TRUE(screen->coinStatView->StatView);
        TweenCoinsText& shown = *screen->coinStatView->StatView->getText();
        EXPECT_EQ(shown.getCoinText()->text(), std::to_string(balance));
        RunFor(0.9);
        // No coins move before the stake is shown; the payment falls in the same 0.2 s window.
        EXPECT_TRUE(wallet->changes.empty());
        RunFor(0.2);
        ASSERT_EQ(wallet->changes, (std::vector<std::pair<int, std::string>>{{c.change, "Quiz Show"}}));
        balance += c.change;
        EXPECT_EQ(wallet->credits.ToInt(), balance);
        EXPECT_TRUE(screen->coinStatView->IsPlaying());
        // The wallet is already at the new balance while the view still shows the old one. In the
        // first case credits are 540 and the text reads 540 - 40 = 500.
        EXPECT_EQ(shown.getCoinText()->text(), std::to_string(balance - c.change));
        // By 3.1 s after the pick the count has reached the new balance; the animation itself may
        // run longer and is checked at 7.1 s.
        RunFor(2);
        EXPECT_EQ(shown.getCoinText()->text(), std::to_string(balance));
        RunFor(4);
        EXPECT_FALSE(screen->coinStatView->IsPlaying());
    }
}

TEST_F(QuizShowTest, NextShowQuestionBringsTheTimerBack) {
    Answer("Eight");
    RunFor(5);
    EXPECT_FALSE(screen->timer->gameObject().activeSelf());
    controller->currentGame.reset();
    screen->StartDailyQuizShow(*round);
    EXPECT_TRUE(screen->timer->gameObject().activeSelf());
    EXPECT_FALSE(screen->coinStatView->gameObject().activeSelf());
}

TEST_F(QuizShowTest, StakeIsTheQuestionsOwn) {
    // A copy with another stake, while the manager's CurrentQuestion still holds the one worth 40.
    // Seeing 75 shows that the amount comes from the question handed to the screen.
    auto other = std::make_shared<DailyQuizQuestionData>(*round);
    other->rewardCost = 75;
    screen->StartDailyQuizShow(*other);
    RunFor(4.5);
    ButtonOf("Eight").OnButtonClicked();
    RunFor(1.1);
    EXPECT_EQ(Stake("Eight"), "+75");
    ASSERT_EQ(wallet->changes.size(), 1u);
    EXPECT_EQ(wallet->changes[0].first, 75);
}

TEST_F(QuizShowTest, QuizShowScreenshotWithTheCoinView) {
    Answer("Ten");
    // The stake shows and the coins fly, before the controller moves on.
    RunFor(1.7);
    SaveShot("question_screen_quiz_show");
    EXPECT_EQ(Stake("Ten"), "-40");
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
        const char* minutes;
    };
    // The sports edition's free life comes every 180 minutes.
    const Case cases[] = {{Kavelin::GameNames::Zorbalee, true, "15"}, {Kavelin::GameNames::Brockvale, true, "180"},
                          {static_cast<Kavelin::GameNames>(3), false, ""}};
    for (const Case& c : cases) {
        App::SetGame(c.game);
        auto* page = engine::GameObject::Create<engine::RectTransform>("Page5", canvas);
        // The page stays inactive until its text is assigned and holds a known value, so that the
        // fill under test happens on activation with the game already set.
        page->SetActive(false);
        auto& description = page->AddComponent<ZBLHowToPlayPage5Description>();
        description.text = &page->AddComponent<engine::Text>();
        description.text->SetText("laid out");
        page->SetActive(true);
        // A game value without a cool-down text leaves the laid out wording untouched.
        EXPECT_EQ(description.text->text(),
                  c.filled ? std::string("Use an Extra Life if you get a question wrong. Get a free Extra Life every ") +
                                 c.minutes + " minutes."
                           : std::string("laid out"))
            << static_cast<int>(c.game);
    }
}

}  // namespace
}  // namespace screen_test
