#pragma once
// The economy base: the economy and pacing settings the framework and the
// features read. Each starts from a built-in default or from the economy
// configuration (EconConfig) and is overwritten from the knob sections
// "zezi_daraplay" and "gameplay" on every ReadFromKnobs. Titles subclass it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/net/JsonDictionary.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "framework/economy/BonusRewardsContainer.h"
#include "framework/economy/DailyBonusTier.h"
#include "framework/economy/GiftReward.h"
#include "framework/economy/GiftRewardAmountChance.h"
#include "framework/economy/GiftRewardSource.h"
#include "framework/economy/GiftRewardTier.h"
#include "framework/economy/GiftRewardTypeChance.h"
#include "framework/economy/LimitedTimeBundlesEcon.h"

class EconConfig;
class ReturnGameGiftReward;

class GameEcon {
public:
    using TypeChanceMap = std::map<GiftRewardSource, std::vector<GiftRewardTypeChance>>;
    using TierMap = std::map<GiftRewardSource, std::vector<GiftRewardTier>>;
    using AmountChanceMap = std::map<GiftRewardSource, std::vector<GiftRewardAmountChance>>;

    GameEcon();
    virtual ~GameEcon();
    GameEcon(const GameEcon&) = delete;
    GameEcon& operator=(const GameEcon&) = delete;

    // ---- virtual operations, in slot order ----
    // The configuration's gift maps themselves (writes reach the configuration).
    virtual TypeChanceMap& GiftRewardTypeChances();
    virtual TierMap& GiftRewardCoinRewardTiers();
    virtual AmountChanceMap& GiftRewardCoinAmountChances();
    virtual AmountChanceMap& GiftRewardGoldenCurrencyAmountChances();
    virtual TierMap& GiftRewardGemAmountTier();
    virtual int ltb_interval() const { return 8; }
    virtual float MiniReturnGameGiftOfflineHours() const { return 3.0f; }
    // The gift for coming back after `leftHours` away; none in every title.
    virtual std::shared_ptr<ReturnGameGiftReward> GetReturnReward(int /*level*/, float /*leftHours*/) { return nullptr; }
    virtual int bonusRewardPointsPerDollarSpent() const { return 50; }
    virtual const std::vector<BonusRewardsContainer>& bonusRewardTiers() const { return _bonusRewardDefaultData; }
    // Re-reads the settings from the knob store (see GameEcon.cpp for the order).
    virtual void ReadFromKnobs();
    // Logs that the title has no settings reader.
    virtual void ReadFromSettings(const engine::Json& settings);

    // ---- other operations ----
    // The running meta behaviour's GetTitleFormat, asked once and kept.
    const std::string& titleFormat();
    engine::Decimal HintCost() const { return _HintCost; }
    int PiggyBankUnlockLevel() const { return piggyBankUnlockLevel; }
    int PiggyBankGemsAddLevel() const { return piggyBankGemsAddLevel; }

    // Coin (gem) amounts of the catalogue's price points. A size found above 0
    // is kept for the run; a catalogue without the price point answers 0 and
    // keeps nothing, so the point is found once the catalogue has it.
    engine::Decimal base099CreditPackSize();
    engine::Decimal base199CreditPackSize();
    engine::Decimal base299CreditPackSize();
    engine::Decimal base499CreditPackSize();
    engine::Decimal base999CreditPackSize();
    engine::Decimal base1999CreditPackSize();
    engine::Decimal base4999CreditPackSize();
    engine::Decimal base099GemPackSize();

    // Level gates: a knob of -1 switches the feature off.
    static bool IsEnabledAndLevelMet(int playerLevel, int knobValue) {
        return playerLevel >= knobValue && knobValue != -1;
    }
    static bool IsEnabledAndLevelNotExeeded(int playerLevel, int knobValue) {
        return knobValue >= playerLevel || knobValue == -1;
    }

    // The last "zezi_daraplay" section read.
    std::shared_ptr<engine::Json> GetGameplayKnobs() const { return knobsConfigjs.dataSource; }

    // ---- settings, in declaration order ----
    // How whole and decimal amounts are written on labels.
    std::string numberFormatInt = "#,##0";
    static std::string numberFormatDecimal;

    engine::Decimal InitialPlayerCoins = 500;
    int InitialPlayerGems = 14;
    int InitialPlayerGoldenCurrency = 0;
    engine::Decimal _HintCost = 120;
    float ChapterClearedRewardMulitplier = 1;
    engine::Decimal InitialChapterClearedReward = 16;
    int InitialExtraWordsReq = 10;
    int ExtraWordsIncrement = 2;
    int ExtraWordsMaxReq = 100;
    engine::Decimal ExtraWordsReward = 30;
    engine::Decimal videoAdReward = 25;
    engine::Decimal videoAdRewardBonusCollect = 50;
    int NoAdsStarterPackCoinAmount = 400;
    float fallbackNoAdsPackagePriceToUse = 5.99f;
    engine::Decimal fbConnectBonus = 500;
    int dailyBonusHours = 24;
    // The configuration's map itself; the server's "cbt" adds missing indexes.
    std::shared_ptr<std::map<int, DailyBonusTier>> dailyBonusTiers;
    // The configuration's list until an "rv" knob replaces it with a new one.
    std::shared_ptr<std::vector<int>> dailyBonusVideoRewards;
    ::LimitedTimeBundlesEcon LimitedTimeBundlesEcon;
    int subscriptionPromoPostDailyBonusLevel = -1;
    engine::Decimal ratingReward = 250;
    engine::Decimal wordCoinBonus = 5;
    engine::Decimal emailCollectReward = 150;
    int emailCollectTimeoutDays = 14;
    int freeHintPopupLevel = 22;
    int freeHintPostDailyBonus = 13;
    int adsControlPopupLevel = 27;
    int adsControlButtonLevel_max = 70;
    int adsControlButtonLevel_min = 8;
    int adsControlMaxViews = 5;
    int emailCollectPopupLevel = 51;
    int remLevelWordMax = 24;
    int remWordRemovalPercentage = 20;
    int hintTutorialLevel = 20;
    int hintTutorialLevelV2 = 3;
    int FInviterLevelComplete = 10;
    int FInviterCoinsReward = 240;
    int FInviterFTUX = 42;
    int FInviter_BR_I = 5;
    int FInviter_BR_R = 250;
    int FInviter_SI_I = 20;
    int FInviter_SI_R = 600;
    int FInviter_GO_I = 50;
    int FInviter_GO_R = 1300;
    bool FInviterEnabled = true;
    int RecLevel = 120;
    int RecInterval = 7;
    int RecLimit = 3;
    int RecDelay = 3;
    float extraChapterEventMultiplier = 2;
    int starUnlockLevel = 6;
    // The "ags" dictionary; null when absent or not a dictionary.
    std::shared_ptr<engine::Json> goalsHashes;
    int mysteryGiftUnlockLevel = 50;
    int mysteryGiftFlyoutLevelInterval = 10;
    int mysteryGiftReward = 200;
    int leaguesUnlockLevel = 6;
    bool ftuxTutorialEnabled = true;
    int postLevelRewardedVideo_Level = 13;
    int postLevelRewardedVideo_minLevels = 2;
    int postLevelRewardedVideo_maxLevels = 4;
    float postLevelRewardedVideo_freq = 0.5f;
    float postLevelCollectionTile_freq = 0.4f;
    float postLevelAdsControl_freq = 0.1f;
    int postLevelAdsControl_duration = 3;
    int postLevelAdsControl_minLvl = 15;
    int notificationPromptUnlockLevel = 30;
    int notificationUnlockInterval = 7;
    int notificationUnlockAppearances = 4;
    bool starterPackEnabled = true;
    int starterPackLevel = 24;
    engine::TimeSpan starterPackTimeSpan = engine::TimeSpan::FromHours(24);
    engine::TimeSpan starterPackWaterfalDelay = engine::TimeSpan::FromHours(24);
    int FOMOPackUnlockedLevel = 75;
    engine::Decimal FOMOMaxBalance = 500;
    int FOMOLevelInterval = 2;
    engine::TimeSpan FOMOPackTimeSpan = engine::TimeSpan::FromHours(1);
    int events_unlockLevel = 6;
    int freeHintFinalLevel = -1;
    int freeHintInitialTooltip = 3;
    int freeHintEndingTooltip = 45;
    int categoryUnlockLevel = 150;
    std::string categoryShowLevelsDisplay = "100";
    engine::Decimal categoryChapterReward = 30;
    bool categoryShowButtonLocked = false;
    // The category-pack reward target is kept within these.
    int categoryCompletionGoal = 2;
    int categoryCompletionCountIncrease = 1;
    int categoryCompletionGoalMax = 10;
    int categoryMaxRequiredWords = 15;
    int nonPurchaserCap = 65;
    int lowPurchaserCap = 20;
    int highPurchaserCap = 20;
    int repeatPurchaserCap = 20;
    int dbFtuxLevel = 6;
    int dbFtuxCr = 50;
    int storeButtonDisplayLevel = 0;
    int friendInvButtonDisplayLevel = 0;
    int alphButtonDisplayLevel = 0;
    int iqButtonDisplayLevel = 0;
    int dcButtonDisplayLevel = 0;
    int leaguesButtonDisplayLevel = 0;
    int libraryButtonDisplayLevel = 6;
    int categoriesButtonDisplayLevel = 110;
    int eventButtonDisplayLevel = 0;
    bool levelSkipEnabled = false;
    float lifetime099SpendLimit = 19.99f;
    int goldenAppleFtuxLevel = 6;
    int newUserTaskUnlock = 3;
    int caf_unlockLevel = 5;
    int caf_frequencyShown = 5;
    engine::Decimal caf_reward_coins = 50;
    // The last "zezi_daraplay" and "gameplay" sections read.
    harbrook::storage::JsonDictionary knobsConfigjs;
    harbrook::storage::JsonDictionary otherKnobsConfigjs;
    int ltb_unlockLevel = 6;
    int SpecialCategoriesLevelReq = 10;
    int SpecialCategoriesGemReward = 100;
    int piggyBankUnlockLevel = 24;
    int piggyBankGemsAddLevel = 20;
    bool LevelTrackingEnabled = true;
    int portriatCollectionUnlockLevel = 1;
    int PortraitCollectionDurationHours = 48;
    std::vector<int> starsPerPortrait = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 15000, 25000, 35000, 50000, 100000};
    std::vector<BonusRewardsContainer> _bonusRewardDefaultData = {
        {0, 0, 0, 0, 0},          {1, 200, 10, 5, 5},       {2, 500, 20, 10, 5},     {3, 700, 30, 10, 10},
        {4, 1200, 40, 15, 10},    {5, 1900, 50, 15, 20},    {6, 3100, 60, 25, 25},   {7, 5000, 70, 30, 30},
        {8, 8100, 80, 35, 35},    {9, 13100, 90, 40, 40},   {10, 21200, 100, 50, 50}};
    int progressiveIAP_unlock_level = -1;
    std::vector<int> progressiveIAP_required_levels = {5, 15, 30};
    int progressiveIAP_timer_days = 3;
    int progressiveIAP_delay_days = 14;

    // Clears the class-wide state for a fresh engine (RegisterFramework).
    static void ResetStatics();

private:
    static engine::Decimal ConfiguredPlayerCoins();
    // The running title's economy configuration; a new one while there is none.
    static std::shared_ptr<EconConfig> Asset();

    void ReadZeziDaraplay(const engine::Json& z);
    void ReadDailyBonus(const engine::Json& dailyBonus);
    void ReadGameplay(const engine::Json& gameplay);
    void ReadLateKeys(const engine::Json& z);
    engine::Decimal ExactPackSize(engine::Decimal& cache, const char* packageType, float price);
    engine::Decimal PackSizeUpTo(engine::Decimal& cache, float limit);

    std::shared_ptr<EconConfig> asset_;
    std::string _titleFormat;
    bool _formatSet = false;
    engine::Decimal _base099CreditPackSize;
    engine::Decimal _base199CreditPackSize;
    engine::Decimal _base299CreditPackSize;
    engine::Decimal _base499CreditPackSize;
    engine::Decimal _base999CreditPackSize;
    engine::Decimal _base1999CreditPackSize;
    engine::Decimal _base4999CreditPackSize;
    engine::Decimal _base099GemPackSize;
};
