// The phrase game's store filters, after-store offer, texts, registries,
// tracking properties and counter positions.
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
#include "titles/phrase/OMBPlayer.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "store/catalogue/OMBPackageDefinitions.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"

using engine::Json;
using P = TrackerPurchasePoints;

namespace {
// With no player loaded this gives a default Decimal, so the store-close rule can compare it with
// the entry fee without a null test of its own.
engine::Decimal Coins() {
    Player* player = App::Player();
    return player ? player->credits : engine::Decimal();
}

// The anchor is set before the position, because an anchored position is measured from the anchor;
// every counter offset in the callers is therefore relative to the top left.
void Place(engine::RectTransform& rect, float x, float y) {
    MonoExtensions::SetUIAnchor(rect, Anchor::topLeft);
    rect.SetAnchoredPosition({x, y});
}

// The tag of the free-video flyout outside the leagues scene.
AdEntryTag OutsideLeaguesTag(P point, bool outOfCoins) {
    // The two hint points keep their own tag whatever outOfCoins says; the flag decides only for
    // the remaining purchase points.
    switch (point) {
        case P::Gameplay_Hint_OOG: return AdEntryTag::gameplay_hint_oog;
        case P::Daily_Phrase_Hint_OOG: return AdEntryTag::daily_phrase_hint_oog;
        default: return outOfCoins ? AdEntryTag::rewarded_popup_ooc : AdEntryTag::ad_seen_rewarded_video_gems;
    }
}

void AddBalances(Json& tracking, const PurchaseModel& purchase) {
    Player* player = App::Player();
    // A missing player is reported as 0 gems and 0 stars, so both keys are present in every
    // purchase event.
    tracking["Current Gems"] = player ? player->gems : 0;
    tracking["Current Stars"] = player ? player->stars() : 0;
    // "Star Amount" is written only for a purchase that grants a positive golden amount, so its
    // absence means none was granted. The decimal goes through its invariant text and the JSON
    // parser, which stores it as a number rather than a quoted string.
    if (purchase.GoldenCurrency() > engine::Decimal())
        tracking["Star Amount"] = engine::ParseJson(purchase.GoldenCurrency().ToInvariantString());
}

// The phrase game's player record keeps the standard mode's success rate.
void AddCorrectAnswerPercentage(Json& userProperties) {
    // The cast yields null both when no player exists and when the record is of another type; in
    // either case the key is left out.
    if (auto* player = dynamic_cast<OMBPlayer*>(App::Player()))
        userProperties["Correct Answer Percentage"] = player->SuccessPercentageStandardModeString();
}
}  // namespace

// The requested type is ignored. The result is the address of the factory function, so no
// definitions are built until the caller invokes it.
MetaGameBehavior::DefinitionsFactory OMBMetaGameBehavior::getDefinitions(const std::string&) const {
    return &PackageDefinitions::Make<OMBPackageDefinitions>;
}

std::vector<PurchaseModel> OMBMetaGameBehavior::FilterStoreCreditPacksPerGame(
    const std::vector<PurchaseModel>& packs) const {
    // A price missing from this list hides the pack without any message: a credit pack at 6.99 is
    // dropped here, while a gem pack at 6.99 passes the filter below. A new price point in the
    // catalogue must be added here too.
    return KeepPacksPriced(packs, {0.99, 2.99, 4.99, 9.99, 19.99, 49.99});
}

std::vector<PurchaseModel> OMBMetaGameBehavior::FilterStoreGemPacksPerGame(
    const std::vector<PurchaseModel>& packs) const {
    return KeepPacksPriced(packs, {0.99, 2.99, 4.99, 6.99, 9.99, 19.99, 49.99});
}

// The purchase does not change the offer.
void OMBMetaGameBehavior::DoStoreCloseVideoLogic(bool /*purchased*/, bool outOfCoins) {
    // At most one offer is made per call, since each OfferVideo branch returns. The coin offers
    // are tried first, and whatever they do not take reaches the gem video window at the end.
    const P point = PurchaseProxy::currentPurchasePoint;
    const SceneType scene = getActiveSceneType();
    const engine::Decimal entryFee(App::GetGameSpecificEcon<OMBEcon>()->levelEntryFee);
    // The comparison is strict: with a fee of 100, a player holding 99 coins gets the coin offer
    // here, while one holding exactly 100 can still enter a level and falls through to the gem
    // window.
    if (scene == SceneType::Lobby && Coins() < entryFee) {
        OfferVideo(false);
        return;
    }
    if (scene == SceneType::Game) {
        OMBGameplayController* phrase = OMBGameplayController::Instance();
        // In the game scene the coin offer needs a level whose chest is already collected and a
        // balance too low for the next entry fee. A store visit that began at the hint point is
        // excluded, so that it reaches the gem window with its own hint tag.
        if (phrase && phrase->currentGame && phrase->currentGame->hasCollectedChest && Coins() < entryFee &&
            point != P::Gameplay_Hint_OOG) {
            OfferVideo(true);
            return;
        }
    }
    AdEntryTag tag;
    if (scene == SceneType::Leagues) {
        // In the leagues scene only a visit from the club contribution leads to the gem window;
        // any other purchase point gets the plain offer.
        if (point != P::Club_Contribute_OOG) {
            OfferVideo(false);
            return;
        }
        tag = AdEntryTag::ads_seen_rewarded_club_contribute;
    } else {
        tag = OutsideLeaguesTag(point, outOfCoins);
    }
    OpenFreeVideoWindow(true, false, tag, "OOG", CurrencyRewardType::Gems);
}

std::string OMBMetaGameBehavior::GetLevelForTracking() const {
    // A running phrase game's tracking level wins over the player's level, which is used only when
    // there is no controller or no current game.
    if (OMBGameplayController* phrase = OMBGameplayController::Instance())
        if (phrase->currentGame) return std::to_string(phrase->currentGame->trackingLevel);
    return std::to_string(PlayerLevel());
}
std::string OMBMetaGameBehavior::GetLevelNameForTracking() const { return GetLevelForTracking(); }

std::optional<MetaGameBehavior::TypeNameMap> OMBMetaGameBehavior::EventHandlerTypeLookup() const {
    // This is a present but empty map, which a caller can tell apart from an empty optional.
    return TypeNameMap{};
}

MetaGameBehavior::TypeNameMap OMBMetaGameBehavior::LocalEventHandlerTypeLookup() const {
    return {{"LocalGameEventExampleFeature", "LocalGameEventExampleEventHandler"},
            {"OMBPromoCategoriesHandler", "OMBPromoCategoriesProxyEventHandler"},
            {"FOMOPackEventFeature", "FOMOPackEventHandler"}};
}

// ---- tracking properties ----

void OMBMetaGameBehavior::AppendUserProperties(const std::string&, Json& userProperties) {
    AddCorrectAnswerPercentage(userProperties);
}

void OMBMetaGameBehavior::AppendPurchaseTracking(Json& tracking, const PurchaseModel& purchase) {
    AddBalances(tracking, purchase);
    OMBPhraseOfTheDayController* daily = OMBPhraseOfTheDayController::Instance();
    // The flag is written for every purchase, as false when any test fails. The mode is a static
    // value that exists without a running game, so the scene and the daily controller are checked
    // along with it; the null test must stay ahead of IsPlaying.
    tracking["Daily Phrases"] = getActiveSceneType() == SceneType::Game &&
                                OMBGameplayController::currentGameplayMode == OMBGameplayMode::qotd && daily &&
                                daily->IsPlaying();
}

// ---- texts and registries ----

std::string OMBMetaGameBehavior::LeaguesBenefitsDescription() const {
    return engine::Format("Collect Stars to raise your{0}club's seasonal rank.", "\n");
}

std::vector<MetaGameBehavior::LocalizedText> OMBMetaGameBehavior::LeagueHints() const {
    return {{"omb_league_loading_hint", "Earn stars each level from your remaining tokens!"}};
}

std::optional<MetaGameBehavior::TypeNameMap> OMBMetaGameBehavior::DefaultEventTypes() const {
    return TypeNameMap{{"BigQuiz", "ZBLBigQuizEvent"}, {"PiggyBank", "PiggyBankHandler"}};
}

std::string OMBMetaGameBehavior::NotifImgUrlDailyBonus() const {
    // Both notification images use the same generic field. Passing the member pointer instead of a
    // value leaves the choice between loaded and default configuration to Resolve.
    return TitleAddresses::Resolve(&GameConfig::NotifImgUrlGeneric);
}
std::string OMBMetaGameBehavior::NotifImgUrlPostAd() const { return TitleAddresses::Resolve(&GameConfig::NotifImgUrlGeneric); }

// ---- counter positions ----

void OMBMetaGameBehavior::SetToCreditsStatViewPos(engine::RectTransform& rect) { Place(rect, 383, -54); }
void OMBMetaGameBehavior::SetToGemsStatViewPos(engine::RectTransform& rect) { Place(rect, 896, -54); }
// The golden counter does not share the row of the other two: its y of -67 differs by 13 from
// their -54.
void OMBMetaGameBehavior::SetToGoldenStatViewPos(engine::RectTransform& rect) { Place(rect, 924.25f, -67); }
