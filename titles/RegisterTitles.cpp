#include "titles/RegisterTitles.h"

#include "titles/TitleLobby.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNGameSceneTemplates.h"
#include "titles/answers/CVNLobbyTemplates.h"
#include "titles/editions/HVSGameSceneTemplates.h"
#include "titles/editions/OnboardingUiController.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "titles/phrase/OMBLobbyTemplates.h"
#include "titles/phrase/crossword/Crossword.h"
#include "titles/phrase/results/OMBMultiplierChestManager.h"
#include "titles/phrase/ui/OMBGameSceneTemplates.h"
#include "titles/phrase/crossword/CrosswordDisplay.h"

void RegisterTitles() {
    OnboardingUiController::Register();
    TitleLobby::Register();
    CVNDataParser::ResetStatics();
    CVNLobby::Register();
    CVNGameScene::Register();
    HVSGameScene::Register();
    OMBDataParser::Register();
    OMBGameplayController::Register();
    OMBGameplayController::ResetStatics();
    OMBMultiplierChestManager::Register();
    OMBLevelCompletePopup::Register();
    OMBLobby::Register();
    OMBGameScene::Register();
    CrosswordCreator::Crossword::Crossword::Crosspoint::Clear();
    CrosswordCreator::Crossword::CrosswordDisplay::Register();
}
