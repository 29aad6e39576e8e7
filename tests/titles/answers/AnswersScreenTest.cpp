// A whole guess-the-answers level on the packaged English questions, played
// only through taps on the screen: the keys, SUBMIT, a suggestion button and
// HINT. Each step is checked on the board, the points text and the X signs,
// and the screen is photographed under screenshots/answers-screen/.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "tests/titles/answers/ScreenFixture.h"
#include "titles/answers/CVNDataParser.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"

namespace answers_test {
namespace {

// Drives a three-round level by taps and elapsed time, comparing what the widgets show with the
// round's own state. A tap changes the round state at once, while flips, flying X's and counted
// points need time, so each wait is matched to the animation checked after it. Rounds 1 and 2 are
// both lost through the shared helper, which expects a round with no X's yet. Round 3 is cleared
// to reach the flash and the end of the level. Photographs are taken at moments when the state in
// question is visible.
class AnswersScreen : public ScreenTest {
protected:
    bool UseRealContent() const override { return true; }

    // Three wrong guesses typed and submitted; checks the X's as they fly.
    void ThreeWrongGuesses(const CVNPhaseState& round) {
        // Three different words of Q, X and Z. None may be an answer or be corrected into one, or
        // the count of X's would fall behind the loop.
        const std::vector<std::string> misses = {"QXZ", "ZQX", "XZQ"};
        for (size_t i = 0; i < misses.size(); ++i) {
            ASSERT_TRUE(TapWord(misses[i]));
            ASSERT_TRUE(TapSubmit());
            EXPECT_EQ(round.incorrectGuesses, static_cast<int>(i) + 1) << misses[i];
            // A quarter of a second in, the big X's already include the new miss but the small
            // ones do not. On the second guess that means 2 big and 1 small.
            RunFor(0.25);
            EXPECT_EQ(ShownBigXs(), static_cast<int>(i) + 1) << "the big X's grow at the board";
            EXPECT_EQ(SmallXs(), static_cast<int>(i)) << "the newest small X waits for its flight";
            if (i == 2) {
                ASSERT_TRUE(Shot("04-x-fly-in"));
            }
            // At 0.6 seconds in all the flight is over: the big X's are gone and the small ones
            // have caught up. Shortening either wait would check the wrong moment.
            RunFor(0.35);
            EXPECT_EQ(ShownBigXs(), 0);
            EXPECT_EQ(SmallXs(), static_cast<int>(i) + 1);
        }
    }
};

TEST_F(AnswersScreen, PlaysThreeRoundsByTappingTheKeyboard) {
    CVNGameplayUIController& ui = StageScreen(nullptr);
    ASSERT_NE(game, nullptr);
    const CVNDataParser* parser = CVNDataParser::Instance();
    ASSERT_NE(parser, nullptr);
    ASSERT_GE(parser->GetMaxLevels(), 3);
    ASSERT_EQ(App::Player()->level(), 3);
    ASSERT_EQ(App::Player()->gems, 500);
    ASSERT_EQ(ui.keyBoard->keyboardKeys.size(), 28u);

    // ---- round 1: a found answer, a repeat, three wrong guesses ----
    CVNPhaseState& first = Round(*game);
    EXPECT_EQ(first.levelData.id, parser->standardLevelList[0].id);
    // One second in, the banner is still up, which the check and the photograph need. SkipOpening
    // comes only after them.
    RunFor(1.0);
    EXPECT_TRUE(ui.phaseDisplay->gameObject().activeSelf()) << "the banner opens the round";
    EXPECT_FALSE(ui.pointsMultiplierText->activeSelf());
    ASSERT_TRUE(Shot("01-opening"));
    SkipOpening();
    const size_t answers = first.levelData.answers.size();
    // The board has eight slots, as many as the parser keeps answers for a question. With six
    // answers, slots 0 to 5 show a rank and slots 6 and 7 do not, yet all eight are covered.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(Covered(Box(i))) << i;
        EXPECT_EQ(Box(i).numBG->activeSelf(), i < answers) << "only used slots carry their rank, " << i;
    }
    EXPECT_EQ(Text(ui.pointsText.get()), "0");
    EXPECT_EQ(SmallXs(), 0);
    EXPECT_FALSE(ui.buttonSubmit->interactable()) << "nothing typed yet";

    const CVNAnswer& top = first.levelData.answers[0];
    const std::string word = top.GetDefaultAnswer();
    ASSERT_TRUE(TapWord(word));
    EXPECT_EQ(Text(ui.currentWordText.get()), word);
    EXPECT_TRUE(ui.buttonSubmit->interactable());
    EXPECT_EQ(Text(ui.suggestedAnswerDisplay->wordButton1->displayText.get()), word);
    ASSERT_TRUE(Shot("02-typed-guess"));
    ASSERT_TRUE(TapSubmit());
    EXPECT_EQ(Text(ui.currentWordText.get()), "");
    // Long enough for the slot to flip open. The points text is read only after a further 1.2
    // seconds, once the points have been counted up.
    RunFor(0.8);
    EXPECT_FALSE(Covered(Box(0))) << "the top answer flipped open";
    EXPECT_EQ(Text(Box(0).answerText.get()), word);
    EXPECT_EQ(Text(Box(0).myPointValue.get()), std::to_string(top.myPointValue));
    ASSERT_TRUE(Shot("03-reveal"));
    RunFor(1.2);
    EXPECT_EQ(Text(ui.pointsText.get()), std::to_string(top.myPointValue));

    ASSERT_TRUE(TapWord(word));
    ASSERT_TRUE(TapSubmit());
    RunFor(0.3);
    EXPECT_TRUE(first.submittedSynonym);
    EXPECT_EQ(first.incorrectGuesses, 0) << "a repeat earns no X";
    EXPECT_TRUE(Box(0).incorrectAnswerOverlay->gameObject().activeSelf()) << "the repeated slot flashes red";
    RunFor(1.7);

    // A failed ASSERT inside the helper leaves only the helper. This wrapper stops the whole test
    // as well, so later steps don't run on a round in the wrong state.
    ASSERT_NO_FATAL_FAILURE(ThreeWrongGuesses(first));
    // The lost round: the board above the mask, the missing answers open with their plain points.
    RunFor(1.0);
    ASSERT_NE(GameMaskOverlay::Instance(), nullptr);
    EXPECT_TRUE(GameMaskOverlay::Instance()->IsEnabled()) << "the dark mask is up";
    EXPECT_TRUE(ui.answersBox->IsChildOf(GameMaskOverlay::Instance()->ObjectContainerTrans()))
        << "the board is lifted above the mask";
    // The wait grows by half a second for each answer to reveal: six answers give 0.5 * 4 + 0.6 =
    // 2.6 seconds. The count is unsigned, so the formula needs at least two answers.
    RunFor(0.5 * static_cast<double>(answers - 2) + 0.6);
    ASSERT_TRUE(Shot("05-lost-round-reveal"));
    RunFor(1.5);
    // Starts at 1 because slot 0 was opened by the player's own guess.
    for (size_t i = 1; i < answers; ++i) {
        EXPECT_FALSE(Covered(Box(i))) << i;
        EXPECT_EQ(Text(Box(i).myPointValue.get()), std::to_string(first.levelData.answers[i].myPointValue)) << i;
    }

    // ---- round 2: a suggestion, a hint, three wrong guesses ----
    ASSERT_TRUE(RunUntilRound(2));
    CVNPhaseState& second = Round(*game);
    EXPECT_EQ(second.levelData.id, parser->standardLevelList[1].id);
    EXPECT_EQ(SmallXs(), 0) << "a new round starts without X's";
    SkipOpening();
    EXPECT_FLOAT_EQ(PlayAreaAlpha(), 1);
    // The second answer is chosen on purpose: slot 1 must open, which shows that slots follow an
    // answer's rank and not the order of finding.
    const CVNAnswer& picked = second.levelData.answers[1];
    ASSERT_TRUE(TapWord(picked.GetDefaultAnswer()));
    ASSERT_TRUE(ui.suggestedAnswerDisplay->wordParentObject->gameObject().activeSelf());
    ASSERT_TRUE(Tap(ui.suggestedAnswerDisplay->wordButton1->gameObject()));
    ASSERT_EQ(second.discoveredAnswers.size(), 1u) << "the suggestion submitted the word";
    EXPECT_EQ(second.discoveredAnswers[0], &picked);
    RunFor(2.2);
    EXPECT_FALSE(Covered(Box(1)));
    EXPECT_EQ(Text(ui.pointsText.get()), std::to_string(picked.myPointValue));

    ASSERT_TRUE(ui.buttonPowerupHint->gameObject().activeInHierarchy()) << "level 3 has the hint";
    ASSERT_TRUE(Tap(ui.buttonPowerupHint->gameObject()));
    EXPECT_EQ(App::Player()->gems, 500 - Econ().powerupHintCost);
    ASSERT_EQ(second.discoveredAnswers.size(), 2u);
    const CVNAnswer& hinted = *second.discoveredAnswers[1];
    RunFor(2.2);
    // Which answer the hint opens is not fixed here, so its slot is looked up by the shown text. A
    // negative result means no slot shows it and must be ruled out before the cast to size_t.
    const int hintedBox = BoxShowing(hinted.GetDefaultAnswer());
    ASSERT_GE(hintedBox, 0) << "the hinted answer is open on the board";
    EXPECT_EQ(Text(Box(static_cast<size_t>(hintedBox)).myPointValue.get()), std::to_string(hinted.myPointValue));
    EXPECT_EQ(Text(ui.pointsText.get()), std::to_string(picked.myPointValue + hinted.myPointValue));
    ASSERT_NO_FATAL_FAILURE(ThreeWrongGuesses(second));

    // ---- round 3: every answer typed, points doubled ----
    ASSERT_TRUE(RunUntilRound(3));
    CVNPhaseState& third = Round(*game);
    EXPECT_EQ(third.pointMulitplier, 2);
    RunFor(1.0);
    EXPECT_TRUE(ui.pointsMultiplierText->activeSelf()) << "the x2 mark shows in the third round";
    EXPECT_TRUE(ui.phaseDisplay->phaseThree_2x_points->activeSelf());
    ASSERT_TRUE(Shot("06-third-round"));
    SkipOpening();
    // Running total of doubled points, matched against the points text after each answer. Answers
    // worth 40 and 30 would show 80, then 140.
    int total = 0;
    for (size_t i = 0; i < third.levelData.answers.size(); ++i) {
        const CVNAnswer& answer = third.levelData.answers[i];
        ASSERT_TRUE(TapWord(answer.GetDefaultAnswer()));
        ASSERT_TRUE(TapSubmit());
        // Checked before the wait: the answer counts as found on the tap, and the 2.2 seconds are
        // only for the slot and the points text to follow.
        ASSERT_EQ(third.discoveredAnswers.size(), i + 1) << answer.GetDefaultAnswer();
        RunFor(2.2);
        total += 2 * answer.myPointValue;
        EXPECT_EQ(Text(Box(i).myPointValue.get()), std::to_string(2 * answer.myPointValue)) << i;
        EXPECT_EQ(Text(ui.pointsText.get()), std::to_string(total)) << i;
    }
    // Every answer with no X in the last round: the flash, then the level ends.
    RunFor(0.5);
    EXPECT_TRUE(ui.screenflashy->screenflashy->gameObject().activeSelf());
    ASSERT_TRUE(Shot("07-flash"));
    RunFor(3.0);
    EXPECT_TRUE(game->currentGame->levelCompleted);
    // Exactly one request for the results window, even though several seconds have passed since
    // the level ended.
    EXPECT_EQ(std::count(meta->requests.begin(), meta->requests.end(), CVNGameplayController::kLevelCompletePopup), 1);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(PlayAreaAlpha(), 0) << "the play area stays faded after the last round";
}

}  // namespace
}  // namespace answers_test
