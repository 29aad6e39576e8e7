/*
 * Keeps one title's coin amounts, prices, level thresholds, timers and gift tables as public
 * fields, with no range checks between them and their users. The scalar fields have initialisers,
 * so they hold values before Read is called, while the containers start empty unless the
 * constructor fills them. Read then works on the same object, so whoever holds a reference to it
 * sees the change.
 */
#pragma once
// A title's economy defaults, read by the economy base before the knobs
// override them.
#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "framework/economy/DailyBonusTier.h"
#include "framework/economy/GiftRewardAmountChance.h"
#include "framework/economy/GiftRewardSource.h"
#include "framework/economy/GiftRewardTier.h"
#include "framework/economy/GiftRewardTypeChance.h"

class EconConfig {
public:
    int NonPurchaserVideoAdRewardCoins = 25;
    int FreeHintDailyBonusLevel = 13;
    int OneTimePurchaserVideoAdRewardCoins = 25;
    int WordCoinBonus = 5;
    int RepeatPurchaserVideoAdRewardCoins = 25;
    int ChapterCompleteBonus = 16;
    int VideoAdPlayerLevel = 22;
    int RateBonus = 250;
    int AdsControlPopup = 27;
    int FacebookConnectBonus = 500;
    // Binary floats cannot hold 5.99 exactly, so compare with a tolerance and round for display.
    float DefaultNoAdsPackagePrice = 5.99f;
    int VideoAdRewardCoins = 25;
    std::string NumberFormat = "#,##0";
    int VideoAdRewardBonusCollectCoins = 50;
    std::string NumberFormatDecimal = "#,##0.00";
    int EmailWelcome = 240;
    int DefaultPlayerCoins = 500;
    int EmailThankYou = 450;
    int HintCost = 120;
    int RPNMonthly = 150;
    int HintPickerCost = 240;
    int RPNHoliday = 120;
    int MegaHintCost = 650;
    int IncentivizedEmailPrompt = 150;
    int EmailPromptUnlockLevel = 51;
    int InitalExtraWordsReq = 10;
    int EmailPromptFrequency = 14;
    int ExtraWordsReqInc = 2;
    int ReviewPromptUnlockLevel = 33;
    int MaxExtraWordsReq = 100;
    int HintTutorialLevel = 20;
    int RewardCoins = 30;
    int HintTutorialLevelV2 = 3;
    int AdsControlButtonMaxLevel = 70;
    int PickerHintTutorialLevel = 34;
    int NoAdsStartCoinAmount = 400;
    int PickerHintTutorialLevelV2 = 20;
    int AdsControlUnlockLevel = 26;
    int MegaHintTutorialLevel = 42;
    bool KVWaterfall = true;
    int ExtraReqIncrement = 1;
    int KVWaterfallIntervalDays = 7;
    int MaxExtraReqLevelsPerChapter = 10;
    int WaterfallDisplayMinutes = 10;
    int HintsPerChapterNonBuyer = 1;
    int WaterfallLevel = 21;
    int HintsPerChapterOneTimeBuyer = 5;
    bool AdvancedPlayerEnabled = false;
    int HintsPerChapterRepeatBuyer = 10;
    int AdvancedPlayerPopupDisplay = 3;
    int ExtraRequiredQuantityPerLevel = 2;
    int AdvancedPlayerLevelToSkip = 56;
    int ExtraRequiredPostPurchaseLevel = 121;
    // A whole-number percentage. In int arithmetic 50 / 100 is 0, so multiply first: 240 * 50 /
    // 100 gives 120.
    int DiscountSizePercent = 50;
    // Counted in hours, unlike the discount lengths below in minutes: 24 here equals 1440 there.
    int TimerHours = 24;
    int DiscountChapterMinutes = 30;
    int DiscountChapterFrequency = 5;
    int DiscountDailyBonusMinutes = 60;
    // Coins offered for a video while the daily bonus is not ready.
    std::vector<int> DailyBonusVideoRewards;
    // Daily bonus coin tiers by index; the server's "cbt" adds to it.
    std::map<int, DailyBonusTier> DailyBonusCoinRewardTiers;

    // Gift tables by source, built from GiftRewardData. The economy hands out
    // these maps themselves, so its writes land here.
    std::map<GiftRewardSource, std::vector<GiftRewardTypeChance>> giftRewardTypeChances;
    // Look a source up with find: operator[] on a missing source would insert an empty list into
    // the table.
    std::map<GiftRewardSource, std::vector<GiftRewardTier>> GiftRewardCoinRewardTiers;
    std::map<GiftRewardSource, std::vector<GiftRewardAmountChance>> GiftRewardCoinAmountChances;
    std::map<GiftRewardSource, std::vector<GiftRewardAmountChance>> GiftRewardGoldenCurrencyAmountChances;
    std::map<GiftRewardSource, std::vector<GiftRewardTier>> GiftRewardGemAmountTiers;

    // Fields that the constructor does not set itself keep the initialisers above.
    EconConfig();
    // The field starts in lower case because a class cannot have a field and a method of the same
    // name. Bind the result to a reference: a plain auto copies the whole table, and writes to the
    // copy do not reach this object.
    std::map<GiftRewardSource, std::vector<GiftRewardTypeChance>>& GiftRewardTypeChances() {
        return giftRewardTypeChances;
    }

    void Read(const engine::Json& json);
};
