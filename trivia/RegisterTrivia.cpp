#include "trivia/RegisterTrivia.h"

#include "engine/object/TypeRegistry.h"
#include "trivia/progression/ZBLLeaderBoardFTUXPopup.h"
#include "trivia/progression/ZBLLeaderboardIntroPopup.h"
#include "trivia/progression/ZBLLeaderboardUIMemberGridItem.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLExpertDailyBonus.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLNewMissionPopup.h"
#include "trivia/progression/ZBLOutOfQuestionsPopup.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategoryEarlyUnlockPopup.h"
#include "trivia/quiz/ZBLCategoryUnlockPopup.h"
#include "trivia/quiz/ZBLCountdownOverlay.h"
#include "trivia/quiz/ZBLDataTool.h"
#include "trivia/quiz/ZBLDynamicSliderTick.h"
#include "trivia/quiz/ZBLMoreCategoriesPopup.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLCategoryPreferencesPopup.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLExtraLifeWidgets.h"
#include "trivia/quiz/ZBLLossAversionPopup.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLGameSceneTemplates.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/UnlockableUIQOTD.h"
#include "trivia/quiz/ZBLQotdPopup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLStarsManager.h"

void RegisterTrivia() {
    ZBLMainController::ResetStatics();
    ZBLEcon::ResetStatics();
    ZBLDataParser::ResetStatics();
    ZBLStarsManager::ResetStatics();
    ZBLDataParser::Register();
    ZBLGameplayUI::Register();
    // The title's pieces of the game scene: question bank, question screen, controller.
    ZBLGameScene::Register();
    // The between-question window and its progress icons.
    ZBLQuestionComplete::ResetStatics();
    ZBLQuestionComplete::Register();
    ZBLCategorySelection::Register();
    engine::TypeRegistry::Register<ZBLUtils>("ZBLUtils");
    // Category unlock popups, the countdown overlay and the slider tick.
    ZBLCategoryEarlyUnlockPopup::Register();
    ZBLCategoryUnlockPopup::Register();
    ZBLCountdownOverlay::Register();
    ZBLDynamicSliderTick::Register();
    engine::TypeRegistry::Register<ZBLDataTool>("ZBLDataTool");
    // The small popups and the leaderboard row.
    ZBLMoreCategoriesPopup::Register();
    ZBLOutOfQuestionsPopup::Register();
    ZBLLeaderboardIntroPopup::Register();
    ZBLLeaderBoardFTUXPopup::Register();
    ZBLLeaderboardUIMemberGridItem::Register();
    // The two windows after a wrong answer.
    ZBLExtraLifePopup::Register();
    ZBLLossAversionPopup::Register();
    ZBLCategoryRankPopup::Register();
    ZBLExtraLifeWidgets::Register();
    ZBLCategoryPreferencesPopup::Register();
    // The main title's level-complete window.
    ZBLLevelCompleteV2::Register();
    // The lobby's play button, star multiplier, progress button and reminder.
    ZBLLobby::Register();
    // The question of the day: its manager, popups and lobby button.
    ZBLQuestionOfTheDayManager::Register();
    ZBLQotdPopup::Register();
    ZBLMissionsManager::Register();
    ZBLExpertsController::Register();
    ZBLExpertsCollectionPopup::Register();
    // Gifts: the popup with its reveal, and the title's daily bonus window.
    ZBLGiftRewardManager::ResetInstance();
    ZBLGiftRewardPopup::Register();
    ZBLExpertDailyBonus::Register();
    ZBLAskExpertPopup::Register();
    ZBLNewMissionPopup::Register();
    UnlockableUIQOTD::Register();
}
