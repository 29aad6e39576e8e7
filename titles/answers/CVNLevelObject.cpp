/*
 * Two separate ways of matching a typed word to the stored spellings. The submit check alters the
 * word step by step and retries after each step, while the fuzzy rule compares position by
 * position and allows a share of errors. Both hand back a spelling to use, or nullopt when none
 * fits, and both are case-sensitive.
 */
#include "titles/answers/CVNLevelObject.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Has(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

std::string Without(std::string word, char dropped) {
    word.erase(std::remove(word.begin(), word.end(), dropped), word.end());
    return word;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Counts over the shared length only, so a caller that cares about length must compare the sizes
// itself.
int Differences(const std::string& a, const std::string& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) ++count;
    return count;
}

}  // namespace

const std::string& CVNAnswer::GetDefaultAnswer() const {
    // Static, so the reference handed back for an answer without spellings stays valid after the
    // call.
    static const std::string none;
    return acceptableAnswers.empty() ? none : acceptableAnswers.front();
}

std::optional<std::string> CVNAnswer::GetAcceptableAnswerSimple(const std::string& word) const {
    if (Has(acceptableAnswers, word)) return word;
    return std::nullopt;
}

std::optional<std::string> CVNAnswer::GetAcceptableAnswerByCheckSubmit(std::string word) const {
    if (Has(acceptableAnswers, word)) return word;
    // The steps add up: hyphens stay removed when spaces go, and the last two loops see the word
    // after all the stripping. With the single spelling "CAT", "CARS" becomes "CAR" and then
    // matches by one changed letter.
    word = Without(std::move(word), '-');
    if (Has(acceptableAnswers, word)) return word;
    word = Without(std::move(word), ' ');
    if (Has(acceptableAnswers, word)) return word;
    if (!word.empty() && (word.back() == 'S' || word.back() == 's')) {
        word.pop_back();
        if (Has(acceptableAnswers, word)) return word;
    }
    for (const std::string& spelling : acceptableAnswers)
        if (spelling.size() == word.size() && Differences(spelling, word) <= 1) return spelling;
    for (const std::string& spelling : acceptableAnswers)
        if (!spelling.empty() && spelling.back() == 'S' && spelling.size() == word.size() + 1 &&
            StartsWith(spelling, word))
            return spelling;
    return std::nullopt;
}

// Letters are compared in place, so a missing first letter shifts all the others: "OUSE" against
// "HOUSE" fails. For five letters one mismatch passes (0.2) and two fail (0.4); a three-letter
// spelling allows none, as 1/3 is above 0.3.
bool CVNMatching::IsCloseEnough(const std::string& guess, const std::string& spelling) {
    if (spelling.empty()) return false;
    const int lengthDifference =
        std::abs(static_cast<int>(guess.size()) - static_cast<int>(spelling.size()));
    if (lengthDifference > 1) return false;
    const float length = static_cast<float>(spelling.size());
    int mismatches = 0;
    for (size_t i = 0; i < guess.size() && i < spelling.size(); ++i) {
        if (guess[i] == spelling[i]) continue;
        ++mismatches;
        if (static_cast<float>(mismatches) / length > 0.3f) return false;
    }
    return static_cast<float>(mismatches + lengthDifference) / length <= 0.3f;
}

std::optional<std::string> CVNLevelObject::CorrectGuess(const std::string& guess) const {
    // The first close spelling wins, not the closest, so the order of the answers decides between
    // similar words.
    for (const CVNAnswer& answer : answers)
        for (const std::string& spelling : answer.acceptableAnswers)
            if (CVNMatching::IsCloseEnough(guess, spelling)) return spelling;
    return std::nullopt;
}

std::vector<std::string> CVNLevelObject::AllSpellings() const {
    std::vector<std::string> spellings;
    for (const CVNAnswer& answer : answers)
        for (const std::string& spelling : answer.acceptableAnswers)
            if (!Has(spellings, spelling)) spellings.push_back(spelling);
    return spellings;
}
