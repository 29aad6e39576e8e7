/*
 * Tests the crossword board and generator, from the state of single cells up to whole seeded
 * layouts. Board tests put words down with PlaceWord and then query cells around them, in
 * coordinates taken relative to the start cell in xOffset and yOffset. Generator tests pass a word
 * list to Generate, which shuffles and lays it, and then check how the words divide into placed,
 * dropped and unplaced ones. The random source and the list of crosspoints are shared beyond a
 * single board, so both have to be reset between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "tests/support/GameFixture.h"
#include "tests/titles/phrase/CrosswordChecks.h"
#include "titles/phrase/crossword/CrosswordGenerator.h"

namespace {

using CrosswordCreator::Crossword::Crossword;
using CrosswordCreator::Crossword::CrosswordGenerator;
using CrosswordCreator::Crossword::WordTuple;

// Every draw gives the same raw value: 0 picks across and the first candidate,
// 1 picks down.
class FixedRandom : public engine::Random {
public:
    explicit FixedRandom(int value) : Random(1), value_(value) {}

protected:
    int Sample31() override { return value_; }

private:
    int value_;
};

class CrosswordTest : public hbtest::GameTest {
protected:
    // A test may register a FixedRandom that lives on its stack. A failed ASSERT leaves the test
    // before its own reset, so the shared pointer is cleared here as well, before the base
    // teardown runs.
    void TearDown() override {
        engine::Random::SetShared(nullptr);
        GameTest::TearDown();
    }
};

TEST_F(CrosswordTest, SingleWordIsPlacedAtTheCentreAndTrimmedToTheCorner) {
    for (int draw : {0, 1}) {
        SCOPED_TRACE(draw == 0 ? "across" : "down");
        FixedRandom source(draw);
        engine::Random::SetShared(&source);

        Crossword board(10, 8);
        ASSERT_TRUE(board.AddWord("HELLO"));
        const WordTuple& placed = board.WordTuples.at("HELLO");
        EXPECT_EQ(placed.x, board.wDataMax / 2);
        EXPECT_EQ(placed.y, board.hDataMax / 2);
        EXPECT_EQ(placed.dir, draw);

        CrosswordGenerator generator;
        std::vector<std::string> words{"HELLO"};
        generator.Generate(words, 10, 8);
        EXPECT_TRUE(generator.droppedWords.empty());
        EXPECT_TRUE(generator.usedAllWords());
        EXPECT_TRUE(generator.unplacedWords.empty());
        Crossword& trimmed = generator.GetBoard();
        const WordTuple& wt = trimmed.WordTuples.at("HELLO");
        // A down word has a window taller than wide, so it is turned across.
        EXPECT_EQ(wt.x, 0);
        EXPECT_EQ(wt.y, 0);
        EXPECT_EQ(wt.dir, 0);
        EXPECT_EQ(trimmed.Width(), 5);
        EXPECT_EQ(trimmed.Height(), 1);
        EXPECT_EQ(trimmed.ToString(), "HELLO");
        crosswordtest::ExpectBoardMatchesWords(trimmed);
        // The source dies at the end of this loop pass, so it must be unregistered first.
        engine::Random::SetShared(nullptr);
    }
}

TEST_F(CrosswordTest, TrimTurnsATallBoardWithItsLetters) {
    Crossword board(10, 10);
    const int ox = board.xOffset, oy = board.yOffset;
    // TOKEN runs down from the start cell. Its K, at index 2, is the cell where KIT starts across,
    // which makes a window 3 wide and 5 high.
    board.PlaceWord({"TOKEN", ox, oy, 1});
    board.PlaceWord({"KIT", ox, oy + 2, 0});
    ASSERT_EQ(board.ToString(), "T  \nO  \nKIT\nE  \nN  ");
    board.Trim();
    EXPECT_EQ(board.Width(), 5);
    EXPECT_EQ(board.Height(), 3);
    // Turning swaps x and y and flips the directions: the first column becomes the first row, and
    // KIT moves from 0,2 across to 2,0 down.
    EXPECT_EQ(board.ToString(), "TOKEN\n  I  \n  T  ");
    const auto& token = board.WordTuples.at("TOKEN");
    EXPECT_EQ(token.x, 0);
    EXPECT_EQ(token.y, 0);
    EXPECT_EQ(token.dir, 0);
    const auto& kit = board.WordTuples.at("KIT");
    EXPECT_EQ(kit.x, 2);
    EXPECT_EQ(kit.y, 0);
    EXPECT_EQ(kit.dir, 1);
    crosswordtest::ExpectBoardMatchesWords(board);
    // The window has 15 cells and the words fill 5 + 3 - 1 = 7, as they share the K.
    EXPECT_EQ(board.CountFreeSpaces(), 8);
    // A wide board keeps its letters where they are.
    Crossword wide(10, 10);
    wide.PlaceWord({"KIT", wide.xOffset, wide.yOffset, 0});
    wide.Trim();
    EXPECT_EQ(wide.ToString(), "KIT");
    EXPECT_EQ(wide.WordTuples.at("KIT").dir, 0);
}

TEST_F(CrosswordTest, WordWithoutACommonLetterIsDroppedAfterAFullRoundOfRetries) {
    engine::Random::InitState(3);
    CrosswordGenerator generator;
    std::vector<std::string> words{"ABC", "XYZ"};
    // Generate shuffles the caller's vector in place, so words[0] is the word laid first and
    // words[1] the one that found no letter to cross. The checks below therefore go by position.
    generator.Generate(words, 12, 12);
    ASSERT_EQ(generator.droppedWords.size(), 1u);
    EXPECT_EQ(generator.droppedWords[0], words[1]);
    EXPECT_FALSE(generator.usedAllWords());
    EXPECT_TRUE(generator.unplacedWords.empty());
    ASSERT_EQ(generator.GetBoard().WordTuples.size(), 1u);
    EXPECT_TRUE(generator.GetBoard().WordTuples.count(words[0]));

    // With a third word the retry count tells a retry from a drop: a word that
    // cannot cross is queued again while others still fit.
    bool sawMisfitFirst = false, sawMisfitLater = false;
    // The seed decides which word comes first. The flags checked after the loop prove that both
    // orders turned up, so neither branch goes untested.
    for (int seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        std::vector<std::string> three{"ABC", "XYZ", "CAB"};
        generator.Generate(three, 12, 12);
        const auto& placed = generator.GetBoard().WordTuples;
        if (three[0] == "XYZ") {
            sawMisfitFirst = true;
            // Both others fail in turn; the first to exceed the queue is dropped
            // and the last is left queued, neither placed nor dropped.
            EXPECT_EQ(generator.droppedWords, std::vector<std::string>{three[1]});
            EXPECT_EQ(generator.unplacedWords, std::vector<std::string>{three[2]});
            EXPECT_EQ(placed.size(), 1u);
        } else {
            // ABC and CAB have letters in common and cross whichever comes first. XYZ uses up its
            // retries and is dropped, which leaves the queue empty.
            sawMisfitLater = true;
            EXPECT_EQ(generator.droppedWords, std::vector<std::string>{"XYZ"});
            EXPECT_TRUE(generator.unplacedWords.empty());
            EXPECT_EQ(placed.size(), 2u);
            EXPECT_TRUE(placed.count("ABC") && placed.count("CAB"));
        }
        crosswordtest::ExpectBoardMatchesWords(generator.GetBoard());
    }
    EXPECT_TRUE(sawMisfitFirst);
    EXPECT_TRUE(sawMisfitLater);
}

// Hand-built boards around "CAT" across at the centre: can a probe word cross?
struct PlacementCase {
    const char* name;
    std::vector<WordTuple> extra;  // placed after CAT, relative to its first letter
    std::string word;
    // letterindex is the position in the probe word of the letter that lands on this cell, so the
    // word starts that many cells earlier: SAT through its A starts one row above CAT.
    int dx, dy, dir, letterindex;  // the probe letter's cell, relative to CAT's C
    bool expected;
    int limit = 10;
};

TEST_F(CrosswordTest, PlacementRulesRefuseBadCrossings) {
    // The probes run down through the A of CAT, at 1,0. ASK covers rows 0 to 2, so its K lies
    // beside the Z of ZIP at 2,2, while AS ends at row 1 and stays clear. The cells just before
    // and after a word must be usable too: with a limit of 4, ABC ends at row 2 and needs row 3,
    // which fits, but ABCD ends at row 3 and needs row 4, which does not.
    const std::vector<PlacementCase> cases = {
        {"plain crossing", {}, "AS", 1, 0, 1, 0, true},
        {"crossing from above", {}, "SAT", 1, 0, 1, 1, true},
        {"letter beside a parallel word", {{"ZIP", 2, 2, 1}}, "ASK", 1, 0, 1, 0, false},
        {"shorter word clear of the parallel word", {{"ZIP", 2, 2, 1}}, "AS", 1, 0, 1, 0, true},
        {"cell after the last letter filled", {{"PO", 1, 2, 0}}, "AS", 1, 0, 1, 0, false},
        {"cell before the first letter filled", {{"PO", 0, -2, 0}}, "SA", 1, 0, 1, 1, false},
        {"letter differs from the crossed one", {}, "OS", 1, 0, 1, 0, false},
        {"within a 4-high limit", {}, "ABC", 1, 0, 1, 0, true, 4},
        {"past the lower limit", {}, "ABCDE", 1, 0, 1, 0, false, 4},
        {"last letter on the limit leaves no valid end cell", {}, "ABCD", 1, 0, 1, 0, false, 4},
        {"past the upper limit", {}, "WXYZA", 1, 0, 1, 4, false, 4},
        {"upwards within the limit", {}, "XYA", 1, 0, 1, 2, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Crossword board(c.limit, c.limit);
        const int ox = board.xOffset, oy = board.yOffset;
        board.PlaceWord({"CAT", ox, oy, 0});
        for (WordTuple wt : c.extra) {
            wt.x += ox;
            wt.y += oy;
            board.PlaceWord(wt);
        }
        EXPECT_EQ(board.CanPlaceWord(c.word, ox + c.dx, oy + c.dy, c.dir, c.letterindex), c.expected)
            << board.ToString();
        // AddWord agrees when the probe is the only way to cross.
        if (c.extra.empty()) {
            // A refusal concerns one crossing, and AddWord may find another: ABCD is refused
            // through its A with a limit of 4, yet its C could cross the C of CAT on rows -2 to 1.
            // Refused probes therefore make no demand on the result.
            const bool added = board.AddWord(c.word);
            if (c.expected) {
                EXPECT_TRUE(added);
            }
        }
    }
}

TEST_F(CrosswordTest, CrossingBlocksItsCellCornersAndSandwichedSides) {
    Crossword board(10, 10);
    const int ox = board.xOffset, oy = board.yOffset;
    board.PlaceWord({"CAT", ox, oy, 0});
    EXPECT_EQ(Crossword::Crosspoint::Count(), 3);
    board.PlaceWord({"ARE", ox + 1, oy, 1});

    struct Cell {
        const char* what;
        int dx, dy;
        bool available;
    };
    // Offsets count from the C of CAT, so ARE has its A at 1,0, its R at 1,1 and its E at 1,2. The
    // cells below C and T would each touch letters of both words.
    const Cell cells[] = {
        {"the crossing", 1, 0, false},
        {"letter corner below left", 0, 1, false},
        {"letter corner below right", 2, 1, false},
        {"sandwiched letter below", 1, 1, false},
        {"cell before the down word", 1, -1, false},
        {"cell after the down word", 1, 3, false},
        {"open corner above left", 0, -1, true},
        {"open corner above right", 2, -1, true},
        {"side letter left, open above", 0, 0, true},
        {"side letter right, open above", 2, 0, true},
        {"last letter of the down word", 1, 2, true},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board.AvailableAt(ox + c.dx, oy + c.dy), c.available);
        // An unavailable cell must have no crosspoint. The reverse is not checked, because an
        // available cell can be empty and then has no letter to cross.
        if (!c.available) {
            EXPECT_EQ(Crossword::Crosspoint::GetAt(ox + c.dx, oy + c.dy), nullptr);
        }
    }
    // C and T still take a down word, E an across one.
    ASSERT_EQ(Crossword::Crosspoint::Count(), 3);
    const auto* e = Crossword::Crosspoint::GetAt(ox + 1, oy + 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->l, 'E');
    // dir is the direction of the word that may still cross here, not of the word the letter
    // belongs to: E ends a down word and takes an across one.
    EXPECT_EQ(e->dir, 0);
    EXPECT_EQ(Crossword::Crosspoint::GetAt(ox, oy)->dir, 1);
}

TEST_F(CrosswordTest, CrosspointListOperations) {
    using CP = Crossword::Crosspoint;
    EXPECT_EQ(CP::Count(), 0);  // cleared with the class-wide state
    CP::Add(1, 2, 'A', 0);
    CP::Add(3, 4, 'B', 1);
    // A second entry for the same cell is accepted. GetAt finds the older one and Remove takes out
    // just that one, so C shows once A has gone.
    CP::Add(1, 2, 'C', 1);
    EXPECT_EQ(CP::Count(), 3);
    EXPECT_EQ(CP::Get(1).l, 'B');
    EXPECT_THROW(CP::Get(3), std::out_of_range);
    EXPECT_THROW(CP::Get(-1), std::out_of_range);
    ASSERT_NE(CP::GetAt(1, 2), nullptr);
    EXPECT_EQ(CP::GetAt(1, 2)->l, 'A');
    EXPECT_EQ(CP::GetAt(2, 1), nullptr);
    CP::Remove(1, 2);
    ASSERT_NE(CP::GetAt(1, 2), nullptr);
    EXPECT_EQ(CP::GetAt(1, 2)->l, 'C');
    CP::Remove(9, 9);
    EXPECT_EQ(CP::Count(), 2);
    CP::Clear();
    EXPECT_EQ(CP::Count(), 0);
    CP::Add(0, 0, 'Z', 0);  // left for the next test's reset to clear
}

TEST_F(CrosswordTest, CrosspointListStartsEmptyInEachTest) {
    // Runs after the operations test in the same process when both are selected.
    EXPECT_EQ(Crossword::Crosspoint::Count(), 0);
}

TEST_F(CrosswordTest, ValidPositionsStopAtTheLimits) {
    struct Case {
        const char* what;
        int dx, dy;
        bool valid;
    };
    const Case cases[] = {
        {"centre", 0, 0, true},
        {"last cell left", -4, 0, true},    {"past the left", -5, 0, false},
        {"last cell right", 4, 0, true},    {"past the right", 5, 0, false},
        {"last cell above", 0, -3, true},   {"past the top", 0, -4, false},
        {"last cell below", 0, 3, true},    {"past the bottom", 0, 4, false},
        {"unavailable inside", 1, 1, false},
    };
    // The start cell is the middle of the data array by integer division: 17 / 2 = 8 and 15 / 2 =
    // 7. The window begins as one cell, so a width limit of 5 leaves 4 more cells on either side
    // and a height limit of 4 leaves 3.
    Crossword board(5, 4);
    const int ox = board.xOffset, oy = board.yOffset;
    EXPECT_EQ(board.wDataMax, 17);
    EXPECT_EQ(board.hDataMax, 15);
    EXPECT_EQ(ox, 8);
    EXPECT_EQ(oy, 7);
    board.MarkUnavailable(ox + 1, oy + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board.IsValidPosition(ox + c.dx, oy + c.dy), c.valid);
    }
    // A wider window narrows the room on the far side.
    board.ExtendWindow(ox + 2, oy);
    // The window now spans ox to ox + 2, 3 of 5 columns. Two more fit on either side, so ox - 2
    // and ox + 4 are the outermost valid cells.
    EXPECT_FALSE(board.IsValidPosition(ox - 3, oy));
    EXPECT_TRUE(board.IsValidPosition(ox - 2, oy));
    EXPECT_TRUE(board.IsValidPosition(ox + 4, oy));
}

TEST_F(CrosswordTest, ExtendWindowGrowsTowardsTheCell) {
    struct Case {
        const char* what;
        int dx, dy;
        int xOffset, yOffset, xWindow, yWindow;  // offsets relative to the start
    };
    // Growth to the left or upwards moves the offset as well as enlarging the window, while growth
    // to the right or down leaves the offset alone: -2 gives offset -2 and width 3, +3 gives
    // offset 0 and width 4.
    const Case cases[] = {
        {"inside", 0, 0, 0, 0, 1, 1},
        {"left", -2, 0, -2, 0, 3, 1},
        {"above", 0, -3, 0, -3, 1, 4},
        {"right", 3, 0, 0, 0, 4, 1},
        {"below", 0, 2, 0, 0, 1, 3},
        {"above left", -1, -1, -1, -1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Crossword board(8, 8);
        const int ox = board.xOffset, oy = board.yOffset;
        board.ExtendWindow(ox + c.dx, oy + c.dy);
        EXPECT_EQ(board.xOffset - ox, c.xOffset);
        EXPECT_EQ(board.yOffset - oy, c.yOffset);
        EXPECT_EQ(board.xWindow, c.xWindow);
        EXPECT_EQ(board.yWindow, c.yWindow);
    }
}

TEST_F(CrosswordTest, CountFreeSpacesCountsTheWindowOnly) {
    Crossword board(10, 10);
    const int ox = board.xOffset, oy = board.yOffset;
    EXPECT_EQ(board.CountFreeSpaces(), 1);
    board.PlaceWord({"CAT", ox, oy, 0});
    board.PlaceWord({"ARE", ox + 1, oy, 1});
    EXPECT_EQ(board.Width(), 3);
    EXPECT_EQ(board.Height(), 3);
    EXPECT_EQ(board.CountFreeSpaces(), 4);
    board.board[static_cast<size_t>(ox + 5)][static_cast<size_t>(oy)] = 'Q';  // outside the window
    // Set counts from the window's corner, whereas the raw array above is indexed by absolute x
    // and then y.
    board.Set(0, 2, 'X');
    EXPECT_EQ(board.CountFreeSpaces(), 3);
    EXPECT_EQ(board.ToString(), "CAT\n R \nXE ");
}

TEST_F(CrosswordTest, GenerateShufflesTheKeptListAndReadsThroughTheOffset) {
    const std::vector<std::string> input{"PHRASE", "SOLVE", "TOKEN", "LETTER", "HINT", "SPELL", "RIDDLE"};
    bool reordered = false;
    for (int seed = 1; seed <= 5; ++seed) {
        engine::Random::InitState(seed);
        std::vector<std::string> words = input;
        CrosswordGenerator generator;
        generator.Generate(words, 12, 12);
        EXPECT_EQ(generator.Words(), words);
        EXPECT_TRUE(std::is_permutation(words.begin(), words.end(), input.begin(), input.end()));
        if (words != input) reordered = true;

        Crossword& board = generator.GetBoard();
        // Written through the window and read from the raw array, then the other way round. The
        // unequal indexes also reveal swapped x and y.
        board.Set(1, 2, '#');
        EXPECT_EQ(board.board[static_cast<size_t>(board.xOffset + 1)][static_cast<size_t>(board.yOffset + 2)], '#');
        board.board[static_cast<size_t>(board.xOffset + 2)][static_cast<size_t>(board.yOffset + 1)] = '%';
        EXPECT_EQ(board(2, 1), '%');
    }
    EXPECT_TRUE(reordered);

    CrosswordGenerator generator;
    EXPECT_THROW(generator.GetBoard(), std::logic_error);
}

TEST_F(CrosswordTest, RepeatedWordIsSkippedWithALogLine) {
    engine::Random::InitState(5);
    std::vector<std::string> words{"CAT", "ACT", "CAT", "TAN"};
    CrosswordGenerator generator;
    generator.Generate(words, 12, 12);
    // The repeat is removed from the caller's own vector, not just passed over during placement.
    EXPECT_EQ(words.size(), 3u);
    EXPECT_EQ(std::count(words.begin(), words.end(), "CAT"), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "\"CAT\" is repeated"));
    // The seed decides which words fit, so the three outcomes are merged: each distinct word must
    // turn up in one of them.
    std::set<std::string> all(generator.droppedWords.begin(), generator.droppedWords.end());
    all.insert(generator.unplacedWords.begin(), generator.unplacedWords.end());
    for (const auto& [word, wt] : generator.GetBoard().WordTuples) all.insert(word);
    EXPECT_EQ(all, (std::set<std::string>{"CAT", "ACT", "TAN"}));
}

TEST_F(CrosswordTest, SeededSourceGivesTheSameLayout) {
    const std::vector<std::string> input{"PHRASE", "SOLVE", "TOKEN", "LETTER", "HINT", "RIDDLE", "ANSWER"};
    // Reseeds and copies the input again, since a source that has moved on or a list already
    // shuffled would alter the second run.
    auto layout = [&](int seed) {
        engine::Random::InitState(seed);
        std::vector<std::string> words = input;
        CrosswordGenerator generator;
        generator.Generate(words, 12, 12);
        crosswordtest::ExpectBoardMatchesWords(generator.GetBoard());
        crosswordtest::ExpectCrossingsShareLetters(generator.GetBoard());
        return generator.GetBoard().ToString();
    };
    std::set<std::string> layouts;
    for (int seed = 1; seed <= 6; ++seed) {
        const std::string first = layout(seed);
        EXPECT_EQ(layout(seed), first) << "seed " << seed;
        layouts.insert(first);
    }
    // Guards against a generator that ignores the seed, which would pass the equality checks
    // above.
    EXPECT_GT(layouts.size(), 1u);
}

}  // namespace
