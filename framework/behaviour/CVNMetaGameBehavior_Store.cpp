// The guess-the-answers title's store filters, after-store offer, texts,
// registries, tracking properties, interstitial contexts, category order and
// counter positions.
#include "core/app/App.h"
#include "core/app/GameConfig.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/MonoExtensions.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/StorePriceFilter.h"
#include "framework/behaviour/TitleAddresses.h"
#include "services/AdEntryTag.h"
#include "services/AdsUIController.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "titles/answers/CVNPlayer.h"
#include "titles/phrase/OMBPlayer.h"
#include <algorithm>
#include <cctype>

#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "services/AdsManager.h"
#include "services/InterstitialContext.h"
#include "store/catalogue/CVNPackageDefinitions.h"
#include "core/app/Localization.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayController.h"

using engine::Json;
using P = TrackerPurchasePoints;

namespace {
// A missing player counts as zero coins, so the comparisons with the entry cost need no null
// check.
engine::Decimal Coins() {
    Player* player = App::Player();
    return player ? player->credits : engine::Decimal();
}

// The anchor is set first because the position is measured from it.
void Place(engine::RectTransform& rect, float x, float y) {
    MonoExtensions::SetUIAnchor(rect, Anchor::topLeft);
    rect.SetAnchoredPosition({x, y});
}

// The tag of the free-video flyout outside the leagues scene.
AdEntryTag OutsideLeaguesTag(P point, bool outOfCoins) {
    // The two hint points keep their own tag whatever outOfCoins says; the flag matters only for
    // the remaining points.
    switch (point) {
        case P::Gameplay_Hint_OOG: return AdEntryTag::gameplay_hint_oog;
        case P::Daily_Phrase_Hint_OOG: return AdEntryTag::daily_phrase_hint_oog;
        default: return outOfCoins ? AdEntryTag::rewarded_popup_ooc : AdEntryTag::ad_seen_rewarded_video_gems;
    }
}

void AddBalances(Json& tracking, const PurchaseModel& purchase) {
    Player* player = App::Player();
    // Without a player both balances are still written, as 0, so the keys are present in each
    // purchase record.
    tracking["Current Gems"] = player ? player->gems : 0;
    tracking["Current Stars"] = player ? player->stars() : 0;
    // Star Amount is added only above zero, so a purchase without stars lacks the key. The
    // decimal's text is parsed so that it is tracked as a JSON number and not as a string.
    if (purchase.GoldenCurrency() > engine::Decimal())
        tracking["Star Amount"] = engine::ParseJson(purchase.GoldenCurrency().ToInvariantString());
}

// Both titles' player records keep the standard mode's success rate, under the same keys.
void AddCorrectAnswerPercentage(Json& userProperties) {
    // The casts are tried in turn, and a cast of a null player gives null. With no player, or one
    // of another type, the key is left out.
    if (auto* player = dynamic_cast<OMBPlayer*>(App::Player()))
        userProperties["Correct Answer Percentage"] = player->SuccessPercentageStandardModeString();
    else if (auto* answers = dynamic_cast<CVNPlayer*>(App::Player()))
        userProperties["Correct Answer Percentage"] = answers->SuccessPercentageStandardModeString();
}
}  // namespace

// The factory does not depend on the requested type, so all requests lead to
// CVNPackageDefinitions.
MetaGameBehavior::DefinitionsFactory CVNMetaGameBehavior::getDefinitions(const std::string&) const {
    return &PackageDefinitions::Make<CVNPackageDefinitions>;
}

std::vector<PurchaseModel> CVNMetaGameBehavior::FilterStoreCreditPacksPerGame(
    const std::vector<PurchaseModel>& packs) const {
    // Coin and gem packs use the same six price points, but each method holds its own list, so a
    // change here does not reach the other.
    return KeepPacksPriced(packs, {0.99, 2.99, 4.99, 9.99, 19.99, 49.99});
}

std::vector<PurchaseModel> CVNMetaGameBehavior::FilterStoreGemPacksPerGame(
    const std::vector<PurchaseModel>& packs) const {
    return KeepPacksPriced(packs, {0.99, 2.99, 4.99, 9.99, 19.99, 49.99});
}

Json& CVNMetaGameBehavior::FilterSubscriptionDictionary(Json& package) const {
    return ApplySubscriptionPrices(package, {16.99f, 0.99f, 3.99f, 0});
}

// Makes at most one offer after the store closes. Too few coins in the lobby or after a level
// leads to OfferVideo and an early return; the cases left over pick a tag and open the free-video
// window for gems. Whether something was bought plays no part.
void CVNMetaGameBehavior::DoStoreCloseVideoLogic(bool /*purchased*/, bool outOfCoins) {
    AdsUIController* ads = AdsUIController::Instance();
    AdsManager* manager = AdsManager::Instance();
    // A missing ads controller ends the offer, but a missing manager does not: the video cap then
    // counts as not reached.
    if (!ads || !ads->VideoAdsAllowed() || (manager && manager->rewardVideoCapReached())) return;
    const P point = PurchaseProxy::currentPurchasePoint;
    const SceneType scene = getActiveSceneType();
    const engine::Decimal entryCost(App::GetGameSpecificEcon<CVNEcon>()->questionEntryCost);
    // The comparison is strict: at a cost of 100, a balance of 99 gets this offer, while 100 falls
    // through to the tag choice below.
    if (scene == SceneType::Lobby && Coins() < entryCost) {
        OfferVideo(false);
        return;
    }
    if (scene == SceneType::Game) {
        CVNGameplayController* game = CVNGameplayController::Instance();
        // Three things must hold together: a running game, too few coins for another entry, and a
        // store opened from the level-complete point. If one fails, control goes on to the tag
        // choice.
        if (game && game->currentGame && Coins() < entryCost && point == P::level_complete_ooc) {
            OfferVideo(true);
            return;
        }
    }
    AdEntryTag tag;
    // The scene is tested before the purchase points, so in the leagues scene the video tags
    // further down are never reached.
    if (scene == SceneType::Leagues) {
        // In the leagues scene only the club contribution point has a tag of its own; any other
        // point gets the plain offer and stops here.
        if (point != P::Club_Contribute_OOG) {
            OfferVideo(false);
            return;
        }
        tag = AdEntryTag::ads_seen_rewarded_club_contribute;
    } else if (point == P::AD_Seen_Rewarded_Video_OOG) {
        tag = AdEntryTag::ad_seen_rewarded_video_oog;
    } else if (point == P::AD_Seen_Rewarded_Video_Last_Remove_xs_OOG) {
        tag = AdEntryTag::ad_seen_rewarded_video_last_remove_xs_OOG;
    } else {
        // A lobby player with enough coins also ends up here, as does a game scene that failed the
        // test above.
        tag = OutsideLeaguesTag(point, outOfCoins);
    }
    OpenFreeVideoWindow(true, false, tag, "OOG", CurrencyRewardType::Gems);
}

std::string CVNMetaGameBehavior::GetLevelForTracking() const {
    // A running game reports its own trackingLevel, which takes precedence over the player's
    // level; that level is used when there is no controller or no current game.
    if (CVNGameplayController* game = CVNGameplayController::Instance())
        if (game->currentGame) return std::to_string(game->currentGame->trackingLevel);
    return std::to_string(PlayerLevel());
}
std::string CVNMetaGameBehavior::GetLevelNameForTracking() const { return GetLevelForTracking(); }

std::optional<MetaGameBehavior::TypeNameMap> CVNMetaGameBehavior::EventHandlerTypeLookup() const {
    return TypeNameMap{{"ProgressiveIapSale", "KVProgressiveIAPHandler"}};
}

// ---- tracking properties ----

void CVNMetaGameBehavior::AppendUserProperties(const std::string&, Json& userProperties) {
    AddCorrectAnswerPercentage(userProperties);
    userProperties["3XNP Enabled"] = App::GetGameSpecificEcon<CVNEcon>()->threeXsNoPointsEnabled;
    // Reads 0 until a retry count has been saved under this key.
    userProperties["Lifetime Retry"] = CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0);
}

void CVNMetaGameBehavior::AppendPurchaseTracking(Json& tracking, const PurchaseModel& purchase) {
    AddBalances(tracking, purchase);
}

namespace {
// A knob's text read as a boolean: "true" in any case, spaces around allowed.
bool TextIsTrue(const Json& value) {
    // A real boolean is taken as it is. Numbers, null and other kinds give false, so a knob set to
    // 1 does not switch anything on.
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return false;
    std::string text = value.get<std::string>();
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() turns the reverse position into the forward one just past the last non-space, so "
    // True " goes to "True " and then "True", and matches once lowered. Text of spaces alone is
    // already empty here and gives false.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}
}  // namespace

void CVNMetaGameBehavior::AppendAdditionalInterstitialContexts(const Json& interstitialKnobs,
                                                               std::vector<int>& contexts) {
    const Json* flag = engine::Find(interstitialKnobs, "b_r");
    // A missing flag adds nothing, and contexts already in the list are kept. The enum is cast
    // because the list holds plain numbers.
    if (flag && TextIsTrue(*flag)) contexts.push_back(static_cast<int>(InterstitialContext::OnPhaseComplete));
}

int CVNMetaGameBehavior::GetStoreCategoryOrderIndexByCategoryName(const std::string& categoryName) const {
    // Index 0 is also the fallback at the end, so an unknown category name shares its place with
    // the bundles.
    if (categoryName == "Bonus Reweards" || categoryName == "bundles") return 0;
    if (categoryName == "NoAds") return 1;
    // Coins are tested before gems but get the higher index, 4 against 3, so the order of these
    // tests is not the order of the categories.
    if (categoryName == GetCoinStoreBannerText()) return 4;
    // The gem category is recognised by its localised title, so a name in another language misses
    // this test and falls to 0.
    if (categoryName == Localization::Localize("gems_upper", "GEMS")) return 3;
    return 0;
}

// ---- texts and registries ----

std::string CVNMetaGameBehavior::LeaguesBenefitsDescription() const {
    // The placeholder takes the line break, so the text splits after "your".
    return engine::Format("Collect Stars to raise your{0}club's seasonal rank.", "\n");
}

std::vector<MetaGameBehavior::LocalizedText> CVNMetaGameBehavior::LeagueHints() const {
    return {{"omb_league_loading_hint", "Earn stars each level from your remaining tokens!"}};
}

std::optional<MetaGameBehavior::TypeNameMap> CVNMetaGameBehavior::DefaultEventTypes() const {
    return TypeNameMap{{"BigQuiz", "ZBLBigQuizEvent"}, {"PiggyBank", "PiggyBankHandler"}};
}

std::string CVNMetaGameBehavior::NotifImgUrlDailyBonus() const {
    // The daily bonus and the post-ad notification resolve the same generic image, so changing
    // that setting changes both.
    return TitleAddresses::Resolve(&GameConfig::NotifImgUrlGeneric);
}
std::string CVNMetaGameBehavior::NotifImgUrlPostAd() const { return TitleAddresses::Resolve(&GameConfig::NotifImgUrlGeneric); }

// ---- counter positions ----

void CVNMetaGameBehavior::SetToCreditsStatViewPos(engine::RectTransform& rect) { Place(rect, 299, -57); }
void CVNMetaGameBehavior::SetToGemsStatViewPos(engine::RectTransform& rect) { Place(rect, 744, -55); }
// The three counters stand at x 299, 744 and 924.25 from the left, so a wider counter has to keep
// clear of the next one's start.
void CVNMetaGameBehavior::SetToGoldenStatViewPos(engine::RectTransform& rect) { Place(rect, 924.25f, -67); }
