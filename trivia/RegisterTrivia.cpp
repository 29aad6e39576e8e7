#include "trivia/RegisterTrivia.h"

#include "trivia/quiz/ZBLMainController.h"

void RegisterTrivia() { ZBLMainController::ResetStatics(); }
