#pragma once
// The phrase game's economy (title 19): level prices, tokens, letter costs,
// powerups, reward chests and the phrase of the day, each with its built-in
// default; the title's gift coin tables; and the knob reader that takes the
// title's keys from the "zezi_daraplay" section after the base's.
#include <map>
#include <vector>

#include "engine/text/Decimal.h"
#include "framework/economy/GameEcon.h"
#include "titles/phrase/OMBGameplayState.h"
#include "trivia/quiz/ZBLEcon.h"

// The reward and the tokens of one daily phrase.
class OMBQOTDPhrase {
public:
    using RewardType = ZBLReward::RewardType;

    OMBQOTDPhrase() = default;
    OMBQOTDPhrase(RewardType type, int amount, int tokens)
        : rewardType(type), rewardAmount(amount), tokensAmount(tokens) {}

    RewardType rewardType = RewardType::COIN;
    int rewardAmount = 0;
    int tokensAmount = 0;
};

class OMBEcon : public GameEcon {
public:
    using ChestLists = std::map<OMBChestType, std::vector<int>>;

    OMBEcon();

    // ---- settings, in declaration order ----
    // Coins to start a level.
    int levelEntryFee = 500;
    int levelsPerChapter = 10;
    // Held; nothing reads it.
    int baseLevelCompletionReward = 150;
    // Balances of a new player.
    engine::Decimal startingCoins = 3000;
    int startingGems = 350;
    // Gems per rewarded video.
    int rewardedVideoGemReward = 15;
    // The level-complete multiplier right after the first level.
    int keyboardTutorialRewardMultiplier = 5;
    // -1 switches the solve reminder off.
    int solveReminderUnlockLevel = -1;
    // Multiplier choices per chest; players of buckets "a" and "c" get the second map.
    ChestLists chestRewardMultis = DefaultChestLists();
    ChestLists chestRewardBucketA = DefaultChestLists();
    // Weights of the chest draw; Diamond is never drawn.
    std::map<OMBChestType, int> chestWeights = {
        {OMBChestType::Wooden, 60}, {OMBChestType::Silver, 30}, {OMBChestType::Golden, 10}};
    // Tokens at the start of a standard level, and the letter prices in tokens.
    int defaultTokens = 150;
    int consonantCost = 5;
    int vowelCost = 15;
    int powerupHintUnlockLevel = 2;
    int powerupHintFtuxLevel = 3;
    int powerupHintFreeUsageLevelLimit = 4;
    int powerupHintCost = 30;
    int powerupRemoveUnlockLevel = 3;
    int powerupRemoveFtuxLevel = 3;
    int powerupRemoveFreeUsageLevelLimit = 5;
    int powerupRemoveCost = 15;
    // Letters one remove takes off the keyboard.
    int powerupRemoveQty = 6;
    std::vector<char32_t> vowels = {U'A', U'E', U'I', U'O', U'U'};
    int qotdUnlockLevel = 6;
    OMBQOTDPhrase QotdNormalReward{OMBQOTDPhrase::RewardType::COIN, 100, 150};
    OMBQOTDPhrase QotdBonusReward{OMBQOTDPhrase::RewardType::GEM, 10, 80};
    OMBQOTDPhrase QotdPh3Reward{OMBQOTDPhrase::RewardType::GEM, 10, 80};
    bool QotdDoubleReward = true;
    bool QotdInterstitialAds = true;
    int multiplierChestUnlockLevel = 20;

    // ---- read-only accessors ----
    int LevelEntryFee() const { return levelEntryFee; }
    int BaseLevelCompletionReward() const { return baseLevelCompletionReward; }
    const std::map<OMBChestType, int>& ChestWeights() const { return chestWeights; }
    int DefaultTokens() const { return defaultTokens; }
    int VowelCost() const { return vowelCost; }
    int PowerupHintUnlockLevel() const { return powerupHintUnlockLevel; }
    int PowerupHintFtuxLevel() const { return powerupHintFtuxLevel; }
    int PowerupHintFreeUsageLevelLimit() const { return powerupHintFreeUsageLevelLimit; }
    int PowerupHintCost() const { return powerupHintCost; }
    int PowerupRemoveUnlockLevel() const { return powerupRemoveUnlockLevel; }
    int PowerupRemoveFtuxLevel() const { return powerupRemoveFtuxLevel; }
    int PowerupRemoveFreeUsageLevelLimit() const { return powerupRemoveFreeUsageLevelLimit; }
    int PowerupRemoveCost() const { return powerupRemoveCost; }
    int PowerupRemoveQty() const { return powerupRemoveQty; }

    // The chest of a new level: Wooden, Silver and Golden on levels 1 to 3,
    // else a draw by chestWeights.
    OMBChestType GetChestType() const;
    // A copy of the multiplier choices of a chest (empty for None).
    std::vector<int> GetChestRewardMultiplier(OMBChestType type) const;

    // The title's coin tables by gift source, built once.
    static const std::vector<GiftRewardTier>& RegularDailyBonusTiers();
    static const std::vector<GiftRewardTier>& FirstUseDailyBonusTiers();
    static const std::vector<GiftRewardTier>& PickAnotherDailyBonusTiers();
    static const std::vector<GiftRewardTier>& ChapterRewardTiers();
    // The title's own gift type chances (coins only). The shared gift code
    // asks the base's chances, so these are never used in a draw.
    static const TypeChanceMap& TitleGiftRewardTypeChances();

    void ReadFromKnobs() override;

private:
    static ChestLists DefaultChestLists();
};
