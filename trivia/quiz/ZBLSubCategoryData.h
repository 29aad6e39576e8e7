#pragma once
// The question bank of one sub-category: its questions by difficulty, each
// list in file order. A difficulty has an entry only when a line has it.
//
// Text format: pieces split at every LF and every CR (so CR LF leaves an
// empty piece); pieces of 0 or 1 characters are skipped; every other piece is
// one question line. A line with fewer than eight fields is skipped with a
// warning naming its source and line number.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "trivia/quiz/QuestionData.h"

struct TextResource;

class ZBLSubCategoryData {
public:
    ZBLSubCategoryData() = default;
    // A packaged question file.
    ZBLSubCategoryData(const TextResource& resource, const std::string& subCategoryName);
    // Question text from elsewhere (server-sent special categories).
    ZBLSubCategoryData(std::string_view textBlock, const std::string& subCategoryName);

    // The name, ", " and the difficulty map as JSON.
    std::string ToString() const;
    // Number of questions over all difficulties.
    std::size_t QuestionCount() const;

    // "" until a bank has been parsed.
    std::string subCategory;
    std::map<int, std::vector<QuestionData>> questionData;

private:
    void Parse(std::string_view text, std::string_view source);
};
