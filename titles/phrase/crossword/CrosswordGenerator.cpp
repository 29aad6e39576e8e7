/*
 * Turns a word list into one crossword board by trying the words in shuffled order and putting
 * those that do not fit yet back in the queue. Generate prepares the list and a new board, then
 * GenCrossword works through the queue until it is empty, no crosspoint is left or one word is
 * given up.
 */
#include "titles/phrase/crossword/CrosswordGenerator.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/util/PluginExtension.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"

namespace CrosswordCreator::Crossword {

CrosswordGenerator::CrosswordGenerator() = default;
CrosswordGenerator::~CrosswordGenerator() = default;

void CrosswordGenerator::Generate(std::vector<std::string>& words, int maxWidth, int maxHeight) {
    std::vector<std::string> seen;
    for (auto it = words.begin(); it != words.end();) {
        // Words are compared exactly, so two spellings that differ in case count as two words. The
        // first copy stays.
        if (std::find(seen.begin(), seen.end(), *it) != seen.end()) {
            engine::Log::Warning("CrosswordGenerator: the word \"" + *it + "\" is repeated; skipped");
            it = words.erase(it);
        } else {
            seen.push_back(*it);
            ++it;
        }
    }
    // The former board is destroyed here, so a reference taken from GetBoard does not outlive the
    // next Generate.
    _board = std::make_unique<Crossword>(maxWidth, maxHeight);
    // Seeded from the shared source, so a seeded engine gives the same order.
    PluginExtension::Shuffle(words, static_cast<std::uint32_t>(engine::Random::Shared().Next()));
    // Copied after the shuffle, so Words() gives the list without repeats in the order the words
    // were first tried.
    _words = words;
    _order.assign(words.begin(), words.end());
    GenCrossword();
}

void CrosswordGenerator::GenCrossword() {
    droppedWords.clear();
    unplacedWords.clear();
    _board->Reset();
    // Counts failed tries since the last placed word. A placed word resets it, because its letters
    // may offer new crossings to words that failed before.
    size_t failures = 0;
    while (_board->HasAvailableCrosspoints() && !_order.empty() && droppedWords.empty()) {
        std::string word = _order.front();
        _order.pop_front();
        if (_board->AddWord(word)) {
            failures = 0;
        } else if (_order.size() < failures) {
            droppedWords.push_back(word);
        } else {
            _order.push_back(word);
            ++failures;
        }
    }
    unplacedWords.assign(_order.begin(), _order.end());
    _order.clear();
    _board->Trim();
}

Crossword& CrosswordGenerator::GetBoard() {
    if (!_board) throw std::logic_error("CrosswordGenerator.GetBoard: nothing generated yet");
    return *_board;
}

}  // namespace CrosswordCreator::Crossword
