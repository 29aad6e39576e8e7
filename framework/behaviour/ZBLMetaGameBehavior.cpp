/*
 * Answers the framework's questions about the main quiz: which ads, buttons and popups are
 * allowed, what a new player starts with, and what the home and leagues buttons do. Most answers
 * are worked out on each call from the player, the quiz controller and the economy, so they follow
 * the state of the moment. Scene detection and the leagues rules are delegated to title_rules.
 * Editions change the starting economy through StartingEcon, on which the initial balances and the
 * level of the more-categories popup depend.
 */
#include "framework/behaviour/ZBLMetaGameBehavior.h"

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Layout.h"
#include "framework/behaviour/TitleSceneRules.h"
#include "framework/economy/GameEcon.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "services/TriviaFeatureSettings.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLMoreCategoriesPopup.h"
#include "ui/windows/KVMessagePopup.h"

// The freebies image and the store rules: ZBLMetaGameBehavior_Store.cpp.

int ZBLMetaGameBehavior::timesShownThisSession() const { return CPlayerPrefs::GetInt(kLtbTotalKey, 0); }

// The value is saved at once, so the count outlives the run despite the method's name.
void ZBLMetaGameBehavior::SetTimesShownThisSession(int value) {
    CPlayerPrefs::SetInt(kLtbTotalKey, value);
    CPlayerPrefs::Save();
}

// ---- switches and values ----

bool ZBLMetaGameBehavior::AdsAllowedByScene() const {
    // Both the active and the overlaid scene must be the game scene, so another scene laid over
    // the quiz blocks ads.
    return getActiveSceneType() == SceneType::Game && getOverlayedSceneType() == SceneType::Game;
}

int ZBLMetaGameBehavior::RewardedVideoGemReward() const { return TriviaFeatureSettings::rewardedVideoGemReward; }

engine::Decimal ZBLMetaGameBehavior::FOMOCurrency() const {
    Player* player = App::Player();
    return engine::Decimal(player ? player->gems : 0);
}

bool ZBLMetaGameBehavior::canShowGameSceneEventUpdates() const {
    return ZBLMainController::entryType == ZBLMainControllerEntry::normal;
}

bool ZBLMetaGameBehavior::canShowGoldenTicketStoreItem() const {
    KVSubscriptionManager* subscriptions = KVSubscriptionManager::Instance();
    // Without a subscription manager the player counts as having no golden ticket, and the item is
    // shown.
    return !subscriptions || !subscriptions->hasSubscription(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET);
}

bool ZBLMetaGameBehavior::CanShowUnPauseInterstitial() const {
    ZBLGameplayUI* quiz = ZBLGameplayUI::Instance();
    // Any missing link, be it the quiz screen or its timer, means that no question is being timed,
    // so the interstitial is allowed.
    return !(quiz && quiz->timer && quiz->timer->playingGame());
}

bool ZBLMetaGameBehavior::CanShowNoAdsBtnByLevel() const {
    Player* player = App::Player();
    // The minimum level is inclusive. A missing player does not count as having removed the ads,
    // so the level and the title's paid state then decide alone.
    return PlayerLevel() >= App::getGameEcon()->postLevelAdsControl_minLvl && !(player && player->RemovedAds()) &&
           !paidGameWithNoAds();
}

// The rule sits in a separate non-virtual method, so an edition that overrides this one can still
// call the main quiz's version.
bool ZBLMetaGameBehavior::CanShowNoAdsBtn() const { return CanShowNoAdsBtnByLevel(); }

const ZBLEcon* ZBLMetaGameBehavior::StartingEcon() const { return App::GetGameSpecificEcon<ZBLEcon>(); }

// The pointer is used directly, here and for the gems, so the economy must be loaded before the
// starting balances are asked for.
engine::Decimal ZBLMetaGameBehavior::PlayerInitialCoins() const { return StartingEcon()->startingCoins; }

int ZBLMetaGameBehavior::PlayerInitialGems() const { return StartingEcon()->startingGems; }

// ---- scenes and windows ----

SceneType ZBLMetaGameBehavior::getActiveSceneType() const { return title_rules::ActiveSceneTypeByName(*this); }

bool ZBLMetaGameBehavior::ArePopupsAllowedForSceneType(SceneType type) const {
    if (type == SceneType::Lobby) return true;
    ZBLMainController* quiz = ZBLMainController::Instance();
    // Popups are held back from the start of a quiz until its chest is collected; with no quiz at
    // all they are allowed.
    return !(quiz && quiz->currentGame && !quiz->currentGame->hasCollectedChest);
}

void ZBLMetaGameBehavior::OnClickHome() {
    ZBLPiggyBankButton::CanShowPiggyBankButton = true;
    const SceneType active = getActiveSceneType();
    ZBLMainController* quiz = ZBLMainController::Instance();
    // The question is asked only for a challenge outside the lobby. In the other cases a quiz in
    // the game scene is aborted first, and the base then performs the actual return home.
    if (active == SceneType::Lobby || !quiz || !quiz->IsPlayingChallenge()) {
        if (active == SceneType::Game && quiz) quiz->AbortQuiz();
        MetaGameBehavior::OnClickHome();
        return;
    }
    KVMessagePopup* popup = ShowUGUIMonolith<KVMessagePopup>(false);
    if (!popup) return;
    // The buttons run later, when the controller may be gone, so the callback keeps a Ref and
    // tests it again instead of using the raw pointer.
    engine::Ref<ZBLMainController> controller(quiz);
    popup->SetupMessage("Are You Sure?", "Returning home will abandon the challenge.", {true, true},
                        {"HOME", "CANCEL"}, false,
                        {[controller] {
                             if (controller) controller->AbortChallenge();
                             return true;
                         },
                         [] {
                             // CANCEL leaves the challenge untouched and brings up the
                             // question-complete window.
                             MetaGameBehavior::Current().ShowUGUIMonolith("ZBLQuestionComplete", false);
                             return true;
                         }},
                        engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

engine::GameObject* ZBLMetaGameBehavior::OnLeaguesEntryButtonClicked() { return title_rules::LeaguesEntry(*this); }

bool ZBLMetaGameBehavior::ShowGameSpecificPopup() {
    if (getActiveSceneType() != SceneType::Game) return false;
    // The level must match exactly, so a player who passes it without seeing the popup does not
    // get it later. The shown key is only read here; this method does not set it.
    if (PlayerLevel() != StartingEcon()->moreCategoriesShowLevel ||
        CPlayerPrefs::GetBool(ZBLMoreCategoriesPopup::kShownKey, false))
        return false;
    ShowUGUIMonolith("ZBLMoreCategoriesPopup", false);
    return true;
}

// The club passed in plays no part: the button depends only on whether the player has a club.
bool ZBLMetaGameBehavior::CanShowLeaguesJoinLeagueButton(const MXR::Social::Leagues::Guild*) const {
    return title_rules::PlayerHasNoClub();
}
