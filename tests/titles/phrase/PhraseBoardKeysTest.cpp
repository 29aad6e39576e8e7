// The phrase board and keyboard on the real screen of the game scene: rows
// that keep words whole, tile sizes, a resumed level, the letter animations,
// the solve caret, and the keys' build, tints and first-level marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/media/ParticleSystem.h"
#include "core/util/WidgetStyle.h"
#include "engine/ui/Layout.h"
#include <cstring>
#include "tests/titles/phrase/PhraseScreenFixture.h"

namespace phrase_test {
namespace {

// Stages a level on the real game screen, feeds it letters and reads back the state of the widgets
// themselves. Letters go in through the game controller or as taps on keys, and RunFor then
// advances the animations before tiles are read. Spaces have their own list of gap tiles, so the
// tests use one index for a letter's tile and for its entry in phraseSlotState. The keyboard tests
// need no helpers of their own and use the screen fixture under an alias.
class PhraseBoard : public PhraseScreenTest {
protected:
    // Slots per row, gaps included.
    std::vector<int> RowSlots() const {
        std::vector<int> out;
        // A row that is gone counts as -1, which no expected list holds, so the comparison fails
        // instead of following a null pointer.
        for (const auto& row : screen->answerDisplay->spawnedWordRows)
            out.push_back(row ? row->transform().childCount() : -1);
        return out;
    }
    // The checked at() throws on an index past the last letter, so a missing tile ends the test
    // instead of reading stray memory.
    OMBAnswerTile& Tile(size_t i) const { return *screen->answerDisplay->spawnedTiles.at(i); }
    // Reads the scale of the letter inside the tile, not of the tile: 1 at rest and less while a
    // letter grows in or shrinks away.
    static float TextScale(const OMBAnswerTile& t) { return t.myText->transform().localScale().x; }
};

TEST_F(PhraseBoard, RowsKeepWordsWholeAndSizeTheirTiles) {
    // The counts follow from the row breaks. The first phrase splits into "A stitch" (1+1+6 = 8),
    // "in time" (2+1+4 = 7) and "saves nine" (5+1+4 = 10). Of its five spaces two fall on row
    // breaks, which leaves 3 gaps and 22 letter tiles.
    struct Case {
        const char* phrase;
        std::vector<int> rows;
        int widest;
        size_t tiles;
        size_t gaps;
    };
    const Case cases[] = {
        {"A stitch in time saves nine", {8, 7, 10}, 10, 22, 3},
        {"Incomprehension", {15}, 15, 15, 0},
        {"Good food", {9}, 9, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        StageWith(5, c.phrase);
        RunFor(0.1);
        OMBAnswerDisplay& board = *screen->answerDisplay;
        EXPECT_EQ(RowSlots(), c.rows);
        EXPECT_EQ(board.widestRowSlotCount, c.widest);
        EXPECT_EQ(board.spawnedTiles.size(), c.tiles);
        EXPECT_EQ(board.spawnedSpacingTiles.size(), c.gaps) << "a gap between words of one row only";
        // The edge: the narrowest of the limit, the widest row's share and the rows' share.
        const engine::Rect area = board.wordRowParent->rect();
        // Both shares take off 20 for the border and the spacing between neighbours. With a widest
        // row of 10 slots that is (width - 20 - 54) / 10, and with three rows (height - 20 - 24) /
        // 3.
        const float w = (area.width - 20 - 6 * (c.widest - 1)) / static_cast<float>(c.widest);
        const float h = (area.height - 20 - 12 * (static_cast<float>(c.rows.size()) - 1)) / static_cast<float>(c.rows.size());
        EXPECT_FLOAT_EQ(board.TileEdge(), std::min({108.0f, w, h}));
        // Only the 15-slot word passes this guard; rows of ten slots or fewer are not required to
        // fall below the 108 limit.
        if (c.widest > 10) EXPECT_LT(board.TileEdge(), 108) << "a long word shrinks every tile";
        for (const auto& tile : board.spawnedTiles) {
            // A tile's rect is a result of the layout pass, so the pass runs before the width is
            // read.
            engine::UiSystem::UpdateLayoutAndOrder();
            EXPECT_FLOAT_EQ(tile->gameObject().GetComponent<engine::RectTransform>()->rect().width, board.TileEdge());
        }
        // Gaps are hidden by alpha and stay children of their row, which is why RowSlots counts
        // them.
        for (const auto& gap : board.spawnedSpacingTiles)
            EXPECT_FLOAT_EQ(gap->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 0) << "gaps are invisible";
    }
}

TEST_F(PhraseBoard, AResumedLevelShowsItsLettersAtOnceAndAnimatesThemOnce) {
    StageWith(5, "A stitch in time saves nine");
    RunFor(0.5);
    for (char32_t c : {U'S', U'C', U'H'}) game->OnLetterPressed(c);
    // S fills three slots (one in "stitch", two in "saves"), C and H one each: 3 + 1 + 1 = 5.
    ASSERT_EQ(std::count(State().phraseSlotState.begin(), State().phraseSlotState.end(), OMBLetterSlotState::Confirmed), 5);

    // The scene again, as after leaving: the level resumes from its save.
    Stage(5, true);
    ASSERT_EQ(std::count(State().phraseSlotState.begin(), State().phraseSlotState.end(), OMBLetterSlotState::Confirmed), 5);
    std::vector<size_t> shown;
    for (size_t i = 0; i < screen->answerDisplay->spawnedTiles.size(); ++i) {
        const bool confirmed = State().phraseSlotState[i] == OMBLetterSlotState::Confirmed;
        EXPECT_EQ(Tile(i).ShownText().empty(), !confirmed) << "tile " << i << " shows at once";
        // The text is already there while the flag is still false: a resumed letter is shown
        // without counting as animated, and the refresh further down depends on that.
        EXPECT_FALSE(Tile(i).displayingLetter) << i;
        if (confirmed) shown.push_back(i);
    }
    RunFor(1);
    // The first refresh plays the letter animation on them, once.
    game->OnLetterPressed(U'Q');
    // Q is not in the phrase, so no tile gains a letter and the press serves only as a refresh.
    // The scale is read with no time passed, while the animation is still at its start.
    for (size_t i : shown) {
        EXPECT_TRUE(Tile(i).displayingLetter) << i;
        EXPECT_LT(TextScale(Tile(i)), 0.5f) << "tile " << i << " scales its letter in";
    }
    RunFor(0.4);
    for (size_t i : shown) EXPECT_FLOAT_EQ(TextScale(Tile(i)), 1) << i;
    // Z misses as well and refreshes the board again. A restarted animation would show here as a
    // scale below 0.5, as it did right after Q.
    game->OnLetterPressed(U'Z');
    for (size_t i : shown) EXPECT_FLOAT_EQ(TextScale(Tile(i)), 1) << "no second animation, tile " << i;
}

TEST_F(PhraseBoard, BackspaceShrinksTheLastTypedTileThenBlanksIt) {
    StageWith(5, "Time flies");
    RunFor(0.5);
    game->SolveModeEnter(false);
    game->OnLetterPressed(U'T');
    game->OnLetterPressed(U'I');
    RunFor(0.4);
    EXPECT_EQ(Tile(1).ShownText(), "I");
    game->OnLetterPressed(OMBKeyboard::KEY_BACKSPACE);
    // The two waits bracket the animation: it must still be running after 0.15 s and be over after
    // 0.35 s in total.
    RunFor(0.15);
    EXPECT_EQ(Tile(1).ShownText(), "I") << "the letter shrinks first";
    EXPECT_GT(TextScale(Tile(1)), 0);
    EXPECT_LT(TextScale(Tile(1)), 1);
    RunFor(0.2);
    EXPECT_EQ(Tile(1).ShownText(), "") << "the tile is blank once the shrink ends";
    EXPECT_EQ(Tile(0).ShownText(), "T");
    // Two typed letters put the caret at 2, and the backspace brings it back to the slot it
    // emptied.
    EXPECT_EQ(game->CaretIndex, 1);
    EXPECT_TRUE(Tile(1).IsHighlighted());
}

TEST_F(PhraseBoard, ABoughtPlainLetterShowsTheAccentedSlot) {
    StageWith(5, "Café crème");
    RunFor(0.5);
    game->OnLetterPressed(U'E');
    RunFor(0.4);
    // One press of E fills three slots, each with its own accent. Counted without the space, the
    // letters are C0 A1 F2 É3 C4 R5 È6 M7 E8.
    EXPECT_EQ(Tile(3).ShownText(), "É");
    EXPECT_EQ(Tile(6).ShownText(), "È");
    EXPECT_EQ(Tile(8).ShownText(), "E");
}

TEST_F(PhraseBoard, OnlySolveModeHighlightsTheCaretTile) {
    StageWith(5, "Time flies");
    RunFor(0.5);
    // Collects all highlighted tiles, so comparing with a list of one also proves that no second
    // tile is lit.
    const auto highlighted = [this] {
        std::vector<size_t> out;
        for (size_t i = 0; i < screen->answerDisplay->spawnedTiles.size(); ++i)
            if (Tile(i).IsHighlighted()) out.push_back(i);
        return out;
    };
    game->OnLetterPressed(U'T');
    EXPECT_TRUE(highlighted().empty()) << "buy mode";
    ASSERT_TRUE(TapSolve());
    // The bought T already fills slot 0, so the caret starts on slot 1, the first open one.
    EXPECT_EQ(highlighted(), std::vector<size_t>{1});
    // X is wrong for this slot, yet typing it still moves the caret on: solve mode does not judge
    // single letters.
    game->OnLetterPressed(U'X');
    EXPECT_EQ(highlighted(), std::vector<size_t>{2});
    ASSERT_TRUE(Tap(screen->buttonExitSolve->gameObject()));
    EXPECT_FALSE(game->IsSolveModeOn);
    EXPECT_TRUE(highlighted().empty()) << "after solve mode";
    // The taken-back X may still be shrinking when this is read, so either a blank tile or a
    // letter below full scale passes.
    EXPECT_EQ(Tile(1).ShownText().empty() || TextScale(Tile(1)) < 1, true) << "typed letters were taken back";
}

// ---- the keyboard ----

using PhraseKeyboard = PhraseScreenTest;

TEST_F(PhraseKeyboard, BuildsItsKeysOnceInThreeRows) {
    OMBGameplayUIController& ui = StageWith(5, "Good food");
    OMBKeyboard& keyboard = *ui.keyBoard;
    EXPECT_TRUE(keyboard.setup) << "UpdateKeyboard built the keys before anything else asked";
    // Walks the key objects under each row instead of the keyboard's own table, so a surplus set
    // of keys in the scene would be seen.
    const auto rowKeys = [&] {
        std::vector<std::vector<char32_t>> rows;
        for (const auto& row : keyboard.keyRows) {
            rows.emplace_back();
            for (int i = 0; i < row->childCount(); ++i)
                rows.back().push_back(row->GetChild(i)->gameObject().GetComponent<OMBKeyButton>()->KeyChar);
        }
        return rows;
    };
    EXPECT_EQ(rowKeys(), OMBKeyboard::LettersPerRow());
    // Asks for the build again directly, and the press after it refreshes the keyboard; neither
    // may add keys.
    keyboard.SetupNewKeyboard();
    game->OnLetterPressed(U'G');
    EXPECT_EQ(rowKeys(), OMBKeyboard::LettersPerRow()) << "no second set of keys";
    EXPECT_EQ(keyboard.keyboardKeys.size(), 28u);
    // A reset makes the bought G active again but leaves its colour, so state and tint must be
    // checked apart.
    keyboard.ResetKeyboard();
    EXPECT_EQ(keyboard.Key(U'G')->myState, OMBKeyButton::KeyState::Active);
    EXPECT_EQ(keyboard.Key(U'G')->buttonImage->color(), keyboard.Key(U'G')->buttonCorrectColor) << "the tint stays";
}

TEST_F(PhraseKeyboard, TintsBoughtLettersByThePhraseAndItsPlainForm) {
    struct Case {
        const char* phrase;
        char32_t letter;
        bool correct;
    };
    // É counts as E. "Große Freude" has no S of its own, so S is right only because ß has the
    // plain form SS, and Z stays wrong.
    const Case cases[] = {
        {"Café au lait", U'E', true},
        {"Große Freude", U'S', true},
        {"Große Freude", U'Z', false},
        {"Good food", U'G', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phrase) + " / " + engine::Utf32ToUtf8(std::u32string(1, c.letter)));
        OMBGameplayUIController& ui = StageWith(5, c.phrase);
        ASSERT_TRUE(TapKey(c.letter));
        OMBKeyButton& key = *ui.keyBoard->Key(c.letter);
        EXPECT_EQ(key.myState, OMBKeyButton::KeyState::Purchased);
        EXPECT_EQ(key.buttonImage->color(), c.correct ? key.buttonCorrectColor : key.buttonWrongColor);
        // A bought key is locked whether it was right or wrong, so the same letter can't be bought
        // twice.
        EXPECT_FALSE(key.myButton->interactable());
    }
    EXPECT_EQ(screen->keyBoard->Key(U'A')->buttonCorrectColor, WidgetStyle::Hex(0x7BD389));
    EXPECT_EQ(screen->keyBoard->Key(U'A')->buttonWrongColor, WidgetStyle::Hex(0x8C8C8C));
}

TEST_F(PhraseKeyboard, TheFirstLevelOnlyTakesThePhrasesLetters) {
    OMBGameplayUIController& ui = StageWith(1, "Good food");
    OMBKeyboard& keyboard = *ui.keyBoard;
    // The asked letter is read from the state, since the test accepts any of the phrase's four
    // different letters G, O, D and F.
    const char32_t asked = State().currentTutorialLetter;
    ASSERT_NE(std::u32string(U"GODF").find(asked), std::u32string::npos);
    for (const auto& [c, key] : keyboard.keyboardKeys) {
        // The quit and backspace keys are in this loop too. Their codes are not in "GODF", so they
        // must be locked and must not glow.
        const bool inPhrase = std::u32string(U"GODF").find(c) != std::u32string::npos;
        EXPECT_EQ(key->myButton->interactable(), inPhrase) << static_cast<int>(c);
        EXPECT_EQ(key->glowAnim->isPlaying(), c == asked) << static_cast<int>(c);
    }
    EXPECT_FALSE(keyboard.Key(OMBKeyboard::KEY_QUIT)->myButton->interactable());
    EXPECT_FALSE(keyboard.Key(OMBKeyboard::KEY_BACKSPACE)->myButton->interactable());
    EXPECT_EQ(Text(ui.tutorialText.get()),
              "Tap letters to guess the phrase.\nTap " + engine::Utf32ToUtf8(std::u32string(1, asked)) + " now!");
    EXPECT_TRUE(Shows(ui.tutorialText.get()));
    EXPECT_FLOAT_EQ(ui.topBarCanvasGroup->alpha(), 0);
    EXPECT_FALSE(ui.solveRowCanvasGroup->interactable());

    // The asked letter moves on with every right tap.
    ASSERT_TRUE(TapKey(asked));
    // Three of the four letters are still hidden after one right tap, so there is always another
    // one to ask for here.
    const char32_t next = State().currentTutorialLetter;
    EXPECT_NE(next, asked);
    EXPECT_TRUE(keyboard.Key(next)->glowAnim->isPlaying());
    EXPECT_FALSE(keyboard.Key(asked)->glowAnim->isPlaying());
    EXPECT_NE(Text(ui.tutorialText.get()).find("Tap " + engine::Utf32ToUtf8(std::u32string(1, next)) + " now!"),
              std::string::npos);
}

}  // namespace
}  // namespace phrase_test
