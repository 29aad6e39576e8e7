/*
 * Turns gift tables and a coin balance into rewards. DrawGift rolls the types listed for a source,
 * then finds an amount for each by balance tier or by weight, while DailyBonusAmount picks a
 * single number for the daily bonus. Both fall back to the economy's dbFtuxCr when the tables give
 * nothing. The order of rolls matters for seeded sources: all types are drawn before the first
 * amount, so moving a step changes the outcome.
 */
#include "framework/economy/GiftRewardDraw.h"

#include "core/util/RandomSet.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "framework/economy/GameEcon.h"

namespace {

// The tier's threshold as a whole number; nullopt when the tier cannot be drawn from.
std::optional<int> UsableThreshold(const std::string& threshold, const std::vector<int>& rewards) {
    // Tiers without rewards are refused here, so PickUniform has at least one value for a tier
    // that was chosen.
    int value = 0;
    if (rewards.empty() || !engine::TryParse(threshold, value, engine::NumberStyles::Integer,
                                             engine::Culture::Invariant()))
        return std::nullopt;
    return value;
}

// The index choice over (threshold, rewards) pairs in order.
template <class Tier, class Range, class Access>
const Tier* Choose(const Range& tiers, const engine::Decimal& balance, Access access) {
    // The loop runs to the end and the last match wins: with thresholds 0, 30 and 60, a balance of
    // 45 matches 0 and 30 and ends on 30. A balance of -5 matches none and gets the 60 tier
    // through lastUsable.
    const Tier* applicable = nullptr;
    const Tier* lastUsable = nullptr;
    for (const auto& entry : tiers) {
        // The accessor must return a reference into the container, because the address is handed
        // to the caller; a copy would leave it dangling.
        const Tier& tier = access(entry);
        auto threshold = UsableThreshold(tier.threshold, tier.rewards);
        if (!threshold) continue;
        lastUsable = &tier;
        if (engine::Decimal(*threshold) <= balance) applicable = &tier;
    }
    return applicable ? applicable : lastUsable;
}

// Makes `rng` the shared source for the duration of a RandomSet roll.
class SharedSourceScope {
public:
    // The destructor puts the previous source back even if the roll throws. Until then, any other
    // draw from the shared source also advances rng.
    explicit SharedSourceScope(engine::Random& rng) : previous_(&engine::Random::Shared()) {
        engine::Random::SetShared(&rng);
    }
    ~SharedSourceScope() { engine::Random::SetShared(previous_); }

private:
    engine::Random* previous_;
};

GiftReward Coins(int amount) {
    GiftReward r;
    r.Type = GiftRewardType::COINS;
    r.Amount = amount;
    return r;
}

}  // namespace

const GiftRewardTier* GiftRewardDraw::TierForBalance(const std::vector<GiftRewardTier>& tiers,
                                                     const engine::Decimal& balance) {
    // With this type the choice reads GiftRewardTier's own threshold and rewards, which hide the
    // inherited pair that decoding leaves unfilled.
    return Choose<GiftRewardTier>(tiers, balance, [](const GiftRewardTier& t) -> const GiftRewardTier& { return t; });
}

const DailyBonusTier* GiftRewardDraw::TierForBalance(const std::map<int, DailyBonusTier>& tiers,
                                                     const engine::Decimal& balance) {
    // The map is walked by index, so thresholds have to rise with the index.
    return Choose<DailyBonusTier>(
        tiers, balance, [](const std::pair<const int, DailyBonusTier>& e) -> const DailyBonusTier& { return e.second; });
}

std::optional<int> GiftRewardDraw::PickUniform(const std::vector<int>& values, engine::Random& rng) {
    if (values.empty()) return std::nullopt;
    // The upper bound is exclusive: three values give index 0, 1 or 2.
    return values[rng.Range(0, static_cast<int>(values.size()))];
}

std::optional<int> GiftRewardDraw::CoinsForBalance(const std::vector<GiftRewardTier>& tiers,
                                                   const engine::Decimal& balance, engine::Random& rng) {
    const GiftRewardTier* tier = TierForBalance(tiers, balance);
    return tier ? PickUniform(tier->rewards, rng) : std::nullopt;
}

int GiftRewardDraw::ChapterRewardCoins(const std::vector<std::pair<int, std::vector<int>>>& table,
                                       const engine::Decimal& balance, engine::Random& rng) {
    // Limits are upper bounds here, the reverse of tier thresholds, and must ascend. With limits
    // 100 and 500, a balance of 100 takes the first entry and 101 the second.
    for (const auto& [limit, amounts] : table)
        if (engine::Decimal(limit) >= balance) return PickUniform(amounts, rng).value_or(0);
    return 0;
}

std::vector<GiftRewardType> GiftRewardDraw::DrawTypes(const std::vector<GiftRewardTypeChance>& chances,
                                                      engine::Random& rng) {
    std::vector<GiftRewardType> out;
    for (const GiftRewardTypeChance& c : chances)
        if (rng.Range(0, 100) < c.Chance) out.push_back(c.RewardType);
    return out;
}

int GiftRewardDraw::AmountByChance(const std::vector<GiftRewardAmountChance>& chances, engine::Random& rng) {
    RandomSet set;
    set.replacement = true;
    // A set holds each item once: an amount listed twice adds up its weights.
    for (const GiftRewardAmountChance& c : chances) {
        bool merged = false;
        for (auto& [item, weight] : set.items)
            if (item == c.Amount) {
                // The merge bypasses add, so the total is raised by hand to stay equal to the sum
                // of the weights: {5, 30} followed by {5, 10} becomes one item weighing 40.
                weight += c.Chance;
                set.totalItemWeight += c.Chance;
                merged = true;
            }
        if (!merged) set.add(c.Amount, c.Chance);
    }
    // Leaves before the source is swapped, so roll is not called on an empty set.
    if (set.items.empty()) return 0;
    SharedSourceScope scope(rng);
    return set.roll();
}

std::vector<GiftReward> GiftRewardDraw::DrawGift(GameEcon& econ, GiftRewardSource source,
                                                 const engine::Decimal& coins, engine::Random& rng) {
    if (source == GiftRewardSource::DailyBonusFTUX) return {Coins(econ.dbFtuxCr)};
    auto& typeChances = econ.GiftRewardTypeChances();
    // Uses find and not operator[], because this is the configuration's own map and a lookup must
    // not add an empty list to it.
    auto found = typeChances.find(source);
    if (found == typeChances.end()) {
        engine::Log::Warning(engine::Format("Gift Reward Type Chances doesn't contain {0}. Returning ftux coins.",
                                            GiftRewardSourceName(source)));
        return {Coins(econ.dbFtuxCr)};
    }
    std::vector<GiftReward> rewards;
    for (GiftRewardType type : DrawTypes(found->second, rng)) {
        GiftReward reward;
        reward.Type = type;
        switch (type) {
            case GiftRewardType::COINS: {
                auto& tiers = econ.GiftRewardCoinRewardTiers();
                auto it = tiers.find(source);
                std::optional<int> amount = it != tiers.end() ? CoinsForBalance(it->second, coins, rng) : std::nullopt;
                // Coins without a usable tier become dbFtuxCr, whereas gems and golden currency
                // without a table become 0 and are dropped below.
                reward.Amount = amount.value_or(econ.dbFtuxCr);
                break;
            }
            case GiftRewardType::GEMS: {
                auto& tiers = econ.GiftRewardGemAmountTier();
                auto it = tiers.find(source);
                // Gem tiers are also chosen by the coin balance, not by the gems held.
                reward.Amount = it != tiers.end() ? CoinsForBalance(it->second, coins, rng).value_or(0) : 0;
                break;
            }
            case GiftRewardType::GOLDEN_CURRENCY: {
                auto& table = econ.GiftRewardGoldenCurrencyAmountChances();
                auto it = table.find(source);
                reward.Amount = it != table.end() ? AmountByChance(it->second, rng) : 0;
                break;
            }
            case GiftRewardType::COLLECTABLE_CARD:
            case GiftRewardType::COLLECTION: reward.Amount = 1; break;
        }
        if (!reward.Amount.IsZero()) rewards.push_back(std::move(reward));
    }
    if (rewards.empty()) {
        engine::Log::Warning(
            engine::Format("Zero rewards supported for {0}. Returning ftux coins.", GiftRewardSourceName(source)));
        return {Coins(econ.dbFtuxCr)};
    }
    return rewards;
}

int GiftRewardDraw::DailyBonusAmount(GameEcon& econ, const engine::Decimal& coins, bool atFtuxLevel, bool ready,
                                     engine::Random& rng) {
    // Both pointers must be set, since they are dereferenced before the first check; empty
    // containers are handled.
    const std::map<int, DailyBonusTier>& tiers = *econ.dailyBonusTiers;
    const std::vector<int>& videoRewards = *econ.dailyBonusVideoRewards;
    // The tier map is tested first, so without tiers even a bonus that is not ready gives
    // dbFtuxCr, whatever video rewards exist.
    if (atFtuxLevel || tiers.empty() || (!ready && videoRewards.empty())) return econ.dbFtuxCr;
    if (!ready) return PickUniform(videoRewards, rng).value_or(econ.dbFtuxCr);
    const DailyBonusTier* tier = TierForBalance(tiers, coins);
    return tier ? PickUniform(tier->rewards, rng).value_or(econ.dbFtuxCr) : econ.dbFtuxCr;
}
