/*
 * Pays a percentage bonus on purchased coins and gems, and works out the one for star awards, from
 * the tier that the player's stored points reach. Tiers are read from the economy and points from
 * the player; the reached tier is cached with the points it was worked out for. AwakeLogic
 * subscribes ProcessPurchase to the purchase event and OnDestroy removes it. ProcessPurchase takes
 * the tier first, pays and records the bonus, and only then adds the new points, so a purchase
 * does not raise its own bonus.
 */
#include "store/purchases/KVBonusRewardsHandler.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "engine/object/GameObject.h"

namespace {

const BonusRewardsContainer kNoTier{};

// ceil(amount × (percent × 0.01)), in single precision as the bonus has always been paid.
engine::Decimal Share(float amount, int percent) {
    const float rate = static_cast<float>(percent) * 0.01f;
    // Rounding up turns a fraction into a whole unit: 250 at 15 percent is 37.5 and gives 38,
    // while 0 percent gives 0.
    const float share = amount * rate;
    return engine::Decimal(static_cast<long long>(std::ceil(share)));
}

}  // namespace

const std::vector<BonusRewardsContainer>& KVBonusRewardsHandler::Tiers() {
    // Static, so the returned reference stays valid when there is no economy.
    static const std::vector<BonusRewardsContainer> kNone;
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->bonusRewardTiers() : kNone;
}

bool KVBonusRewardsHandler::Supported() {
    GameBehavior* behavior = App::getBehavior();
    return behavior && behavior->metaGameBehavior && behavior->metaGameBehavior->supportsBonusRewards();
}

void KVBonusRewardsHandler::AwakeLogic() {
    DefaultHandler<KVBonusRewardsHandler>::AwakeLogic();
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
    // A non-zero token means already subscribed; without this test a second awake would add a
    // second listener and pay the bonus twice.
    if (Supported() && !processToken_) {
        engine::Ref<KVBonusRewardsHandler> self(this);
        processToken_ = PurchasesHandler::OnProcessPurchase.Add([self](std::shared_ptr<PurchaseModel>& model) {
            if (self) self->ProcessPurchase(model);
        });
    }
    GetCurrentRewards();
}

void KVBonusRewardsHandler::OnDestroy() {
    if (processToken_) PurchasesHandler::OnProcessPurchase.Remove(processToken_);
    processToken_ = 0;
}

int KVBonusRewardsHandler::currentRewardPoints() const {
    ::Player* player = App::Player();
    return player ? player->bonusRewardPoints() : 0;
}

void KVBonusRewardsHandler::SetCurrentRewardPoints(int points) {
    // The cached tier needs no reset here, because GetCurrentRewards compares the points and works
    // it out again when they differ.
    if (::Player* player = App::Player()) player->_bonusRewardPoints = points;
}

const BonusRewardsContainer& KVBonusRewardsHandler::GetCurrentRewards() {
    const int points = currentRewardPoints();
    if (myContainer && lastPointsCalculated == engine::Decimal(points)) return *myContainer;
    myContainer.reset();
    long long remaining = points;
    // Each requirement counts from the tier before, not from zero. With requirements 0, 100 and
    // 200, 250 points pass the first two, leave 150 and stop at the third, so the list has to run
    // from the lowest tier up.
    for (const BonusRewardsContainer& tier : Tiers()) {
        if (tier.pointReq > remaining) break;
        myContainer = tier;
        remaining -= tier.pointReq;
    }
    lastPointsCalculated = engine::Decimal(points);
    return myContainer ? *myContainer : kNoTier;
}

std::optional<BonusRewardsContainer> KVBonusRewardsHandler::GetNextRewards() {
    const int level = GetCurrentRewards().level;
    for (const BonusRewardsContainer& tier : Tiers())
        if (tier.level > level) return tier;
    return std::nullopt;
}

int KVBonusRewardsHandler::GetProgressThroughCurrentTier() {
    const int level = GetCurrentRewards().level;
    long long progress = currentRewardPoints();
    // With requirements 0, 100 and 200 at levels 0, 1 and 2, 250 points reach level 1 and give 250
    // - 0 - 100 = 150.
    for (const BonusRewardsContainer& tier : Tiers())
        if (tier.level <= level) progress -= tier.pointReq;
    return static_cast<int>(progress);
}

bool KVBonusRewardsHandler::MaxPointsGained() {
    int top = 0;
    for (const BonusRewardsContainer& tier : Tiers()) top = std::max(top, tier.level);
    return GetCurrentRewards().level == top;
}

int KVBonusRewardsHandler::GetPointsForPurchase(const PurchaseModel& model) const {
    GameEcon* econ = App::getGameEcon();
    const int perDollar = econ ? econ->bonusRewardPointsPerDollarSpent() : 50;
    // The price is rounded before the multiplication: 4.99 at 50 points per dollar gives 5 × 50 =
    // 250.
    return static_cast<int>(std::ceil(model.sale_price)) * perDollar;
}

engine::Decimal KVBonusRewardsHandler::GetBonusCoins(const PurchaseModel& model) {
    return Share(model.Credits().ToFloat(), GetCurrentRewards().bonusCoinsEarnedPercent);
}

engine::Decimal KVBonusRewardsHandler::GetBonusGems(const PurchaseModel& model) {
    return Share(model.Gems().ToFloat(), GetCurrentRewards().bonusGemsEarnedPercent);
}

engine::Decimal KVBonusRewardsHandler::GetBonusStars(int stars) {
    // Percent first here: the star award's own order of the product.
    const float share = static_cast<float>(GetCurrentRewards().bonusGoldenCurrencyEarnedPercent) * 0.01f *
                        static_cast<float>(stars);
    return engine::Decimal(static_cast<long long>(std::ceil(share)));
}

void KVBonusRewardsHandler::ProcessPurchase(std::shared_ptr<PurchaseModel>& model) {
    if (!Supported() || !model) return;
    const int points = GetPointsForPurchase(*model);
    // Copied rather than referenced, since GetCurrentRewards can return its cache, which a later
    // call may refill.
    const BonusRewardsContainer tier = GetCurrentRewards();
    ::Player* player = App::Player();
    const engine::Decimal zero;
    engine::Decimal bonusCoins, bonusGems;
    if (model->Credits() > zero) {
        bonusCoins = Share(model->Credits().ToFloat(), tier.bonusCoinsEarnedPercent);
        if (bonusCoins > zero && player) player->AddCredits(bonusCoins, kBonusCoinsSource, "", nullptr, false);
    }
    if (model->Gems() > zero) {
        bonusGems = Share(model->Gems().ToFloat(), tier.bonusGemsEarnedPercent);
        int whole = 0;
        // AddGems takes an int, so the gems are added only when the conversion succeeds.
        if (bonusGems > zero && player && bonusGems.TryToInt(whole)) player->AddGems(whole, kBonusGemsSource, "");
    }
    if (bonusCoins > zero || bonusGems > zero) {
        model->vipAddedCredits = bonusCoins;
        model->vipAddedGems = bonusGems;
    }
    model->vipApplied = true;
    model->vipLevel = tier.level;
    model->vipContribution = points;
    // Comes after the bonus: a purchase that crosses into a new tier is still paid at the old one,
    // and the next purchase gets the new rate.
    SetCurrentRewardPoints(currentRewardPoints() + points);
    GetCurrentRewards();
}
