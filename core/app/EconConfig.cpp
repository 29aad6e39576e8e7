/*
 * Binds JSON key names to EconConfig members and sets the gift reward tables in code. The
 * constructor fills reward chances and coin tiers for the gift sources; Read() then lays the
 * packaged JSON over the fields listed in the table. The two do not overlap: the reward maps have
 * no row in the table, so the JSON cannot change them.
 */
#include "core/app/EconConfig.h"

#include "core/app/ConfigFields.h"
#include "framework/economy/GiftRewardData.h"

namespace {
// The table holds member pointers and no values, so one constant copy serves every EconConfig. It
// is built on the first call and lives until the program ends. A new setting needs a member in the
// class and a row here; without the row its key in the JSON is ignored without a warning.
const config_fields::Table<EconConfig>& EconFields() {
    using C = EconConfig;
    // Keys are matched letter for letter, "InitalExtraWordsReq" included, so a key must change
    // here and in the asset together; otherwise the field quietly keeps its default. Row order has
    // no effect, as each key is looked up by name. The member's type decides what is accepted: an
    // int member takes 25, but 25.5 or "25" logs a warning and leaves the field alone.
    static const config_fields::Table<C> table{{
        {"NonPurchaserVideoAdRewardCoins", &C::NonPurchaserVideoAdRewardCoins},
        {"FreeHintDailyBonusLevel", &C::FreeHintDailyBonusLevel},
        {"OneTimePurchaserVideoAdRewardCoins", &C::OneTimePurchaserVideoAdRewardCoins},
        {"WordCoinBonus", &C::WordCoinBonus},
        {"RepeatPurchaserVideoAdRewardCoins", &C::RepeatPurchaserVideoAdRewardCoins},
        {"ChapterCompleteBonus", &C::ChapterCompleteBonus},
        {"VideoAdPlayerLevel", &C::VideoAdPlayerLevel},
        {"RateBonus", &C::RateBonus},
        {"AdsControlPopup", &C::AdsControlPopup},
        {"FacebookConnectBonus", &C::FacebookConnectBonus},
        {"DefaultNoAdsPackagePrice", &C::DefaultNoAdsPackagePrice},
        {"VideoAdRewardCoins", &C::VideoAdRewardCoins},
        {"NumberFormat", &C::NumberFormat},
        {"VideoAdRewardBonusCollectCoins", &C::VideoAdRewardBonusCollectCoins},
        {"NumberFormatDecimal", &C::NumberFormatDecimal},
        {"EmailWelcome", &C::EmailWelcome},
        {"DefaultPlayerCoins", &C::DefaultPlayerCoins},
        {"EmailThankYou", &C::EmailThankYou},
        {"HintCost", &C::HintCost},
        {"RPNMonthly", &C::RPNMonthly},
        {"HintPickerCost", &C::HintPickerCost},
        {"RPNHoliday", &C::RPNHoliday},
        {"MegaHintCost", &C::MegaHintCost},
        {"IncentivizedEmailPrompt", &C::IncentivizedEmailPrompt},
        {"EmailPromptUnlockLevel", &C::EmailPromptUnlockLevel},
        {"InitalExtraWordsReq", &C::InitalExtraWordsReq},
        {"EmailPromptFrequency", &C::EmailPromptFrequency},
        {"ExtraWordsReqInc", &C::ExtraWordsReqInc},
        {"ReviewPromptUnlockLevel", &C::ReviewPromptUnlockLevel},
        {"MaxExtraWordsReq", &C::MaxExtraWordsReq},
        {"HintTutorialLevel", &C::HintTutorialLevel},
        {"RewardCoins", &C::RewardCoins},
        {"HintTutorialLevelV2", &C::HintTutorialLevelV2},
        {"AdsControlButtonMaxLevel", &C::AdsControlButtonMaxLevel},
        {"PickerHintTutorialLevel", &C::PickerHintTutorialLevel},
        {"NoAdsStartCoinAmount", &C::NoAdsStartCoinAmount},
        {"PickerHintTutorialLevelV2", &C::PickerHintTutorialLevelV2},
        {"AdsControlUnlockLevel", &C::AdsControlUnlockLevel},
        {"MegaHintTutorialLevel", &C::MegaHintTutorialLevel},
        {"KVWaterfall", &C::KVWaterfall},
        {"ExtraReqIncrement", &C::ExtraReqIncrement},
        {"KVWaterfallIntervalDays", &C::KVWaterfallIntervalDays},
        {"MaxExtraReqLevelsPerChapter", &C::MaxExtraReqLevelsPerChapter},
        {"WaterfallDisplayMinutes", &C::WaterfallDisplayMinutes},
        {"HintsPerChapterNonBuyer", &C::HintsPerChapterNonBuyer},
        {"WaterfallLevel", &C::WaterfallLevel},
        {"HintsPerChapterOneTimeBuyer", &C::HintsPerChapterOneTimeBuyer},
        {"AdvancedPlayerEnabled", &C::AdvancedPlayerEnabled},
        {"HintsPerChapterRepeatBuyer", &C::HintsPerChapterRepeatBuyer},
        {"AdvancedPlayerPopupDisplay", &C::AdvancedPlayerPopupDisplay},
        {"ExtraRequiredQuantityPerLevel", &C::ExtraRequiredQuantityPerLevel},
        {"AdvancedPlayerLevelToSkip", &C::AdvancedPlayerLevelToSkip},
        {"ExtraRequiredPostPurchaseLevel", &C::ExtraRequiredPostPurchaseLevel},
        {"DiscountSizePercent", &C::DiscountSizePercent},
        {"TimerHours", &C::TimerHours},
        {"DiscountChapterMinutes", &C::DiscountChapterMinutes},
        {"DiscountChapterFrequency", &C::DiscountChapterFrequency},
        {"DiscountDailyBonusMinutes", &C::DiscountDailyBonusMinutes},
        {"DailyBonusVideoRewards", &C::DailyBonusVideoRewards},
    }};
    return table;
}
}  // namespace

// Runs before any Read(), so the reward maps are filled even when no JSON is ever read.
EconConfig::EconConfig() {
    using S = GiftRewardSource;
    // The regular and FTUX daily bonus and the daily challenge share one set of chances; picking
    // another gift and the chapter reward have their own.
    giftRewardTypeChances[S::DailyBonusRegular] = GiftRewardData::DailyBonusRewardTypeChances;
    giftRewardTypeChances[S::DailyBonusFTUX] = GiftRewardData::DailyBonusRewardTypeChances;
    giftRewardTypeChances[S::DailyBonusPickAnother] = GiftRewardData::DailyBonusPickAnotherRewardChances;
    giftRewardTypeChances[S::ChapterReward] = GiftRewardData::ChapterRewardTypeChances;
    giftRewardTypeChances[S::DailyChallenge] = GiftRewardData::DailyBonusRewardTypeChances;
    // All three daily bonus sources use the same coin tiers, so editing that shared table changes
    // all of them. DailyChallenge gets chances above but no tiers here, so code reading this map
    // must allow for a source without an entry.
    GiftRewardCoinRewardTiers[S::DailyBonusRegular] = GiftRewardData::DailyBonusCoinRewardTiersV2;
    GiftRewardCoinRewardTiers[S::DailyBonusFTUX] = GiftRewardData::DailyBonusCoinRewardTiersV2;
    GiftRewardCoinRewardTiers[S::DailyBonusPickAnother] = GiftRewardData::DailyBonusCoinRewardTiersV2;
    GiftRewardCoinRewardTiers[S::ChapterReward] = GiftRewardData::ChapterRewardCoinRewardTiers;
}

// A value that is not a JSON object changes nothing. Keys left out keep the field's present value,
// so a second call adds to the first and does not go back to the defaults. The name is used only
// in warnings.
void EconConfig::Read(const engine::Json& json) { EconFields().Read(*this, json, "EconConfig"); }
