/*
 * Holds the base answers for what a title does outside a level. Many of them read shared objects
 * (the player, the economy, the scene dictator, the feature handlers) at the moment of the call,
 * and fall back to a default where one may be missing. The methods reach each other through
 * virtual calls, chiefly PlayerLevel, getActiveSceneType, LoadScene and ShowUGUIMonolith, so
 * overriding one of these changes the others' results as well. ShowAvailablePopups passes a row of
 * gates before it runs the popup queue.
 */
#include "framework/behaviour/MetaGameBehavior.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/SceneDictator.h"
#include "core/app/WordApp.h"
#include "core/persistence/Player.h"
#include "engagement/MysteryGiftManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "framework/economy/GameEcon.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "social/leagues/LeaguesManager.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "titles/editions/OnboardingUiController.h"
#include "ui/windows/MXRWindow.h"

namespace {
std::string TitleName() { return std::string(Kavelin::NameOf(App::Game())); }

engine::Json GemPack(const char* id, int gems, float price) {
    // As a double, 4.99f is about 4.98999977, so the price goes through the engine's float
    // conversion instead of being stored directly.
    return engine::Json{{"id", id}, {"gems", gems}, {"sale_price", engine::FloatToJson(price)}};
}

// A null window, meaning that nothing opened, is passed on as a null object.
engine::GameObject* ObjectOf(MXRWindow* window) { return window ? &window->gameObject() : nullptr; }
}  // namespace

// ---- 1. registries ----

MetaGameBehavior::TypeNameMap MetaGameBehavior::LocalEventHandlerTypeLookup() const {
    return {{"LocalGameEventExampleFeature", "LocalGameEventExampleEventHandler"},
            {"ZBLPromoCategoriesHandler", "ZBLPromoCategoriesProxyEventHandler"},
            {"FOMOPackEventFeature", "FOMOPackEventHandler"}};
}

// ---- 2. level, share and tracking hooks ----

void MetaGameBehavior::WildWeekedOnContinue() {
    engine::Log::Error("Continue wild weekend but no behavior has been declared");
}

void MetaGameBehavior::SaveLevelsFromChaptersCurrentGame(const engine::Json&, const std::string&) {
    engine::Log::Warning(
        "Trying to save levels from chapter for current game but not behavior has been specified for this game");
}

std::string MetaGameBehavior::GetUrlSharePrefix() const {
    engine::Log::Error("URL share prefix has not been set, check other games behavior classes for explamples");
    return "Game Url Not Set";
}

void MetaGameBehavior::OnClickHome() {
    // Any kind other than Lobby leads to the lobby first, so leaving the app from a level takes
    // two presses.
    if (getActiveSceneType() == SceneType::Lobby)
        App::Quit();
    else
        LoadScene(SceneType::Lobby, false);
}

void MetaGameBehavior::SaveAllLevelsForCurrentGame(const engine::Json&) {
    engine::Log::Error("No behavior set for SaveAllLevelsForCurrentGame in " + TitleName());
}

// ---- 3. scene and player values ----

SceneType MetaGameBehavior::getOverlayedSceneType() const { return SceneDictator::lastOverlayedScene; }

bool MetaGameBehavior::overlaySceneShowing() const {
    // Compares the numeric order of the enum, so reordering SceneType or inserting a value changes
    // this answer. Game itself does not count as an overlay.
    return static_cast<int>(getOverlayedSceneType()) > static_cast<int>(SceneType::Game);
}

int MetaGameBehavior::PlayerLevel() const {
    Player* player = App::Player();
    // The level checks in this class go through here, so without a record they treat the player as
    // being at level 1.
    return player ? player->level() : 1;
}

void MetaGameBehavior::SetPlayerLevel(int value) {
    // Without a player record the value is dropped, and PlayerLevel goes on answering 1.
    if (Player* player = App::Player()) player->SetLevel(value);
}

int MetaGameBehavior::RewardedVideoGemReward() const {
    engine::Log::Error("Please override Rewarded Video Gem Reward in metabehavior. Returning default value 0");
    return 0;
}

bool MetaGameBehavior::HasPiggyBank() const {
    const PiggyBankHandler* bank = PiggyBankHandler::Instance();
    return bank && !bank->EventEnded;
}

engine::Decimal MetaGameBehavior::FOMOCurrency() const {
    Player* player = App::Player();
    return player ? player->credits : engine::Decimal();
}

// ---- 4. store filters and scenes ----

std::vector<PurchaseModel> MetaGameBehavior::FilterStoreCreditPacksPerGame(
    const std::vector<PurchaseModel>& packs) const {
    std::vector<PurchaseModel> kept;
    // The comparison is exact and against float literals: a pack priced 1.99 drops out while one
    // at 2.00 stays. The packs that remain are copies in their input order.
    for (const PurchaseModel& p : packs)
        if (p.sale_price != 29.99f && p.sale_price != 1.99f && p.sale_price != 74.99f) kept.push_back(p);
    return kept;
}

std::vector<PurchaseModel> MetaGameBehavior::FilterStoreGemPacksPerGame(const std::vector<PurchaseModel>& packs) const {
    return packs;
}

std::vector<engine::Json> MetaGameBehavior::CustomGemCreditPacks() const {
    // Larger packs give more gems per price unit: 7 / 4.99 is about 1.40 and 112 / 49.99 about
    // 2.24. Check that this still holds when changing an amount or a price.
    return {GemPack("id_gems1", 7, 4.99f), GemPack("id_gems2", 16, 9.99f), GemPack("id_gems3", 34, 19.99f),
            GemPack("id_gems4", 112, 49.99f)};
}

bool MetaGameBehavior::ArePopupsAllowedForSceneType(SceneType type) const {
    return type == SceneType::Lobby || type == SceneType::Game;
}

void MetaGameBehavior::PlayGame() { LoadScene(SceneType::Game, false); }

// The addresses: MetaGameBehavior_Store.cpp.

// ---- 5. feature switches ----

bool MetaGameBehavior::isEventsDisplayable() const {
    return GameEcon::IsEnabledAndLevelMet(PlayerLevel(), App::getGameEcon()->events_unlockLevel);
}

// ---- 7. store close and spending ----

bool MetaGameBehavior::IsDailyBonusAvailable() const { return PlayerLevel() >= App::getGameEcon()->dbFtuxLevel; }
// An exact match, not a threshold: with dbFtuxLevel at 5, level 6 answers false here while
// IsDailyBonusAvailable stays true.
bool MetaGameBehavior::IsDailyBonusFtuxAvailable() const { return PlayerLevel() == App::getGameEcon()->dbFtuxLevel; }

bool MetaGameBehavior::AdoptNewCurrencySourcePropKey() const {
    const int title = static_cast<int>(App::Game());
    // The labels are the numeric values of the title enum, so renumbering titles changes who is
    // included.
    switch (title) {
        case 0: case 13: case 19: case 20: case 23: case 25: return true;
        // Titles above 26 are included without an entry, except 99; those up to 26 must be listed.
        // So 13 gives true, 14 false, 27 true and 99 false.
        default: return title > 26 && title != 99;
    }
}

// Store close, spend tracking and the milestones: MetaGameBehavior_Store.cpp.

// ---- 8. window opening: MetaGameBehaviorWindows.cpp ----

// ---- 9. title specifics ----

engine::GameObject* MetaGameBehavior::OnLeaguesEntryButtonClicked() {
    return ObjectOf(ShowUGUIMonolith("KVLeaguesBenefitsWindow", false));
}

std::string MetaGameBehavior::LeaguesBenefitsDescription() const {
    // The name comes from a virtual call, so a title can change this sentence by overriding the
    // name alone. The base name gives "Free Coins each day when earning first League Points".
    return engine::Format("Free Coins each day when earning first {0}", GetGoldenAppleNameForGame());
}

std::vector<MetaGameBehavior::LocalizedText> MetaGameBehavior::LeagueHints() const {
    return {{"league_loading_hint_1", "Earn Golden Apples by making word streaks"},
            {"league_loading_hint_2", "The top 2 clubs in a group move up in the League!"},
            {"league_loading_hint_3", "The bottom 4 clubs in a group move down in the League"},
            {"league_loading_hint_4", "Increase club level to increase maximum members"},
            {"league_loading_hint_5", "Join a club to earn rewards each week!"},
            {"league_loading_hint_6", "Each season lasts for one week"}};
}

bool MetaGameBehavior::CanShowLeaguesJoinLeagueButton(const MXR::Social::Leagues::Guild* club) const {
    MXR::Social::Leagues::LeaguesManager* leagues = MXR::Social::Leagues::LeaguesManager::Instance();
    // A missing manager, data controller or guild all end as a null `mine`, which the last line
    // treats as having no club.
    MXR::Social::Leagues::LeaguesDataController* data = leagues ? leagues->DAO() : nullptr;
    const MXR::Social::Leagues::Guild* mine = data ? data->MyGuild() : nullptr;
    // Clubs are compared by server id and not by address, so two objects for the same club still
    // match. A null `club` also answers true.
    return !mine || !club || club->ServerId != mine->ServerId;
}

engine::Decimal MetaGameBehavior::PlayerInitialCoins() const { return App::getGameEcon()->InitialPlayerCoins; }

int MetaGameBehavior::PlayerInitialGems() const { return App::getGameEcon()->InitialPlayerGems; }

int MetaGameBehavior::PlayerInitialGoldenCurrency() const { return App::getGameEcon()->InitialPlayerGoldenCurrency; }

void MetaGameBehavior::ShowDailyBonusPopup(bool showNext) { ShowUGUIMonolith("KVDailyBonusPopup", showNext); }

std::string MetaGameBehavior::GetCoinStoreBannerText() const {
    return Localization::Localize("coin_deals_upper", "COIN DEALS");
}

void MetaGameBehavior::OnLevelAwarded() { LoadScene(SceneType::Game, false); }

int MetaGameBehavior::HintTutorialLevel() const { return App::getGameEcon()->hintTutorialLevel; }

bool MetaGameBehavior::InNormalGameMode() const {
    SceneDictator* dictator = SceneDictator::Instance();
    // Without a scene dictator the answer is false, not an assumed game scene.
    return dictator && dictator->IsInGameScene();
}

int MetaGameBehavior::GetStoreCategoryOrderIndexByCategoryName(const std::string& categoryName) const {
    if (categoryName == "Bonus Reweards" || categoryName == "bundles") return 0;
    if (categoryName == "NoAds") return 1;
    // This name and the gems one are compared as localised texts, so the caller must pass the
    // category name in the current language. A title that overrides the banner text also changes
    // which category matches here.
    if (categoryName == GetCoinStoreBannerText()) return 3;
    if (categoryName == Localization::Localize("gems_upper", "GEMS")) return 4;
    // An unlisted name shares index 0 with the bundles; a new category that needs its own place
    // must get a line above.
    return 0;
}

bool MetaGameBehavior::IsMeetGoldenTicketAdvertiseInterval() const {
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // If the last offer was at level 12 and the interval is 5, this holds from level 17 on.
    // Without a handler there is no interval to measure, so the answer is false.
    return handler && PlayerLevel() - KVSubscriptionManager::LastLevelAdvertised() >= handler->getGoldenTicketIntervalLevels();
}

bool MetaGameBehavior::IsMeetSubscriptionUnlockedLevel() const {
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // Holds only while the player is exactly at the unlock level; one level later it is false
    // again.
    return handler && PlayerLevel() == handler->getGoldenTicketPopupUnlockLevel();
}

// ---- non-virtual ----

std::string MetaGameBehavior::GetCurrentLanguage() const {
    Localization* loc = Localization::instance();
    // The title's switch is tested first, so a title without localisation answers "en" even when
    // another language is loaded.
    if (supportsLocalization() && loc && !loc->currentLanguage().empty()) return loc->currentLanguage();
    return "en";
}

void MetaGameBehavior::ShowAvailablePopups(bool fromMinimize, const std::string& entry) {
    // The gates simply return. A refused call is not remembered here, so popups held back now
    // depend on a later call.
    if (!ArePopupsAllowedForSceneType(getActiveSceneType())) return;
    if (!WordApp::deferredEventHasFired) return;
    // A title without an onboarding controller passes this gate; only a controller that reports
    // unfinished onboarding stops the popups.
    if (OnboardingUiController* onboarding = OnboardingUiController::Instance())
        if (!onboarding->CompletedOnboarding()) return;
    PopupPriorityQueue* queue = PopupPriorityQueue::Instance();
    // Returning here also skips the mystery gift step at the end, so OnGameSceneBegan is called
    // only after a queue pass.
    if (!queue) return;
    // IsActive selects which of the two passes runs, not whether one runs; both take the same
    // arguments.
    if (queue->IsActive)
        queue->RunPopupPriorityQueue(fromMinimize, entry);
    else
        queue->RunDefaultPopupQueue(fromMinimize, entry);
    // After the pass, so the pass's mystery-gift candidate still sees the level-up.
    if (!fromMinimize && getActiveSceneType() == SceneType::Game)
        if (MysteryGiftManager* mystery = MysteryGiftManager::Instance()) mystery->OnGameSceneBegan();
}
