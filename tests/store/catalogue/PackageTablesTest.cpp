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

// Each test calls Run with a title number before it asks PackagesManager for anything, and a later
// Run in the same test moves on to the next title. The definitions, lists and id lookups read
// after a Run are therefore expected to be that title's, and a reference from getDef is fetched
// again after each switch that needs one.
class PackageTables : public catalogue_test::CatalogueTest {};

// What is expected of one list: its length and the ids at its two ends. An empty list is written
// {0, "", ""}, and its two ids are then not looked at.
struct ListShape {
    size_t size;
    const char* first;
    const char* last;
};

// The ASSERT here returns from this helper alone, so a wrong size in one list still lets the
// caller check the title's other lists. The trace name tells which list failed.
void ExpectShape(const PackageList& list, const ListShape& shape, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(list.size(), shape.size);
    // The size check has passed, so an empty list was the expected one. Without this return,
    // front() and back() would be called on an empty vector, which is undefined.
    if (list.empty()) return;
    // Ids yields std::string, so the comparison with the const char* goes by text and not by
    // pointer.
    EXPECT_EQ(Ids(list).front(), shape.first);
    EXPECT_EQ(Ids(list).back(), shape.last);
}

TEST_F(PackageTables, ListSizesAndEndsPerTitle) {
    const struct {
        int title;
        const char* typeKey;
        // Filled by position in each row: coins, gems, bundles, special. The size can't be read
        // off the last id: title 17's coins are seven packs that end at id_credits6.
        ListShape coins, gems, bundles, special;
    } cases[] = {
        {0, "PackageDefinitions", {15, "id_removeAds1", "id_credits10"}, {4, "id_gems1", "id_gems4"}, {0, "", ""},
         {52, "id_waterfall_7", "id_appreciation2"}},
        {26, "BKVPackageDefinitions", {7, "id_credits1", "id_credits7"}, {8, "id_removeAds1", "id_gems7"}, {0, "", ""},
         {19, "id_waterfall_7", "id_golden_ticket_subscription"}},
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
        // Titles 17 and 24 expect the same key and the same four shapes, while title 25 has a key
        // of its own though its bundle is the same.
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
        // Pointers, because a braced list can't hold references and holding the lists by value
        // would copy them. The pet-food and dice-roll lists stay out of the uniqueness check.
        for (PackageList* list : {&def.StandardCreditsScheme(), &def.GemsPackages(), &def.BundlesPackages(),
                                  &def.SpecialPackages()})
            for (const std::string& id : Ids(*list)) all.push_back(id);
        // adjacent_find sees equal neighbours and nothing else, so the ids must be sorted first:
        // a, b, a has no equal pair side by side, but a, a, b does.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    }
}

TEST_F(PackageTables, DefaultSpecialPackages) {
    Run(0);
    const PackageList& special = PackagesManager::getDef().SpecialPackages();
    const struct {
        const char* id;
        // The whole package is compared with this text, so a member too many or too few fails just
        // as a wrong amount does.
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
        // Fatal, because the next line dereferences the pointer. An id that isn't found ends the
        // test, and the cases after it don't run.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, Json::parse(c.json));
    }
    // The lookups above go by id and say nothing about order. This one pins a position: the ninth
    // entry of the default list is the starter pack.
    EXPECT_EQ(special[8]->at("id"), "id_starter_pack");
}

TEST_F(PackageTables, EdgeCasesByTitle) {
    // The tier-1 piggy bank stands only in the religious and guess-the-answers tables.
    for (int title : {17, 24, 23, 25}) {
        SCOPED_TRACE(title);
        Run(title);
        const std::shared_ptr<Json> tier1 = PackagesManager::GetPackageById("id_piggy_bank_tier1");
        // Titles 23 and 25 take the other branch, where the package must exist before its price
        // and reference are read.
        if (title == 17 || title == 24) {
            EXPECT_EQ(tier1, nullptr);
        } else {
            ASSERT_NE(tier1, nullptr);
            EXPECT_FLOAT_EQ(JsonDictionary(tier1).getFloat("sale_price"), 2.99f);
            // The reference is a gem pack's id although the member is called "credit_package", so
            // the kind of pack can't be told from the member's name.
            EXPECT_EQ(JsonDictionary(tier1).getString("credit_package"), "id_gems2");
        }
        // The bundle is reached only through its list.
        EXPECT_EQ(PackagesManager::GetPackageById("zorbalee_bundle1"), nullptr);
        // The list does hold the bundle, so the null from the lookup above means that
        // GetPackageById doesn't cover bundles, not that the pack is absent.
        EXPECT_EQ(Ids(PackagesManager::getDef().BundlesPackages()), std::vector<std::string>{"zorbalee_bundle1"});
    }

    Run(23);
    const std::shared_ptr<Json> top = PackagesManager::GetPackageById("id_waterfall_7");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(JsonDictionary(top).getString("credit_package"), "id_credits8");
    EXPECT_EQ(PackagesManager::GetPackageById("id_credits8"), nullptr);  // a dangling reference
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", 0), Decimal(560));
    // This amount is read from the JSON behind the package, through dataSource, while the check
    // after it uses the package's own getter.
    EXPECT_EQ(JsonDictionary(PackagesManager::GetPackages("credits")[1].dataSource).getDecimal("credits"), Decimal(200));
    // The expected value is taken from the economy settings and not written as a number, so the
    // check follows a change to the starter amount.
    EXPECT_EQ(PackagesManager::GetPackages("credits")[0].getDecimal("credits"),
              Decimal(App::getGameEcon()->NoAdsStarterPackCoinAmount));

    for (int title : {17, 24}) {
        Run(title);
        // The same call that gave a coin amount for "credits" answers for the gem packs when the
        // key is "gems". The title goes into the message because this loop sets no trace.
        EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("gems", 0), Decimal(120)) << title;
    }

    Run(19);
    // The two ends of title 19's coin list, which the shape test shows to run from id_credits1 to
    // id_credits6.
    EXPECT_EQ(JsonDictionary(PackagesManager::GetPackageById("id_credits1")).getDecimal("credits"), Decimal(1100));
    EXPECT_EQ(JsonDictionary(PackagesManager::GetPackageById("id_credits6")).getDecimal("credits"), Decimal(80000));

    Run(25);
    const JsonDictionary bundle(PackagesManager::getDef().BundlesPackages()[0]);
    EXPECT_EQ(bundle.getInt("sb_pc"), 3);
    EXPECT_EQ(bundle.getInt("xtra"), 40);
    // The member must be absent altogether. A stored zero would fail here, since Contains asks for
    // the key and not for its value.
    EXPECT_FALSE(bundle.Contains("golden_currency"));
}

// The sports edition's own table: final coin amounts, the no-ads pack among
// the gems with its coins kept, and the offers' packages in order.
TEST_F(PackageTables, SportsEditionTable) {
    Run(26);
    PackageDefinitions& def = PackagesManager::getDef();
    // Ids and amounts in list order. The prices below run parallel to this table by index, so a
    // pack added here needs a price at the same place there.
    const std::vector<std::pair<const char*, int>> coins = {{"id_credits1", 280},  {"id_credits2", 850},
                                                            {"id_credits3", 1700}, {"id_credits4", 3400},
                                                            {"id_credits5", 7400}, {"id_credits6", 11400},
                                                            {"id_credits7", 20000}};
    const std::vector<float> coinPrices = {0.99f, 2.99f, 4.99f, 9.99f, 19.99f, 29.99f, 49.99f};
    const PackageList& credits = PackagesManager::GetCreditsForGame();
    // Fatal, because the loop indexes the store's list with positions taken from this table, and a
    // shorter list would be read past its end.
    ASSERT_EQ(credits.size(), coins.size());
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(coins[i].first);
        const JsonDictionary pack(credits[i]);
        EXPECT_EQ(pack.getString("id"), coins[i].first);
        // Multiplier 1: the table's amounts are what the store sells.
        EXPECT_EQ(pack.getDecimal("credits"), Decimal(coins[i].second));
        // The amount by index must agree with the pack's own, so both ways of reading a coin pack
        // are held to one table. For index 2 both give 1700.
        EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", static_cast<int>(i)), Decimal(coins[i].second));
        // Exact equality works because both sides are floats nearest to the same decimal amount. A
        // double literal such as 2.99 would not compare equal to the float.
        EXPECT_EQ(pack.getFloat("sale_price"), coinPrices[i]);
    }

    const struct {
        const char* id;
        const char* json;
    } gems[] = {
        {"id_removeAds1", R"({"id":"id_removeAds1","gems":400,"credits":850,"sale_price":4.99})"},
        {"id_gems1", R"({"id":"id_gems1","gems":120,"sale_price":0.99})"},
        {"id_gems2", R"({"id":"id_gems2","gems":360,"sale_price":2.99})"},
        {"id_gems3", R"({"id":"id_gems3","gems":665,"sale_price":4.99})"},
        {"id_gems4", R"({"id":"id_gems4","gems":1450,"sale_price":9.99})"},
        {"id_gems5", R"({"id":"id_gems5","gems":3150,"sale_price":19.99})"},
        {"id_gems6", R"({"id":"id_gems6","gems":8500,"sale_price":49.99})"},
        {"id_gems7", R"({"id":"id_gems7","gems":14000,"sale_price":79.99})"},
    };
    ASSERT_EQ(def.GemsPackages().size(), std::size(gems));
    // Compared position by position, so this checks the order of the gem packs as well as their
    // contents, with the no-ads pack first.
    for (size_t i = 0; i < std::size(gems); ++i) EXPECT_EQ(*def.GemsPackages()[i], Json::parse(gems[i].json)) << gems[i].id;
    // The no-ads starter amount rewrites coin packs only: this one keeps its 850.
    EXPECT_NE(App::getGameEcon()->NoAdsStarterPackCoinAmount, 850);
    EXPECT_EQ(PackagesManager::GetPackages("gems")[0].getDecimal("credits"), Decimal(850));

    // The offers' order is part of the expectation. The waterfall packs run 7, 6, 5 and then 0 to
    // 4, not in numeric order, and fill positions 0 to 7, so the starter pack stands at 8.
    const std::vector<std::string> specialOrder = {
        "id_waterfall_7",        "id_waterfall_6",         "id_waterfall_5",       "id_waterfall_0",
        "id_waterfall_1",        "id_waterfall_2",         "id_waterfall_3",       "id_waterfall_4",
        "id_starter_pack",       "id_fomo_pack",           "id_piggy_bank_nonbuyer", "id_piggy_bank_lapse1",
        "id_piggy_bank_lapse2",  "id_piggy_bank_lapse3",   "progressive_sale_1",   "progressive_sale_2",
        "progressive_sale_3",    "id_silver_ticket_subscription", "id_golden_ticket_subscription"};
    EXPECT_EQ(Ids(def.SpecialPackages()), specialOrder);
    const struct {
        const char* id;
        const char* json;
    } special[] = {
        {"id_waterfall_7", R"({"id":"id_waterfall_7","price":49.99,"gem_package":"id_gems7","sale_price":49.99})"},
        {"id_waterfall_0", R"({"id":"id_waterfall_0","price":4.99,"gem_package":"id_gems4","sale_price":4.99})"},
        {"id_waterfall_3", R"({"id":"id_waterfall_3","price":1.99,"gem_package":"id_gems5","sale_price":1.99})"},
        {"id_starter_pack", R"({"id":"id_starter_pack","price":4.99,"credit_package":"id_credits4","sale_price":4.99})"},
        // A gem pack named under "credit_package", as every title's FOMO pack does.
        {"id_fomo_pack", R"({"id":"id_fomo_pack","price":0.99,"credit_package":"id_gems5","sale_price":0.99})"},
        {"id_piggy_bank_lapse3", R"({"id":"id_piggy_bank_lapse3","credit_package":"id_credits7","sale_price":14.99})"},
        {"progressive_sale_2",
         R"({"id":"progressive_sale_2","credits":1260,"gems":540,"BonusMulti":0.5,"sale_price":5.99})"},
        {"id_silver_ticket_subscription", R"({"id":"id_silver_ticket_subscription","initial":0.0,"sale_price":3.99})"},
        {"id_golden_ticket_subscription",
         R"({"id":"id_golden_ticket_subscription","initial":0.99,"sale_price":16.99})"},
    };
    for (const auto& c : special) {
        SCOPED_TRACE(c.id);
        // Found by scanning the list and not by lookup. A case whose id matched no entry would
        // compare nothing, so it's the order check above that shows each of these ids to be
        // present.
        for (const CataloguePackage& p : def.SpecialPackages())
            if (JsonDictionary(p).getString("id") == c.id) EXPECT_EQ(*p, Json::parse(c.json));
    }
    // Single precision: the float of the shown amount, not its double.
    EXPECT_EQ(JsonDictionary(def.SpecialPackages()[13]).getFloat("sale_price"), 14.99f);
    EXPECT_EQ(JsonDictionary(def.SpecialPackages()[0]).getFloat("price"), 49.99f);
}

// Every coin, gem and bundle package and every subscription package of a
// title can be bought: its product configuration names a usable product id.
TEST_F(PackageTables, EveryListedPackageHasAProductId) {
    // The folder names the title's directory under the content root, and in lower case it's also
    // part of the product id checked at the end of the loop.
    const struct {
        int title;
        const char* folder;
    } titles[] = {{17, "Zorbalee"}, {24, "Wendmark"}, {25, "Halvesta"}, {23, "Corvane"}, {19, "Ombrisa"},
                  {26, "Brockvale"}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.folder);
        std::ifstream in(std::string(HB_CONTENT_DIR) + "/game/" + t.folder + "/config/StoreConfig.json");
        // A file that can't be opened stops the test here, with the folder in the message, before
        // its missing text reaches the parser.
        ASSERT_TRUE(in) << t.folder;
        std::stringstream text;
        text << in.rdbuf();
        // A new StoreConfig for each title, so a product read for the previous title can't stand
        // in for one that this title lacks.
        StoreConfig store;
        store.Read(Json::parse(text.str()));

        Run(t.title);
        PackageDefinitions& def = PackagesManager::getDef();
        // Ids are gathered first so that one loop holds them all to the same rule. Of the special
        // packages, those returned as subscriptions are included; pet food and dice rolls aren't
        // gathered.
        std::vector<std::string> ids;
        for (PackageList* list : {&def.StandardCreditsScheme(), &def.GemsPackages(), &def.BundlesPackages()})
            for (const std::string& id : Ids(*list)) ids.push_back(id);
        for (const JsonDictionary& p : PackagesManager::GetAllSubscriptionPackages()) ids.push_back(p.getString("id"));
        for (const std::string& id : ids) {
            const ProductDetails* product = store.ProductField(id);
            ASSERT_NE(product, nullptr) << id;
            // This exact text marks a listed product as not sold. The package still needs its
            // entry, since the null check comes first, but the two checks on the form of the id
            // are skipped.
            if (product->sku == "not currently used") continue;
            EXPECT_FALSE(product->sku.empty()) << id;
            // A question mark anywhere in the id makes it unusable, not just an id that consists
            // of one.
            EXPECT_EQ(product->sku.find('?'), std::string::npos) << id;
        }
        // Asked of each configuration, whatever the lists hold: title 26 has id_removeAds1 among
        // its gems and no id_removeAds4 in its lists, yet its file must name this product.
        const ProductDetails* noAds = store.ProductField("id_removeAds4");
        ASSERT_NE(noAds, nullptr);
        // The folder name goes into the id in lower case: Zorbalee becomes zorbalee.
        EXPECT_EQ(noAds->sku, std::string("com.harbrook.") + engine::ToLower(t.folder) + ".removeads4");
    }
}

}  // namespace
