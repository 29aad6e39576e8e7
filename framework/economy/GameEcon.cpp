/*
 * Builds the economy values in layers: the constructor copies defaults from a shared asset, and
 * ReadFromKnobs then overwrites fields from two knob dictionaries. The last non-empty copy of each
 * dictionary is kept, so a read without fresh data still has something to work on. Some keys land
 * in static members of other managers, so a read reaches beyond this object. Gift maps and daily
 * tiers live inside the asset and are changed in place, which other instances on the same asset
 * also see. Pack sizes come from the package catalogue on demand and are cached once positive.
 */
#include "framework/economy/GameEcon.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "engagement/KVMoreGamesManager.h"
#include "engagement/KVReviewManager.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/Object.h"
#include "engine/object/TypeRegistry.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/KnobValue.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "social/leagues/LeaguesEconomy.h"
#include "store/FeaturedOfferManager.h"
#include "store/catalogue/PackagesManager.h"

std::string GameEcon::numberFormatDecimal = "#,##0.00";

namespace {

// Returned by reference so that Asset can fill the slot and ResetStatics can empty it.
std::shared_ptr<EconConfig>& FallbackAsset() {
    static std::shared_ptr<EconConfig> asset;
    return asset;
}

// Records that the static decimal format has been taken from an asset, which happens once until
// ResetStatics.
bool& DecimalFormatSet() {
    static bool set = false;
    return set;
}

template <class T>
bool Read(const engine::Json& section, std::string_view key, T& field) {
    return KnobValue::Read(section, key, field);
}

// The nested dictionary under `key`; null when absent or not a dictionary.
const engine::Json* Nested(const engine::Json& section, std::string_view key) {
    const engine::Json* v = KnobValue::Get(section, key);
    // A value of another type counts as absent, so callers skip the whole group and its fields
    // keep what they had.
    return v && v->is_object() ? v : nullptr;
}

// A whole number of hours (days) as a span; true when the key was read.
bool ReadSpan(const engine::Json& section, std::string_view key, engine::TimeSpan& field, bool days) {
    int whole = 0;
    // The span is assigned only after a successful read, so a missing key does not turn the
    // present span into zero.
    if (!Read(section, key, whole)) return false;
    // The four-argument form starts with days and the three-argument form with hours: 2 becomes
    // two days or two hours.
    field = days ? engine::TimeSpan(whole, 0, 0, 0) : engine::TimeSpan(whole, 0, 0);
    return true;
}

// A copy of the value when it is a dictionary, else null.
std::shared_ptr<engine::Json> DictionaryOrNone(const engine::Json& value) {
    // The copy gives the receiver its own dictionary, which stays valid when the next knob read
    // replaces the stored one.
    return value.is_object() ? std::make_shared<engine::Json>(value) : nullptr;
}

}  // namespace

// Prefers the configured asset and otherwise uses one fallback, created on first need. The result
// is not null, which the constructor relies on when it dereferences it.
std::shared_ptr<EconConfig> GameEcon::Asset() {
    // Without a root there is no configuration to ask for (and no error to log).
    const bool hasRoot = App::config || App::objectContainer || engine::Object::FindObjectOfType<App>();
    AppConfigs* configs = hasRoot ? App::Configuration() : nullptr;
    if (configs && configs->econConfig) return configs->econConfig;
    // Instances without a configured asset share this one object, so gift tiers written through
    // one of them are visible in the next until ResetStatics drops it.
    if (!FallbackAsset()) FallbackAsset() = std::make_shared<EconConfig>();
    return FallbackAsset();
}

GameEcon::GameEcon() : asset_(Asset()) {
    const EconConfig& a = *asset_;
    // The decimal format is static, so the first instance sets it for all of them; a later
    // instance with another asset leaves it alone. The integer format below is copied per
    // instance.
    if (!DecimalFormatSet()) {
        numberFormatDecimal = a.NumberFormatDecimal;
        DecimalFormatSet() = true;
    }
    numberFormatInt = a.NumberFormat;
    InitialPlayerCoins = a.DefaultPlayerCoins;
    _HintCost = a.HintCost;
    InitialChapterClearedReward = a.ChapterCompleteBonus;
    InitialExtraWordsReq = a.InitalExtraWordsReq;
    ExtraWordsIncrement = a.ExtraWordsReqInc;
    ExtraWordsMaxReq = a.MaxExtraWordsReq;
    ExtraWordsReward = a.RewardCoins;
    videoAdReward = a.VideoAdRewardCoins;
    videoAdRewardBonusCollect = a.VideoAdRewardBonusCollectCoins;
    NoAdsStarterPackCoinAmount = a.NoAdsStartCoinAmount;
    fallbackNoAdsPackagePriceToUse = a.DefaultNoAdsPackagePrice;
    fbConnectBonus = a.FacebookConnectBonus;
    dailyBonusHours = a.TimerHours;
    // These aliasing pointers point at a member but share ownership of the whole asset, so the map
    // and the vector cannot outlive their storage. Writing through them changes the asset itself.
    dailyBonusTiers = std::shared_ptr<std::map<int, DailyBonusTier>>(asset_, &asset_->DailyBonusCoinRewardTiers);
    dailyBonusVideoRewards = std::shared_ptr<std::vector<int>>(asset_, &asset_->DailyBonusVideoRewards);
    ratingReward = a.RateBonus;
    wordCoinBonus = a.WordCoinBonus;
    emailCollectReward = a.IncentivizedEmailPrompt;
    emailCollectTimeoutDays = a.EmailPromptFrequency;
    freeHintPopupLevel = a.VideoAdPlayerLevel;
    freeHintPostDailyBonus = a.FreeHintDailyBonusLevel;
    adsControlPopupLevel = a.AdsControlPopup;
    adsControlButtonLevel_max = a.AdsControlButtonMaxLevel;
    emailCollectPopupLevel = a.EmailPromptUnlockLevel;
    hintTutorialLevel = a.HintTutorialLevel;
    hintTutorialLevelV2 = a.HintTutorialLevelV2;
}

GameEcon::~GameEcon() = default;

// Instances that already exist hold their own share of the old fallback and keep working with it;
// only later constructions get a new one and set the decimal format again.
void GameEcon::ResetStatics() {
    numberFormatDecimal = "#,##0.00";
    DecimalFormatSet() = false;
    FallbackAsset().reset();
}

// ---- gift maps ----

GameEcon::TypeChanceMap& GameEcon::GiftRewardTypeChances() { return asset_->GiftRewardTypeChances(); }
// The gift accessors return references into the asset, not copies. A write through them is seen by
// every instance on the same asset, and the reference must not be kept longer than the asset.
GameEcon::TierMap& GameEcon::GiftRewardCoinRewardTiers() { return asset_->GiftRewardCoinRewardTiers; }
GameEcon::AmountChanceMap& GameEcon::GiftRewardCoinAmountChances() { return asset_->GiftRewardCoinAmountChances; }
GameEcon::AmountChanceMap& GameEcon::GiftRewardGoldenCurrencyAmountChances() {
    return asset_->GiftRewardGoldenCurrencyAmountChances;
}
GameEcon::TierMap& GameEcon::GiftRewardGemAmountTier() { return asset_->GiftRewardGemAmountTiers; }

void GameEcon::ReadFromSettings(const engine::Json& /*settings*/) {
    // typeid on the dereferenced object gives the runtime class, so the message names the subclass
    // whose settings were not read.
    engine::Log::Error(
        "GameEcon.ReadFromSettings(). Unimplemented Settings for game. Override ReadFromSettings in class: " +
        engine::TypeRegistry::ClassNameOf(std::type_index(typeid(*this))));
}

const std::string& GameEcon::titleFormat() {
    // The first call fixes the answer for the life of the object, the plain "{0}" included. Call
    // it after the behaviour is in place if its format is wanted.
    if (!_formatSet) {
        GameBehavior* behavior = App::getBehavior();
        _titleFormat = behavior && behavior->metaGameBehavior ? behavior->metaGameBehavior->GetTitleFormat()
                                                              : std::string("{0}");
        _formatSet = true;
    }
    return _titleFormat;
}

engine::Decimal GameEcon::ConfiguredPlayerCoins() {
    AppConfigs* configs = App::Configuration();
    // Takes the asset's value and not InitialPlayerCoins, so a starting balance set by the
    // "initial_coins" knob does not show here. Without configs a default-built EconConfig supplies
    // the number.
    return configs ? configs->econConfig->DefaultPlayerCoins : EconConfig().DefaultPlayerCoins;
}

// ---- pack sizes ----

engine::Decimal GameEcon::ExactPackSize(engine::Decimal& cache, const char* packageType, float price) {
    // Zero doubles as "not looked up yet", so an amount that is not positive is returned but not
    // cached, and the next call searches again.
    if (cache > engine::Decimal()) return cache;
    const int count = static_cast<int>(PackagesManager::GetPackages(packageType).size());
    for (int i = 0; i < count; ++i) {
        // The first pack at exactly this price settles the result, even when its amount is zero;
        // later packs with the same price are not tried.
        if (PackagesManager::GetPriceByIndex(packageType, i) != price) continue;
        engine::Decimal amount = PackagesManager::GetCreditsAmountByIndex(packageType, i);
        if (amount > engine::Decimal()) cache = amount;
        return amount;
    }
    return engine::Decimal();
}

engine::Decimal GameEcon::PackSizeUpTo(engine::Decimal& cache, float limit) {
    if (cache > engine::Decimal()) return cache;
    const int count = static_cast<int>(PackagesManager::GetPackages("credits").size());
    // Walks from the cheapest end and stops at the first pack above the limit, so the catalogue
    // must be in ascending price order. With prices 0.99, 1.99, 4.99 and a limit of 2.99, last
    // ends at 1 and the 1.99 pack answers. It stays -1 when the list is empty or starts above the
    // limit.
    int last = -1;
    while (last + 1 < count && PackagesManager::GetPriceByIndex("credits", last + 1) <= limit) ++last;
    if (last < 0) return engine::Decimal();
    engine::Decimal amount = PackagesManager::GetCreditsAmountByIndex("credits", last);
    // Once a positive amount is stored the catalogue is not asked again, so a later catalogue
    // change does not alter this size.
    if (amount > engine::Decimal()) cache = amount;
    return amount;
}

// The two 0.99 sizes need an exact price match and are zero without one, while the larger sizes
// settle for the dearest pack within their limit.
engine::Decimal GameEcon::base099CreditPackSize() { return ExactPackSize(_base099CreditPackSize, "credits", 0.99f); }
engine::Decimal GameEcon::base199CreditPackSize() { return PackSizeUpTo(_base199CreditPackSize, 1.99f); }
engine::Decimal GameEcon::base299CreditPackSize() { return PackSizeUpTo(_base299CreditPackSize, 2.99f); }
engine::Decimal GameEcon::base499CreditPackSize() { return PackSizeUpTo(_base499CreditPackSize, 4.99f); }
engine::Decimal GameEcon::base999CreditPackSize() { return PackSizeUpTo(_base999CreditPackSize, 9.99f); }
engine::Decimal GameEcon::base1999CreditPackSize() { return PackSizeUpTo(_base1999CreditPackSize, 19.99f); }
engine::Decimal GameEcon::base4999CreditPackSize() { return PackSizeUpTo(_base4999CreditPackSize, 49.99f); }
engine::Decimal GameEcon::base099GemPackSize() { return ExactPackSize(_base099GemPackSize, "gems", 0.99f); }

// ---- knob read ----

void GameEcon::ReadFromKnobs() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (knobs) {
        harbrook::storage::JsonDictionary fresh = knobs->getWordGameplayKnobs();
        // An empty answer does not replace the stored dictionary, so the last usable knobs stay in
        // force.
        if (!fresh.dataSource->empty()) knobsConfigjs = fresh;
    }
    // Bound after the replacement above because it refers into the stored dictionary. It is used
    // again by ReadLateKeys, so knobsConfigjs must not be replaced in between.
    const engine::Json& z = *knobsConfigjs.dataSource;
    // Zero or one top-level key counts as no knobs. Returning here also skips the gameplay
    // dictionary, and the fields keep their present values.
    if (z.size() < 2) {
        engine::Log::Warning("App.getGameEcon.ReadFromKnobs: Knobs Not Found! This should never be the case!");
        return;
    }
    ReadZeziDaraplay(z);
    if (knobs) {
        harbrook::storage::JsonDictionary fresh = knobs->getGameplayKnobs();
        if (!fresh.dataSource->empty()) otherKnobsConfigjs = fresh;
    }
    ReadGameplay(*otherKnobsConfigjs.dataSource);
    ReadLateKeys(z);
}

void GameEcon::ReadZeziDaraplay(const engine::Json& z) {
    Read(z, "initial_coins", InitialPlayerCoins);
    Read(z, "initial_gems", InitialPlayerGems);
    Read(z, "hint_cost", _HintCost);
    Read(z, "ccr_v2", InitialChapterClearedReward);
    Read(z, "ecrem", extraChapterEventMultiplier);
    Read(z, "starred_word_reward", wordCoinBonus);
    Read(z, "initial_extra_words_required", InitialExtraWordsReq);
    Read(z, "extra_words_increment", ExtraWordsIncrement);
    Read(z, "extra_words_max_required", ExtraWordsMaxReq);
    // Unlike the plain keys around it, this group is decoded into lists and also changes the gift
    // maps.
    if (const engine::Json* v = Nested(z, "dly_bn_v2")) ReadDailyBonus(*v);
    Read(z, "rating_reward", ratingReward);
    Read(z, "video_ad_reward", videoAdReward);
    Read(z, "v_ad_rw_b", videoAdRewardBonusCollect);
    Read(z, "ios_na_am", NoAdsStarterPackCoinAmount);
    Read(z, "android_na_am", NoAdsStarterPackCoinAmount);
    Read(z, "facebook_connect_bonus", fbConnectBonus);
    Read(z, "extra_words_reward", ExtraWordsReward);
    Read(z, "email_collect_reward", emailCollectReward);
    Read(z, "email_collect_days", emailCollectTimeoutDays);
    Read(z, "gt_pu", subscriptionPromoPostDailyBonusLevel);
    Read(z, "fh_l", freeHintPopupLevel);
    Read(z, "fh_db_l", freeHintPostDailyBonus);
    Read(z, "ac_l", adsControlPopupLevel);
    Read(z, "acsp_mv", adsControlMaxViews);
    Read(z, "acb_mx", adsControlButtonLevel_max);
    Read(z, "acb_min", adsControlButtonLevel_min);
    Read(z, "ec_l", emailCollectPopupLevel);
    if (const engine::Json* f = Nested(z, "fr_in")) {
        Read(*f, "FI L C", FInviterLevelComplete);
        Read(*f, "FI C R", FInviterCoinsReward);
        Read(*f, "FI FTUX", FInviterFTUX);
        Read(*f, "FI BR I", FInviter_BR_I);
        Read(*f, "FI BR R", FInviter_BR_R);
        Read(*f, "FI SI I", FInviter_SI_I);
        Read(*f, "FI SI R", FInviter_SI_R);
        Read(*f, "FI GO I", FInviter_GO_I);
        Read(*f, "FI GO R", FInviter_GO_R);
        Read(*f, "enable", FInviterEnabled);
        Read(*f, "Rcmd Lvl", RecLevel);
        Read(*f, "RF Itv", RecInterval);
        Read(*f, "RF Lmt", RecLimit);
        Read(*f, "RF Dl", RecDelay);
    }
    // One knob drives both tutorial levels, so the asset's separate V2 level lasts only while this
    // key is not read.
    if (Read(z, "hint_tutorial_level", hintTutorialLevel)) hintTutorialLevelV2 = hintTutorialLevel;
    if (const engine::Json* m = Nested(z, "m_g_v2")) {
        Read(*m, "u_l", mysteryGiftUnlockLevel);
        Read(*m, "f_l_i", mysteryGiftFlyoutLevelInterval);
        Read(*m, "r", mysteryGiftReward);
    }
    Read(z, "l_u_l", leaguesUnlockLevel);
    // An absent key keeps the present hashes, while a key holding something other than a
    // dictionary clears them to null.
    if (const engine::Json* v = KnobValue::Get(z, "ags")) goalsHashes = DictionaryOrNone(*v);
    Read(z, "r_lwm", remLevelWordMax);
    Read(z, "r_wrp", remWordRemovalPercentage);
    // The two groups inside are independent: a missing "ow" does not stop "ac" from being read.
    if (const engine::Json* p = Nested(z, "plop")) {
        if (const engine::Json* ow = Nested(*p, "ow")) {
            Read(*ow, "rv", postLevelRewardedVideo_freq);
            Read(*ow, "ct", postLevelCollectionTile_freq);
            Read(*ow, "ac", postLevelAdsControl_freq);
        }
        if (const engine::Json* ac = Nested(*p, "ac")) {
            Read(*ac, "dur", postLevelAdsControl_duration);
            Read(*ac, "lvl", postLevelAdsControl_minLvl);
        }
    }
    Read(z, "pl_l", postLevelRewardedVideo_Level);
    Read(z, "pl_mn", postLevelRewardedVideo_minLevels);
    Read(z, "pl_mx", postLevelRewardedVideo_maxLevels);
    // Writes a static of another manager, so the value outlives this object and ResetStatics does
    // not restore it.
    Read(z, "5_star_review_delay", KVReviewManager::ReviewFiveStarDelay);
    Read(z, "str_unlck", starUnlockLevel);
    Read(z, "nf_un_lvl", notificationPromptUnlockLevel);
    Read(z, "nf_un_intvl", notificationUnlockInterval);
    Read(z, "nf_un_aprn", notificationUnlockAppearances);
    if (const engine::Json* s = Nested(z, "s_p")) {
        Read(*s, "en", starterPackEnabled);
        Read(*s, "lvl", starterPackLevel);
        // The units differ within this group: "t" is in hours and "wd" in days, so a value of 3
        // means three hours in one and three days in the other.
        ReadSpan(*s, "t", starterPackTimeSpan, false);
        ReadSpan(*s, "wd", starterPackWaterfalDelay, true);
    }
    if (const engine::Json* f = Nested(z, "f_p")) {
        Read(*f, "lvl", FOMOPackUnlockedLevel);
        Read(*f, "max_bal", FOMOMaxBalance);
        Read(*f, "lvl_intvl", FOMOLevelInterval);
        ReadSpan(*f, "t", FOMOPackTimeSpan, false);
    }
    Read(z, "eul", events_unlockLevel);
    if (const engine::Json* f = Nested(z, "fht")) {
        Read(*f, "fl", freeHintFinalLevel);
        Read(*f, "st", freeHintInitialTooltip);
        Read(*f, "et", freeHintEndingTooltip);
    }
    Read(z, "eul", events_unlockLevel);
    if (const engine::Json* d = Nested(z, "db_ftux")) {
        Read(*d, "lvl", dbFtuxLevel);
        Read(*d, "cr", dbFtuxCr);
    }
    if (const engine::Json* h = Nested(z, "h_s")) {
        Read(*h, "cat_sbl", categoryShowButtonLocked);
        Read(*h, "store", storeButtonDisplayLevel);
        Read(*h, "fr_in", friendInvButtonDisplayLevel);
        Read(*h, "d_c", dcButtonDisplayLevel);
        Read(*h, "leag", leaguesButtonDisplayLevel);
        Read(*h, "cat", categoriesButtonDisplayLevel);
        Read(*h, "event", eventButtonDisplayLevel);
    }
    if (const engine::Json* c = Nested(z, "cs")) {
        // Strict: a limit that does not parse keeps the one in force.
        if (const engine::Json* v = KnobValue::Get(*c, "99_lsl")) KnobValue::TryFloat(*v, lifetime099SpendLimit);
        if (const engine::Json* fo = Nested(*c, "fo")) {
            // These four are statics of FeaturedOfferManager, so the last knob read wins for the
            // whole process, whichever instance made it.
            Read(*fo, "min_p", FeaturedOfferManager::MinimumPurchases);
            Read(*fo, "p_pct", FeaturedOfferManager::PurchasePercent);
            Read(*fo, "bc_pct", FeaturedOfferManager::BonusCoinsPercent);
            Read(*fo, "pp_del", FeaturedOfferManager::PostPurchaseDelayDays);
        }
    }
    Read(z, "ft_e", ftuxTutorialEnabled);
    Read(z, "gcp_ftux", goldenAppleFtuxLevel);
    // The digest is not called when the key is absent; a value that is no dictionary is passed on
    // as null.
    if (const engine::Json* v = KnobValue::Get(z, "mo_ga")) KVMoreGamesManager::DigestMoreGamesKnobs(DictionaryOrNone(*v));
    Read(z, "nutul", newUserTaskUnlock);
}

void GameEcon::ReadDailyBonus(const engine::Json& dailyBonus) {
    if (const engine::Json* cbt = KnobValue::Get(dailyBonus, "cbt"); cbt && cbt->is_array()) {
        // A reference into the asset's own map, so tiers added here stay in the asset after this
        // object is gone.
        std::map<int, DailyBonusTier>& tiers = *dailyBonusTiers;
        std::vector<GiftRewardTier> giftTiers;
        int i = 0;
        for (const engine::Json& element : *cbt) {
            DailyBonusTier tier;
            tier.Decode(element, EncodableModel::TemplateModel::Server);
            // With indexes 0 to 2 present and five elements sent, only 3 and 4 are added. The gift
            // lists below are replaced whole instead.
            tiers.emplace(i, std::move(tier));  // an index already there keeps its tier
            // The same element is decoded a second time because the gift maps hold another tier
            // type.
            GiftRewardTier giftTier;
            giftTier.Decode(element, EncodableModel::TemplateModel::Server);
            giftTiers.push_back(std::move(giftTier));
            ++i;
        }
        // An empty array leaves the present gift lists in place.
        if (!giftTiers.empty()) {
            TierMap& map = GiftRewardCoinRewardTiers();
            // The first two sources receive copies and the last takes the vector by move, so the
            // moving line has to stay last.
            map[GiftRewardSource::DailyBonusRegular] = giftTiers;
            map[GiftRewardSource::DailyBonusFTUX] = giftTiers;
            map[GiftRewardSource::DailyBonusPickAnother] = std::move(giftTiers);
        }
    }
    if (const engine::Json* rv = KnobValue::Get(dailyBonus, "rv"); rv && rv->is_array()) {
        // A new vector replaces the pointer, so the asset's own list, which the constructor
        // pointed at, stays unchanged. An empty array gives an empty list.
        auto rewards = std::make_shared<std::vector<int>>();
        for (const engine::Json& element : *rv) rewards->push_back(KnobValue::ToInt(element));
        dailyBonusVideoRewards = std::move(rewards);
    }
}

void GameEcon::ReadGameplay(const engine::Json& gameplay) {
    const engine::Json* cm = Nested(gameplay, "c_m");
    if (!cm) return;
    if (const engine::Json* cs = KnobValue::Get(*cm, "c_s")) {
        // Only a 32-bit integer counts; anything else reads as 0 and pushes nothing.
        int scale = 0;
        if (cs->is_number_integer()) engine::AsInt(*cs, scale);
        // A scale of 250 is stored; 0, -3 or the text "250" leave the present scale alone.
        if (scale > 0) MXR::Social::Leagues::LeaguesEconomy::MultiplierCostScale = scale;
    }
    if (const engine::Json* options = KnobValue::Get(*cm, "m_io"); options && options->is_array())
        MXR::Social::Leagues::LeaguesEconomy::UpdateMultiplierOptions(*options);
}

void GameEcon::ReadLateKeys(const engine::Json& z) {
    // As with "mo_ga", an absent key means no call, and a value that is no dictionary arrives as
    // null. When both bundle keys are present, both digests run, the V2 one second.
    if (const engine::Json* v = KnobValue::Get(z, "lt_sb")) LimitedTimeBundlesManager::DigestBundleKnobs(DictionaryOrNone(*v));
    if (const engine::Json* v = KnobValue::Get(z, "lt_sb_v2"))
        LimitedTimeBundlesManager::DigestBundleKnobsV2(DictionaryOrNone(*v));
    if (const engine::Json* p = Nested(z, "piap")) {
        Read(*p, "ul", progressiveIAP_unlock_level);
        // An empty array keeps the levels in force, unlike the daily video rewards, where it
        // empties the list.
        if (const engine::Json* levels = KnobValue::Get(*p, "req_lvls"); levels && levels->is_array() && !levels->empty()) {
            // Collected aside and then moved in, so a repeated read replaces the levels and does
            // not append to them.
            std::vector<int> required;
            for (const engine::Json& element : *levels) required.push_back(KnobValue::ToInt(element));
            progressiveIAP_required_levels = std::move(required);
        }
        Read(*p, "g", progressiveIAP_timer_days);
        Read(*p, "d", progressiveIAP_delay_days);
    }
    // The unlock level is a static of KVWelcomeGiftManager, while the piggy bank values below
    // belong to this object.
    if (const engine::Json* w = Nested(z, "w_g")) Read(*w, "ul", KVWelcomeGiftManager::UnlockLevel);
    if (const engine::Json* p = Nested(z, "pb_v3")) {
        Read(*p, "ul", piggyBankUnlockLevel);
        Read(*p, "ci", piggyBankGemsAddLevel);
    }
    // Strict: a value that is no boolean keeps the switch as it is.
    if (const engine::Json* v = KnobValue::Get(z, "lvl_tr")) KnobValue::TryBool(*v, LevelTrackingEnabled);
}
