// The featured coin deal: which pack the purchase history earns, its pause
// after a featured purchase, its bonus and its place in the store.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/text/DateTime.h"
#include "store/FeaturedOfferManager.h"
#include "store/screens/GameStoreCategory.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace store_screens {
namespace {

// The hour offsets in these tests count from this moment, so the edge of the pause can be hit
// exactly.
const engine::DateTime kNow = engine::DateTime::FromUnixTimeSeconds(1'780'000'000);

// Holds the wall clock still at kNow, so a pause measured in hours depends on what a test sets and
// not on how long it runs.
class FeaturedOffer : public StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kNow);
    }
    void TearDown() override {
        // The fixed clock is global state: left in place, it would reach tests that run after this
        // one.
        engine::WallClock::Reset();
        StoreScreenTest::TearDown();
    }
    // Creates the manager on first use and again once a destroyed one has gone. Tests that need a
    // restart destroy the object, step, and call this again. A test that wants no manager must not
    // call it after the destruction.
    FeaturedOfferManager& Manager() {
        if (!FeaturedOfferManager::Instance())
            engine::GameObject::Create("FeaturedOfferManager")->AddComponent<FeaturedOfferManager>();
        return *FeaturedOfferManager::Instance();
    }
    // Writes the three values straight to the global player, without making purchases, so a test
    // can state a history that the choice of pack then reads.
    static void History(int purchases, float last, float average) {
        App::player->num_purchase = purchases;
        App::player->lastItemPrice = last;
        App::player->transactionsAverageAmount = average;
    }
    // Yields an empty string when the tracking info lacks the key, so a missing entry shows up as
    // a failed comparison with the row's text.
    static std::string Determined(const PurchaseModel& m) {
        const engine::Json& info = m.PurchaseTrackingInfo();
        return info.contains("Feature Offer Determined") ? info["Feature Offer Determined"].get<std::string>() : "";
    }
};

// One purchase history and the offer it must lead to. In rows with an empty pack, determined and
// coins are not compared.
struct ChoiceRow {
    const char* name;
    int purchases;
    float last, average;
    const char* pack;  // "" for no offer
    const char* determined;
    int coins;
};

class Choices : public FeaturedOffer, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(Choices, ThePurchaseHistoryPicksThePack) {
    const ChoiceRow& row = GetParam();
    History(row.purchases, row.last, row.average);
    std::optional<PurchaseModel> pack = Manager().DetermineFeaturedOfferPack();
    // An empty pack name means that no offer may be made; the test has to stop here because there
    // is no pack to look into.
    if (std::string(row.pack).empty()) {
        EXPECT_FALSE(pack.has_value());
        return;
    }
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->InternalId(), row.pack);
    EXPECT_EQ(Determined(*pack), row.determined);
    // The expected coins already include the bonus: 3,740 is 3,400 plus a tenth, and 22,000 is
    // 20,000 plus a tenth.
    EXPECT_EQ(pack->Credits(), engine::Decimal(row.coins));
    EXPECT_TRUE(pack->ContainsInstruction(PurchaseCommands::Featured_Offer));
}

// One purchase, or a last price of 0, earns no offer. When last price and average lie close
// together (4.99 and 5.49), the next dearer pack is expected, or the dearest when nothing is above
// it. When they lie far apart, the larger of the two leads: the average in 4.99 against 19.99, the
// last price in 29.99 against 9.99.
INSTANTIATE_TEST_SUITE_P(
    Featured, Choices,
    ::testing::Values(ChoiceRow{"one_purchase", 1, 4.99f, 4.99f, "", "", 0},
                      ChoiceRow{"no_last_price", 3, 0, 4.99f, "", "", 0},
                      ChoiceRow{"steady_next_higher", 2, 4.99f, 5.49f, "id_credits4", "Next Higher", 3740},
                      ChoiceRow{"steady_none_dearer", 2, 49.99f, 52.0f, "id_credits6", "Next Higher", 22000},
                      ChoiceRow{"varying_nearest_average", 2, 4.99f, 19.99f, "id_credits5", "Current Highest", 8140},
                      ChoiceRow{"varying_nearest_last", 4, 29.99f, 9.99f, "id_credits7", "Current Highest", 12540}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedOffer, TheNearestPackWalksOnWhileTheNextIsNearer) {
    std::vector<PurchaseModel> packs;
    // The packs are added in rising price order, which a walk that stops at the first worse
    // neighbour depends on.
    for (float price : {0.99f, 4.99f, 9.99f, 19.99f}) {
        PurchaseModel m;
        m.sale_price = price;
        packs.push_back(m);
    }
    // For 12 the distance is 2.01 to 9.99 but 7.99 to 19.99, so the walk stops at index 2. A price
    // of 100 runs to the last pack, 0 stays at the first, and an empty list gives -1.
    EXPECT_EQ(FeaturedOfferManager::GetPackageNearestToPrice(12, packs), 2);
    EXPECT_EQ(FeaturedOfferManager::GetPackageNearestToPrice(100, packs), 3);
    EXPECT_EQ(FeaturedOfferManager::GetPackageNearestToPrice(0, packs), 0);
    EXPECT_EQ(FeaturedOfferManager::GetPackageNearestToPrice(5, {}), -1);
}

TEST_F(FeaturedOffer, AFeaturedPurchasePausesTheOfferForThreeDays) {
    History(2, 4.99f, 5.49f);
    // The pause ends at exactly 72 hours: 71 still blocks the offer and 72 allows it.
    for (const auto& [hoursAgo, offered] : std::vector<std::pair<int, bool>>{{0, false}, {71, false}, {72, true}, {200, true}}) {
        SCOPED_TRACE(hoursAgo);
        Manager().SetLastOfferPurchaseTime(kNow.AddHours(-hoursAgo));
        EXPECT_EQ(Manager().DetermineFeaturedOfferPack().has_value(), offered);
    }
    // The purchase stamps the time, and a new run reads it back.
    PurchaseModel bought = *Manager().DetermineFeaturedOfferPack();
    // The loop's last round left a stamp 200 hours old, so there was a pack to take. Invoking the
    // event stands for the finished purchase and must move the stamp to kNow.
    PurchasesHandler::OnPurchaseCompleted.Invoke(bought);
    EXPECT_EQ(Manager().LastOfferPurchaseTime(), kNow);
    EXPECT_FALSE(Manager().DetermineFeaturedOfferPack().has_value());
    // The destroyed manager takes its in-memory time with it. The next Manager() call builds a new
    // one, which can know of the purchase only from what was stored.
    engine::Destroy(&Manager().gameObject());
    Step();
    engine::WallClock::SetFixed(kNow.AddHours(71));
    EXPECT_FALSE(Manager().DetermineFeaturedOfferPack().has_value()) << "the pause survives a restart";
    engine::WallClock::SetFixed(kNow.AddHours(72));
    EXPECT_TRUE(Manager().DetermineFeaturedOfferPack().has_value());
}

TEST_F(FeaturedOffer, AnUnreadableStampPausesTheOfferForTheFullDelay) {
    History(2, 4.99f, 5.49f);
    // The bad text is stored before this test first asks for the manager, so that the stamp is
    // already unreadable when it is needed.
    CPlayerPrefs::SetString(FeaturedOfferManager::kLastPurchaseKey, "not a date");
    EXPECT_FALSE(Manager().DetermineFeaturedOfferPack().has_value());
    // Text that cannot be read counts as a purchase made now. The offer is therefore held back for
    // 72 hours from kNow, neither granted at once nor lost for good.
    EXPECT_EQ(Manager().LastOfferPurchaseTime(), kNow);
    engine::WallClock::SetFixed(kNow.AddHours(72));
    EXPECT_TRUE(Manager().DetermineFeaturedOfferPack().has_value());
}

TEST_F(FeaturedOffer, TheItemShowsTheBonusCoinsAndItsLabel) {
    auto* prefab = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, FeaturedOfferManager::kTemplateName);
    ASSERT_NE(prefab, nullptr);
    auto* item = engine::Instantiate(prefab, &engine::GameObject::Create<engine::RectTransform>("Holder")->transform())
                     ->GetComponent<FeaturedOfferStoreItem>();
    ASSERT_NE(item, nullptr);
    PurchaseModel pack;
    pack.id = "id_credits9";
    pack.sale_price = 3.99f;
    pack.AddReward("credits", engine::Decimal(1000));
    // The bonus goes in as a second credits reward and the row shows the sum: 1,000 plus 10 % of
    // 1,000 is "1,100".
    pack.AddReward("credits", engine::Decimal(1000) * FeaturedOfferManager::BonusCoinPercentage());
    item->UpdateUI(pack, 0, 0, nullptr);
    EXPECT_EQ(item->coinsAmount->text(), "1,100");
    EXPECT_EQ(item->text_percent_discount->text(), "10% BONUS");
    // The pack is left as it was and just the setting changes, which shows that the label is built
    // from BonusCoinsPercent at each update and not worked out from the rewards.
    FeaturedOfferManager::BonusCoinsPercent = 25;
    item->UpdateUI(pack, 0, 0, nullptr);
    EXPECT_EQ(item->text_percent_discount->text(), "25% BONUS");
}

TEST_F(FeaturedOffer, ItStaysFirstInTheCoinDealsAndUntilTheNextShowingAfterItsPurchase) {
    History(2, 4.99f, 5.49f);
    // The manager has to exist before the store opens; without one the category starts with its
    // regular items.
    Manager();
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    GameStoreCategory* coins = ui->storeCategories["COIN DEALS"].get();
    ASSERT_NE(coins, nullptr);
    engine::Transform* holder = coins->XfmPackageContents();
    ASSERT_GT(holder->childCount(), 1);
    EXPECT_EQ(holder->GetChild(0)->gameObject().name(), "FeaturedOfferStoreItem");
    EXPECT_EQ(holder->GetChild(1)->gameObject().name(), "PackItem_280");
    FeaturedOfferStoreItem* featured = Manager().storeItemInstance.get();
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ(featured->coinsAmount->text(), "3,740");
    EXPECT_EQ(featured->coinsImg->spriteName(), ui->packItems[3]->coinsImg->spriteName())
        << "its picture is the regular item's of the same pack";

    // Puts the store in the state of a running purchase, so that the later check proves the
    // completed purchase released it.
    ui->canPurchase = false;
    PurchaseModel bought = featured->purchasePack;
    bought.AddInstruction(PurchaseCommands::Store_Purchase);
    PurchasesHandler::OnPurchaseCompleted.Invoke(bought);
    RunFor(3);
    ASSERT_TRUE(ui->canPurchase);
    // The stamp is kept as the date's own text, which is the form a later manager has to read
    // back.
    EXPECT_EQ(CPlayerPrefs::GetString(FeaturedOfferManager::kLastPurchaseKey), kNow.ToString());
    ASSERT_TRUE(Manager().storeItemInstance);
    EXPECT_TRUE(featured->gameObject().activeSelf()) << "the item stays until the store shows again";
    EXPECT_EQ(holder->GetChild(0)->gameObject().name(), "FeaturedOfferStoreItem");

    // The screen needs some frames to close before it is opened again. The new showing falls
    // inside the pause, so no featured item is made and the first regular pack leads the category.
    ui->Close();
    Step(40);
    ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(Manager().storeItemInstance);
    EXPECT_EQ(ui->storeCategories["COIN DEALS"]->XfmPackageContents()->GetChild(0)->gameObject().name(), "PackItem_280");
}

TEST_F(FeaturedOffer, AManagerThatIsGonePlacesNothing) {
    History(2, 4.99f, 5.49f);
    // Manager() makes sure that there is an object to destroy, and the step lets the destruction
    // take effect before the store opens. The history would earn an offer, so its absence comes
    // from the missing manager.
    engine::Destroy(&Manager().gameObject());
    Step();
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->storeCategories["COIN DEALS"]->XfmPackageContents()->GetChild(0)->gameObject().name(), "PackItem_280");
}

}  // namespace
}  // namespace store_screens
