#include "trivia/RegisterTrivia.h"

#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"

void RegisterTrivia() {
    ZBLMainController::ResetStatics();
    ZBLEcon::ResetStatics();
    ZBLDataParser::ResetStatics();
    ZBLDataParser::Register();
}
