/*
 * A question is built either from one tab-separated line or from a daily quiz entry. The line's
 * order is fixed: id, category, difficulty, question, three wrong answers, right answer and an
 * optional factoid.
 */
#include "trivia/quiz/QuestionData.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "events/framework/DailyQuizQuestionData.h"

std::vector<std::string> QuestionData::SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    // Empty fields are kept so that later positions do not shift: "a", two tabs and "b" give three
    // fields, and an empty line gives one empty field.
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

int QuestionData::ParseDifficulty(std::string_view field) {
    int value = 0;
    if (!engine::TryParse(field, value, engine::NumberStyles::Integer, engine::Culture::Invariant())) value = 0;
    // Only the upper end is capped: "7" becomes 3, unreadable text becomes 0, and a negative
    // number passes unchanged.
    return std::min(value, 3);
}

QuestionData::QuestionData(std::string_view line) { FromFields(SplitFields(line)); }

void QuestionData::FromFields(const std::vector<std::string>& f) {
    // Fields missing from a short line read as empty strings instead of running past the end.
    auto at = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    questionID = at(0);
    category = at(1);
    difficulty = ParseDifficulty(at(2));
    question = at(3);
    incorrectAnswers = {at(4), at(5), at(6)};
    answer = at(7);
    if (f.size() > 8) factoid = f[8];
}

QuestionData::QuestionData(const DailyQuizQuestionData& show)
    : questionID(std::to_string(show.quizId)),
      category(show.category),
      difficulty(0),
      question(show.question),
      answer(show.correctAnswer),
      incorrectAnswers(show.wrongAnswers),
      dailyQuizQuestionData(std::make_shared<DailyQuizQuestionData>(show)) {}

std::string QuestionData::ToString() const {
    return "question : " + question + "\nanswer : " + answer + "\nincorrect answers\n" +
           engine::Dump(engine::Json(incorrectAnswers));
}
