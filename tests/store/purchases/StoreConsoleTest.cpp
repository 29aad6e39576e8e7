// The store's product console sells every title's configured packages at the
// catalogue's price, and nothing else.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/app/StoreConfig.h"
#include "engine/json/Json.h"
#include "tests/store/catalogue/CatalogueFixture.h"
#include "HbTestPaths.h"

namespace {

using engine::Json;

// Parsing runs with exceptions off, so a missing or malformed file comes back as a value that is
// not an object instead of throwing. The console file is checked for that before its entries are
// read.
Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

class StoreConsole : public catalogue_test::CatalogueTest {};

TEST_F(StoreConsole, SellsEveryTitlesConfiguredPackageAtItsCataloguePrice) {
    const struct {
        int title;
        const char* folder;
    } titles[] = {{17, "Zorbalee"}, {24, "Wendmark"}, {25, "Halvesta"}, {23, "Corvane"}, {19, "Ombrisa"},
                  {26, "Brockvale"}};
    std::map<std::string, std::string> prices;
    std::map<std::string, int> trials;
    // The order of the titles matters: prices keeps the first price stored for a product id, so a
    // shared id takes the price of the earliest title here.
    for (const auto& t : titles) {
        SCOPED_TRACE(t.folder);
        StoreConfig store;
        store.Read(ReadJson(std::string(HB_CONTENT_DIR) + "/game/" + t.folder + "/config/StoreConfig.json"));
        Run(t.title);
        for (const ProductDetails& product : store.GetProductDetails()) {
            std::shared_ptr<Json> package = catalogue_test::FindPackage(product.internalId);
            // A configured package that the catalogue lacks adds no price, so the console must not
            // list its product id either.
            if (!package) continue;
            // Two fixed decimals give the console's own text form: 4.99f becomes "$4.99", so the
            // prices can be compared as strings.
            const std::string price = fmt::format("${:.2f}", (*package)["sale_price"].get<float>());
            // One console serves every title: a product id that two titles share
            // keeps the price of the first title that sells it.
            prices.emplace(product.sku, price);
            const bool ticket = product.internalId.find("golden_ticket") != std::string::npos ||
                                product.internalId.find("silver_ticket") != std::string::npos;
            // Three trial days are expected for a subscription whose internal id contains one of
            // the two ticket names; other products must be absent from trialDays.
            if (product.productType == ProductType::Subscription && ticket) trials[product.sku] = 3;
        }
    }
    // Without this, an empty console would equal an empty catalogue and the comparison below would
    // pass.
    ASSERT_FALSE(prices.empty());

    const Json console = ReadJson(std::string(HB_SOURCE_DIR) + "/platform/payments/store_console.json");
    ASSERT_TRUE(console.is_object());
    std::map<std::string, std::string> sold;
    for (const auto& [sku, price] : console["prices"].items()) sold[sku] = price.get<std::string>();
    std::map<std::string, int> consoleTrials;
    for (const auto& [sku, days] : console["trialDays"].items()) consoleTrials[sku] = days.get<int>();
    // Comparing whole maps fails on a missing product, a wrong price and a surplus product alike.
    EXPECT_EQ(sold, prices);
    EXPECT_EQ(consoleTrials, trials);
    // The main title's tickets after its subscription prices.
    EXPECT_EQ(sold["com.harbrook.zorbalee.golden_ticket_subscription"], "$3.99");
    EXPECT_EQ(sold["com.harbrook.zorbalee.silver_ticket_subscription"], "$16.99");
    EXPECT_EQ(sold["com.harbrook.zorbalee.credits3"], "$4.99");
    std::vector<std::string> members;
    for (const auto& [name, value] : console.items()) members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"prices", "trialDays"})) << "prices and trials only, no key";
}

}  // namespace
