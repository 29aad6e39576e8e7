// Configuration records: product walk, support addresses, admin address, the
// title list, and reading the packaged records.
#include <gtest/gtest.h>


#include "core/app/AppConfigs.h"
#include "core/app/Kavelin.h"
#include "engine/json/Json.h"
#include "tests/core/app/AppFixture.h"

namespace {

// Feeds small inline JSON texts to the Read method of each configuration record and checks what
// the getters give back, defaults included. The later tests go through AppConfigs::LoadForTitle
// instead, which builds a title's set of records from content files and reports trouble in the
// log. Inline cases run on GameTest, while PackagedConfigTest runs on RealContentTest because it
// needs the records of real titles. Records are mostly built afresh per test or case, but the log
// and the server address override reach beyond a single record.
class ConfigTest : public app_test::GameTest {};

TEST_F(ConfigTest, UnusableSkusAreLeftOutOfTheProductWalk) {
    StoreConfig store;
    // Three entries cannot be sold: an empty SKU, one holding a question mark, and the text "not
    // currently used". Of the six products, three are therefore left for the walk.
    store.Read(engine::Json::parse(R"({
        "id_credits1": {"sku": "pack.small", "productType": 0},
        "id_credits2": {"sku": ""},
        "id_credits3": {"sku": "pack?pending"},
        "id_credits4": {"sku": "not currently used"},
        "id_removeAds1": {"sku": "kavelin_removeads1", "productType": 1},
        "id_golden_ticket_subscription": {"sku": "gold.monthly", "productType": 2}
    })"));
    EXPECT_EQ(store.GetSkus(), (std::vector<std::string>{"pack.small", "kavelin_removeads1", "gold.monthly"}));
    EXPECT_EQ(store.GetIds(),
              (std::vector<std::string>{"id_credits1", "id_removeAds1", "id_golden_ticket_subscription"}));
    // id_gems1 does not occur in the JSON at all, while the other three occur with an unusable
    // SKU. Both situations give an empty optional, so a caller cannot tell them apart.
    for (const char* id : {"id_credits2", "id_credits3", "id_credits4", "id_gems1"})
        EXPECT_FALSE(store.GetSku(id).has_value()) << id;
    EXPECT_EQ(store.GetSku("id_credits1").value_or(""), "pack.small");
    ASSERT_TRUE(store.GetProductByInternalId("id_golden_ticket_subscription"));
    EXPECT_EQ(store.GetProductByInternalId("id_golden_ticket_subscription")->productType, ProductType::Subscription);
}

TEST_F(ConfigTest, ProductLookupBySku) {
    StoreConfig store;
    store.Read(engine::Json::parse(R"({"id_removeAds1": {"sku": "kavelin_removeads1"}, "id_gems1": {"sku": "gems.one"}})"));
    // The record spells the remove-ads SKU in lower case, yet the spelling with a capital A finds
    // the same product. That tolerance is not general: "GEMS.ONE" does not find "gems.one".
    struct Case {
        const char* sku;
        const char* id;  // null: none
    } cases[] = {
        {"kavelin_removeAds1", "id_removeAds1"},
        {"kavelin_removeads1", "id_removeAds1"},
        {"gems.one", "id_gems1"},
        {"GEMS.ONE", nullptr},
        {"unknown.pack", nullptr},
    };
    for (const auto& c : cases) {
        log().Clear();
        auto id = store.GetId(c.sku);
        if (c.id) {
            EXPECT_EQ(id.value_or(""), c.id) << c.sku;
        } else {
            EXPECT_FALSE(id) << c.sku;
            // A failed lookup also has to leave an error naming the SKU that was asked for, on top
            // of the empty result.
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, std::string("StoreConfig No Internal Id for SKU:") + c.sku))
                << c.sku;
        }
    }
}

TEST_F(ConfigTest, ProductFieldsKeepDeclarationOrder) {
    auto names = StoreConfig::ProductFieldNames();
    // The count is exact, so adding or dropping a product field means changing it here too.
    ASSERT_EQ(names.size(), 86u);
    EXPECT_EQ(names.front(), "id_credits1");
    EXPECT_EQ(names[1], "id_credits199");
    EXPECT_EQ(names[2], "id_credits2");
    // The first three names would also fit an alphabetical list. This one would sort ahead of
    // them, so finding it last shows that the names are not sorted.
    EXPECT_EQ(names.back(), "id_appreciation2");
}

TEST_F(ConfigTest, SupportAddressesAndPlatformFields) {
    ApplicationConfig app;
    app.Read(engine::Json::parse(R"({
        "vip_email": "vip@example.test", "APPLOVIN_SDK_KEY": "max-key",
        "Free_Android": {"supportEmail": "help@example.test", "helpshiftAppId": "hs-app"}
    })"));
    // The address changes between 90.99 and 91: 90 and 90.99 still give the platform's support
    // address, and 91 gives the VIP one. The fraction is there to catch rounding, which would turn
    // 90.99 into 91.
    EXPECT_EQ(app.GetSupportEmail(90).value_or(""), "help@example.test");
    EXPECT_EQ(app.GetSupportEmail(90.99).value_or(""), "help@example.test");
    EXPECT_EQ(app.GetSupportEmail(91).value_or(""), "vip@example.test");
    // Key takes the field's own name, not the JSON spelling APPLOVIN_SDK_KEY. The next check uses
    // the same call for a value that sits inside the Free_Android block.
    EXPECT_EQ(app.Key("applovinSdkKey").value_or(""), "max-key");
    EXPECT_EQ(app.Key("helpshiftAppId").value_or(""), "hs-app");
    EXPECT_FALSE(app.Key("noSuchField"));
    EXPECT_FALSE(app.GetPropertyForPlatform("icons"));  // a list, not a text field
    // Without a platform block the lookup must return nothing instead of reading through the empty
    // member.
    app.Free_Android.reset();
    EXPECT_FALSE(app.GetPropertyForPlatform("supportEmail"));
}

TEST_F(ConfigTest, AdminAddressReplacesEveryApi) {
    // Each "api" in the address becomes "admin", in host and path alike, so the first case changes
    // twice. "apiapi" becomes "adminadmin", which shows that adjacent matches are both replaced.
    // An address without "api", or an empty one, comes back unchanged.
    struct Case {
        const char* base;
        const char* admin;
    } cases[] = {
        {"https://api.example.test/api", "https://admin.example.test/admin"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://apiapi.test", "https://adminadmin.test"},
        {"", ""},
    };
    for (const auto& c : cases) {
        ApplicationConfig app;
        app.ProductionServerURL = c.base;
        EXPECT_EQ(app.GetAdminURL(), c.admin) << c.base;
        // Working out the admin address must not alter the stored server address.
        EXPECT_EQ(app.GetServerURL(), c.base);
    }
}

TEST_F(ConfigTest, CurrencyNameDefaultsToCredits) {
    GameCurrencyTheme theme;
    EXPECT_EQ(theme.MainCurrencyPrettyName(), "Credits");
    EXPECT_EQ(theme.mainCurrencyPrettyName, "Credits");
    theme.mainCurrencyPrettyName = "Stars";
    // The getter follows the field, so a name assigned later takes the place of the default.
    EXPECT_EQ(theme.MainCurrencyPrettyName(), "Stars");
}

TEST_F(ConfigTest, MissingOrMistypedKeysKeepNewAssetDefaults) {
    EconConfig econ;
    // A key is applied only if its value fits the field. The text given for RateBonus is refused
    // and 250 stays, while false is a real value that must not be taken for a missing key. The
    // whole number 4 is accepted for a float field.
    econ.Read(engine::Json::parse(R"({"HintCost": 99, "RateBonus": "lots", "KVWaterfall": false,
                                      "DefaultNoAdsPackagePrice": 4, "DailyBonusVideoRewards": [5, 10]})"));
    EXPECT_EQ(econ.HintCost, 99);
    EXPECT_EQ(econ.RateBonus, 250);  // wrong type: default kept, warned
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "RateBonus"));
    EXPECT_FALSE(econ.KVWaterfall);
    EXPECT_FLOAT_EQ(econ.DefaultNoAdsPackagePrice, 4.0f);
    EXPECT_EQ(econ.DailyBonusVideoRewards, (std::vector<int>{5, 10}));
    EXPECT_EQ(econ.DefaultPlayerCoins, 500);
    EXPECT_EQ(econ.NumberFormat, "#,##0");
    EXPECT_EQ(econ.DiscountDailyBonusMinutes, 60);

    ApplicationConfig app;
    // 2147483648 is one more than the largest signed 32-bit number, so priority keeps its default
    // of 1. The 3 in EnabledScenes spoils the whole list: "A" is not kept either, and the default
    // list stays.
    app.Read(engine::Json::parse(R"({"priority": 2147483648, "EnabledScenes": ["A", 3]})"));
    EXPECT_EQ(app.priority, 1);
    EXPECT_EQ(app.EnabledScenes, std::vector<std::string>{"override_me"});
    // The JSON has no Free_Android block, yet the record still carries one filled with defaults.
    EXPECT_EQ(app.Free_Android->freeOrHd, "free|hd");
    EXPECT_EQ(app.Free_Android->androidPlatform, "google|kindle");
    EXPECT_EQ(app.Free_Android->allowedOrientations, (std::vector<std::string>{"LANDSCAPE_RIGHT", "LANDSCAPE_LEFT"}));
    EXPECT_EQ(app.Free_Android->icons.size(), 6u);

    GameConfig game;
    // One unknown theme name rejects the list as a whole, so "Neon" is lost along with "Nope" and
    // the default theme remains. The second Read, with two known names, replaces that default.
    game.Read(engine::Json::parse(R"({"allowedThemes": ["Neon", "Nope"]})"));
    EXPECT_EQ(game.allowedThemes, std::vector<Themes>{Themes::Skeuomorphic});
    game.Read(engine::Json::parse(R"({"allowedThemes": ["Neon", "Flat"], "themesEnabled": true})"));
    EXPECT_EQ(game.allowedThemes, (std::vector<Themes>{Themes::Neon, Themes::Flat}));
    EXPECT_TRUE(game.themesEnabled);
}

TEST_F(ConfigTest, AttributionTokensAreLinkedInFieldOrder) {
    AdjustConfig adjust;
    adjust.Read(engine::Json::parse(R"({"Free_Android": {"purchase_499": "t499", "purchase_7999": "t7999",
                                                         "dc_buy_guess": "ignored"}})"));
    std::vector<std::pair<std::string, std::string>> linked;
    adjust.LinkTokens([&](const std::string& n, const std::string& t) { linked.emplace_back(n, t); });
    // The JSON supplies two usable tokens, yet 129 pairs arrive: a field without a token is still
    // linked, with an empty string.
    ASSERT_EQ(linked.size(), 129u);
    EXPECT_EQ(linked.front().first, "daily_bonus");
    EXPECT_EQ(linked.back(), (std::pair<std::string, std::string>{"purchase_7999", "t7999"}));
    // Returns a marker for a name that was never linked, so that it differs from a name linked
    // with an empty token. level_2000 is the second kind; dc_buy_guess, though present in the
    // JSON, is the first.
    auto find = [&](const std::string& n) {
        for (const auto& p : linked)
            if (p.first == n) return p.second;
        return std::string("<absent>");
    };
    EXPECT_EQ(find("purchase_499"), "t499");
    EXPECT_EQ(find("level_2000"), "");
    EXPECT_EQ(find("dc_buy_guess"), "<absent>");
}

TEST_F(ConfigTest, TitleListInDeclarationOrder) {
    auto table = Kavelin::GameNamesTable();
    ASSERT_EQ(table.size(), 27u);
    EXPECT_EQ(table[0].name, "None");
    EXPECT_EQ(table[16].name, "Zorbalee");
    EXPECT_EQ(table[17].name, "Mendrova");  // declared before Skelwyn despite its value 99
    EXPECT_EQ(table[17].value, Kavelin::GameNames::Mendrova);
    EXPECT_EQ(static_cast<int>(Kavelin::FromName("Brockvale").value()), 26);
    // Names must match in case. The next check casts a number that belongs to no title and gets an
    // empty name.
    EXPECT_FALSE(Kavelin::FromName("brockvale"));
    EXPECT_EQ(Kavelin::NameOf(static_cast<Kavelin::GameNames>(13)), "");
}

class PackagedConfigTest : public app_test::RealContentTest {};

// Each title's records read without a warning, and the back-end address is a
// bare base: the user sync reads the fifth "/"-piece of its URL as "users".
TEST_F(PackagedConfigTest, EveryTitleRecordIsCompleteAndPointsAtTheLocalBackEnd) {
    for (const char* title : {"Zorbalee", "Ombrisa", "Corvane", "Wendmark", "Halvesta", "Brockvale"}) {
        log().Clear();
        auto configs = AppConfigs::LoadForTitle(title);
        EXPECT_EQ(log().Count(engine::LogLevel::Warning) + log().Count(engine::LogLevel::Error), 0u) << title;
        const ApplicationConfig& app = *configs->appConfig;
        const std::string& url = app.ProductionServerURL;
        const std::string base = "http://127.0.0.1:";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It has to be an ASSERT, because substr below throws when the address is shorter
        // than the prefix.
        ASSERT_EQ(url.rfind(base, 0), 0u) << title << ": " << url;
        std::string port = url.substr(base.size());
        EXPECT_FALSE(port.empty()) << title;
        EXPECT_EQ(port.find_first_not_of("0123456789"), std::string::npos) << title << ": " << url;
        EXPECT_EQ(app.gamePathName, title);
        EXPECT_FALSE(app.GetSupportEmail(0).value_or("").empty()) << title;
        EXPECT_FALSE(configs->storeConfig->GetSkus().empty()) << title;
        EXPECT_EQ(app.debugAccessValue, "q7v") << title;
    }
}

TEST_F(PackagedConfigTest, ServerOverrideReplacesThePackagedAddress) {
    AppConfigs::SetServerUrlOverride("http://127.0.0.1:45678");
    EXPECT_EQ(AppConfigs::LoadForTitle("Zorbalee")->appConfig->ProductionServerURL, "http://127.0.0.1:45678");
    // The override is held by AppConfigs and not by a loaded record, so it would reach later loads
    // too. Setting it to empty takes it back.
    AppConfigs::SetServerUrlOverride("");
    EXPECT_NE(AppConfigs::LoadForTitle("Zorbalee")->appConfig->ProductionServerURL, "http://127.0.0.1:45678");
}

TEST_F(ConfigTest, MissingOrBrokenRecordsGiveDefaults) {
    // Only this one record is written, and it cannot be parsed. That is logged as an error, while
    // the absent StoreConfig gives just a warning. Either way LoadForTitle hands back usable
    // records holding defaults.
    WriteContent("game/Broken/config/ApplicationConfig.json", "{ not json");
    auto configs = AppConfigs::LoadForTitle("Broken");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "game/Broken/config/ApplicationConfig"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "game/Broken/config/StoreConfig"));
    EXPECT_EQ(configs->appConfig->priority, 1);
    EXPECT_TRUE(configs->storeConfig->GetSkus().empty());
}

}  // namespace

