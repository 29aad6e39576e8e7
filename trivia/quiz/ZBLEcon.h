#pragma once
// The main quiz titles' economy (17 and 24; the religious and sports editions
// derive from it): every tunable number of the quiz and its progression. The
// constructor sets the built-in defaults; ReadFromKnobs overrides them from the
// "zezi_daraplay" knob section, keeping every value the section does not carry.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/Decimal.h"
#include "events/trivia/StarChampionshipTier.h"
#include "framework/economy/GameEcon.h"
#include "trivia/quiz/ChestType.h"

class TriviaMastersEcon;
class TriviaPursuitEcon;

enum class ZBLCategoryID {
    General = 0,
    Entertainment = 1,
    Sports = 2,
    HalvestaQs = 3,
    BaseballQS = 4,
    BasketballQS = 5,
    FootballQS = 6,
    SoccerQS = 7
};
enum class ZBLExpertRarites { Common = 1, Uncommon = 2, Rare = 3, Epic = 4 };
enum class ZBLPowerupType { REMOVE_WRONG_ANSWERS = 0, REROLL_QUESTION = 1, ASK_EXPERT = 2 };

class ZBLReward {
public:
    enum class RewardType { COIN = 0, GEM = 1 };
    ZBLReward() = default;
    ZBLReward(RewardType type, int amount) : rewardType(type), rewardAmount(amount) {}

    RewardType rewardType = RewardType::COIN;
    int rewardAmount = 0;
};

class ZBLQotdEcon {
public:
    // Below 0 the question of the day is off.
    int unlockLevel = 6;
    ZBLReward normalReward{ZBLReward::RewardType::COIN, 40};
    ZBLReward bonusReward{ZBLReward::RewardType::GEM, 20};
};

class PowerupEcon {
public:
    PowerupEcon() = default;
    PowerupEcon(int unlockLevel, int ftuxLevel, int freeLevelLimit, int reminderTimeRemaining, int cost)
        : unlockLevel(unlockLevel),
          ftuxLevel(ftuxLevel),
          freeLevelLimit(freeLevelLimit),
          reminderTimeRemaining(reminderTimeRemaining),
          cost(cost) {}

    // -1 switches the powerup off.
    int unlockLevel = -1;
    int ftuxLevel = 0;
    int freeLevelLimit = 0;
    int reminderTimeRemaining = 0;
    // In gems.
    int cost = 0;
};

class ZBLCategoryRankInfo {
public:
    ZBLCategoryRankInfo() = default;
    ZBLCategoryRankInfo(int goal, int reward) : goal(goal), reward(reward) {}

    // Correct answers in the sub-category needed since the previous rank.
    int goal = 0;
    // Coins.
    int reward = 0;
};

class ZBLEcon : public GameEcon {
public:
    // Ordered tables: the order of the entries is part of their meaning (first
    // match wins, or the last key not above a level).
    using UnlockTable = std::vector<std::pair<std::string, int>>;
    using LevelTable = std::vector<std::pair<int, int>>;
    using DifficultyOrders = std::map<int, std::vector<int>>;

    // The unlock levels of one locale's category econ file.
    class ZBLCategoryEcon {
    public:
        std::string locale;
        UnlockTable categoryUnlockLevels;
    };

    ZBLEcon();
    ~ZBLEcon() override;

    // ---- overridden base operations ----
    int ltb_interval() const override { return 4; }
    const std::vector<BonusRewardsContainer>& bonusRewardTiers() const override { return zblBonusRewardDefaultData; }
    void ReadFromKnobs() override;

    // ---- own virtual operations, in slot order ----
    virtual int levelsPerChapter() { return 10; }
    // The entry cost of the next quiz in coins: 0 while the free-entry event
    // allows it, else the chosen tier's (or the base) cost, never below 100.
    virtual int dynamicQuizEntryCost();
    // (coin-balance threshold, coin amounts) pairs; none here, so callers use
    // the daily bonus tiers.
    virtual std::shared_ptr<std::vector<std::pair<int, std::vector<int>>>> ChapterRewardData() { return nullptr; }
    virtual std::map<ChestType, std::vector<int>>& chestRewardMultis() { return zblChestRewardMultis; }
    virtual LevelTable& quizLengthBucketA() { return zblQuizLengthBucketA; }
    virtual LevelTable& quizLengthBucketB() { return zblQuizLengthBucketB; }

    // ---- plain accessors ----
    int defaultQuizEntryCost() const { return _quizEntryCost; }
    const LevelTable& quizLength() const { return quizLengthUpdate; }
    // The daily bonus coin tiers: normally the shared list itself, so a later
    // knob read is seen at once; the built-in tiers when it is empty.
    std::vector<GiftRewardTier>& DailyBonusTiersV2();

    // The unlock level of `name` in `table` (first match), or null.
    static const int* FindUnlockLevel(const UnlockTable& table, const std::string& name);

    // ---- settings, in declaration order ----
    float quizDuration = 30;
    int extraLifeCost = 50;
    int extraLifeCoolDown = 15;  // minutes
    // Extra lives a quiz may use.
    int maxExtraLives = 3;
    int categoryRerollCost = 20;
    int veryEasyLevelLimit = 15;
    int ftux2LevelLimit = 50;
    int _quizEntryCost = 100;
    float quizRewardConstant = 0.5f;
    int playLastCategoryCost = 30;
    int hintReminderUnlockLevel = 10;
    bool hintReminderEnabled = true;
    int hintReminderLevelInterval = 5;
    int hintReminderMaxViews = 3;
    int askExpertGemCost = 20;
    int expertCooldownHours = 4;
    int earlyCategoryUnlockCost = 50;
    int earlyCategoryUnlockLevel = 10;
    int variableEntryUnlock = -1;
    int maxStreak = 20;
    bool variableLevelCompleteRewardEnabled = false;
    int expertsUnlockLevel = 5;
    bool bonusRewardedLivesEnabled = false;
    int moreCategoriesShowLevel = 2;
    int costStartLevel = 3;
    int missionUnlockLevel = 5;
    int flashSaleStartLevel = 10;
    int flashSalesPurchaserUnlockLevel = -1;
    int notificationButtonUnlock = 5;
    bool entryCreditsEnabled = false;
    bool unlockAllCategories = false;
    int levelCompleteV2QuizReward = 150;
    std::vector<int> variableEntryCost = {100, 200, 300, 400};
    std::vector<int> variableMultipliers = {1, 2, 5, 10};
    std::vector<BonusRewardsContainer> zblBonusRewardDefaultData;
    std::map<ZBLExpertRarites, int> expertOdds;
    std::shared_ptr<std::vector<GiftRewardTier>> returnList;
    // Shared by every economy of this class and its editions; refilled in place.
    static std::shared_ptr<std::vector<GiftRewardTier>> ZBLDailyBonusCoinRewardTiersV2;
    ZBLQotdEcon qotdEcon;
    int startingGems = 500;
    int lowGemThreshold = 100;
    std::vector<std::pair<ZBLCategoryID, int>> primaryCategoryOdds;
    std::map<ChestType, std::vector<int>> zblChestRewardMultis;
    std::map<ChestType, int> chestWeights;
    DifficultyOrders quizDifficultyOrders;
    DifficultyOrders FTUX2quizDifficultyOrders;
    LevelTable zblQuizLengthBucketA;
    LevelTable zblQuizLengthBucketB;
    LevelTable quizLengthUpdate;
    // The built-in sub-category unlock levels, used while no category econ file
    // is loaded. Shared.
    static UnlockTable DefaultCategoryUnlockLevels;
    std::map<ZBLPowerupType, PowerupEcon> PowerupData;
    std::map<int, ZBLCategoryRankInfo> ZBLCategoryRankEcon;
    std::shared_ptr<TriviaMastersEcon> TriviaMastersEventEcon;
    std::shared_ptr<TriviaPursuitEcon> TriviaPursuitEventEcon;
    std::vector<StarChampionshipTier> StarChampionshipEventEcon;

    // Balance of a new player's coins (read by the shared player set-up).
    engine::Decimal startingCoins = 500;

    // Set when something replaced the initial shared values; cleared by the
    // class set-up.
    static bool overridenInitialValues;

    // The built-in daily bonus tiers (a new list).
    static std::vector<GiftRewardTier> DefaultDailyBonusTiers();
    // Puts the shared tables back to their built-in values (in place).
    static void ResetStatics();

protected:
    // The editions' hint knobs: "hint_cost" (a decimal cut to whole gems: 25.9
    // costs 25), "hint_tutorial_level" and "sat" (answer tracking); a present
    // value that does not read sets 0 (false).
    static void ReadEditionHintKnobs(const engine::Json& section, PowerupEcon& hint, bool& trackAnswers);

private:
    static void EnsureStatics();
    // False when a malformed expert odds list ends the read.
    bool ReadExpertKnobs(const engine::Json& section);
    // The keys after the expert settings.
    void ReadTrailingKnobs(const engine::Json& section);
};
