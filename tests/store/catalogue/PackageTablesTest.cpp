// Each title's built-in package tables, and the product configuration that
// sells them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/StoreConfig.h"
#include "engine/json/Json.h"
#include "engine/text/Unicode.h"
#include "tests/store/catalogue/CatalogueFixture.h"
#include "HbTestPaths.h"

namespace {

using catalogue_test::Ids;
using engine::Decimal;
using engine::Json;
using harbrook::storage::JsonDictionary;

class PackageTables : public catalogue_test::CatalogueTest {};

struct ListShape {
    size_t size;
    const char* first;
    const char* last;
};

void ExpectShape(const PackageList& list, const ListShape& shape, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(list.size(), shape.size);
    if (list.empty()) return;
    EXPECT_EQ(Ids(list).front(), shape.first);
    EXPECT_EQ(Ids(list).back(), shape.last);
}

TEST_F(PackageTables, ListSizesAndEndsPerTitle) {
    const struct {
        int title;
        const char* typeKey;
        ListShape coins, gems, bundles, special;
    } cases[] = {
        {0, "PackageDefinitions", {15, "id_removeAds1", "id_credits10"}, {4, "id_gems1", "id_gems4"}, {0, "", ""},
         {52, "id_waterfall_7", "id_appreciation2"}},
        {26, "BKVPackageDefinitions", {15, "id_removeAds1", "id_credits10"}, {4, "id_gems1", "id_gems4"}, {0, "", ""},
         {52, "id_waterfall_7", "id_appreciation2"}},
        {17, "ZBLPackageDefinitions", {7, "id_credits1", "id_credits6"}, {10, "id_removeAds4", "id_gems8"},
         {1, "zorbalee_bundle1", "zorbalee_bundle1"}, {28, "id_waterfall_7", "id_gem_sale1"}},
        {24, "ZBLPackageDefinitions", {7, "id_credits1", "id_credits6"}, {10, "id_removeAds4", "id_gems8"},
         {1, "zorbalee_bundle1", "zorbalee_bundle1"}, {28, "id_waterfall_7", "id_gem_sale1"}},
        {25, "HVSPackageDefinitions", {7, "id_credits1", "id_credits7"}, {11, "id_removeAds1", "id_gems8"},
         {1, "zorbalee_bundle1", "zorbalee_bundle1"}, {22, "id_waterfall_7", "id_freebies_offer6"}},
        {23, "CVNPackageDefinitions", {10, "id_removeAds1", "id_credits7"}, {6, "id_gems1", "id_gems6"},
         {1, "zorbalee_bundle1", "zorbalee_bundle1"}, {25, "id_waterfall_7", "progressive_sale_9"}},
        {19, "OMBPackageDefinitions", {6, "id_credits1", "id_credits6"}, {10, "id_removeAds4", "id_gems8"},
         {1, "zorbalee_bundle1", "zorbalee_bundle1"}, {26, "id_waterfall_0", "progressive_sale_9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Run(c.title);
        PackageDefinitions& def = PackagesManager::getDef();
        EXPECT_EQ(def.TypeKey(), c.typeKey);
        ExpectShape(def.StandardCreditsScheme(), c.coins, "coins");
        ExpectShape(def.GemsPackages(), c.gems, "gems");
        ExpectShape(def.BundlesPackages(), c.bundles, "bundles");
        ExpectShape(def.SpecialPackages(), c.special, "special");
        // Every title shares the default pet-food and dice-roll lists; none sells spins by list.
        EXPECT_EQ(Ids(def.PetsFoodPackages()),
                  (std::vector<std::string>{"id_pets_food5", "id_pets_food6", "id_pets_food7"}));
        EXPECT_EQ(Ids(def.DiceRollPackages()),
                  (std::vector<std::string>{"id_dice_roll1", "id_dice_roll2", "id_dice_roll3"}));
        EXPECT_TRUE(def.SpinPackages().empty());
        // Ids are unique within the title's lists.
        std::vector<std::string> all;
        for (PackageList* list : {&def.StandardCreditsScheme(), &def.GemsPackages(), &def.BundlesPackages(),
                                  &def.SpecialPackages()})
            for (const std::string& id : Ids(*list)) all.push_back(id);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    }
}

TEST_F(PackageTables, DefaultSpecialPackages) {
    Run(0);
    const PackageList& special = PackagesManager::getDef().SpecialPackages();
    const struct {
        const char* id;
        const char* json;
    } cases[] = {
        {"id_waterfall_4", R"({"id":"id_waterfall_4","credit_package":"id_credits5","sale_price":0.99})"},
        {"id_starter_dice_pack",
         R"({"id":"id_starter_dice_pack","dice_rolls":15,"credits":120,"credit_package":"id_credits2","sale_price":2.99})"},
        {"id_piggy_bank_tier5", R"({"id":"id_piggy_bank_tier5","sale_price":24.99})"},
        {"id_golden_ticket_subscription", R"({"id":"id_golden_ticket_subscription","gems_per_day":210,"sale_price":7.99})"},
        {"id_keyPack3", R"({"id":"id_keyPack3","keys":3,"sale_price":2.99})"},
        {"progressive_sale_4", R"({"id":"progressive_sale_4","credits":8200,"BonusMulti":0.3,"sale_price":19.99})"},
        {"progressive_sale_9", R"({"id":"progressive_sale_9","credits":34000,"BonusMulti":1.0,"sale_price":49.99})"},
        {"id_rovazuzu_spins", R"({"id":"id_rovazuzu_spins","sale_price":0.99})"},
        {"id_appreciation1", R"({"id":"id_appreciation1","credits":8000,"sale_price":7.99})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::shared_ptr<Json> p = PackagesManager::GetPackageById(c.id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, Json::parse(c.json));
    }
    EXPECT_EQ(special[8]->at("id"), "id_starter_pack");
}

TEST_F(PackageTables, EdgeCasesByTitle) {
    // The tier-1 piggy bank stands only in the religious and guess-the-answers tables.
    for (int title : {17, 24, 23, 25}) {
        SCOPED_TRACE(title);
        Run(title);
        const std::shared_ptr<Json> tier1 = PackagesManager::GetPackageById("id_piggy_bank_tier1");
        if (title == 17 || title == 24) {
            EXPECT_EQ(tier1, nullptr);
        } else {
            ASSERT_NE(tier1, nullptr);
            EXPECT_FLOAT_EQ(JsonDictionary(tier1).getFloat("sale_price"), 2.99f);
            EXPECT_EQ(JsonDictionary(tier1).getString("credit_package"), "id_gems2");
        }
        // The bundle is reached only through its list.
        EXPECT_EQ(PackagesManager::GetPackageById("zorbalee_bundle1"), nullptr);
        EXPECT_EQ(Ids(PackagesManager::getDef().BundlesPackages()), std::vector<std::string>{"zorbalee_bundle1"});
    }

    Run(23);
    const std::shared_ptr<Json> top = PackagesManager::GetPackageById("id_waterfall_7");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(JsonDictionary(top).getString("credit_package"), "id_credits8");
    EXPECT_EQ(PackagesManager::GetPackageById("id_credits8"), nullptr);  // a dangling reference
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", 0), Decimal(560));
    EXPECT_EQ(JsonDictionary(PackagesManager::GetPackages("credits")[1].dataSource).getDecimal("credits"), Decimal(200));
    EXPECT_EQ(PackagesManager::GetPackages("credits")[0].getDecimal("credits"),
              Decimal(App::getGameEcon()->NoAdsStarterPackCoinAmount));

    for (int title : {17, 24}) {
        Run(title);
        EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("gems", 0), Decimal(120)) << title;
    }

    Run(19);
    EXPECT_EQ(JsonDictionary(PackagesManager::GetPackageById("id_credits1")).getDecimal("credits"), Decimal(1100));
    EXPECT_EQ(JsonDictionary(PackagesManager::GetPackageById("id_credits6")).getDecimal("credits"), Decimal(80000));

    Run(25);
    const JsonDictionary bundle(PackagesManager::getDef().BundlesPackages()[0]);
    EXPECT_EQ(bundle.getInt("sb_pc"), 3);
    EXPECT_EQ(bundle.getInt("xtra"), 40);
    EXPECT_FALSE(bundle.Contains("golden_currency"));
}

// Every coin, gem and bundle package and every subscription package of a
// title can be bought: its product configuration names a usable product id.
TEST_F(PackageTables, EveryListedPackageHasAProductId) {
    const struct {
        int title;
        const char* folder;
    } titles[] = {{17, "Zorbalee"}, {24, "Wendmark"}, {25, "Halvesta"}, {23, "Corvane"}, {19, "Ombrisa"},
                  {26, "Brockvale"}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.folder);
        std::ifstream in(std::string(HB_CONTENT_DIR) + "/game/" + t.folder + "/config/StoreConfig.json");
        ASSERT_TRUE(in) << t.folder;
        std::stringstream text;
        text << in.rdbuf();
        StoreConfig store;
        store.Read(Json::parse(text.str()));

        Run(t.title);
        PackageDefinitions& def = PackagesManager::getDef();
        std::vector<std::string> ids;
        for (PackageList* list : {&def.StandardCreditsScheme(), &def.GemsPackages(), &def.BundlesPackages()})
            for (const std::string& id : Ids(*list)) ids.push_back(id);
        for (const JsonDictionary& p : PackagesManager::GetAllSubscriptionPackages()) ids.push_back(p.getString("id"));
        for (const std::string& id : ids) {
            const ProductDetails* product = store.ProductField(id);
            ASSERT_NE(product, nullptr) << id;
            if (product->sku == "not currently used") continue;
            EXPECT_FALSE(product->sku.empty()) << id;
            EXPECT_EQ(product->sku.find('?'), std::string::npos) << id;
        }
        const ProductDetails* noAds = store.ProductField("id_removeAds4");
        ASSERT_NE(noAds, nullptr);
        EXPECT_EQ(noAds->sku, std::string("com.harbrook.") + engine::ToLower(t.folder) + ".removeads4");
    }
}

}  // namespace
