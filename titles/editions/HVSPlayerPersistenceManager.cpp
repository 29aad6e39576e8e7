/*
 * Picks the next question for a sub-category by using the saved count of seen questions as the
 * position in that difficulty's list, and moves up one difficulty when the list has run out.
 */
#include "titles/editions/HVSPlayerPersistenceManager.h"

#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

std::optional<QuestionData> HVSPlayerPersistenceManager::GetQuestion(const ZBLSubCategoryData& data,
                                                                     const std::string& subCategory,
                                                                     int desiredDifficulty,
                                                                     bool& completedThisDifficulty) {
    ZBLSubCategoryProgress& progress = GetSubCatProgress(subCategory);
    // With 3 questions seen the index is 3, which is the fourth entry.
    const int index = progress.SeenQuestionsPerDifficulty(desiredDifficulty);
    const auto list = data.questionData.find(desiredDifficulty);
    if (list != data.questionData.end() && index >= 0 && index < static_cast<int>(list->second.size())) {
        QuestionData question = list->second[static_cast<size_t>(index)];
        int& seen = progress.seenQuestions[question.difficulty];
        ++seen;
        // The flag is set here but not cleared anywhere in this method, so the caller must pass it
        // in as false.
        if (seen == static_cast<int>(list->second.size())) completedThisDifficulty = true;
        ++totalSeenQuestions;
        SaveProgress();
        if (myParser) {
            question.imageSp = myParser->GetQuestionImageFromID(subCategory, question.questionID);
            question.videoURL = myParser->GetQuestionVideoURLFromID(subCategory, question.questionID);
        }
        return question;
    }
    // Used up here: one step harder, while the bank has a list there.
    if (desiredDifficulty >= 0 && desiredDifficulty < static_cast<int>(data.questionData.size()) &&
        data.questionData.count(desiredDifficulty + 1))
        return GetQuestion(data, subCategory, desiredDifficulty + 1, completedThisDifficulty);
    // The recursion ends here once the difficulty reaches the number of lists or no list exists
    // one step up.
    return std::nullopt;
}
