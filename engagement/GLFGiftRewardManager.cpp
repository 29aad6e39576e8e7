/*
 * Rolls what a gift contains and, as a separate step, pays it out. GetRewards draws reward types
 * from the source's chance list and asks one method per currency for the amount, which comes from
 * the economy's tables; nothing is credited until a list is passed to CollectRewards. Coin and gem
 * amounts can depend on the player's balance at the moment of the roll. Once an economy is
 * present, a roll that comes to nothing falls back to the first-use coins, so GetRewards returns
 * an empty list only when there is no economy.
 */
#include "engagement/GLFGiftRewardManager.h"

#include "core/app/App.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "engagement/KVDailyBonusManager.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/GiftRewardDraw.h"
#include "store/currency/GoldenApplesManager.h"

namespace {

GiftReward Reward(GiftRewardType type, const engine::Decimal& amount) {
    GiftReward r;
    r.Type = type;
    r.Amount = amount;
    return r;
}

// Used to choose a tier. Only coins and gems have a balance here; other types, and a missing
// player, read as zero and so get the tier meant for an empty purse.
engine::Decimal Balance(GiftRewardType type) {
    Player* player = App::Player();
    if (!player) return engine::Decimal();
    switch (type) {
        case GiftRewardType::COINS: return player->credits;
        case GiftRewardType::GEMS: return engine::Decimal(player->gems);
        default: return engine::Decimal();
    }
}

int ToInt(const engine::Decimal& amount) {
    int value = 0;
    // A failed conversion counts as 0, whatever TryToInt left in the variable.
    if (!amount.TryToInt(value)) value = 0;
    return value;
}

}  // namespace

std::vector<GiftReward> GLFGiftRewardManager::GetRewards(GiftRewardSource rewardSource) {
    GameEcon* econ = App::getGameEcon();
    if (!econ) return {};
    const engine::Decimal ftuxCoins(econ->dbFtuxCr);
    // The first-use bonus is a fixed amount and returns before any chance table is read, so it
    // needs no entry there.
    if (rewardSource == GiftRewardSource::DailyBonusFTUX) return {Reward(GiftRewardType::COINS, ftuxCoins)};
    const std::vector<GiftRewardTypeChance> chances = GetRewardTypeChances(rewardSource);
    // An unknown source and a source with an empty list look the same here, and both end in the
    // logged fallback.
    if (chances.empty()) {
        engine::Log::Error(engine::Format("Gift Reward Type Chances doesn't contain {0}. Returning ftux coins.",
                                          GiftRewardSourceName(rewardSource)));
        return {Reward(GiftRewardType::COINS, ftuxCoins)};
    }
    std::vector<GiftReward> rewards;
    for (GiftRewardType type : GiftRewardDraw::DrawTypes(chances, engine::Random::Shared())) {
        // Starts at zero and stays there when the drawn type has no table entry for this source.
        // Zero amounts are dropped below: a draw of 500 coins and 0 gems yields one reward.
        engine::Decimal amount;
        switch (type) {
            case GiftRewardType::COINS: amount = GetCoinReward(rewardSource); break;
            case GiftRewardType::GOLDEN_CURRENCY: amount = engine::Decimal(GetGoldenCurrencyReward(rewardSource)); break;
            case GiftRewardType::GEMS: amount = engine::Decimal(GetGemsReward(rewardSource)); break;
            // This manager makes no cards or collections: their entries end at 0.
            case GiftRewardType::COLLECTABLE_CARD:
            case GiftRewardType::COLLECTION: break;
        }
        if (!amount.IsZero()) rewards.push_back(Reward(type, amount));
    }
    // Reached when no type was drawn or each drawn amount was zero; the fallback keeps the gift
    // from being empty.
    if (rewards.empty()) {
        engine::Log::Error(engine::Format("Zero rewards supported for {0}. Returning ftux coins.",
                                          GiftRewardSourceName(rewardSource)));
        return {Reward(GiftRewardType::COINS, ftuxCoins)};
    }
    return rewards;
}

std::vector<GiftRewardTypeChance> GLFGiftRewardManager::GetRewardTypeChances(GiftRewardSource rewardSource) {
    GameEcon* econ = App::getGameEcon();
    if (!econ) return {};
    const auto& table = econ->GiftRewardTypeChances();
    auto it = table.find(rewardSource);
    // Returns a copy, so changing the result leaves the economy's table alone.
    return it != table.end() ? it->second : std::vector<GiftRewardTypeChance>{};
}

engine::Decimal GLFGiftRewardManager::GetCoinReward(GiftRewardSource rewardSource) {
    GameEcon* econ = App::getGameEcon();
    if (!econ) return engine::Decimal();
    const auto& tiers = econ->GiftRewardCoinRewardTiers();
    // The tiers come first and settle the matter: once the source has tiers, a draw of 0 is
    // returned as it is, and the chance table below is not tried.
    if (auto it = tiers.find(rewardSource); it != tiers.end()) {
        const int amount = GetRewardByAmountTier(it->second, Balance(GiftRewardType::COINS));
        // Only the chapter reward is scaled. A draw of 25 with a multiplier of 1.5 makes 37.5 and
        // pays 37.
        if (rewardSource != GiftRewardSource::ChapterReward) return engine::Decimal(amount);
        // A float product, truncated toward zero.
        return engine::Decimal(static_cast<int>(static_cast<float>(amount) * econ->ChapterClearedRewardMulitplier));
    }
    const auto& chances = econ->GiftRewardCoinAmountChances();
    if (auto it = chances.find(rewardSource); it != chances.end())
        return engine::Decimal(GetRewardByAmountChance(it->second));
    return engine::Decimal();
}

// Weighted amounts only; unlike coins and gems, the player's balance plays no part.
int GLFGiftRewardManager::GetGoldenCurrencyReward(GiftRewardSource rewardSource) {
    GameEcon* econ = App::getGameEcon();
    if (!econ) return 0;
    const auto& table = econ->GiftRewardGoldenCurrencyAmountChances();
    auto it = table.find(rewardSource);
    return it != table.end() ? GetRewardByAmountChance(it->second) : 0;
}

// Gems have tiers but no chance table to fall back on, so a source without tiers gives 0 and
// GetRewards leaves the gems out.
int GLFGiftRewardManager::GetGemsReward(GiftRewardSource rewardSource) {
    GameEcon* econ = App::getGameEcon();
    if (!econ) return 0;
    const auto& tiers = econ->GiftRewardGemAmountTier();
    auto it = tiers.find(rewardSource);
    return it != tiers.end() ? GetRewardByAmountTier(it->second, Balance(GiftRewardType::GEMS)) : 0;
}

int GLFGiftRewardManager::GetRewardByAmountTier(const std::vector<GiftRewardTier>& tiers,
                                                const engine::Decimal& balance) {
    // Gem tiers go through this draw as well as coin tiers, each with its own balance. Having no
    // usable tier becomes 0 here, which GetRewards treats as no reward.
    return GiftRewardDraw::CoinsForBalance(tiers, balance, engine::Random::Shared()).value_or(0);
}

int GLFGiftRewardManager::GetRewardByAmountChance(const std::vector<GiftRewardAmountChance>& amounts) {
    return GiftRewardDraw::AmountByChance(amounts, engine::Random::Shared());
}

// Adds everything up before crediting: rewards of 100 coins, 50 coins and 2 gems become one credit
// of 150 coins and one of 2 gems.
void GLFGiftRewardManager::CollectRewards(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource) {
    const std::string source = GetRewardSourceTracking(rewardSource);
    engine::Decimal coins;
    int golden = 0, gems = 0;
    // Presence is tracked apart from the totals, so a currency that is in the list with an amount
    // of 0 still gets its credit call.
    bool anyCoins = false, anyGolden = false, anyGems = false;
    for (const GiftReward& reward : rewards) {
        switch (reward.Type) {
            case GiftRewardType::COINS:
                coins = coins + reward.Amount;
                anyCoins = true;
                break;
            case GiftRewardType::GOLDEN_CURRENCY:
                golden += ToInt(reward.Amount);
                anyGolden = true;
                break;
            case GiftRewardType::GEMS:
                gems += ToInt(reward.Amount);
                anyGems = true;
                break;
            // Cards and collections are passed over without a message.
            default: break;
        }
    }
    if (anyCoins) CurrencyController::CreditBalance(coins, source, nullptr, false);
    if (anyGolden) {
        // A missing manager loses the golden currency with a log line but doesn't stop the rest:
        // coins are already credited, and gems and the daily bonus follow.
        if (GoldenApplesManager* golds = GoldenApplesManager::Instance())
            golds->CreditBalance(golden, source, false, "", false, nullptr);
        else
            engine::Log::Error("GLFGiftRewardManager: no GoldenApplesManager to credit " + std::to_string(golden));
    }
    if (anyGems)
        if (Player* player = App::Player()) player->AddGems(gems, source, "");
    // Comes after the credits, so the daily bonus reacts to balances already raised. It depends on
    // the source alone and runs even for an empty list.
    switch (rewardSource) {
        case GiftRewardSource::DailyBonusRegular:
        case GiftRewardSource::DailyBonusPickAnother:
        case GiftRewardSource::DailyBonusFTUX:
            if (KVDailyBonusManager* daily = KVDailyBonusManager::Instance()) daily->HandleCollected();
            break;
        default: break;
    }
}

// CollectRewards passes these texts to the credit calls as the origin of the currency. A source
// without a case of its own shares the default text and can't be told apart from others like it.
std::string GLFGiftRewardManager::GetRewardSourceTracking(GiftRewardSource rewardSource) {
    switch (rewardSource) {
        case GiftRewardSource::DailyBonusRegular: return "Daily Bonus Reward";
        case GiftRewardSource::DailyBonusPickAnother: return "ad_seen_rewarded_pick_another_db";
        case GiftRewardSource::DailyBonusFTUX: return "Daily Bonus Reward FTUX";
        case GiftRewardSource::ChapterReward: return "Chapter Complete";
        case GiftRewardSource::Tournaments: return "Tournament Reward";
        default: return "unknown source gift reward";
    }
}

// Takes the amount as given; unlike GetRewards, it keeps a zero amount as a reward.
std::vector<GiftReward> GLFGiftRewardManager::MakeRewards(GiftRewardType rewardType,
                                                           const engine::Decimal& rewardAmount) {
    switch (rewardType) {
        case GiftRewardType::COINS:
        case GiftRewardType::GOLDEN_CURRENCY:
        case GiftRewardType::GEMS: return {Reward(rewardType, rewardAmount)};
        default: return {};
    }
}

std::string GLFGiftRewardManager::PrintRewards(const std::vector<GiftReward>&) const { return ""; }
