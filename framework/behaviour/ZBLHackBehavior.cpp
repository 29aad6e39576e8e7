/*
 * Builds debug text by appending lines to a string the caller owns. The level report starts with
 * the shared quiz header and adds question details only if that header found a running quiz. The
 * category report is separate and reads the data parser, not the running quiz.
 */
#include "framework/behaviour/ZBLHackBehavior.h"

#include "devtools/pages/SROptions_ZBL.h"
#include "engine/json/Json.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

MaxaroonSROptionsParent<void>* ZBLHackBehavior::GetGameSpecificSROptions() { return &SROptions_ZBL::Instance(); }

// The result tells the caller whether currentGame exists, and callers rely on it before they
// dereference the controller.
bool ZBLHackBehavior::AppendQuizHeader(std::string& builder) {
    ZBLMainController* controller = ZBLMainController::Instance();
    const ZBLQuizProgress* quiz = controller ? controller->currentGame.get() : nullptr;
    if (!quiz) {
        AppendLine(builder, kNoGameplayData);
        return false;
    }
    AppendLine(builder, "CURRENT QUIZ DATA");
    AppendLine(builder, "Category : " + quiz->quizCategory);
    // The count covers answers already given, so with 4 counted the player is on question 5.
    AppendLine(builder, "current question : " + std::to_string(quiz->countedAnswers() + 1));
    AppendLine(builder, "current difficulty array : " + engine::Json(quiz->myArrayIndex).dump());
    AppendLine(builder, "current quiz length " + std::to_string(quiz->quizLength));
    // The quiz can exist without a loaded question; the answer line is then skipped, but the
    // header still counts as successful.
    if (quiz->currentQuestionData) AppendLine(builder, "current quiz answer: " + quiz->currentQuestionData->answer);
    AppendLine(builder, "_____");
    AppendLine(builder, "CURRENT QUESTION DATA");
    return true;
}

void ZBLHackBehavior::AppendGameLevelInfo(std::string& builder) {
    // A true result proves that both the controller and its current game exist, which is why the
    // next line follows the chain without null tests.
    if (!AppendQuizHeader(builder)) return;
    const QuestionData* question = ZBLMainController::Instance()->currentGame->currentQuestionData.get();
    if (!question) return;
    AppendLine(builder, "question ID " + question->questionID);
    AppendLine(builder, "difficulty " + std::to_string(question->difficulty));
}

void ZBLHackBehavior::AppendAvailableCategories(std::string& builder) {
    // The level is written before the parser is checked, so this line appears even when no
    // categories can be listed.
    AppendLine(builder, "Current Level: " + std::to_string(ZBLDataParser::PlayerLevel()));
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return;
    const std::shared_ptr<ZBLDataParser::CategoryMap> available = parser->getAvailableSubCategories();
    if (!available) return;
    // The order comes from categoryNames, not from the map, and a primary category without an
    // available entry is left out together with its heading.
    for (const std::string& primary : parser->categoryNames()) {
        const std::vector<std::string>* subs = ZBLSubCategoryDictionary::Find(*available, primary);
        if (!subs) continue;
        AppendLine(builder, "");
        AppendLine(builder, primary);
        // Numbering starts at 1 again under each primary category.
        for (std::size_t i = 0; i < subs->size(); ++i)
            AppendLine(builder, std::to_string(i + 1) + " - " + (*subs)[i]);
    }
}

void ZBLHackBehavior::AppendCategoriesInfo(std::string& builder) { AppendAvailableCategories(builder); }
