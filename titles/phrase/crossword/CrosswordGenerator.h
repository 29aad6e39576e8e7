#pragma once
// Places as many words of a list as fit on one board, each crossing a placed one.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "titles/phrase/crossword/Crossword.h"

namespace CrosswordCreator::Crossword {

class CrosswordGenerator {
public:
    CrosswordGenerator();
    ~CrosswordGenerator();

    // A word that fit nowhere after a full round of retries (it ends generation).
    std::vector<std::string> droppedWords;
    // Words still queued when generation ended (no crosspoint left, or a word
    // dropped): never tried to the end, so kept apart from the dropped ones.
    std::vector<std::string> unplacedWords;

    // Keeps the list and shuffles it in place; a repeated word is removed
    // first (the board holds each word once).
    void Generate(std::vector<std::string>& words, int maxWidth, int maxHeight);
    bool usedAllWords() const { return droppedWords.empty(); }
    // Throws std::logic_error before the first Generate.
    Crossword& GetBoard();
    const std::vector<std::string>& Words() const { return _words; }

private:
    void GenCrossword();

    std::vector<std::string> _words;
    std::deque<std::string> _order;
    std::unique_ptr<Crossword> _board;
};

}  // namespace CrosswordCreator::Crossword
