#pragma once
// One question of the guess-the-answers title and its ranked answers, with the
// rules that decide whether a typed word hits an answer.
#include <optional>
#include <string>
#include <vector>

class CVNAnswer {
public:
    // Scrubbed spellings in cell order; the first is the one revealed.
    std::vector<std::string> acceptableAnswers;
    int myPointValue = 0;
    // The spelling the player's submission matched; empty until found.
    std::string submittedAnswer;

    const std::string& GetDefaultAnswer() const;
    // The word when it is one of the spellings.
    std::optional<std::string> GetAcceptableAnswerSimple(const std::string& word) const;
    // The lenient check of a submitted word (in capitals): exact, without
    // hyphens, without spaces, without a trailing S, one letter changed, or
    // one plural S short.
    std::optional<std::string> GetAcceptableAnswerByCheckSubmit(std::string word) const;
};

class CVNLevelObject {
public:
    std::string id;
    std::string question;
    std::vector<CVNAnswer> answers;

    // The fuzzy correction of a typed guess: the first spelling, in answer
    // order (found or not), whose length is within one of the guess and whose
    // differences over its length are at most 0.3.
    std::optional<std::string> CorrectGuess(const std::string& guess) const;

    // Every spelling of every answer, in order, each once.
    std::vector<std::string> AllSpellings() const;
};

namespace CVNMatching {
// The fuzzy rule of one spelling (single precision against 0.3f).
bool IsCloseEnough(const std::string& guess, const std::string& spelling);
}  // namespace CVNMatching
