/*
 * Checks that a generated crossword reaches the screen intact: the board keeps its rules over many
 * seeds, and the display built from it shows the same cells, letters and figures. Data runs one
 * way, from Generate to the finished board and from there through Setup into the grid's child
 * objects and two text fields. The cell checks read those children back by index, so they depend
 * on row order and on the board's width as the column count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Screenshots.h"
#include "tests/titles/phrase/CrosswordChecks.h"
#include "titles/phrase/crossword/CrosswordDisplay.h"
#include "titles/phrase/crossword/CrosswordGenerator.h"

namespace {

using CrosswordCreator::Crossword::Crossword;
using CrosswordCreator::Crossword::CrosswordDisplay;
using CrosswordCreator::Crossword::CrosswordGenerator;

class CrosswordLayout : public hbtest::GameTest {
protected:
    CrosswordDisplay& OpenDisplay() {
        engine::GameObject* go = engine::Templates::Instantiate(CrosswordDisplay::kTemplatePath);
        EXPECT_NE(go, nullptr);
        auto* display = go->GetComponent<CrosswordDisplay>();
        EXPECT_NE(display, nullptr);
        return *display;
    }

    // Checks the grid against the board: one cell per window cell named "j,i",
    // in row order, with its letter and the alpha of an empty or filled cell.
    static void ExpectCellsMatch(const CrosswordDisplay& display, const Crossword& board) {
        ASSERT_TRUE(display.this_grid);
        EXPECT_EQ(display.this_grid->constraintCount(), board.Width());
        engine::Transform& grid = display.this_grid->transform();
        // The count is asserted first because the loop below fetches children by index. The index
        // is i * width + j: on a board 4 wide, cell 1,2 is child 2 * 4 + 1 = 9.
        ASSERT_EQ(grid.childCount(), board.Width() * board.Height());
        for (int i = 0; i < board.Height(); ++i)
            for (int j = 0; j < board.Width(); ++j) {
                engine::GameObject& cell = grid.GetChild(i * board.Width() + j)->gameObject();
                EXPECT_EQ(cell.name(), std::to_string(j) + "," + std::to_string(i));
                auto* text = cell.GetComponentInChildren<engine::Text>();
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text(), std::string(1, board(j, i)));
                auto* image = cell.GetComponent<engine::Image>();
                ASSERT_NE(image, nullptr);
                EXPECT_FLOAT_EQ(image->rendererAlpha(), board(j, i) == Crossword::EMPTY ? 0.5f : 1.0f) << cell.name();
            }
    }
};

TEST_F(CrosswordLayout, PlacesCrossingWordsOnTheBoard) {
    const std::vector<std::string> input{"PHRASE", "SOLVE", "TOKEN", "LETTER", "HINT"};
    CrosswordGenerator generator;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        std::vector<std::string> words = input;
        generator.Generate(words, 12, 12);
        const Crossword& board = generator.GetBoard();
        EXPECT_LE(board.Width(), 12);
        EXPECT_LE(board.Height(), 12);
        EXPECT_GE(board.Width(), board.Height());  // a tall window is turned across
        EXPECT_GE(board.WordTuples.size(), 2u);
        crosswordtest::ExpectBoardMatchesWords(board);
        // The first word has nothing to cross, hence the minus one: four placed words need at
        // least three crossings.
        EXPECT_GE(crosswordtest::ExpectCrossingsShareLetters(board), static_cast<int>(board.WordTuples.size()) - 1)
            << "each later word crosses a placed one\n" << board.ToString();
        EXPECT_EQ(generator.usedAllWords(), generator.droppedWords.empty());
        // The three outcomes together must account for the five input words. A word still queued
        // at the end counts as unplaced, not as dropped.
        EXPECT_EQ(board.WordTuples.size() + generator.droppedWords.size() + generator.unplacedWords.size(), input.size());
    }

    engine::Random::InitState(11);
    std::vector<std::string> words = input;
    generator.Generate(words, 12, 12);
    const Crossword& board = generator.GetBoard();
    CrosswordDisplay& display = OpenDisplay();
    // Setup takes the empty share as a fraction of the window, so 4 free cells of 9 would be
    // passed as about 0.44.
    const float empty = static_cast<float>(board.CountFreeSpaces()) / static_cast<float>(board.Width() * board.Height());
    display.Setup(board, empty, generator.droppedWords);
    ExpectCellsMatch(display, board);
    const auto frame = hbtest::SaveScreenshot(engine(), "crossword_layout", 2);
    EXPECT_TRUE(std::filesystem::exists(hbtest::ScreenshotPath("crossword_layout")));
    // The letter tiles' white shows on the board's purple.
    EXPECT_GT(hbtest::PixelsNear(frame, 0xFFFFFF, 0.1f, 0.9f, 8), 1000);
}

TEST_F(CrosswordLayout, DisplayShowsEmptyShareAndDroppedWords) {
    struct Case {
        float share;
        std::vector<std::string> dropped;
        const char* percent;
        const char* droppedText;
    };
    // The share is shown as a percentage, with a decimal where there is one, and it is taken as
    // passed: the board here holds CAT alone, with no empty cell, yet the text follows the
    // argument.
    const Case cases[] = {
        {0.255f, {}, "25.5% empty", "no dropped words"},
        {0.5f, {"XYZ"}, "50% empty", "dropped words: XYZ"},
        {0.125f, {"QUIZ", "JAZZ"}, "12.5% empty", "dropped words: QUIZ JAZZ"},
    };
    Crossword board(6, 6);
    board.PlaceWord({"CAT", board.xOffset, board.yOffset, 0});
    CrosswordDisplay& display = OpenDisplay();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // The same display is filled again in each pass, so the old texts must be replaced.
        display.Setup(board, c.share, c.dropped);
        EXPECT_EQ(display.percent_whitespace->text(), c.percent);
        EXPECT_EQ(display.unused_words->text(), c.droppedText);
    }
}

TEST_F(CrosswordLayout, GridHasOneColumnPerBoardColumn) {
    // A 4 wide, 3 high window: rows must hold Width cells, not Height.
    Crossword board(10, 10);
    const int ox = board.xOffset, oy = board.yOffset;
    // HINT runs across and TOE runs down from its T, at index 3. The unequal sides matter, because
    // a square board would hide a mix-up of width and height.
    board.PlaceWord({"HINT", ox, oy, 0});
    board.PlaceWord({"TOE", ox + 3, oy, 1});
    ASSERT_EQ(board.Width(), 4);
    ASSERT_EQ(board.Height(), 3);
    CrosswordDisplay& display = OpenDisplay();
    display.Setup(board, 0.5f, {});
    // A second Setup replaces the cells instead of adding to them.
    display.Setup(board, 0.5f, {});
    ExpectCellsMatch(display, board);
    Step(2);

    engine::Transform& grid = display.this_grid->transform();
    auto position = [&](int j, int i) {
        return static_cast<engine::RectTransform&>(*grid.GetChild(i * board.Width() + j)).anchoredPosition();
    };
    for (int i = 0; i < board.Height(); ++i)
        for (int j = 1; j < board.Width(); ++j) {
            EXPECT_GT(position(j, i).x, position(j - 1, i).x) << j << "," << i;
            EXPECT_FLOAT_EQ(position(j, i).y, position(0, i).y) << j << "," << i;
        }
    // y grows upwards in anchored positions, so each row further down must have a smaller y than
    // the one before.
    for (int i = 1; i < board.Height(); ++i) EXPECT_LT(position(0, i).y, position(0, i - 1).y);
    EXPECT_FLOAT_EQ(position(0, 1).x, position(0, 0).x);
}

}  // namespace
