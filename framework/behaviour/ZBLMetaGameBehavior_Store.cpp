// The main quiz family's store filters, after-store offers, bundle pacing,
// texts, tracking properties and counter positions.
#include "core/app/App.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/GameConfig.h"
#include "core/persistence/Player.h"
#include "core/util/MonoExtensions.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/text/Decimal.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/StorePriceFilter.h"
#include "framework/behaviour/TitleAddresses.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "services/AdEntryTag.h"
#include "services/AdjustPlugin.h"
#include "services/AdsUIController.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/catalogue/ZBLPackageDefinitions.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

using engine::Json;
using P = TrackerPurchasePoints;

namespace {
// The religious edition keeps the free-video window shut after a purchase.
constexpr int kReligiousTitle = 25;

// A missing player reads as a zero balance, so the comparisons with the quiz entry cost below
// treat it like a player without coins.
engine::Decimal Coins() {
    Player* player = App::Player();
    return player ? player->credits : engine::Decimal();
}

void TryFomoPopup() {
    if (FOMOPackEventHandler* fomo = FOMOPackEventHandler::Instance()) fomo->TryShowPopup(false);
}

bool VideoAdsAllowed() {
    AdsUIController* ads = AdsUIController::Instance();
    return ads && ads->VideoAdsAllowed();
}

// The offset counts from the anchor, so a pair of numbers has a meaning only together with the
// anchor passed beside it.
void Place(engine::RectTransform& rect, Anchor anchor, float x, float y) {
    MonoExtensions::SetUIAnchor(rect, anchor);
    rect.SetAnchoredPosition({x, y});
}
}  // namespace

// Hands back the address of a factory function; nothing is built here, and the string argument has
// no influence on the choice.
MetaGameBehavior::DefinitionsFactory ZBLMetaGameBehavior::getDefinitions(const std::string&) const {
    return &PackageDefinitions::Make<ZBLPackageDefinitions>;
}

std::vector<PurchaseModel> ZBLMetaGameBehavior::FilterStoreCreditPacksPerGame(
    const std::vector<PurchaseModel>& packs) const {
    return KeepPacksPriced(packs, {0.99, 2.99, 4.99, 9.99, 19.99, 29.99, 49.99});
}

std::vector<PurchaseModel> ZBLMetaGameBehavior::FilterStoreGemPacksPerGame(
    const std::vector<PurchaseModel>& packs) const {
    // The price points differ from the coin list: 6.99 is here and 29.99 is not, so the two cannot
    // share one list.
    return KeepPacksPriced(packs, {0.99, 2.99, 4.99, 6.99, 9.99, 19.99, 49.99});
}

Json& ZBLMetaGameBehavior::FilterSubscriptionDictionary(Json& package) const {
    return ApplySubscriptionPrices(package, {3.99f, 0, 16.99f, 0});
}

// Decides by scene first, then by the purchase point held in PurchaseProxy, which picks the ad
// tag. A scene branch that returns ends the whole decision, so a case added to the switch is not
// reached from Leagues, nor from the lobby while the player is short of coins.
void ZBLMetaGameBehavior::DoStoreCloseVideoLogic(bool purchased, bool outOfCoins) {
    const P point = PurchaseProxy::currentPurchasePoint;
    const bool storePoint = point == P::Lobby_Store || point == P::Game_Store || point == P::Category_Select_store ||
                            point == P::Post_Question_Store;
    // A player who ran out of coins is left to the later FOMO attempt. The two conditions on
    // outOfCoins exclude each other, so one call makes at most one attempt.
    if (storePoint && !purchased && !outOfCoins) TryFomoPopup();

    const SceneType scene = getActiveSceneType();
    const engine::Decimal entryCost(App::GetGameSpecificEcon<ZBLEcon>()->dynamicQuizEntryCost());
    // The purchase flag is not consulted; the balance at this moment decides. With an entry cost
    // of 100, a balance of 99 gets the offer and 100 goes on to the tag selection.
    if (scene == SceneType::Lobby && Coins() < entryCost) {
        OfferVideo(false);
        return;
    }
    if (scene == SceneType::Game) {
        ZBLMainController* quiz = ZBLMainController::Instance();
        // An unfinished quiz, or none at all, does not return here and continues to the
        // purchase-point switch.
        if (quiz && quiz->currentGame && quiz->currentGame->quizCompleted && Coins() < entryCost) {
            OfferVideo(false);
            return;
        }
    }
    // Leagues ends here with or without an offer, so no purchase point opens a tagged window from
    // that scene.
    if (scene == SceneType::Leagues) {
        if (!purchased) OfferVideo(false);
        return;
    }

    AdEntryTag tag;
    switch (point) {
        case P::zbl_loss_aversion: tag = AdEntryTag::ad_seen_rewarded_continue; break;
        case P::Last_Category_OOG: tag = AdEntryTag::ad_seen_rewarded_video_last_category_oog; break;
        case P::CategoryUnlockOOG: tag = AdEntryTag::ad_seen_rewarded_video_category_unlock; break;
        // This point has a coin window of its own and returns, so the gem window and the FOMO
        // attempt below are skipped even when video ads are not allowed.
        case P::zbl_you_betcha_bet_popup:
            if (VideoAdsAllowed())
                OpenFreeVideoWindow(true, false, AdEntryTag::zbl_you_betcha_bet_popup, "OOC", CurrencyRewardType::Coins);
            return;
        default:
            tag = outOfCoins ? AdEntryTag::ad_seen_rewarded_video_oog : AdEntryTag::ad_seen_rewarded_video_gems;
    }
    if (!purchased && outOfCoins) TryFomoPopup();
    const bool religious = static_cast<int>(App::Game()) == kReligiousTitle;
    if ((!religious || !purchased) && VideoAdsAllowed())
        OpenFreeVideoWindow(false, false, tag, "OOG", CurrencyRewardType::Gems);
}

// A true answer has a side effect: counted is passed as true, so the popup counter goes up. Ask
// once per popup, since a second call can use up another showing.
bool ZBLMetaGameBehavior::ShouldShowLTBPopup(int levelsSincePopup, int interval) {
    return LTBPopupRule(levelsSincePopup, interval, App::getGameEcon()->ltb_unlockLevel, true);
}

// With counted false the rule neither checks the total nor raises it; the remaining gates stay the
// same.
bool ZBLMetaGameBehavior::LTBPopupRule(int levelsSincePopup, int interval, int unlockLevel, bool counted) {
    // At most 8 popups in the life of the install.
    constexpr int kLastAllowedTotal = 7;
    // The unlock level itself is still too early: a value of 10 refuses level 10 and lets level 11
    // through.
    const int level = PlayerLevel();
    if (level <= unlockLevel) return false;
    // The check runs before the increment: with 7 showings counted the eighth is allowed and
    // stored as 8, and from then on the cap refuses.
    if (counted && timesShownThisSession() > kLastAllowedTotal) return false;
    if (!LimitedTimeBundlesManager::Instance()) return false;
    // A catalogue without bundles has nothing to count or offer.
    const std::vector<std::string>& keys = LimitedTimeBundlesManager::BundlePackagesKeys();
    if (keys.empty()) return false;
    const int count = LimitedTimeBundlesManager::GetCurrentCountOfBundlePurchase(keys.front());

    ZBLMainController* quiz = ZBLMainController::Instance();
    const bool justWon = quiz && quiz->currentGame && quiz->currentGame->successfullyCompletedQuiz;
    // The first level past the unlock can skip the interval. With unlock level 10 and interval 5,
    // a player who has just won at level 11 gets the popup even if levelsSincePopup is 1.
    // Otherwise 4 refuses and 5 passes, and a purchase counted for the first key refuses in both
    // cases.
    const bool firstChance = count == 0 && getActiveSceneType() == SceneType::Game && level == unlockLevel + 1 && justWon;
    if (!firstChance && (levelsSincePopup < interval || count > 0)) return false;
    // Counting comes after the last gate, so a refusal does not use up one of the eight.
    if (counted) SetTimesShownThisSession(timesShownThisSession() + 1);
    return true;
}

// ---- texts ----

std::string ZBLMetaGameBehavior::GetLevelForTracking() const { return std::to_string(PlayerLevel()); }
std::string ZBLMetaGameBehavior::GetLevelNameForTracking() const { return std::to_string(PlayerLevel()); }

std::vector<MetaGameBehavior::LocalizedText> ZBLMetaGameBehavior::LeagueHints() const {
    return {{"zbl_league_loading_hint", "Earn League Points by answering questions correctly!"}};
}

std::string ZBLMetaGameBehavior::FreebiesLPN_URL() const { return TitleAddresses::Resolve(&GameConfig::FreebiesLPN_URL); }
// Shares its config field with the post-ad image, so a new value there changes both.
std::string ZBLMetaGameBehavior::NotifImgUrlDailyBonus() const {
    return TitleAddresses::Resolve(&GameConfig::NotifImgUrlGeneric);
}
std::string ZBLMetaGameBehavior::NotifImgUrlPostAd() const { return TitleAddresses::Resolve(&GameConfig::NotifImgUrlGeneric); }

// ---- tracking properties ----

void ZBLMetaGameBehavior::AppendGameSpecificProperties(Json& playerProperties) {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    // A list already in the properties wins, and an empty one is not written, so the key can be
    // absent for a player without early unlocks.
    if (!parser || !parser->playerPersistance || playerProperties.contains("early_unlocked_categories")) return;
    const std::vector<std::string>& early = parser->playerPersistance->earlyUnlockedCategories();
    if (!early.empty()) playerProperties["early_unlocked_categories"] = early;
}

void ZBLMetaGameBehavior::AppendUserProperties(const std::string&, Json& userProperties) {
    // A missing controller leaves its key out, while the ad set name below is written on each
    // call, with "none" standing for an empty group.
    if (ZBLExpertsController* experts = ZBLExpertsController::Instance())
        userProperties["Lifetime Experts Unlocked "] = experts->getProgress().size();
    if (KVBonusRewardsHandler* bonus = KVBonusRewardsHandler::Instance())
        userProperties["Bonus Level"] = bonus->GetCurrentRewards().level;
    const std::string& adGroup = AdjustPlugin::Attribution_adgroup;
    userProperties["Adjust Adset Name"] = adGroup.empty() ? "none" : adGroup;
}

void ZBLMetaGameBehavior::AppendPurchaseTracking(Json& tracking, const PurchaseModel& purchase) {
    ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance();
    // Unlike the controller values in the user properties, this flag and the two balances are
    // written even when their source is missing, as false or 0.
    tracking["Question of the Day"] = qotd && qotd->IsPlaying();
    Player* player = App::Player();
    tracking["Current Gems"] = player ? player->gems : 0;
    tracking["Current Stars"] = player ? player->stars() : 0;
    // The amount passes through invariant text and the JSON parser, so 12.5 is stored as a number
    // and not as a string. Zero leaves the key out.
    if (purchase.GoldenCurrency() > engine::Decimal())
        tracking["Star Amount"] = engine::ParseJson(purchase.GoldenCurrency().ToInvariantString());
}

void ZBLMetaGameBehavior::InjectGameSpecificGlobals(Json& globals) {
    globals["Install Referrer"] = DeeplinkComponent::InstallReferrer();
    // Without a controller the key stays absent, which is distinct from false for a sale that is
    // not active.
    if (ZBLGemSaleController* sale = ZBLGemSaleController::Instance()) globals["EA Gem Sale"] = sale->IsActive();
}

// ---- counter positions ----

void ZBLMetaGameBehavior::SetToCreditsStatViewPos(engine::RectTransform& rect) { Place(rect, Anchor::topCenter, -256, -58); }
void ZBLMetaGameBehavior::SetToGemsStatViewPos(engine::RectTransform& rect) { Place(rect, Anchor::topCenter, 238.7f, -55.2f); }
// The same spot as the credits counter, so showing both at once would stack them.
void ZBLMetaGameBehavior::SetToGoldenStatViewPos(engine::RectTransform& rect) { Place(rect, Anchor::topCenter, -256, -58); }
void ZBLMetaGameBehavior::SetToExtraLifeStatViewPos(engine::RectTransform& rect) {
    Place(rect, Anchor::topCenter, 0, -58.7f);
}
