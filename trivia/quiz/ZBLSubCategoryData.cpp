/*
 * Turns a text bank with one question per line into lists grouped by difficulty. Both constructors
 * go through Parse, which cuts the text at line ends, skips short lines with a warning and appends
 * the rest, so questions of one difficulty keep their file order. QuestionCount and ToString walk
 * the same groups.
 */
#include "trivia/quiz/ZBLSubCategoryData.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "trivia/quiz/TextResource.h"

ZBLSubCategoryData::ZBLSubCategoryData(const TextResource& resource, const std::string& subCategoryName) {
    // The resource's path is passed only to name the source in warnings; the other constructor
    // uses the sub-category name for that.
    Parse(resource.text, resource.path);
    subCategory = subCategoryName;
}

ZBLSubCategoryData::ZBLSubCategoryData(std::string_view textBlock, const std::string& subCategoryName) {
    Parse(textBlock, subCategoryName);
    subCategory = subCategoryName;
}

void ZBLSubCategoryData::Parse(std::string_view text, std::string_view source) {
    // Every LF and every CR ends a piece; a CR LF pair counts as one line end
    // in the reported line numbers, as an editor shows them.
    int lineNumber = 1;
    size_t start = 0;
    // The bound includes text.size(), so empty text makes one pass with an empty piece; start then
    // moves past the end and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        // Pieces of zero or one byte are dropped without a warning, which covers blank lines and
        // the empty piece between CR and LF.
        if (piece.size() > 1) {
            std::vector<std::string> fields = QuestionData::SplitFields(piece);
            if (fields.size() < QuestionData::kMinimumFields) {
                engine::Log::Warning("ZBLSubCategoryData: skipped line " + std::to_string(lineNumber) + " of " +
                                     std::string(source) + ": " + std::to_string(fields.size()) +
                                     " fields, a question needs " + std::to_string(QuestionData::kMinimumFields));
            } else {
                QuestionData q(piece);
                // std::move is only a cast here, and the move itself happens inside push_back,
                // after the difficulty has been read as the key.
                questionData[q.difficulty].push_back(std::move(q));
            }
        }
        if (end < text.size() && (text[end] == '\n' || end + 1 >= text.size() || text[end + 1] != '\n')) ++lineNumber;
        start = end + 1;
    }
}

std::size_t ZBLSubCategoryData::QuestionCount() const {
    std::size_t n = 0;
    for (const auto& [difficulty, list] : questionData) n += list.size();
    return n;
}

std::string ZBLSubCategoryData::ToString() const {
    engine::Json map = engine::Json::object();
    for (const auto& [difficulty, list] : questionData) {
        engine::Json items = engine::Json::array();
        for (const QuestionData& q : list) {
            engine::Json item = {{"questionID", q.questionID},
                                 {"category", q.category},
                                 {"difficulty", q.difficulty},
                                 {"question", q.question},
                                 {"answer", q.answer},
                                 {"incorrectAnswers", q.incorrectAnswers}};
            // A missing factoid is written as null, so the key is present in each item.
            item["factoid"] = q.factoid ? engine::Json(*q.factoid) : engine::Json();
            items.push_back(std::move(item));
        }
        // JSON object keys must be strings, hence the conversion of the difficulty.
        map[std::to_string(difficulty)] = std::move(items);
    }
    // Question texts are outside input: bytes that are no UTF-8 are written replaced, not thrown on.
    return subCategory + ", " + engine::Dump(map);
}
