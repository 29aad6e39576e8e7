/*
 * Fills the debug hooks with quiz data. The class derives from HackBehavior directly and borrows
 * the shared quiz text through static calls to ZBLHackBehavior, then adds its own lines with
 * AppendLine.
 */
#include "framework/behaviour/HVSHackBehavior.h"

#include "devtools/pages/SROptions_HVS.h"
#include "services/LocalNotificationsPlugin.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

MaxaroonSROptionsParent<void>* HVSHackBehavior::GetGameSpecificSROptions() { return &SROptions_HVS::Instance(); }

void HVSHackBehavior::AppendGameLevelInfo(std::string& builder) {
    // The controller and its current game are read only after this call has returned true; keep
    // that order.
    if (!ZBLHackBehavior::AppendQuizHeader(builder)) return;
    const QuestionData* question = ZBLMainController::Instance()->currentGame->currentQuestionData.get();
    // Without a loaded question the text ends after the header.
    if (!question) return;
    AppendLine(builder, "question ID " + question->questionID);
    AppendLine(builder, "main category " + question->category);
    AppendLine(builder, "difficulty " + std::to_string(question->difficulty));
    AppendLine(builder, "question " + question->question);
    AppendLine(builder, "answer " + question->answer);
}

void HVSHackBehavior::AppendCategoriesInfo(std::string& builder) { ZBLHackBehavior::AppendAvailableCategories(builder); }

void HVSHackBehavior::ResetPlayer() {
    HackBehavior::ResetPlayer();
    LocalNotificationsPlugin::DisableNotifications();
}
