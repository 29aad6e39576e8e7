#pragma once
// The guess-the-answers title's economy (title 23): its own settings with
// their built-in defaults, its gift coin tables, and the knob reader that
// takes its keys from the "zezi_daraplay" section after the base's.
#include <vector>

#include "engine/text/Decimal.h"
#include "framework/economy/GameEcon.h"

class CVNEcon : public GameEcon {
public:
    CVNEcon();

    // ---- settings, in declaration order ----
    // Coins to start a level; the base of the level's reward.
    int questionEntryCost = 100;
    float quizRewardConstant = 0.5f;
    int numberOfPhases = 3;
    int incorrectGuessesAllowed = 3;
    int lastPhaseMultiplier = 2;
    int suggestedWordInputThreshold = 3;
    int suggestedWordMinLength = 5;
    int levelsPerChapter = 10;
    // Balances of a new player.
    engine::Decimal startingCoins = 5000;
    int startingGems = 500;
    // Gems per rewarded video.
    int rewardedVideoGemReward = 10;
    int RemoveAllXsCost = 60;
    int powerupHintUnlockLevel = 2;
    int powerupHintFtuxLevel = 3;
    // -1 switches the hint reminder off.
    int hintReminderUnlockLevel = 10;
    int hintReminderLevelInterval = 5;
    int hintReminderMaxViews = 3;
    int powerupHintFreeUsageLevelLimit = 4;
    int powerupHintCost = 40;
    bool shouldTrackPlayerAnswers = true;
    bool usesEasySuggestion = false;
    int suggestCorrectAnswerThreshold = 0;
    bool displayDefaultAnswer = true;
    int fastFinishBoosterUnlockLevel = 20;
    int fastFinishBoosterGemCost = 0;
    // A round ending on the maximum X's scores nothing.
    bool threeXsNoPointsEnabled = false;
    int roundRetryCoinCost = 50;
    int roundRetryGemCost = 50;
    // -1 is off.
    int levelCompleteRewardedVideoUnlockLevel = 3;
    int levelCompleteRewardedVideoExtraCoins = 25;
    int levelCompleteRewardedVideoFrequency = 1;

    // Protected preference: the player's lifetime round retries.
    static constexpr const char* kLifetimeRetrysKey = "lifetimeRetrys";
    // The balance from which no ad segment lifts the video reward.
    static constexpr int kMinimumVideoGems = 15;

    // ---- read-only accessors ----
    int QuestionEntryCost() const { return questionEntryCost; }
    int PowerupHintUnlockLevel() const { return powerupHintUnlockLevel; }
    int PowerupHintFtuxLevel() const { return powerupHintFtuxLevel; }
    int HintReminderUnlockLevel() const { return hintReminderUnlockLevel; }
    int HintReminderLevelInterval() const { return hintReminderLevelInterval; }
    int HintReminderMaxViews() const { return hintReminderMaxViews; }
    int PowerupHintFreeUsageLevelLimit() const { return powerupHintFreeUsageLevelLimit; }
    int PowerupHintCost() const { return powerupHintCost; }
    int FastFinishBoosterUnlockLevel() const { return fastFinishBoosterUnlockLevel; }
    int FastFinishBoosterGemCost() const { return fastFinishBoosterGemCost; }
    int LevelCompleteRewardedVideoUnlockLevel() const { return levelCompleteRewardedVideoUnlockLevel; }
    int LevelCompleteRewardedVideoExtraCoins() const { return levelCompleteRewardedVideoExtraCoins; }
    int LevelCompleteRewardedVideoFrequency() const { return levelCompleteRewardedVideoFrequency; }
    bool HintReminderEnabled() const { return hintReminderUnlockLevel != -1; }

    // The title's coin tables by gift source, built once.
    static const std::vector<GiftRewardTier>& RegularDailyBonusTiers();
    static const std::vector<GiftRewardTier>& FirstUseDailyBonusTiers();
    static const std::vector<GiftRewardTier>& PickAnotherDailyBonusTiers();
    static const std::vector<GiftRewardTier>& ChapterRewardTiers();

    void ReadFromKnobs() override;

private:
    void ReadVideoGems(const engine::Json& entry);
};
