#pragma once
// The draws the gift tables are made for, shared by the daily bonus and the
// gift reward managers. Every draw takes its random source, so tests seed or
// script it; the game passes engine::Random::Shared().
//
// Tiers are taken in list (index) order, thresholds ascending and inclusive.
// A tier with no rewards, or whose threshold is no whole number, is never
// drawn from: the choice skips it, and with no tier left the draw falls back
// to the economy's dbFtuxCr.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/economy/DailyBonusTier.h"
#include "framework/economy/GiftReward.h"
#include "framework/economy/GiftRewardAmountChance.h"
#include "framework/economy/GiftRewardSource.h"
#include "framework/economy/GiftRewardTier.h"
#include "framework/economy/GiftRewardTypeChance.h"

namespace engine {
class Decimal;
class Random;
}  // namespace engine
class GameEcon;

class GiftRewardDraw {
public:
    // The last usable tier whose threshold is at most the balance; the last
    // usable tier when even the first one is above it; null when none is usable.
    static const GiftRewardTier* TierForBalance(const std::vector<GiftRewardTier>& tiers,
                                                const engine::Decimal& balance);
    static const DailyBonusTier* TierForBalance(const std::map<int, DailyBonusTier>& tiers,
                                                const engine::Decimal& balance);

    // One element chosen uniformly (a value listed twice comes out twice as
    // often); nullopt for an empty list.
    static std::optional<int> PickUniform(const std::vector<int>& values, engine::Random& rng);

    // A reward of the tier for the balance; nullopt when no tier is usable.
    static std::optional<int> CoinsForBalance(const std::vector<GiftRewardTier>& tiers, const engine::Decimal& balance,
                                              engine::Random& rng);

    // A chapter reward from a (coin-balance limit, coin amounts) table: the
    // first entry whose limit is at least the balance, one amount uniformly;
    // 0 above the last limit or for an entry without amounts.
    static int ChapterRewardCoins(const std::vector<std::pair<int, std::vector<int>>>& table,
                                  const engine::Decimal& balance, engine::Random& rng);

    // Each entry on its own, in order: a draw of 0..99 below its Chance adds its type.
    static std::vector<GiftRewardType> DrawTypes(const std::vector<GiftRewardTypeChance>& chances,
                                                 engine::Random& rng);

    // One Amount picked by weight (a weighted RandomSet); 0 for an empty list.
    static int AmountByChance(const std::vector<GiftRewardAmountChance>& chances, engine::Random& rng);

    // The rewards of a gift of `source` for a player holding `coins`: the
    // drawn types with their amounts (coins from the coin tiers, gems from the
    // gem tiers, golden currency from its amount table, one item for cards and
    // collections), a 0 amount dropped. No type list for the source, or no
    // reward drawn, gives one coin reward of dbFtuxCr (logged); the first-use
    // daily bonus always gives exactly that.
    static std::vector<GiftReward> DrawGift(GameEcon& econ, GiftRewardSource source, const engine::Decimal& coins,
                                            engine::Random& rng);

    // The daily bonus amount: dbFtuxCr at the first-use level, without server
    // tiers, or when not ready without video rewards; a video reward chosen
    // uniformly when not ready; else a reward of the daily bonus tier for the
    // balance (dbFtuxCr when no tier is usable).
    static int DailyBonusAmount(GameEcon& econ, const engine::Decimal& coins, bool atFtuxLevel, bool ready,
                                engine::Random& rng);
};
