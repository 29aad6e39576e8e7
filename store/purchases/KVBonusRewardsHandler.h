#pragma once
// The purchase-bonus levels. Every purchase earns tier points by its price
// (points per dollar of the economy, the price rounded up); the level those
// points reach pays a percentage on top of every purchase's coins and gems,
// and of every star award. The bonus is paid straight to the wallet while the
// purchase is processed; the package's own rewards stay as they are.
#include <memory>
#include <optional>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/Decimal.h"
#include "framework/economy/BonusRewardsContainer.h"

class PurchaseModel;

class KVBonusRewardsHandler : public DefaultHandler<KVBonusRewardsHandler> {
public:
    static constexpr const char* kBonusCoinsSource = "BonusRewardCredits";
    static constexpr const char* kBonusGemsSource = "BonusRewardGems";

    // Subscribes to the purchases being processed (in titles with bonus rewards)
    // and works out the current tier.
    void AwakeLogic() override;

    // The tier the player's points reach (tier 0 needs none).
    const BonusRewardsContainer& GetCurrentRewards();
    // The first tier above the current one; none at the top.
    std::optional<BonusRewardsContainer> GetNextRewards();
    // The points beyond every reached tier's requirement.
    int GetProgressThroughCurrentTier();
    bool MaxPointsGained();
    // The sale price rounded up, times the points per dollar.
    int GetPointsForPurchase(const PurchaseModel& model) const;
    // The current tier's share of the model's coins / gems / of `stars`, rounded up.
    engine::Decimal GetBonusCoins(const PurchaseModel& model);
    engine::Decimal GetBonusGems(const PurchaseModel& model);
    engine::Decimal GetBonusStars(int stars);

    // The process-purchase listener: pays the bonus of the level before this
    // purchase, records it on the model and adds the purchase's points.
    void ProcessPurchase(std::shared_ptr<PurchaseModel>& model);

    // The player's lifetime tier points.
    int currentRewardPoints() const;
    void SetCurrentRewardPoints(int points);

    // The points the cached tier was worked out for (-1: never).
    engine::Decimal lastPointsCalculated = engine::Decimal(-1);
    std::optional<BonusRewardsContainer> myContainer;

protected:
    void OnDestroy() override;

private:
    static const std::vector<BonusRewardsContainer>& Tiers();
    static bool Supported();

    int processToken_ = 0;
};
