// The purchase-bonus levels: points per purchase, the level the points reach,
// and the bonus paid while a purchase is processed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/persistence/Player.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/store/purchases/PurchaseRoadFixture.h"

namespace purchase_road {
namespace {

class BonusRewardsTest : public PurchaseRoadTest {
protected:
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        tracker.AddEventPattern(".*");
    }
    static KVBonusRewardsHandler& Handler() { return *KVBonusRewardsHandler::Instance(); }
    static void Points(int points) { App::player->_bonusRewardPoints = points; }
    static std::shared_ptr<PurchaseModel> Purchase(float price, int coins, int gems = 0, int golden = 0) {
        auto m = std::make_shared<PurchaseModel>();
        m->id = "id_test_pack";
        m->sale_price = price;
        if (coins) m->AddReward("credits", engine::Decimal(coins));
        if (gems) m->AddReward("gems", engine::Decimal(gems));
        if (golden) m->AddReward("golden_currency", engine::Decimal(golden));
        return m;
    }
    int Tracked(const std::string& source) const {
        int n = 0;
        for (const auto& e : tracker.events)
            if (e.data.is_object() && e.data.value("Source", std::string()) == source) ++n;
        return n;
    }
};

TEST_F(BonusRewardsTest, PurchasesEarnPointsByTheirPriceRoundedUp) {
    const struct {
        float price;
        int points;
    } cases[] = {{1.99f, 100}, {4.99f, 250}, {19.99f, 1000}, {0.99f, 50}, {5.0f, 250}};
    for (const auto& c : cases) EXPECT_EQ(Handler().GetPointsForPurchase(*Purchase(c.price, 0)), c.points) << c.price;
}

TEST_F(BonusRewardsTest, TheLevelIsReachedByCumulativePoints) {
    const struct {
        int points;
        int level;
        int progress;
        std::optional<int> next;
        bool max;
    } cases[] = {
        {0, 0, 0, 1, false},        {199, 0, 199, 1, false},      {200, 1, 0, 2, false},
        {650, 1, 450, 2, false},    {699, 1, 499, 2, false},      {700, 2, 0, 3, false},
        {2600, 4, 0, 5, false},     {54999, 9, 21199, 10, false}, {55000, 10, 0, std::nullopt, true},
        {60000, 10, 5000, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        Points(c.points);
        EXPECT_EQ(Handler().GetCurrentRewards().level, c.level);
        EXPECT_EQ(Handler().GetProgressThroughCurrentTier(), c.progress);
        const std::optional<BonusRewardsContainer> next = Handler().GetNextRewards();
        EXPECT_EQ(next.has_value(), c.next.has_value());
        if (next && c.next) {
            EXPECT_EQ(next->level, *c.next);
        }
        EXPECT_EQ(Handler().MaxPointsGained(), c.max);
    }
}

TEST_F(BonusRewardsTest, AProcessedPurchasePaysTheBonusOfTheLevelBeforeIt) {
    struct Case {
        const char* name;
        int points;
        std::shared_ptr<PurchaseModel> model;
        int bonusCoins, bonusGems;
        int level, contribution, pointsAfter, levelAfter;
    };
    const Case cases[] = {
        {"1.99 of 1,000 coins at 650 points", 650, Purchase(1.99f, 1000), 50, 0, 1, 100, 750, 2},
        {"40 gems at level 4", 3000, Purchase(4.99f, 0, 40), 0, 6, 4, 250, 3250, 4},
        {"golden currency only", 650, Purchase(1.99f, 0, 0, 500), 0, 0, 1, 100, 750, 2},
        {"280 coins at level 1", 650, Purchase(0.99f, 280), 14, 0, 1, 50, 700, 2},
        {"level 0 pays nothing", 0, Purchase(4.99f, 1700, 100), 0, 0, 0, 250, 250, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Points(c.points);
        App::player->credits = engine::Decimal(1000);
        App::player->gems = 10;
        tracker.events.clear();
        std::shared_ptr<PurchaseModel> model = c.model;
        const auto rewardsBefore = model->rewards;
        Handler().ProcessPurchase(model);
        EXPECT_EQ(App::player->credits, engine::Decimal(1000 + c.bonusCoins));
        EXPECT_EQ(App::player->gems, 10 + c.bonusGems);
        EXPECT_EQ(model->rewards, rewardsBefore) << "the package itself is granted later, unchanged";
        EXPECT_TRUE(model->vipApplied);
        EXPECT_EQ(model->vipLevel, c.level);
        EXPECT_EQ(model->vipContribution, c.contribution);
        EXPECT_EQ(model->vipAddedCredits, engine::Decimal(c.bonusCoins));
        EXPECT_EQ(model->vipAddedGems, engine::Decimal(c.bonusGems));
        EXPECT_EQ(App::player->bonusRewardPoints(), c.pointsAfter);
        EXPECT_EQ(Handler().GetCurrentRewards().level, c.levelAfter);
        EXPECT_EQ(Tracked(KVBonusRewardsHandler::kBonusCoinsSource), 0) << "bonus coins are not tracked";
        EXPECT_EQ(Tracked(KVBonusRewardsHandler::kBonusGemsSource), c.bonusGems > 0 ? 1 : 0);
    }
}

TEST_F(BonusRewardsTest, TheHandlerListensToProcessedPurchasesOnlyInTitlesWithBonusRewards) {
    struct Case {
        int title;
        bool pays;
    };
    for (const Case c : {Case{17, true}, Case{26, false}}) {
        SCOPED_TRACE(c.title);
        StartTitle(c.title);
        if (auto* old = engine::Object::FindObjectOfType<KVBonusRewardsHandler>()) engine::DestroyImmediate(&old->gameObject());
        Points(650);
        KVBonusRewardsHandler::Instance();
        std::shared_ptr<PurchaseModel> model = Purchase(1.99f, 1000);
        const PurchaseModel before = *model;
        PurchasesHandler::OnProcessPurchase.Invoke(model);
        EXPECT_EQ(model->vipApplied, c.pays);
        EXPECT_EQ(App::player->bonusRewardPoints(), c.pays ? 750 : 650);
        if (!c.pays) {
            EXPECT_EQ(*model, before);
        }
        engine::DestroyImmediate(&Handler().gameObject());
        EXPECT_EQ(PurchasesHandler::OnProcessPurchase.count(), 0) << "the destroyed handler unsubscribed";
    }
}

TEST_F(BonusRewardsTest, StarBonusRoundsUp) {
    const struct {
        int points, stars, bonus;
    } cases[] = {{200, 63, 7}, {200, 60, 6}, {0, 63, 0}, {700, 1, 1}, {55000, 37, 37}};
    for (const auto& c : cases) {
        Points(c.points);
        EXPECT_EQ(Handler().GetBonusStars(c.stars), engine::Decimal(c.bonus)) << c.points << " " << c.stars;
    }
}

}  // namespace
}  // namespace purchase_road
