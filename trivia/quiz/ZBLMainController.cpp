#include "trivia/quiz/ZBLMainController.h"

ZBLMainControllerEntry ZBLMainController::entryType = ZBLMainControllerEntry::normal;

void ZBLMainController::AbortQuiz() {
    if (!currentGame || currentGame->quizCompleted) return;
    currentGame->quizCompleted = true;
    ++abortedQuizzes;
}

void ZBLMainController::AbortChallenge() {
    playingChallenge = false;
    ++abortedChallenges;
}
