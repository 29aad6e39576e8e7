// Package catalogue classes, the coin and gem pack filters, the subscription
// package prices, the spend source key and the custom gem packs, per title.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "store/catalogue/PackageDefinitions.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/framework/store/StoreFixture.h"

namespace {
using store_test::MakeTitle;

// Every price any list names, plus prices no list keeps; 74.99 and 1.99 are
// the base filter's exclusions.
const std::vector<double> kPrices = {0.99, 1.99, 2.99, 4.99, 6.99, 9.99, 14.99, 19.99, 29.99, 49.99, 74.99, 99.99};

std::vector<PurchaseModel> Packs() {
    std::vector<PurchaseModel> packs;
    // Descending, so that a filter that sorts shows up.
    for (auto it = kPrices.rbegin(); it != kPrices.rend(); ++it) {
        PurchaseModel p;
        // The price is narrowed to float here, and Expected narrows its own prices the same way
        // before it compares. Without that the double 4.99 and the float 4.99f would not be equal
        // and no pack would match.
        p.sale_price = static_cast<float>(*it);
        // Adding 0.5 before the cut to int rounds to the nearest cent. In binary 19.99 * 100 comes
        // out just under 1999, so a plain cut would give pack_1998 instead of pack_1999.
        p.id = "pack_" + std::to_string(static_cast<int>(*it * 100 + 0.5));
        packs.push_back(p);
    }
    return packs;
}

std::vector<std::string> Ids(const std::vector<PurchaseModel>& packs) {
    std::vector<std::string> out;
    for (const auto& p : packs) out.push_back(p.InternalId());
    return out;
}

// The ids of the packs with these prices, in the input order.
std::vector<std::string> Expected(std::vector<double> kept) {
    std::vector<std::string> out;
    // Walking Packs() rather than kept fixes the result to the descending input order, so the
    // price lists in the tables can be written ascending. A kept price that kPrices lacks adds
    // nothing and raises no error, so a price new to a filter has to go into kPrices as well.
    for (const PurchaseModel& p : Packs())
        if (std::any_of(kept.begin(), kept.end(), [&](double k) { return static_cast<float>(k) == p.sale_price; }))
            out.push_back(p.InternalId());
    return out;
}

class StoreFiltersTest : public store_test::StoreTest {};

TEST_F(StoreFiltersTest, CoinAndGemFiltersByTitle) {
    const std::vector<double> zblCoins = {0.99, 2.99, 4.99, 9.99, 19.99, 29.99, 49.99};
    const std::vector<double> zblGems = {0.99, 2.99, 4.99, 6.99, 9.99, 19.99, 49.99};
    // Nine of the twelve prices: 1.99, 29.99 and 74.99 are left out. The gem column for title 0 is
    // the whole of kPrices, because the base gem filter drops nothing.
    const std::vector<double> baseCoins = {0.99, 2.99, 4.99, 6.99, 9.99, 14.99, 19.99, 49.99, 99.99};
    const struct {
        int title;
        std::vector<double> coins, gems;
    } cases[] = {
        {0, baseCoins, kPrices},
        {17, zblCoins, zblGems},
        {24, zblCoins, zblGems},
        {25, zblCoins, zblGems},
        {26, zblCoins, zblGems},
        {19, {0.99, 2.99, 4.99, 9.99, 19.99, 49.99}, zblGems},
        {23, {0.99, 2.99, 4.99, 9.99, 19.99, 49.99}, {0.99, 2.99, 4.99, 9.99, 19.99, 49.99}},
    };
    const std::vector<PurchaseModel> packs = Packs();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto meta = MakeTitle(c.title).meta;
        const auto coins = meta->FilterStoreCreditPacksPerGame(packs);
        // Comparing lists of ids checks order as well as content. For title 17 the coin ids have
        // to run from pack_4999 down to pack_99.
        EXPECT_EQ(Ids(coins), Expected(c.coins));
        EXPECT_EQ(Ids(meta->FilterStoreGemPacksPerGame(packs)), Expected(c.gems));
        // A 1.99 coin pack never shows.
        EXPECT_TRUE(std::none_of(coins.begin(), coins.end(), [](const PurchaseModel& p) { return p.sale_price == 1.99f; }));
        EXPECT_EQ(packs.size(), kPrices.size());  // the input is left alone
    }
}

// Floats near 4.99 lie about 0.0000005 apart, so 4.98999f is some twenty steps away from 4.99f. A
// filter that compared with a tolerance of a cent would let both packs through and fail here.
TEST_F(StoreFiltersTest, PricesMatchOnlyInSinglePrecision) {
    PurchaseModel nearly;
    nearly.id = "nearly";
    nearly.sale_price = 4.98999f;  // not 4.99 as a float
    PurchaseModel exact;
    exact.id = "exact";
    exact.sale_price = 4.99f;
    for (int title : {17, 19, 23}) {
        SCOPED_TRACE(title);
        auto meta = MakeTitle(title).meta;
        EXPECT_EQ(Ids(meta->FilterStoreCreditPacksPerGame({nearly, exact})), std::vector<std::string>{"exact"});
        // The order is the reverse of the coin case, so the near miss is tried both before and
        // after the pack that matches.
        EXPECT_EQ(Ids(meta->FilterStoreGemPacksPerGame({exact, nearly})), std::vector<std::string>{"exact"});
    }
}

TEST_F(StoreFiltersTest, BaseGemFilterReturnsItsInput) {
    auto meta = MakeTitle(0).meta;
    std::vector<PurchaseModel> packs = Packs();
    // The first pack is the 99.99 one. Only its price changes, so it keeps the id pack_9999 and
    // the two id lists can still be compared.
    packs[0].sale_price = 0.5f;  // priced like nothing any list names
    EXPECT_EQ(Ids(meta->FilterStoreGemPacksPerGame(packs)), Ids(packs));
}

TEST_F(StoreFiltersTest, SubscriptionPackagesByTitle) {
    const char* golden = "id_golden_ticket_subscription";
    const char* silver = "id_silver_ticket_subscription";
    const struct {
        int title;
        const char* id;
        // Whether the package arrives with a sale_price of 1.5. The rows without one show that a
        // missing price stays missing, even where the title adds "initial"; the rows that still
        // read 1.5 afterwards show a package the title leaves alone.
        bool hasPrice;
        const char* expected;  // the dictionary afterwards
    } cases[] = {
        {17, golden, true, R"({"id":"id_golden_ticket_subscription","sale_price":3.99,"initial":0.0})"},
        {17, silver, true, R"({"id":"id_silver_ticket_subscription","sale_price":16.99,"initial":0.0})"},
        {24, golden, false, R"({"id":"id_golden_ticket_subscription","initial":0.0})"},
        {26, silver, false, R"({"id":"id_silver_ticket_subscription","initial":0.0})"},
        {25, golden, true, R"({"id":"id_golden_ticket_subscription","sale_price":6.99,"initial":0.99})"},
        {25, silver, false, R"({"id":"id_silver_ticket_subscription","initial":0.0})"},
        {23, golden, false, R"({"id":"id_golden_ticket_subscription","initial":0.99})"},
        {23, silver, true, R"({"id":"id_silver_ticket_subscription","sale_price":3.99,"initial":0.0})"},
        {19, golden, true, R"({"id":"id_golden_ticket_subscription","sale_price":1.5})"},
        {19, silver, false, R"({"id":"id_silver_ticket_subscription"})"},
        {0, golden, true, R"({"id":"id_golden_ticket_subscription","sale_price":1.5})"},
        {17, "id_gems1", true, R"({"id":"id_gems1","sale_price":1.5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + " " + c.id);
        engine::Json package{{"id", c.id}};
        if (c.hasPrice) package["sale_price"] = 1.5;
        // The behaviour is a temporary that is gone after this statement. The answer can still be
        // used because it refers to package and not to something the behaviour owns.
        engine::Json& answer = MakeTitle(c.title).meta->FilterSubscriptionDictionary(package);
        // Comparing addresses shows that the dictionary is edited in place and handed back, not
        // copied. Callers may therefore use either the argument or the result.
        EXPECT_EQ(&answer, &package);
        EXPECT_EQ(engine::Dump(package), c.expected);
    }
}

TEST_F(StoreFiltersTest, CatalogueClassByTitle) {
    // A title swaps the general name for its own class, while the base builds exactly the name it
    // is asked for, including a title's class. Titles 17 and 24 share one class.
    const struct {
        int title;
        const char* requested;
        const char* built;
    } cases[] = {
        {0, "PackageDefinitions", "PackageDefinitions"},
        {0, "ZBLPackageDefinitions", "ZBLPackageDefinitions"},
        {17, "PackageDefinitions", "ZBLPackageDefinitions"},
        {24, "PackageDefinitions", "ZBLPackageDefinitions"},
        {25, "PackageDefinitions", "HVSPackageDefinitions"},
        {26, "PackageDefinitions", "BKVPackageDefinitions"},
        {19, "PackageDefinitions", "OMBPackageDefinitions"},
        {23, "PackageDefinitions", "CVNPackageDefinitions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        MetaGameBehavior::DefinitionsFactory make = MakeTitle(c.title).meta->getDefinitions(c.requested);
        // ASSERT rather than EXPECT, because the next line calls the factory and an empty one
        // cannot be called.
        ASSERT_NE(make, nullptr);
        EXPECT_EQ(make()->TypeKey(), c.built);
    }
    // An unknown name yields an empty factory, so callers have to test the result before they call
    // it.
    EXPECT_EQ(MakeTitle(0).meta->getDefinitions("NoSuchDefinitions"), nullptr);
}

TEST_F(StoreFiltersTest, SpendSourceKeyByTitleNumber) {
    const struct {
        int title;
        bool sink;
    } cases[] = {{0, true},  {13, true},  {17, false}, {19, true}, {20, true},  {23, true},
                 {24, false}, {25, true}, {26, false}, {27, true}, {99, false}, {18, false}};
    MetaGameBehavior base;  // the rule tests the running title's number, whatever the class
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The title number has to be set before the question is asked, since the one base object
        // serves every row and the answer changes only with that number.
        SetTitle(c.title);
        EXPECT_EQ(base.AdoptNewCurrencySourcePropKey(), c.sink);
    }
}

TEST_F(StoreFiltersTest, CustomGemPacksInEveryTitle) {
    for (int title : {0, 17, 19, 23, 24, 25, 26}) {
        SCOPED_TRACE(title);
        std::string text;
        // The dumps are joined without a separator, just as the adjacent literals below are joined
        // by the compiler, so one comparison covers the number of packs, their order and their
        // fields.
        for (const engine::Json& pack : MakeTitle(title).meta->CustomGemCreditPacks()) text += engine::Dump(pack);
        EXPECT_EQ(text,
                  R"({"id":"id_gems1","gems":7,"sale_price":4.99})"
                  R"({"id":"id_gems2","gems":16,"sale_price":9.99})"
                  R"({"id":"id_gems3","gems":34,"sale_price":19.99})"
                  R"({"id":"id_gems4","gems":112,"sale_price":49.99})");
    }
}

}  // namespace
