#pragma once
// Checks that a finished board agrees with its word list.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "titles/phrase/crossword/Crossword.h"

namespace crosswordtest {

using CrosswordCreator::Crossword::Crossword;

// Every word reads back from the board; every letter in the window belongs to
// a word; two side-by-side letters always lie next to each other in one word.
inline void ExpectBoardMatchesWords(const Crossword& board) {
    std::map<std::pair<int, int>, std::set<std::string>> owners;
    for (const auto& [word, wt] : board.WordTuples) {
        const int h = Crossword::HORIZGAIN[wt.dir], v = Crossword::VERTGAIN[wt.dir];
        for (size_t i = 0; i < word.size(); ++i) {
            const int x = wt.x + static_cast<int>(i) * h, y = wt.y + static_cast<int>(i) * v;
            EXPECT_GE(x, 0) << word;
            EXPECT_GE(y, 0) << word;
            EXPECT_LT(x, board.Width()) << word;
            EXPECT_LT(y, board.Height()) << word;
            EXPECT_EQ(board(x, y), word[i]) << word << " letter " << i << "\n" << board.ToString();
            owners[{x, y}].insert(word);
        }
    }
    for (int j = 0; j < board.Height(); ++j)
        for (int i = 0; i < board.Width(); ++i) {
            if (board(i, j) == Crossword::EMPTY) continue;
            EXPECT_TRUE(owners.count({i, j})) << "stray letter at " << i << "," << j;
            for (auto [di, dj] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (board(i + di, j + dj) == Crossword::EMPTY) continue;
                bool shared = false;
                for (const auto& word : owners[{i, j}]) {
                    const auto& wt = board.WordTuples.at(word);
                    // Neighbours along the word's own direction are its letters.
                    if (owners[{i + di, j + dj}].count(word) && wt.dir == (di == 1 ? 0 : 1)) shared = true;
                }
                EXPECT_TRUE(shared) << "letters at " << i << "," << j << " and " << i + di << "," << j + dj
                                    << " touch outside a word\n" << board.ToString();
            }
        }
}

// Each crossing cell holds the one letter both words have there; parallel
// words never share a cell. Returns the number of crossings.
inline int ExpectCrossingsShareLetters(const Crossword& board) {
    int crossings = 0;
    for (auto a = board.WordTuples.begin(); a != board.WordTuples.end(); ++a)
        for (auto b = std::next(a); b != board.WordTuples.end(); ++b) {
            const auto& [wa, ta] = *a;
            const auto& [wb, tb] = *b;
            for (size_t i = 0; i < wa.size(); ++i)
                for (size_t k = 0; k < wb.size(); ++k) {
                    const int xa = ta.x + static_cast<int>(i) * Crossword::HORIZGAIN[ta.dir];
                    const int ya = ta.y + static_cast<int>(i) * Crossword::VERTGAIN[ta.dir];
                    const int xb = tb.x + static_cast<int>(k) * Crossword::HORIZGAIN[tb.dir];
                    const int yb = tb.y + static_cast<int>(k) * Crossword::VERTGAIN[tb.dir];
                    if (xa != xb || ya != yb) continue;
                    EXPECT_NE(ta.dir, tb.dir) << wa << " and " << wb << " overlap";
                    EXPECT_EQ(wa[i], wb[k]) << wa << " crosses " << wb;
                    EXPECT_EQ(board(xa, ya), wa[i]);
                    ++crossings;
                }
        }
    return crossings;
}

}  // namespace crosswordtest
