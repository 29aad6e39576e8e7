#include "titles/RegisterTitles.h"

#include "titles/TitleLobby.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNGameSceneTemplates.h"
#include "titles/answers/CVNLobbyTemplates.h"
#include "titles/editions/BKVGameSceneTemplates.h"
// The sports edition's store templates.
#include "titles/editions/BKVGameStoreCategory.h"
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
// The religious edition's freebies pill and how-to-play window.
#include "titles/editions/HVSHowToPlayPopup.h"
#include "titles/editions/HVSLobbyFreebiesButton.h"
#include "titles/editions/OnboardingUiController.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "titles/phrase/OMBLobbyTemplates.h"
#include "titles/phrase/crossword/Crossword.h"
#include "titles/phrase/results/OMBMultiplierChestManager.h"
#include "titles/phrase/ui/OMBGameSceneTemplates.h"
#include "titles/phrase/crossword/CrosswordDisplay.h"
// The daily phrases of the phrase title.
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayRewardPopup.h"
#include "titles/phrase/modes/OMBQotdButton.h"
#include "titles/phrase/modes/OMBQotdPopup.h"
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
    // The sports edition's store templates.
    BKVStoreTemplates::Register();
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
    // The religious edition's freebies pill and how-to-play window.
    HVSLobbyFreebiesButton::Register();
    HVSHowToPlayPopup::Register();
    OMBDataParser::Register();
    OMBGameplayController::Register();
    OMBGameplayController::ResetStatics();
    OMBMultiplierChestManager::Register();
    OMBLevelCompletePopup::Register();
    OMBLobby::Register();
    OMBGameScene::Register();
    CrosswordCreator::Crossword::Crossword::Crosspoint::Clear();
    CrosswordCreator::Crossword::CrosswordDisplay::Register();
    // The daily phrases of the phrase title.
    OMBPhraseOfTheDayController::Register();
    OMBPhraseOfTheDayGameplayController::Register();
    OMBQotdButton::Register();
    OMBQotdPopup::Register();
    OMBPhraseOfTheDayRewardPopup::Register();
    // The phrase title's special categories and event button.
    OMBPromoCategories::Register();
    OMBEventLobbyButton::Register();
}
