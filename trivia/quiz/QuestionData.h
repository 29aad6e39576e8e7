#pragma once
// One trivia question, parsed from one TAB-separated line of a question file:
// id, sub-category, difficulty, question, three wrong answers, the correct
// answer and an optional short fact. Fields after the ninth are ignored.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DailyQuizQuestionData;
namespace engine::render {
struct Sprite;
}

class QuestionData {
public:
    // A valid line has at least this many fields.
    static constexpr std::size_t kMinimumFields = 8;

    QuestionData() = default;
    // Parses one line; fields the line lacks stay empty.
    explicit QuestionData(std::string_view line);
    // A daily quiz show question: its id is the show's quiz id, difficulty 0.
    explicit QuestionData(const DailyQuizQuestionData& show);

    // The line's TAB-separated fields (empty fields kept).
    static std::vector<std::string> SplitFields(std::string_view line);
    // Difficulty column: a whole number capped at 3; text that is not one reads
    // as 0; negative values stay.
    static int ParseDifficulty(std::string_view field);

    // "question : ..", "answer : ..", "incorrect answers" and the wrong answers as JSON.
    std::string ToString() const;

    std::string questionID;
    std::string category;
    int difficulty = 0;
    std::string question;
    std::string answer;
    std::vector<std::string> incorrectAnswers;
    // Absent when the line has only eight fields; an empty ninth field gives "".
    std::optional<std::string> factoid;
    // Filled when the question is asked, not at parse time.
    std::shared_ptr<const engine::render::Sprite> imageSp;
    std::optional<std::string> videoURL;
    std::shared_ptr<DailyQuizQuestionData> dailyQuizQuestionData;

private:
    void FromFields(const std::vector<std::string>& fields);
};
