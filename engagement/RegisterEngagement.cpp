/*
 * Makes the engagement managers, windows and buttons known to the engine by running their
 * registration calls in one pass. Where a class has statics to reset, its reset comes directly
 * before its own registration, so state from an earlier run does not carry over. Most classes
 * register themselves; two are entered in the type registry here by name, and the language window
 * also gets a placeholder template.
 */
#include "engagement/RegisterEngagement.h"

#include "engagement/GLFGiftRewardManager.h"
#include "engagement/GameOfTheDay.h"
#include "engagement/GameOfTheDayWindowUGUI.h"
#include "engagement/HBDailyBonusButton.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVDailyBonusPopup.h"
#include "engagement/KVEmailCollectManager.h"
#include "engagement/KVEmailCollectPopup.h"
#include "engagement/KVGiftRewardPopup.h"
#include "engagement/KVRestoreProgressionPopup.h"
#include "engagement/KVInvite.h"
#include "engagement/KVInviteManager.h"
#include "engagement/KVInvitePopupButton.h"
#include "engagement/KVLanguageSelectPopup.h"
#include "engagement/KVMoreGamesItem.h"
#include "engagement/KVMoreGamesManager.h"
#include "engagement/KVMoreGamesPopup.h"
#include "engagement/KVReviewManager.h"
#include "engagement/KVReviewPopup.h"
#include "engagement/KVScreenshotter.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engagement/KVWelcomeGiftPopup.h"
#include "engagement/LowBalanceCoinGiftHandler.h"
#include "engagement/LowBalanceCoinGiftPopup.h"
#include "engagement/KVMysteryGiftPopup.h"
#include "engagement/MysteryGiftManager.h"
#include "engagement/NewUserRewardsManager.h"
#include "engagement/NewUserRewardsPopup.h"
#include "engagement/LoginWithAppleButton.h"
#include "engagement/RestoreProgressManager.h"
#include "engagement/ReturnGameGiftManager.h"
#include "engagement/ReturnGameGiftPopup.h"
#include "engagement/ZBLAppleSignInController.h"
#include "engine/object/TypeRegistry.h"
#include "framework/popups/PlaceholderWindow.h"

void RegisterEngagement() {
    KVDailyBonusManager::ResetStatics();
    KVDailyBonusManager::Register();
    KVDailyBonusPopup::Register();
    HBDailyBonusButton::Register();
    // This manager is only reset here; no registration call for it follows, unlike the managers
    // around it.
    GLFGiftRewardManager::ResetInstance();
    KVGiftRewardPopup::Register();
    KVReviewManager::ResetStatics();
    KVReviewManager::Register();
    KVReviewPopup::Register();
    // Entered by type name alone, with no template beside it.
    engine::TypeRegistry::Register<KVScreenshotter>("KVScreenshotter");
    KVWelcomeGiftManager::ResetStatics();
    KVWelcomeGiftManager::Register();
    NewUserRewardsManager::Register();
    MysteryGiftManager::Register();
    KVMysteryGiftPopup::Register();
    LowBalanceCoinGiftHandler::ResetStatics();
    LowBalanceCoinGiftHandler::Register();
    LowBalanceCoinGiftPopup::Register();
    NewUserRewardsPopup::Register();
    KVWelcomeGiftPopup::Register();
    KVMoreGamesManager::ResetStatics();
    KVMoreGamesManager::Register();
    KVMoreGamesItem::Register();
    GameOfTheDay::ResetStatics();
    GameOfTheDay::Register();
    GameOfTheDayWindowUGUI::Register();
    ReturnGameGiftManager::Register();
    ReturnGameGiftPopup::Register();
    // This reset drops the request transport and the subscribers of both static events, so
    // anything that listens to them has to subscribe after this call. The registration that
    // follows adds the type, its template and its notification handler.
    RestoreProgressManager::ResetStatics();
    RestoreProgressManager::Register();
    KVEmailCollectManager::Register();
    KVRestoreProgressionPopup::Register();
    KVMoreGamesPopup::Register();
    KVEmailCollectPopup::Register();
    ZBLAppleSignInController::Register();
    LoginWithAppleButton::Register();
    KVInviteManager::ResetStatics();
    KVInviteManager::Register();
    KVInvite::Register();
    KVInviteV2::Register();
    KVInvitePopupButton::Register();
    // The language list comes with its feature; until then the window says what it is for.
    engine::TypeRegistry::Register<KVLanguageSelectPopup>("KVLanguageSelectPopup");
    // The placeholder is built from a title and a line of text. The builder adds the real popup
    // component to the root and hands it back as a plain window, so the name opens the right class
    // even without a layout of its own.
    PlaceholderWindow::RegisterTemplate(
        "KVLanguageSelectPopup", "LANGUAGE", "Choose the language the game speaks.",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<KVLanguageSelectPopup>(); });
}
