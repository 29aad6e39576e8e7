#pragma once
// Which of the daily bonus popup's boxes is shown open.
#include <vector>

class ZBLExpert;

class DailyBonusRevealedRewardInfo {
public:
    virtual ~DailyBonusRevealedRewardInfo() = default;
    // Index of the open box among the children of the popup's box container;
    // -1 while the record is new.
    int revealedReward = -1;
    int revealedRewardAmount = 0;
};

// The trivia titles' record: their own daily bonus window fills the lists.
class ZBLDailyBonusRevealedRewardInfo : public DailyBonusRevealedRewardInfo {
public:
    std::vector<const ZBLExpert*> unlockedExperts;
    std::vector<int> additionalCoinRewards;
};
