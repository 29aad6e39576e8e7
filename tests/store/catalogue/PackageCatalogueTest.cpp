// The catalogue facade: lists by type name, the once-per-run coin scaling,
// lookups by id and index, amounts, price texts, best value, subscriptions and
// the store's price merge.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/MXRDebug.h"
#include "engine/json/Json.h"
#include "framework/economy/GameEcon.h"
#include "store/catalogue/PackageTable.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/store/catalogue/CatalogueFixture.h"

namespace {

using catalogue_test::Ids;
using engine::Decimal;
using engine::Json;
using harbrook::storage::JsonDictionary;

class PackageCatalogue : public catalogue_test::CatalogueTest {
protected:
    // Reads through GetPackages, so the amount returned is the one after scaling. A missing pack
    // records a failure and gives -1, which lets the calling test run on to its other checks.
    static Decimal Coins(const std::string& id) {
        for (const JsonDictionary& p : PackagesManager::GetPackages("credits"))
            if (p.getString("id") == id) return p.getDecimal("credits");
        ADD_FAILURE() << "no coin pack " << id;
        return Decimal(-1);
    }
    // Both ends are included: Range("id_gems", 1, 3) gives id_gems1, id_gems2 and id_gems3.
    static std::vector<std::string> Range(const char* prefix, int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
        return out;
    }
    static std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(PackageCatalogue, BuildsEachTitlesPackagesAndPurchaseModels) {
    // Pack 7 stands before pack 6 in these titles. The order matters, because packages are also
    // looked up by their index in the list.
    const std::vector<std::string> zblCoins = {"id_credits1", "id_credits2", "id_credits3", "id_credits4",
                                               "id_credits5", "id_credits7", "id_credits6"};
    const std::vector<std::string> gems1to8 = Range("id_gems", 1, 8);
    // One row per title. Title 19 has a multiplier of 10, so its first amount of 1100 stands for
    // 110 coins in the definitions, while titles 17, 24 and 25 have a multiplier of 1 and show
    // their amounts unchanged.
    const struct {
        int title;
        std::vector<std::string> coinIds;
        std::vector<int> coins;  // after scaling; -1: the economy's remove-ads amount
        std::vector<std::string> gemIds;
        size_t specialCount;
        const char* firstSpecial;
        const char* lastSpecial;
        const char* removeAdsGemPack;  // a remove-ads pack of the gem list, or none
        int removeAdsGems;
        int removeAdsCoins;
    } cases[] = {
        {17, zblCoins, {280, 850, 1700, 3400, 7400, 11400, 20000}, Cat({"id_removeAds4", "id_removeAds5"}, gems1to8),
         28, "id_waterfall_7", "id_gem_sale1", "id_removeAds4", 400, 850},
        {24, zblCoins, {280, 850, 1700, 3400, 7400, 11400, 20000}, Cat({"id_removeAds4", "id_removeAds5"}, gems1to8),
         28, "id_waterfall_7", "id_gem_sale1", "id_removeAds5", 600, 1200},
        {25, Range("id_credits", 1, 7), {280, 850, 1700, 3400, 7400, 11400, 20000},
         Cat({"id_removeAds1", "id_removeAds2", "id_removeAds3"}, gems1to8), 22, "id_waterfall_7",
         "id_freebies_offer6", "id_removeAds2", 400, 850},
        {19, Range("id_credits", 1, 6), {1100, 3300, 6400, 14000, 30000, 80000},
         Cat({"id_removeAds4", "id_removeAds5"}, gems1to8), 26, "id_waterfall_0", "progressive_sale_9",
         "id_removeAds5", 600, 1200},
        {23, Cat({"id_removeAds1", "id_removeAds2", "id_removeAds3"}, Range("id_credits", 1, 7)),
         {-1, 200, 8000, 560, 1700, 3400, 6800, 14800, 22300, 40000}, Range("id_gems", 1, 6), 25, "id_waterfall_7",
         "progressive_sale_9", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Resets the catalogue before starting the title, so lists built and scaled for the
        // previous row do not carry over.
        Run(c.title);
        const std::vector<JsonDictionary> coins = PackagesManager::GetPackages("credits");
        EXPECT_EQ(Ids(coins), c.coinIds);
        // Stops the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(coins.size(), c.coins.size());
        // Read after Run, since the amount belongs to the economy of the title just started.
        const int removeAdsStarter = App::getGameEcon()->NoAdsStarterPackCoinAmount;
        for (size_t i = 0; i < coins.size(); ++i)
            EXPECT_EQ(coins[i].getDecimal("credits"), Decimal(c.coins[i] < 0 ? removeAdsStarter : c.coins[i]))
                << c.coinIds[i];
        EXPECT_EQ(Ids(PackagesManager::GetPackages("gems")), c.gemIds);
        EXPECT_EQ(Ids(PackagesManager::getDef().BundlesPackages()), std::vector<std::string>{"zorbalee_bundle1"});
        const std::vector<JsonDictionary> special = PackagesManager::GetPackages("special");
        // A matching count also guarantees a non-empty list, which front() and back() require.
        ASSERT_EQ(special.size(), c.specialCount);
        EXPECT_EQ(special.front().getString("id"), c.firstSpecial);
        EXPECT_EQ(special.back().getString("id"), c.lastSpecial);
        // Title 23 has no such pack to check here, because its remove-ads packs stand in the coin
        // list.
        if (c.removeAdsGemPack) {
            // For title 19 this finds id_removeAds5 with 1200 coins, an amount that the title's
            // multiplier of 10 would have turned into 12000.
            for (const JsonDictionary& g : PackagesManager::GetPackages("gems")) {
                if (g.getString("id") != c.removeAdsGemPack) continue;
                EXPECT_EQ(g.getDecimal("gems"), Decimal(c.removeAdsGems));
                EXPECT_EQ(g.getDecimal("credits"), Decimal(c.removeAdsCoins));  // the gem list is not scaled
            }
        }

        // A purchase of the 4.99 coin pack, tagged as the store tags it, survives its stored form.
        const std::shared_ptr<Json> pack = PackagesManager::GetPackageById("id_credits3");
        // The lines below read through this pointer, so a missing pack has to end the test here.
        ASSERT_NE(pack, nullptr);
        PurchaseModel model{JsonDictionary(pack)};
        EXPECT_EQ(model.InternalId(), "id_credits3");
        EXPECT_FLOAT_EQ(model.sale_price, 4.99f);
        EXPECT_EQ(model.LocalPrice(), "$4.99");
        EXPECT_EQ(model.Credits(), JsonDictionary(pack).getDecimal("credits"));
        model.AddInstruction(PurchaseCommands::Store_Purchase);
        model.AddTrackingInfo("Store Tab", "coins");
        model.trackerPurchasePoint = TrackerPurchasePoints::Lobby_Store;
        const std::string text = model.Serialize(JsonFormatting::Indented);
        // Reads the model back from its text. The amount, instruction and purchase point are then
        // checked one by one, besides the model's own equality.
        const std::shared_ptr<PurchaseModel> back = PurchaseModel::Deserialize(text);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(*back, model);
        EXPECT_EQ(back->Credits(), model.Credits());
        EXPECT_TRUE(back->ContainsInstruction(PurchaseCommands::Store_Purchase));
        EXPECT_EQ(back->trackerPurchasePoint, TrackerPurchasePoints::Lobby_Store);
    }
}

TEST_F(PackageCatalogue, CoinsAreScaledOncePerRunAsExactDecimals) {
    // Title 19 multiplies by 10, so a repeated scaling would show at once as 11000 instead of
    // 1100.
    Run(19);
    EXPECT_EQ(Coins("id_credits1"), Decimal(1100));
    EXPECT_EQ(Coins("id_credits1"), Decimal(1100));  // a second read does not scale again
    // Asks for the coin list directly between two reads. This path must respect the same flag, or
    // id_credits6 would grow from 80000 to 800000.
    PackagesManager::GetCreditsForGame();
    EXPECT_EQ(Coins("id_credits6"), Decimal(80000));
    EXPECT_TRUE(PackagesManager::transformedCreditPacks);
    // Compares the written form, so a stored value such as 1100.0 would fail here even though it
    // is numerically equal.
    EXPECT_EQ(engine::Dump((*PackagesManager::GetPackageById("id_credits1"))["credits"]), "1100");

    // A new run clears the flag and the lists, so this title starts again from its own unscaled
    // amounts.
    Run(17);
    EXPECT_EQ(Coins("id_credits1"), Decimal(280));

    // The multiplier follows from the title number, so setting the title is enough and no
    // catalogue has to be built.
    const struct {
        int title;
        int multiplier;
    } multipliers[] = {{16, 5}, {21, 5}, {17, 1}, {20, 1}, {22, 1}, {24, 1}, {25, 1}, {26, 1}, {18, 10}, {19, 10},
                       {23, 10}, {0, 10}};
    for (const auto& m : multipliers) {
        SetTitle(m.title);
        EXPECT_EQ(PackagesManager::GetCreditPackMultiplierForGame(), Decimal(m.multiplier)) << m.title;
    }

    // Fractions stay exact too.
    PackageList list = {package_table::Pack("a", 0.99f, {{"credits", 3}})};
    // Scales the given list in place, without the per-run flag. The invariant culture makes "1.5"
    // parse with a point as the decimal sign.
    PackagesManager::TransformCreditPacks(list, Decimal::Parse("1.5", engine::NumberStyles::Number,
                                                               engine::Culture::Invariant()));
    // 3 times 1.5 must be stored as 4.5, neither rounded to a whole coin nor written with a binary
    // fraction's extra digits.
    EXPECT_EQ(engine::Dump((*list[0])["credits"]), "4.5");
}

TEST_F(PackageCatalogue, RemoveAdsCoinsFollowTheEconomyOnEveryRead) {
    // Both titles carry remove-ads packs in their coin list and have a multiplier of 10.
    for (int title : {23, 0}) {
        SCOPED_TRACE(title);
        Run(title);
        GameEcon& econ = *App::getGameEcon();
        EXPECT_EQ(Coins("id_removeAds1"), Decimal(econ.NoAdsStarterPackCoinAmount));
        // econ refers to the live economy, so the next read has to pick the value up although the
        // list is already scaled. The expected 777 also shows that this amount is not multiplied,
        // which would give 7770.
        econ.NoAdsStarterPackCoinAmount = 777;  // a knob change later in the run
        EXPECT_EQ(Coins("id_removeAds1"), Decimal(777));
    }
}

TEST_F(PackageCatalogue, TypeNamesAndKinds) {
    Run(17);
    // The coin list is the fallback for names that GetPackages does not map, and "bundles" lands
    // there too, although the definitions have a bundle list of their own.
    const std::vector<std::string> coins = Ids(PackagesManager::GetPackages("credits"));
    for (const char* name : {"bundles", "", "no such list"})
        EXPECT_EQ(Ids(PackagesManager::GetPackages(name)), coins) << name;
    EXPECT_EQ(Ids(PackagesManager::GetPackagesByType("gems")), Ids(PackagesManager::getDef().GemsPackages()));
    // Compares addresses: the caller must get the definitions' own list and not a copy, so changes
    // made through it reach the catalogue.
    EXPECT_EQ(&PackagesManager::GetListToUseForGame("dice_rolls"), &PackagesManager::getDef().DiceRollPackages());
    EXPECT_EQ(&PackagesManager::GetListToUseForGame("pets_food"), &PackagesManager::getDef().PetsFoodPackages());
    EXPECT_EQ(&PackagesManager::GetListToUseForGame("spins"), &PackagesManager::getDef().SpinPackages());

    // The kind is inferred from the text of the id, and the lookup then depends on that kind.
    // id_removeAds4 is inferred as "special" but stands among the gems, so it is not found.
    // id_credits has the right kind, but no pack bears exactly that id.
    const struct {
        const char* id;
        const char* kind;
        bool found;
    } cases[] = {
        {"id_gems5", "gems", true},          {"id_gem_sale1", "special", true},    {"id_credits7", "credits", true},
        {"id_removeAds4", "special", false},  // listed among the gems
        {"zorbalee_bundle1", "special", false}, {"id_flash_sale", "special", true}, {"id_credits", "credits", false},
        {"", "special", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PackagesManager::InferPackageKind(c.id), c.kind);
        const std::shared_ptr<Json> p = PackagesManager::GetPackageById(c.id);
        EXPECT_EQ(p != nullptr, c.found);
        // A failed lookup gives null, so the id is compared just for the rows that found a
        // package.
        if (p) {
            EXPECT_EQ((*p)["id"], c.id);
        }
    }
    EXPECT_FLOAT_EQ(JsonDictionary(PackagesManager::GetPackageById("id_gem_sale1")).getFloat("sale_price"), 29.99f);
}

TEST_F(PackageCatalogue, PackagesAreSharedBetweenReaders) {
    Run(17);
    // The dictionary holds a shared pointer to the package, so the price written through it below
    // changes the catalogue's own entry.
    JsonDictionary first(PackagesManager::GetPackageById("id_flash_sale"));
    (*first.dataSource)["sale_price"] = 2.49;
    EXPECT_DOUBLE_EQ((*PackagesManager::GetPackageById("id_flash_sale"))["sale_price"].get<double>(), 2.49);
    // The same pointer comes back, not merely an equal package.
    EXPECT_EQ(PackagesManager::GetPackageById("id_flash_sale"), first.dataSource);
}

TEST_F(PackageCatalogue, AmountsByIndexSkipRemoveAdsPacks) {
    // The index counts remove-ads packs, but landing on one moves on to the next ordinary pack.
    // Title 23 starts with three of them, so indexes 0 and 2 both reach id_credits1 with 560
    // coins, while index 9 is already the ordinary last pack with 40000.
    const struct {
        int title;
        const char* type;
        int index;
        int amount;
    } cases[] = {{23, "credits", 0, 560}, {23, "credits", 2, 560}, {23, "credits", 9, 40000}, {17, "gems", 0, 120},
                 {17, "gems", 1, 120},     {24, "gems", 0, 120},    {0, "credits", 0, 240},     {17, "credits", 0, 280}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + " " + c.type + " " + std::to_string(c.index));
        Run(c.title);
        EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex(c.type, c.index), Decimal(c.amount));
    }
}

TEST_F(PackageCatalogue, IndexOutsideTheListGivesEmptyPackage) {
    Run(17);
    const int size = static_cast<int>(PackagesManager::GetPackages("credits").size());
    // Just below the list, just past its end, and well past it.
    for (int index : {-1, size, size + 5}) {
        SCOPED_TRACE(index);
        // Needed in the loop, because an error left from the previous index would satisfy the log
        // check.
        log().Clear();
        // The result is an empty package and not a null one, so callers can read from it. Its
        // price then defaults to 1 and its amount to zero, the latter with an error in the log.
        EXPECT_TRUE(PackagesManager::GetPackageByIndex("credits", index).dataSource->empty());
        EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", index), 1.0f);
        EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", index), Decimal());
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                   "Error: Attempting to get an amount of \"credits\" from null IDictionary"));
    }
    // The last valid index, next to the first invalid one tested above.
    EXPECT_FLOAT_EQ(PackagesManager::GetPriceByIndex("credits", size - 1), 49.99f);
    // Unlike the amount lookup, this one does not skip: indexes 0 and 1 are the remove-ads packs,
    // which puts id_gems1 at 2.
    EXPECT_EQ(PackagesManager::GetPackageByIndex("gems", 2).getString("id"), "id_gems1");
}

TEST_F(PackageCatalogue, AmountsOfAPackage) {
    Run(17);
    const std::shared_ptr<Json> flash = PackagesManager::GetPackageById("id_flash_sale");
    const JsonDictionary reader(flash);
    // The overloads taking a dictionary pointer, a Json reference and a Json pointer are each
    // called in this test, because they differ in what they log.
    EXPECT_EQ(PackagesManager::GetTotalAmountByPackage(&reader, "gems"), Decimal(1200));
    EXPECT_EQ(PackagesManager::GetTotalAmountByPackage(*flash, "credits"), Decimal(2800));
    // By reference, a missing amount gives zero without an error. The log is checked right after,
    // before the pointer form below adds its own entry.
    EXPECT_EQ(PackagesManager::GetTotalAmountByPackage(*flash, "keys"), Decimal());
    EXPECT_FALSE(log().Contains("Attempting to get an amount"));
    EXPECT_EQ(PackagesManager::GetTotalAmountByPackage(&reader, "keys"), Decimal());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Error: Attempting to get an amount of \"keys\" from pack {"));
    // The cast selects the overload, since a bare nullptr would fit both pointer forms.
    EXPECT_EQ(PackagesManager::GetTotalAmountByPackage(static_cast<const JsonDictionary*>(nullptr), "gems"), Decimal());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Error: Attempting to get an amount of \"gems\" from pack null"));
    EXPECT_EQ(PackagesManager::GetTotalAmountByPackage(static_cast<const Json*>(nullptr), "gems"), Decimal());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "from null IDictionary"));
}

TEST_F(PackageCatalogue, PriceTextBeforeAndAfterTheStoreAnswers) {
    Run(17);
    const std::shared_ptr<Json> pack = PackagesManager::GetPackageById("id_credits3");
    // Until the store answers, the text is built from the pack's own price in dollars.
    EXPECT_EQ(PackagesManager::GetPackagePrice(pack), "$4.99");
    // Null, an empty package and one without prices all give an empty text instead of failing.
    EXPECT_EQ(PackagesManager::GetPackagePrice(nullptr), "");
    EXPECT_EQ(PackagesManager::GetPackagePrice(std::make_shared<Json>(Json::object())), "");
    EXPECT_EQ(PackagesManager::GetPackagePrice(std::make_shared<Json>(Json{{"id", "x"}})), "");
    // An empty regular_price counts as absent, so the sale price is used. It is written as it
    // stands, giving "$1.5" and not "$1.50".
    EXPECT_EQ(PackagesManager::GetPackagePrice(std::make_shared<Json>(Json{{"id", "x"}, {"regular_price", ""},
                                                                           {"sale_price", 1.5}})),
              "$1.5");

    // Merges the store's texts by id. An id the catalogue does not hold is passed over.
    PackagesManager::UpdateCreditsFromStore({{"id_credits3", "4,99 €"}, {"id_gems1", "0,99 €"}, {"unknown", "1 €"}});
    // pack was fetched before the merge and still shows the new text, because the price is written
    // into the shared package.
    EXPECT_EQ(PackagesManager::GetPackagePrice(pack), "4,99 €");
    EXPECT_EQ(PurchaseModel(JsonDictionary(pack)).LocalPrice(), "4,99 €");
    EXPECT_EQ(PackagesManager::GetPackagePrice(PackagesManager::GetPackageById("id_gems1")), "0,99 €");
    // A pack left out of the store's answer keeps its dollar text.
    EXPECT_EQ(PackagesManager::GetPackagePrice(PackagesManager::GetPackageById("id_credits4")), "$9.99");
    EXPECT_NE(MXRDebug::GetLogs().find("UpdateCreditsFromStore ::\n{"), std::string::npos);
    PackagesManager::UpdateCreditsFromStore({{"id_credits3", "5,49 €"}});  // a repeated answer overwrites
    EXPECT_EQ(PackagesManager::GetPackagePrice(pack), "5,49 €");
}

// A catalogue whose one id stands in two lists.
class TwoListDefinitions : public PackageDefinitions {
public:
    // Creates two separate packages with the same id, so a price written to one does not show up
    // in the other by itself.
    TwoListDefinitions() {
        coins_ = {package_table::Pack("id_twice", 4.99f, {{"credits", 10}})};
        special_ = {package_table::Pack("id_twice", 4.99f)};
    }
    // Returns the member by reference, so a merged price stays in this object and can be read back
    // later.
    PackageList& StandardCreditsScheme() override { return coins_; }
    PackageList& SpecialPackages() override { return special_; }

private:
    PackageList coins_, special_;
};

class TwoListTitle : public MetaGameBehavior {
public:
    // Hands out the factory whatever name is asked for, so the definitions above become the whole
    // catalogue of this title.
    DefinitionsFactory getDefinitions(const std::string&) const override { return &Make; }
    static std::unique_ptr<PackageDefinitions> Make() { return std::make_unique<TwoListDefinitions>(); }
};

TEST_F(PackageCatalogue, StorePriceReachesEveryListHoldingTheId) {
    Run(17);
    // Must follow Run, which installs the title's own behaviour and would replace this one.
    App::getBehavior()->metaGameBehavior = std::make_shared<TwoListTitle>();
    // Drops whatever was built for title 17, so the next access creates its definitions through
    // TwoListTitle.
    PackagesManager::ResetStatics();
    PackagesManager::UpdateCreditsFromStore({{"id_twice", "R$ 24,90"}});
    EXPECT_EQ((*PackagesManager::getDef().StandardCreditsScheme()[0])["regular_price"], "R$ 24,90");
    // A merge that stopped at the first package with a matching id would leave this second list
    // without the store's price.
    EXPECT_EQ((*PackagesManager::getDef().SpecialPackages()[0])["regular_price"], "R$ 24,90");
    // The merge reads the coin list as it stands: nothing scaled.
    EXPECT_FALSE(PackagesManager::transformedCreditPacks);
    // Title 17 multiplies by 1, so 10 coins would stay 10 either way. The flag checked above is
    // what shows that no scaling took place.
    EXPECT_EQ((*PackagesManager::getDef().StandardCreditsScheme()[0])["credits"], 10);
}

TEST_F(PackageCatalogue, BestValuePrice) {
    Run(17);
    std::vector<PurchaseModel> none;
    // An empty list gives -1, the same value that marks the best price as not yet known. The null
    // call after it therefore finds nothing remembered, logs an error and gives 0.
    EXPECT_FLOAT_EQ(PackagesManager::GetBestValuePackPrice(&none), -1.0f);
    EXPECT_FLOAT_EQ(PackagesManager::_knownBestValuePrice, -1.0f);
    EXPECT_FLOAT_EQ(PackagesManager::GetBestValuePackPrice(nullptr), 0.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PackagesManager:GetBestValuePackPrice: unknown best value price"));

    std::vector<PurchaseModel> coins;
    for (const JsonDictionary& p : PackagesManager::GetPackages("credits")) coins.emplace_back(p);
    // The first list with packs settles the price, here 49.99, and it is remembered.
    EXPECT_FLOAT_EQ(PackagesManager::GetBestValuePackPrice(&coins), 49.99f);
    // One default model priced above the remembered value. A fresh calculation would have to give
    // 99.99, so getting 49.99 proves that the list is no longer consulted.
    std::vector<PurchaseModel> dearer(1);
    dearer[0].sale_price = 99.99f;
    EXPECT_FLOAT_EQ(PackagesManager::GetBestValuePackPrice(&dearer), 49.99f);  // kept for the run
    // With a price remembered, null is answered from it and no longer gives 0.
    EXPECT_FLOAT_EQ(PackagesManager::GetBestValuePackPrice(nullptr), 49.99f);
}

TEST_F(PackageCatalogue, NonConsumables) {
    // The id has to contain "remove" in lower case: "id_removeads" and the bare "remove" match,
    // while "Remove" does not.
    const struct {
        const char* id;  // null: a model without an id
        bool nonConsumable;
    } cases[] = {{nullptr, false}, {"", false}, {"id_removeAds2", true}, {"remove", true},
                 {"id_credits1", false}, {"id_removeads", true}, {"Remove", false}};
    for (const auto& c : cases) {
        PurchaseModel m;
        // Leaves the id of the default model untouched for the null row, which keeps that case
        // apart from an empty id.
        if (c.id) m.id = c.id;
        EXPECT_EQ(PackagesManager::IsNonConsumable(m), c.nonConsumable) << (c.id ? c.id : "(none)");
    }
}

TEST_F(PackageCatalogue, SubscriptionPackagesPassTheTitlesFilter) {
    using Kind = PackagesManager::SubScriptionType;
    Run(17);
    const std::shared_ptr<Json> golden = PackagesManager::GetPackageBySubscriptionID("special", Kind::GoldenTicket);
    const std::shared_ptr<Json> silver = PackagesManager::GetPackageBySubscriptionID("special", Kind::SilverTicket);
    // Both packages are read below, so a missing one must stop the test here.
    ASSERT_NE(golden, nullptr);
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ((*golden)["id"], "id_golden_ticket_subscription");
    EXPECT_FLOAT_EQ(JsonDictionary(golden).getFloat("sale_price"), 3.99f);
    EXPECT_FLOAT_EQ(JsonDictionary(silver).getFloat("sale_price"), 16.99f);
    // The search stays within the list named by the type, and the gem list has no golden ticket.
    EXPECT_EQ(PackagesManager::GetPackageBySubscriptionID("gems", Kind::GoldenTicket), nullptr);
    const std::vector<JsonDictionary> all = PackagesManager::GetAllSubscriptionPackages();
    // The silver ticket comes first, and the two price checks below rely on that order.
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"id_silver_ticket_subscription", "id_golden_ticket_subscription"}));
    EXPECT_FLOAT_EQ(all[0].getFloat("sale_price"), 16.99f);
    EXPECT_FLOAT_EQ(all[1].getFloat("sale_price"), 3.99f);

    // Title 19 offers four VIP subscriptions and no tickets, so asking for the golden one gives
    // null.
    Run(19);
    EXPECT_EQ(Ids(PackagesManager::GetAllSubscriptionPackages()), Range("id_vip_subscription_", 1, 4));
    EXPECT_EQ(PackagesManager::GetPackageBySubscriptionID("special", Kind::GoldenTicket), nullptr);
}

TEST_F(PackageCatalogue, RemoveAdsCountPerList) {
    // Remove-ads packs sit in the gem list for titles 17, 25 and 19, and in the coin list for 23
    // and 0. The counts match the leading packs that the lookups by amount have to skip, such as
    // three for the coins of title 23.
    const struct {
        int title;
        int coins;
        int gems;
    } cases[] = {{17, 0, 2}, {25, 0, 3}, {23, 3, 0}, {19, 0, 2}, {0, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Run(c.title);
        EXPECT_EQ(PackagesManager::GetAdPackageCount("credits"), c.coins);
        EXPECT_EQ(PackagesManager::GetAdPackageCount("gems"), c.gems);
    }
}

}  // namespace
