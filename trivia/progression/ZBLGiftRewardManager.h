#pragma once
// The trivia gifts: at most one coin item, then one item per expert card the
// experts model drew. Builds the gift of a source and grants it; all its
// state is the player's and the economy's.
#include <memory>
#include <string>
#include <vector>

#include "engagement/KVGiftRewardManager.h"
#include "framework/economy/GiftReward.h"
#include "framework/economy/GiftRewardSource.h"

class ZBLExpert;
class ZBLDailyBonusRewardContainer;

class ZBLGiftRewardManager : public KVGiftRewardManager<ZBLGiftRewardManager> {
public:
    using KVGiftRewardManager<ZBLGiftRewardManager>::CollectRewards;

    // The gift of `source`. `expertLeveledUp` tells that a drawn card made an
    // expert ready to upgrade, `leveledExperts` lists those experts;
    // `cardsGranted` is the number of cards to draw, 0 for the source's table.
    // Every item carries its ZBLDailyBonusRewardContainer record (see ExpertOf).
    std::vector<GiftReward> GetRewards(GiftRewardSource source, bool& expertLeveledUp,
                                       std::vector<const ZBLExpert*>& leveledExperts, int cardsGranted);
    // Daily-bonus coins: an amount of the last tier whose threshold is at most
    // the balance (the last tier when the first is above it).
    int GetCoinReward();
    // Chapter coins from the economy's chapter table; the daily-bonus coins
    // when it has none; 0 above every ceiling.
    int GetChapterRewards();
    // Credits the coin items once with the source's text; a daily-bonus gift
    // then tells the daily bonus manager.
    void CollectRewards(const std::vector<GiftReward>& rewards, GiftRewardSource source);
    static std::string GetRewardSourceTracking(GiftRewardSource source);

    // The expert of a card item built here; null for coins or a foreign item.
    static const ZBLExpert* ExpertOf(const GiftReward& reward);
    // A COLLECTABLE_CARD item of `expert`.
    static GiftReward CardItem(const ZBLExpert* expert);
    static GiftReward CoinItem(int amount);
};
