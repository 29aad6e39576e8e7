#include "trivia/RegisterTrivia.h"

#include "engine/object/TypeRegistry.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLStarsManager.h"

void RegisterTrivia() {
    ZBLMainController::ResetStatics();
    ZBLEcon::ResetStatics();
    ZBLDataParser::ResetStatics();
    ZBLStarsManager::ResetStatics();
    ZBLDataParser::Register();
    ZBLGameplayUI::Register();
    engine::TypeRegistry::Register<ZBLUtils>("ZBLUtils");
    // The lobby's play button, star multiplier, progress button and reminder.
    ZBLLobby::Register();
}
