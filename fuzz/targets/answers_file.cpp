// The guess-the-answers title's packaged text: the whole input as a question
// file (and each of its question texts as a guess against its answers), and
// as a word list.
#include "fuzz/support/FuzzInput.h"
#include "titles/answers/CVNDataParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    const std::string_view text = hbfuzz::Text(data, size);
    for (const CVNLevelObject& question : CVNDataParser::ParseQuestions(text)) {
        // A kept question has one to eight answers, each with spellings of A-Z and spaces.
        if (question.answers.empty() || question.answers.size() > CVNDataParser::kMaxAnswers) __builtin_trap();
        for (const CVNAnswer& answer : question.answers) {
            if (answer.acceptableAnswers.empty()) __builtin_trap();
            for (const std::string& spelling : answer.acceptableAnswers)
                for (char c : spelling)
                    if (c != ' ' && (c < 'A' || c > 'Z')) __builtin_trap();
        }
        const std::string guess = CVNDataParser::ScrubAnswer(question.question);
        (void)question.CorrectGuess(guess);
        for (const CVNAnswer& answer : question.answers) (void)answer.GetAcceptableAnswerByCheckSubmit(guess);
    }
    if (auto words = CVNDataParser::ParseWordList(text))
        for (const std::string& word : *words) (void)CVNDataParser::ScrubAnswer(word);
    return 0;
}
