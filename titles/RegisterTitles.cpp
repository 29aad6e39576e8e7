#include "titles/RegisterTitles.h"

#include "titles/TitleLobby.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNGameSceneTemplates.h"
#include "titles/answers/CVNLobbyTemplates.h"
#include "titles/editions/BKVGameSceneTemplates.h"
#include "titles/editions/HVSGameSceneTemplates.h"
// The daily verse and membership screens of the religious edition.
#include "titles/editions/HVSBibleVerseButton.h"
#include "titles/editions/HVSBibleVerseCollectionPopup.h"
#include "titles/editions/HVSBibleVersePopup.h"
#include "titles/editions/HVSBibleVerseUI.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "titles/editions/HVSSubscriptionButton.h"
#include "titles/editions/HVSSubscriptionPopup.h"
#include "titles/editions/HVSEventsRegistration.h"
#include "titles/editions/OnboardingUiController.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "titles/phrase/OMBLobbyTemplates.h"
#include "titles/phrase/crossword/Crossword.h"
#include "titles/phrase/results/OMBMultiplierChestManager.h"
#include "titles/phrase/ui/OMBGameSceneTemplates.h"
#include "titles/phrase/crossword/CrosswordDisplay.h"
// The phrase title's special categories and event button.
#include "titles/phrase/OMBEventLobbyButton.h"
#include "titles/phrase/modes/OMBPromoCategoriesPopup.h"

void RegisterTitles() {
    OnboardingUiController::Register();
    TitleLobby::Register();
    CVNDataParser::ResetStatics();
    CVNLobby::Register();
    CVNGameScene::Register();
    HVSGameScene::Register();
    BKVGameScene::Register();
    // The daily verse and membership screens of the religious edition.
    HVSDailyBibleVerseManager::Register();
    HVSDailyBibleVerseManager::loadThumbnail = true;
    HVSBibleVerseButton::Register();
    HVSBibleVerseCollectionPopup::Register();
    HVSBibleVersePopup::Register();
    HVSBibleVerseUI::Register();
    HVSSubscriptionButton::Register();
    HVSSubscriptionPopup::Register();
    HVSEditionEvents::Register();
    OMBDataParser::Register();
    OMBGameplayController::Register();
    OMBGameplayController::ResetStatics();
    OMBMultiplierChestManager::Register();
    OMBLevelCompletePopup::Register();
    OMBLobby::Register();
    OMBGameScene::Register();
    CrosswordCreator::Crossword::Crossword::Crosspoint::Clear();
    CrosswordCreator::Crossword::CrosswordDisplay::Register();
    // The phrase title's special categories and event button.
    OMBPromoCategories::Register();
    OMBEventLobbyButton::Register();
}
