// The sports edition's store templates: its no-ads item (which groups and
// marks it shows, and when it takes its category away) and its category
// (backgrounds that the no-ads category drops), as the store's own loader
// finds them for the themed title.
#include <gtest/gtest.h>

#include <string>

#include "core/app/AppConfigs.h"
#include "core/app/PrefabLoader.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/TriviaFeatureSettings.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreItem.h"
#include "tests/framework/store/StoreFixture.h"
#include "titles/editions/BKVGameStoreCategory.h"
#include "titles/editions/BKVStoreItem_NoAds.h"

namespace {

// Runs title 26 with the path name that makes the loader pick the sports templates. The tests
// build single templates through that loader instead of opening the whole store, then drive the
// components by hand.
class SportsStoreItems : public store_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        StartTitle(26);
        // The loader goes by this path name: the last test changes it to another title's and gets
        // the shared templates while title 26 is still running.
        App::Configuration()->appConfig->gamePathName = "Brockvale";
        TriviaFeatureSettings::NoAdsPackagePriceToUse = 4.99f;
    }
    void TearDown() override {
        // The price is static and the cases below move it to 2.99 and 9.99, so it has to be put
        // back for later tests.
        TriviaFeatureSettings::NoAdsPackagePriceToUse = 4.99f;
        StoreTest::TearDown();
    }
    // A store template as the store makes it: found by the loader, made under `parent`.
    static engine::GameObject* Make(const char* name, engine::Transform& parent) {
        engine::GameObject* prefab = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, name);
        // A template that is not found gives null, which the callers assert on before they use the
        // result.
        return prefab ? engine::Instantiate(prefab, &parent) : nullptr;
    }
    // An amount of 0 adds no reward at all, rather than a reward of zero. That is how the cases
    // below describe a pack without coins or without gems.
    static PurchaseModel Pack(const std::string& id, float salePrice, int coins, int gems) {
        PurchaseModel m;
        m.id = id;
        m.sale_price = salePrice;
        if (coins) m.AddReward("credits", engine::Decimal(coins));
        if (gems) m.AddReward("gems", engine::Decimal(gems));
        return m;
    }
    // An empty reference counts as not shown, so a missing group fails a check that expects it to
    // be visible instead of crashing the test. activeSelf looks at the object's own flag and
    // ignores hidden parents.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(SportsStoreItems, NoAdsItemShowsItsGroupsAndPriceAndLeavesWithItsCategory) {
    const struct {
        const char* name;
        PurchaseModel pack;
        float remotePrice;
        bool removedAds;
        // Ads kept off for another reason than the removal (an earlier purchase).
        bool purchasedBefore;
        // The expected result. The item flag stands for the row and its category together, since
        // both must be shown or hidden as one.
        bool coinGroup, gemGroup, item;
        const char* coins;
        const char* gems;
    } cases[] = {
        {"the sports no-ads pack", Pack("id_removeAds1", 4.99f, 850, 400), 4.99f, false, false, true, true, true,
         "850", "400"},
        {"no coins hide the coin group", Pack("id_removeAds1", 4.99f, 0, 400), 4.99f, false, false, false, true, true,
         "", "400"},
        {"no gems hide the gem group", Pack("id_removeAds1", 4.99f, 20000, 0), 4.99f, false, false, true, false, true,
         "20,000", ""},
        {"another remote price", Pack("id_removeAds1", 4.99f, 850, 400), 2.99f, false, false, true, true, false, "850",
         "400"},
        {"ads already removed", Pack("id_removeAds1", 4.99f, 850, 400), 4.99f, true, false, true, true, false, "850",
         "400"},
        {"ads off after a purchase, not removed", Pack("id_removeAds1", 4.99f, 850, 400), 4.99f, false, true, true, true,
         true, "850", "400"},
        {"a pack that removes no ads stays at any price", Pack("id_gems2", 2.99f, 0, 360), 9.99f, true, false, false,
         true, true, "", "360"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The player and the price outlive a round of the loop, so each case sets the three values
        // again and inherits nothing from the case before.
        App::player->SetRemovedAds(c.removedAds);
        App::player->total_purchased = c.purchasedBefore ? 4.99f : 0;
        TriviaFeatureSettings::NoAdsPackagePriceToUse = c.remotePrice;
        // Confirms that the earlier purchase alone already turns ads off. The item must still be
        // shown in this case, so it has to go by the removal itself and not by whether ads are
        // allowed.
        if (c.purchasedBefore) ASSERT_FALSE(AdsManager::AdsAllowed());

        // The category the store makes, holding the item in its contents.
        engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("List");
        engine::GameObject* categoryGo = Make(GameStoreUI::kCategoryTemplate, holder->transform());
        ASSERT_NE(categoryGo, nullptr);
        auto* category = categoryGo->GetComponent<GameStoreCategory>();
        ASSERT_NE(category, nullptr);
        // The item has to sit in the category's contents, as in the store, because hiding the
        // category means reaching it from the item through its parents.
        engine::GameObject* made = Make(GameStoreUI::kNoAdsTemplate, *category->XfmPackageContents());
        ASSERT_NE(made, nullptr);
        auto* item = made->GetComponent<BKVStoreItem_NoAds>();
        ASSERT_NE(item, nullptr) << "the sports template carries the edition's item";
        PurchaseModel pack = c.pack;
        pack.price = "$5.49";  // the platform store's text, which the item shows
        item->UpdateUI(pack, 0, 0, nullptr);

        EXPECT_EQ(Shown(item->coinGroupParent), c.coinGroup);
        EXPECT_EQ(Shown(item->gemGroupParent), c.gemGroup);
        // The amount is checked just for a visible group; the empty text in the other cases is a
        // filler and not an expected value.
        if (c.coinGroup) EXPECT_EQ(item->coinsAmount->text(), c.coins);
        if (c.gemGroup) EXPECT_EQ(item->gemAmount->text(), c.gems);
        EXPECT_EQ(item->price->text(), "$5.49");
        EXPECT_FALSE(item->bonusAmount->gameObject().activeSelf()) << "no bonus badge";
        EXPECT_FALSE(item->coinsImg && item->coinsImg->hasSprite());
        // The price rule applies to packs that remove ads: id_removeAds1 at 4.99 disappears when
        // the remote price is 2.99, while id_gems2 at 2.99 stays at a remote price of 9.99, even
        // with ads removed.
        EXPECT_EQ(item->gameObject().activeSelf(), c.item);
        // Gone with the whole category, two levels up, not only its contents.
        EXPECT_EQ(categoryGo->activeSelf(), c.item);
        // The contents keep their own active flag and are hidden through their parent, so nothing
        // but the category has to be switched back.
        EXPECT_TRUE(category->XfmPackageContents()->gameObject().activeSelf());
        // Immediate destruction takes this round's category and item away before the next case
        // builds its own.
        engine::DestroyImmediate(holder);
    }
}

TEST_F(SportsStoreItems, NoAdsItemComesBackWhenAStillValidPackIsShownAgain) {
    // The item is reused across refreshes: a pack with coins after one without shows the coin group again.
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("List");
    engine::GameObject* made = Make(GameStoreUI::kNoAdsTemplate, holder->transform());
    ASSERT_NE(made, nullptr);
    auto* item = made->GetComponent<BKVStoreItem_NoAds>();
    ASSERT_NE(item, nullptr);
    // With neither coins nor gems both groups are hidden, yet the row itself is still valid and
    // has a price to show.
    item->UpdateUI(Pack("id_removeAds1", 4.99f, 0, 0), 0, 0, nullptr);
    EXPECT_FALSE(Shown(item->coinGroupParent));
    EXPECT_FALSE(Shown(item->gemGroupParent));
    EXPECT_EQ(item->price->text(), "$4.99") << "without a store text, the sale price";
    // The same item object gets the second pack. An update that could hide groups but not show
    // them would leave the row without its amounts here.
    item->UpdateUI(Pack("id_removeAds1", 4.99f, 1200, 600), 0, 0, nullptr);
    EXPECT_TRUE(Shown(item->coinGroupParent));
    EXPECT_TRUE(Shown(item->gemGroupParent));
    EXPECT_EQ(item->coinsAmount->text(), "1,200");
    EXPECT_EQ(item->gemAmount->text(), "600");
    EXPECT_EQ(item->PackID(), "id_removeAds1");
}

TEST_F(SportsStoreItems, CategoryDropsItsBackgroundsOnlyForTheNoAdsGroup) {
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("List");
    engine::GameObject* go = Make(GameStoreUI::kCategoryTemplate, holder->transform());
    ASSERT_NE(go, nullptr);
    auto* category = go->GetComponent<BKVGameStoreCategory>();
    ASSERT_NE(category, nullptr) << "the sports template carries the edition's category";
    ASSERT_TRUE(category->itemGroupBG);
    ASSERT_TRUE(category->categoryBG);
    // Both backgrounds start out visible in the template, so the later checks show a change made
    // by SetupNoAdsGroup and not a default.
    EXPECT_TRUE(category->itemGroupBG->activeSelf());
    EXPECT_TRUE(category->categoryBG->activeSelf());
    // Behind the title and the items, and outside the category's own layout.
    EXPECT_EQ(category->categoryBG->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(category->itemGroupBG->transform().GetSiblingIndex(), 1);
    // A background that took part in the layout would be given a slot among the title and the
    // items and push them out of place.
    for (const auto& bg : {category->categoryBG, category->itemGroupBG}) {
        auto* element = bg->GetComponent<engine::LayoutElement>();
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->ignoreLayout());
    }
    category->Setup("GEMS", true);
    EXPECT_TRUE(category->itemGroupBG->activeSelf()) << "a titled category keeps its backgrounds";

    // The no-ads group loses just the two backgrounds. The category and its contents must stay
    // active, or the no-ads item inside them would vanish too.
    category->SetupNoAdsGroup();
    EXPECT_FALSE(category->itemGroupBG->activeSelf());
    EXPECT_FALSE(category->categoryBG->activeSelf());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(category->XfmPackageContents()->gameObject().activeSelf());

    // The other titles keep the shared templates.
    App::Configuration()->appConfig->gamePathName = "Zorbalee";
    // Made under the same holder and within the same run, so the path name is the one thing that
    // differs from the sports category above.
    engine::GameObject* shared = Make(GameStoreUI::kCategoryTemplate, holder->transform());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetComponent<BKVGameStoreCategory>(), nullptr);
    engine::GameObject* noAds = Make(GameStoreUI::kNoAdsTemplate, holder->transform());
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->GetComponent<BKVStoreItem_NoAds>(), nullptr);
    // The shared template still has to carry the general no-ads item; without this check, a
    // template with no item component would pass the line before.
    EXPECT_NE(noAds->GetComponent<KVStoreItem_NoAds>(), nullptr);
}

}  // namespace
