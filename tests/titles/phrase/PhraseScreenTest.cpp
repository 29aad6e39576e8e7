// Whole phrase levels on the shipped English phrases, played only through
// taps on the screen: the keys, SOLVE and the panels' buttons. Every step is
// checked on the board, the keyboard and the token counter, and photographed
// under screenshots/phrase-screen/.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "tests/titles/phrase/PhraseScreenFixture.h"
#include "titles/phrase/OMBDataParser.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"

namespace phrase_test {
namespace {

// Adds two readers of the running game's slot state to the staged screen, so the test takes its
// letters and counts from the phrase in play instead of spelling them out.
class PhraseScreen : public PhraseShippedScreenTest {
protected:
    // Three consonants of the phrase, each bought once.
    std::string ThreeConsonants() {
        // Walks the slots in phrase order and skips non-letters, vowels and letters already
        // picked: "BOB SAT" would give "BST". A phrase with fewer than three different consonants
        // returns a shorter string, which the caller asserts against.
        std::string picked;
        for (char32_t c : State().phraseSlotCorrectValueNormalized()) {
            if (!OMBKeyboard::IsLetter(c) || OMBKeyboard::IsVowel(c)) continue;
            const std::string letter = engine::Utf32ToUtf8(std::u32string(1, c));
            // A repeated letter would be bought twice, and the test expects a bought key to refuse
            // a second tap.
            if (picked.find(letter) == std::string::npos) picked += letter;
            if (picked.size() == 3) break;
        }
        return picked;
    }
    // Counts slots, not different letters, so one purchase can raise it by more than one. It reads
    // through currentGame, which must exist.
    int Confirmed() const {
        const auto& s = game->currentGame->phraseSlotState;
        return static_cast<int>(std::count(s.begin(), s.end(), OMBLetterSlotState::Confirmed));
    }
};

TEST_F(PhraseScreen, SolvesAPhraseThroughTheKeys) {
    meta->realWindows = {"KVMessagePopup"};
    OMBGameplayUIController& ui = Stage(5);
    ASSERT_NE(game, nullptr);
    const OMBDataParser* parser = OMBDataParser::Instance();
    ASSERT_NE(parser, nullptr);
    ASSERT_TRUE(game->currentGame && game->currentGame->levelData);
    EXPECT_EQ(State().levelData->id, "EN-0005") << "a level-5 player plays the fifth phrase";
    ASSERT_EQ(ui.keyBoard->keyboardKeys.size(), 28u) << "26 letters, quit and backspace";
    // The fade-in needs simulated time; the alpha is read after it has had 0.8 s to finish.
    RunFor(0.8);
    EXPECT_FLOAT_EQ(ui.gameplayCanvasGroup->alpha(), 1) << "the board faded in";
    EXPECT_EQ(Text(ui.answerDisplay->labelClue.get()), State().levelData->clue);
    // Fatal on a mismatch, because tiles and slot states are later read with the same index.
    ASSERT_EQ(ui.answerDisplay->spawnedTiles.size(), State().phraseSlotState.size());
    EXPECT_EQ(Text(ui.tokenDisplay->tokenText.get()), "150");
    ASSERT_TRUE(Shot("01-level-start"));

    // ---- buying three consonants ----
    const std::string consonants = ThreeConsonants();
    ASSERT_EQ(consonants.size(), 3u);
    // The expected balance is kept apart from the game's own: three purchases at 5 tokens take it
    // from 150 through 145 and 140 to 135.
    int tokens = 150;
    for (char c : consonants) {
        // Taken afresh before each tap. The three letters differ, so each purchase has to confirm
        // at least one slot that was still closed.
        const int before = Confirmed();
        ASSERT_TRUE(TapKeys(std::string(1, c)));
        tokens -= 5;
        EXPECT_EQ(State().tokensRemaining, tokens) << c;
        EXPECT_GT(Confirmed(), before) << c << " is in the phrase";
        EXPECT_EQ(Key(static_cast<char32_t>(c))->myState, OMBKeyButton::KeyState::Purchased) << c;
        EXPECT_EQ(Key(static_cast<char32_t>(c))->buttonImage->color(), Key(static_cast<char32_t>(c))->buttonCorrectColor);
        EXPECT_FALSE(Key(static_cast<char32_t>(c))->myButton->interactable()) << "a bought key takes no second tap";
    }
    // The balance in the state drops with the tap, while the label counts down to it, so the text
    // is compared after a pause.
    RunFor(0.5);
    EXPECT_EQ(Text(ui.tokenDisplay->tokenText.get()), std::to_string(tokens)) << "the counter counted down";
    EXPECT_EQ(ui.tokenDisplay->tokenAmount, tokens);
    // The bought letters show on their tiles.
    const std::vector<std::string> texts = TileTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const bool confirmed = State().phraseSlotState[i] == OMBLetterSlotState::Confirmed;
        // Tiles are compared with the phrase's own characters, whereas the letters to buy came
        // from the normalized ones.
        const std::string right = engine::Utf32ToUtf8(std::u32string(1, State().phraseSlotCorrectValue[i]));
        // A slot that is not confirmed has to stay blank, so a tile giving away its answer early
        // fails here.
        EXPECT_EQ(texts[i], confirmed ? right : "") << "tile " << i;
    }
    ASSERT_TRUE(Shot("02-buy-mode"));

    // ---- solving ----
    ASSERT_TRUE(TapSolve());
    // The first tap on SOLVE enters solve mode; the second one, after typing, submits the answer.
    EXPECT_TRUE(game->IsSolveModeOn);
    RunFor(0.3);
    ASSERT_NE(GameMaskOverlay::Instance(), nullptr);
    EXPECT_TRUE(GameMaskOverlay::Instance()->IsEnabled()) << "the dark overlay is up";
    // The list type is spelled out because the four pointers have different classes, from which a
    // bare braced list could not deduce one element type.
    for (engine::Component* lifted : std::initializer_list<engine::Component*>{
             ui.answerDisplay.get(), ui.keyBoard.get(), ui.buttonSolve.get(), ui.buttonExitSolve.get()})
        EXPECT_TRUE(lifted->transform().IsChildOf(GameMaskOverlay::Instance()->ObjectContainerTrans()))
            << lifted->gameObject().name() << " is lifted over the overlay";
    EXPECT_TRUE(Shows(ui.buttonExitSolve.get()));
    const int caret = game->CaretIndex;
    // Checked before the cast below, where a negative index would turn into a huge one.
    ASSERT_GE(caret, 0);
    EXPECT_TRUE(ui.answerDisplay->spawnedTiles[static_cast<size_t>(caret)]->IsHighlighted()) << "the caret tile";
    ASSERT_TRUE(Shot("03-solve-mode"));

    ASSERT_TRUE(TapMissingLetters());
    EXPECT_EQ(State().tokensRemaining, tokens) << "typing costs nothing";
    RunFor(0.4);
    ASSERT_TRUE(Shot("04-typed"));
    // Filling the last slot does not submit the phrase by itself.
    EXPECT_EQ(meta->Requested("OMBLevelCompletePopup"), 0);
    ASSERT_TRUE(TapSolve());
    // Read straight after the tap, as the starting point for measuring the popup's delay.
    const double solvedAt = engine::Time::unscaledTimeAsDouble();
    EXPECT_FALSE(game->IsSolveModeOn);
    // With three letters bought and typing free, this is 150 - 15 = 135.
    EXPECT_EQ(State().starsEarned, tokens) << "the tokens left are the level's stars";
    // The player moves from level 5 to 6 at once, before the popup is asked for.
    EXPECT_EQ(App::Player()->level(), 6);
    for (size_t i = 0; i < State().phraseSlotState.size(); ++i)
        EXPECT_EQ(State().phraseSlotState[i], OMBLetterSlotState::Confirmed) << i;
    RunFor(0.3);
    EXPECT_EQ(meta->Requested("OMBLevelCompletePopup"), 0) << "the popup waits for the board's jump";
    ASSERT_TRUE(Shot("05-solved"));
    RunFor(0.5);
    // The two waits bracket the request: none 0.3 s after the solve, one by 0.8 s, with 0.55 s
    // expected in between.
    ASSERT_EQ(meta->Requested("OMBLevelCompletePopup"), 1);
    EXPECT_NEAR(meta->AskedAt("OMBLevelCompletePopup") - solvedAt, 0.55, 0.05);
    const std::vector<std::string> solved = TileTexts();
    for (size_t i = 0; i < solved.size(); ++i)
        EXPECT_EQ(solved[i], engine::Utf32ToUtf8(std::u32string(1, State().phraseSlotCorrectValue[i]))) << i;

    // ---- a new level: a wrong guess, revealed ----
    OMBGameplayUIController& next = Stage(6);
    ASSERT_TRUE(game->currentGame && game->currentGame->levelData);
    EXPECT_EQ(State().levelData->id, "EN-0006");
    RunFor(0.8);
    ASSERT_TRUE(TapSolve());
    ASSERT_TRUE(game->IsSolveModeOn);
    const size_t slots = State().phraseSlotState.size();
    // Puts Z in each slot, or Q where the answer is Z, so no position can be right by chance:
    // "ZOO" would be typed as "QZZ".
    for (size_t i = 0; i < slots; ++i) ASSERT_TRUE(TapKey(State().phraseSlotCorrectValue[i] == U'Z' ? U'Q' : U'Z'));
    RunFor(0.4);
    ASSERT_TRUE(TapSolve());
    RunFor(0.3);
    EXPECT_FALSE(GameMaskOverlay::Instance()->IsEnabled()) << "the overlay is gone";
    // The flag and the visible state are checked separately, since a panel could be marked as
    // shown without appearing.
    ASSERT_TRUE(next.incorrectGuessDisplay->isShown);
    EXPECT_TRUE(Shows(next.incorrectGuessDisplay.get()));
    EXPECT_FALSE(next.solveRowCanvasGroup->interactable());
    ASSERT_TRUE(Shot("06-incorrect-guess"));

    // Giving up through the reveal button ends the level without stars, yet still confirms the
    // slots and removes the save.
    ASSERT_TRUE(Tap(next.incorrectGuessDisplay->buttonRevealAnswer->gameObject()));
    RunFor(0.5);
    EXPECT_FALSE(next.incorrectGuessDisplay->isShown);
    ASSERT_TRUE(Shows(next.levelFailDisplay.get())) << "the level ends on the level-fail panel";
    EXPECT_EQ(Text(next.levelFailDisplay->starsEarnedLabel.get()), "+ 0");
    EXPECT_TRUE(State().hasCollectedChest);
    for (size_t i = 0; i < slots; ++i) EXPECT_EQ(State().phraseSlotState[i], OMBLetterSlotState::Confirmed) << i;
    EXPECT_FALSE(CPlayerPrefs::HasKey("OMBGPSen")) << "the level's save is gone";
    ASSERT_TRUE(Shot("07-level-fail"));
}

}  // namespace
}  // namespace phrase_test
