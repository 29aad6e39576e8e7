// The store's item rows: what each shows for a package, the pictures, the
// marks, the remove-ads rules, the click and the entry animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/PrefabLoader.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/text/DateTime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/TriviaFeatureSettings.h"
#include "store/screens/KVStoreController.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace store_screens {
namespace {

// Tests rows in two ways: alone, made from their template under a bare holder, or inside an opened
// store when the result depends on the whole list.
class StoreItemsTest : public StoreScreenTest {
protected:
    // T is the component expected on the template's root, and the result is null when the template
    // or that component is missing. The check inside is an EXPECT because a fatal gtest assertion
    // cannot be used in a function that returns a value; callers assert on the pointer.
    template <class T = KVStoreItem>
    T* MakeItem(const char* templateName) {
        engine::GameObject* prefab = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, templateName);
        EXPECT_NE(prefab, nullptr) << templateName;
        if (!prefab) return nullptr;
        engine::GameObject* made = engine::Instantiate(prefab, &engine::GameObject::Create<engine::RectTransform>("Holder")->transform());
        return made->GetComponent<T>();
    }
    // Builds a pack by hand, independent of the catalogue. Coins or gems of 0 leave that reward
    // out.
    static PurchaseModel Pack(const std::string& id, float price, int coins, int gems = 0) {
        PurchaseModel m;
        m.id = id;
        m.sale_price = price;
        if (coins) m.AddReward("credits", engine::Decimal(coins));
        if (gems) m.AddReward("gems", engine::Decimal(gems));
        return m;
    }
};

TEST_F(StoreItemsTest, TheSeparateNoAdsSectionKeepsRemoveAdsPacksOutOfTheOtherLists) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->noAdsItem);
    EXPECT_EQ(ui->noAdsItem->PackID(), "id_removeAds4");
    EXPECT_TRUE(ui->noAdsItem->gameObject().activeInHierarchy());
    EXPECT_EQ(ui->noAdsItem->coinsAmount->text(), "850");
    EXPECT_EQ(ui->noAdsItem->gemAmount->text(), "400");
    int removeAdsShown = 0;
    // The condition adds 1 for a row that is both visible and a remove-ads pack, so inactive rows
    // that still hold such a pack do not count.
    for (const auto& item : ui->packItems) removeAdsShown += item->gameObject().activeSelf() && KVStoreItem::IsRemoveAdsPack(item->purchasePack);
    for (const auto& item : ui->gemPackItems) removeAdsShown += item->gameObject().activeSelf() && KVStoreItem::IsRemoveAdsPack(item->purchasePack);
    EXPECT_EQ(removeAdsShown, 0);
    EXPECT_EQ(ui->gemPackItems.size(), 8u) << "the title's gem filter keeps the 6.99 remove-ads pack, drops 29.99 and 79.99";
}

TEST_F(StoreItemsTest, ARemoveAdsPackShowsOnlyAtTheCurrentNoAdsPrice) {
    // The base behaviour has no separate no-ads section: the packs sit among the others.
    App::getBehavior()->metaGameBehavior = std::make_shared<store_test::InScene<MetaGameBehavior>>();
    struct Row {
        float price, current;
        bool removedAds, shown;
    };
    // A row is shown when its price equals the current no-ads price and ads are not yet removed.
    // 4.99 at 2.99 fails the first condition, and the last case fails the second. Both the coin
    // and the gem template must keep this rule.
    for (const Row& row : {Row{4.99f, 4.99f, false, true}, Row{4.99f, 2.99f, false, false},
                           Row{2.99f, 2.99f, false, true}, Row{4.99f, 4.99f, true, false}}) {
        SCOPED_TRACE(testing::Message() << row.price << " at " << row.current);
        TriviaFeatureSettings::NoAdsPackagePriceToUse = row.current;
        App::player->SetRemovedAds(row.removedAds);
        for (const char* kind : {GameStoreUI::kCoinItemTemplate, GameStoreUI::kGemItemTemplate}) {
            KVStoreItem* item = MakeItem(kind);
            ASSERT_NE(item, nullptr);
            item->UpdateUI(Pack("id_removeAds4", row.price, 850, 400), 0, 0, nullptr);
            EXPECT_EQ(item->gameObject().activeSelf(), row.shown) << kind;
            // The marks matter on a visible row alone. The no-ads text takes the place of the
            // bonus, and the most popular mark must stay off.
            if (row.shown) {
                EXPECT_EQ(item->bonusAmount->text(), "NO ADS FOREVER!");
                EXPECT_TRUE(item->noAdsIcon->activeSelf());
                EXPECT_FALSE(item->mostPopular->activeSelf());
            }
        }
    }
    // The server's remove-ads price: only a positive number replaces it.
    TriviaFeatureSettings::OnNoAdsFeatureUpdate(nullptr);
    // The 4.99 expected here and in the loop below is what the last case above left in the
    // setting, so changing that case's current price changes these checks too.
    EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 4.99f);
    // Text that is no number, zero, a negative number and a missing key must each leave the price
    // untouched.
    for (const char* kept : {R"({"raf_p": "cheap"})", R"({"raf_p": 0})", R"({"raf_p": -1.5})", R"({"other": 1})"}) {
        const engine::Json bad = engine::Json::parse(kept);
        TriviaFeatureSettings::OnNoAdsFeatureUpdate(&bad);
        EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 4.99f) << kept;
    }
    const engine::Json update = engine::Json::parse(R"({"raf_p": 2.99})");
    TriviaFeatureSettings::OnNoAdsFeatureUpdate(&update);
    EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 2.99f);
    // A number sent as text is accepted as well: "1.99" is read as 1.99, unlike "cheap" above.
    const engine::Json asText = engine::Json::parse(R"({"raf_p": "1.99"})");
    TriviaFeatureSettings::OnNoAdsFeatureUpdate(&asText);
    EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 1.99f);
}

TEST_F(StoreItemsTest, TheBonusRoundsToOneDecimalUpTo99_99AndToTwoAbove) {
    // The switch lies between 99.99 and 100.00, so both sides of the edge are checked.
    EXPECT_EQ(KVStoreItem::BonusPrecision(Pack("a", 99.99f, 1)), 1);
    EXPECT_EQ(KVStoreItem::BonusPrecision(Pack("a", 100.00f, 1)), 2);
    EXPECT_EQ(KVStoreItem::BonusPrecision(Pack("a", 0.99f, 1)), 1);
    // 120 gems at 0.99 is the base rate: 1,450 gems at 9.99 give 20 % more,
    // 14,000 at 79.99 give 46 %, computed in exact decimals.
    struct Row {
        float price;
        int gems;
        const char* bonus;
    };
    // The rate is gems per unit of price, compared with 120 / 0.99. For 1,450 gems at 9.99 it is
    // about 1.197 times the base, which rounds to 0.2. For 14,000 at 100.00 it is 1.155 times,
    // giving 0.16 at two decimals, while 99.99 has nearly the same rate but one decimal, giving
    // 0.2.
    for (const Row& row : {Row{0.99f, 120, "0.0"}, Row{9.99f, 1450, "0.2"}, Row{79.99f, 14000, "0.4"},
                           Row{100.00f, 14000, "0.16"}, Row{99.99f, 14000, "0.2"}}) {
        SCOPED_TRACE(row.price);
        EXPECT_EQ(KVStoreItem::GemBonusPercent(Pack("id_gems", row.price, 0, row.gems)), engine::Decimal::Parse(row.bonus));
    }
}

TEST_F(StoreItemsTest, SevenPacksOverFivePicturesGiveTheFirstPictureToTheSmallestThree) {
    std::vector<int> got;
    // The surplus of packs over pictures, 7 - 5 = 2, is taken off the index and the result is held
    // at 0 or above: packs 0, 1 and 2 give 0, pack 3 gives 1 and pack 6 gives 4.
    for (int i = 0; i < 7; ++i) got.push_back(KVStoreItem::PictureIndex(i, 7, 5));
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(KVStoreItem::PictureIndex(3, 0, 5), 3) << "outside a list the index is the pack's";
    // With no pictures to choose from, the answer is -1 and not an index.
    EXPECT_EQ(KVStoreItem::PictureIndex(0, 0, 0), -1);

    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->packItems.size(), 7u);
    std::vector<std::string> sprites;
    // Repeats the same mapping on the opened store, so that the rows are known to use it. Picture
    // index 0 is the sprite whose name ends in 1.
    for (const auto& item : ui->packItems) sprites.push_back(item->coinsImg->spriteName());
    EXPECT_EQ(sprites, (std::vector<std::string>{"UI/Store/coins_1", "UI/Store/coins_1", "UI/Store/coins_1",
                                                 "UI/Store/coins_2", "UI/Store/coins_3", "UI/Store/coins_4",
                                                 "UI/Store/coins_5"}));
}

TEST_F(StoreItemsTest, MarksFollowTheMostPopularPriceAndTheFirstRecordedBestValue) {
    App::getBehavior()->metaGameBehavior = std::make_shared<store_test::InScene<MetaGameBehavior>>();
    // The first coin list of the run records the best value.
    KVStoreController::Instance()->RetrievePurchasePacks();
    // Passing null asks for the recorded price without offering a list to record from.
    ASSERT_FLOAT_EQ(PackagesManager::GetBestValuePackPrice(nullptr), 49.99f);
    // A later list whose dearest pack costs 9.99 must not replace the record. The cases below show
    // it: the 49.99 pack keeps the mark and the 9.99 pack gets none.
    std::vector<PurchaseModel> later = {Pack("id_credits4", 9.99f, 3400)};
    PackagesManager::GetBestValuePackPrice(&later);

    struct Row {
        const char* id;
        float price;
        bool popular, best;
    };
    // The last case costs 19.99, the same as the most popular pack, but removes ads, so it must
    // not get the mark.
    for (const Row& row : {Row{"id_credits5", 19.99f, true, false}, Row{"id_credits6", 49.99f, false, true},
                           Row{"id_credits4", 9.99f, false, false}, Row{"id_removeAds9", 19.99f, false, false}}) {
        SCOPED_TRACE(row.id);
        // The no-ads price follows the case, so that the remove-ads pack is not hidden for its
        // price and its marks can be judged on a visible row.
        TriviaFeatureSettings::NoAdsPackagePriceToUse = row.price;
        KVStoreItem* item = MakeItem(GameStoreUI::kCoinItemTemplate);
        ASSERT_NE(item, nullptr);
        item->UpdateUI(Pack(row.id, row.price, 1000), 0, 0, nullptr);
        EXPECT_EQ(item->mostPopular->activeSelf(), row.popular);
        EXPECT_EQ(item->bestValue->activeSelf(), row.best);
    }
}

TEST_F(StoreItemsTest, AnOfflineClickShowsInternetRequiredAndStartsNothing) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    KVStoreItem* item = Item("PackItem_1700");
    ASSERT_NE(item, nullptr);
    // The callback is called directly below, so both the button and its handler must be there
    // first.
    ASSERT_TRUE(item->networkedButton && item->networkedButton->OnConnectionClick);
    // Passing false plays the part of the button's finding that there is no connection; no real
    // network state is involved.
    item->networkedButton->OnConnectionClick(false);
    Step(20);
    EXPECT_EQ(Message().first, "INTERNET REQUIRED");
    // The store must not be left locked: a purchase can still be started once the player is back
    // online, and no transaction was opened.
    EXPECT_TRUE(ui->canPurchase);
    EXPECT_FALSE(ui->didPurchase);
    EXPECT_TRUE(Store().Transactions().empty());
}

TEST_F(StoreItemsTest, TheShiftInStartsLeftAndClearAndEndsInPlace) {
    KVStoreItem* item = MakeItem(GameStoreUI::kCoinItemTemplate);
    ASSERT_NE(item, nullptr);
    Step();
    // The argument is the delay before the movement. The start pose is applied at once, so the row
    // is already shifted and transparent while it waits.
    item->DoShiftInAnimation(0.2f);
    auto* group = item->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(item->root->anchoredPosition().x, -100);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // At 0.1 seconds the delay of 0.2 is still running. After 0.7 more, 0.8 in total, the movement
    // and the fade must both be over.
    RunFor(0.1);
    EXPECT_FLOAT_EQ(item->root->anchoredPosition().x, -100) << "it waits for its delay";
    RunFor(0.7);
    EXPECT_FLOAT_EQ(item->root->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(StoreItemsTest, ACoinRowShowsItsAmountPriceAndBonusPoints) {
    KVBonusRewardsHandler::Instance();
    KVStoreItem* item = MakeItem(GameStoreUI::kCoinItemTemplate);
    ASSERT_NE(item, nullptr);
    // The package comes from the catalogue here and not from Pack, so the amounts and the price
    // are the configured ones.
    item->UpdateUI(Model("id_credits3"), 2, 7, nullptr);
    EXPECT_EQ(item->coinsAmount->text(), "1,700");
    EXPECT_EQ(item->price->text(), "$4.99");
    EXPECT_TRUE(item->bonusRewardGroup->activeSelf());
    EXPECT_EQ(item->bonusRewardText->text(), "+250");
    EXPECT_FALSE(item->bonusGroup->activeSelf()) << "the title shows bonus points instead of the badge";

    auto* gems = MakeItem<KVStoreItem_gems>(GameStoreUI::kGemItemTemplate);
    ASSERT_NE(gems, nullptr);
    gems->UpdateUI(Model("id_gems4"), 0, 0, nullptr);
    EXPECT_EQ(gems->coinsAmount->text(), "1,450");
    // The gem row draws from its own set of pictures, and with index and list size both 0 it takes
    // the first.
    EXPECT_EQ(gems->coinsImg->spriteName(), "UI/Store/gems_1");
}

TEST_F(StoreItemsTest, TheStarterPackRowCountsDownAndNamesItsCoins) {
    auto* item = MakeItem<KVStarterPackStoreItem>("KVStarterPackStoreItem");
    ASSERT_NE(item, nullptr);
    item->UpdateUI(Pack("id_starter_pack", 4.99f, 3400), 0, 0, nullptr);
    EXPECT_EQ(item->text_coins_amount->text(), "3,400 COINS");
    // The countdown runs to the offer's stored end on the game clock.
    const engine::DateTime now(2026, 3, 2, 12, 0, 0, engine::DateTimeKind::Utc);
    // The clock is held still, so the remaining time stays the same however many frames pass
    // before the text is read.
    engine::WallClock::SetFixed(now);
    // The end is 3 * 60 + 7 = 187 seconds away and shows as "03:07". The second end is 7,509
    // seconds away, more than an hour, and adds an hours part: "02:05:09".
    CPlayerPrefs::SetString(KVStarterPackController::kEndKey, (now + engine::TimeSpan::FromSeconds(3 * 60 + 7)).ToString());
    item->UpdateTimer();
    EXPECT_EQ(item->text_countdown_time->text(), "03:07");
    CPlayerPrefs::SetString(KVStarterPackController::kEndKey,
                            (now + engine::TimeSpan::FromSeconds(2 * 3600 + 5 * 60 + 9)).ToString());
    // UpdateTimer is not called by hand this time. Enough frames must pass for the row to refresh
    // its own text, which would otherwise still read "03:07".
    Step(120);
    EXPECT_EQ(item->text_countdown_time->text(), "02:05:09") << "its frame skipper runs the timer";
    // This test fixed the shared clock itself, so it releases it before later tests read the time.
    engine::WallClock::Reset();
}

}  // namespace
}  // namespace store_screens
