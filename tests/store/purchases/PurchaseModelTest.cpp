// The purchase record: its constructors, rewards, instructions and tracking
// info, its stored JSON form, the entry-point button and the point names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/net/JsonDictionary.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasePointTracker.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::Decimal;
using engine::Json;
using harbrook::storage::JsonDictionary;

JsonDictionary Package(Json json) { return JsonDictionary(std::make_shared<Json>(std::move(json))); }

Decimal Dec(const char* text) { return Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant()); }

class PurchaseModelTest : public framework_test::FrameworkTest {};

TEST_F(PurchaseModelTest, PackageRecordConstructor) {
    const struct {
        const char* label;
        Json package;
        const char* id;
        float salePrice;
        const char* price;
        int credits;
        int gems;
        int keys;
    } cases[] = {
        {"no gems", Json{{"id", "id_credits3"}, {"credits", 1700}, {"sale_price", 4.99}}, "id_credits3", 4.99f, "$4.99",
         1700, 0, 0},
        {"no price", Json{{"id", "id_keyPack2"}, {"keys", 2}}, "id_keyPack2", 1.0f, "$1.00", 0, 0, 2},
        {"store text", Json{{"id", "id_gems1"}, {"gems", 120}, {"sale_price", 0.99}, {"regular_price", "0,99 €"}},
         "id_gems1", 0.99f, "0,99 €", 0, 120, 0},
        {"empty", Json::object(), "", 1.0f, "$1.00", 0, 0, 0},
        {"thousands", Json{{"id", "id_credits10"}, {"credits", 8000}, {"sale_price", 1199.99}}, "id_credits10",
         1199.99f, "$1,199.99", 8000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const PurchaseModel m(Package(c.package));
        EXPECT_EQ(m.InternalId(), c.id);
        EXPECT_FLOAT_EQ(m.sale_price, c.salePrice);
        EXPECT_EQ(m.LocalPrice(), c.price);
        EXPECT_EQ(m.Credits(), Decimal(c.credits));
        EXPECT_EQ(m.Gems(), Decimal(c.gems));
        EXPECT_EQ(m.Keys(), Decimal(c.keys));
        // All seven package currencies exist, 0 where the package has none; pet cards are not read.
        std::vector<std::string> keys;
        for (const auto& [key, amount] : m.rewards) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"credits", "gems", "pets_food", "golden_currency", "dice_rolls",
                                                  "keys", "spins"}));
    }
    const PurchaseModel withCards(Package(Json{{"id", "x"}, {"pet_cards", 4}, {"keys", 3}}));
    EXPECT_EQ(withCards.PetCards(), Decimal());
    EXPECT_EQ(withCards.Keys(), Decimal(3));
    EXPECT_NE(withCards.Serialize().find(R"("gems":0)"), std::string::npos);
}

TEST_F(PurchaseModelTest, RawMapConstructorReadsItsOwnKeysAndSkipsBadNumbers) {
    const PurchaseModel m(Json{{"id", "id_bundle"},
                               {"sale_price", "2.99"},
                               {"credits", "1,500"},
                               {"pet_cards", 6},
                               {"keys", 5},
                               {"spins", 9},
                               {"gems", "lots"},
                               {"golden_currency", 12}});
    EXPECT_EQ(m.InternalId(), "id_bundle");
    EXPECT_FLOAT_EQ(m.sale_price, 2.99f);
    EXPECT_EQ(m.Credits(), Decimal(1500));
    EXPECT_EQ(m.PetCards(), Decimal(6));
    EXPECT_EQ(m.GoldenCurrency(), Decimal(12));
    EXPECT_EQ(m.Keys(), Decimal());
    EXPECT_EQ(m.Spins(), Decimal());
    EXPECT_EQ(m.Gems(), Decimal());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PurchaseModel: package value of gems is not a number"));
    EXPECT_FALSE(m.price.has_value());  // no store text: the local price falls back to the sale price
    EXPECT_EQ(m.LocalPrice(), "$2.99");

    const PurchaseModel badPrice(Json{{"id", "p"}, {"sale_price", "n/a"}});
    EXPECT_FLOAT_EQ(badPrice.sale_price, 0.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PurchaseModel: package value of sale_price is not a number"));
}

TEST_F(PurchaseModelTest, RewardsPricesAndInstructions) {
    PurchaseModel m;
    EXPECT_EQ(m.GetReward("credits"), Decimal());
    m.AddReward("credits", 100);
    m.AddReward("credits", Dec("20.5"));
    m.AddReward("spins", 3);
    EXPECT_EQ(m.Credits(), Dec("120.5"));
    EXPECT_EQ(m.Spins(), Decimal(3));
    EXPECT_EQ(m.rewards.size(), 2u);

    m.sale_price = 4.99f;
    EXPECT_EQ(m.LocalPrice(), "$4.99");
    m.SetLocalPrice("");
    EXPECT_EQ(m.LocalPrice(), "");  // an empty store text still counts as set

    EXPECT_EQ(m.VipAddedAmount(), Decimal());
    m.vipAddedCredits = -5;
    EXPECT_EQ(m.VipAddedAmount(), Decimal());
    m.vipAddedCredits = 40;
    EXPECT_EQ(m.VipAddedAmount(), Decimal(40));

    EXPECT_FALSE(m.ContainsInstruction(PurchaseCommands::Store_Purchase));
    m.AddInstruction(PurchaseCommands::Store_Purchase);
    m.AddInstruction(PurchaseCommands::Store_Purchase);
    m.AddInstruction(PurchaseCommands::Featured_Offer);
    EXPECT_EQ(m.PurchaseInstructions,
              (std::vector<PurchaseCommands>{PurchaseCommands::Store_Purchase, PurchaseCommands::Featured_Offer}));
    m.RemoveInstruction(PurchaseCommands::Store_Purchase);
    m.RemoveInstruction(PurchaseCommands::Resumed);
    EXPECT_EQ(m.PurchaseInstructions, std::vector<PurchaseCommands>{PurchaseCommands::Featured_Offer});

    m.AddTrackingInfo("Sale Type", "gem_sale");
    m.AddTrackingInfo("Sale Type", "other");
    EXPECT_EQ(m.PurchaseTrackingInfo(), (Json{{"Sale Type", "gem_sale"}}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "tracking info Sale Type is already set"));
}

TEST_F(PurchaseModelTest, CloneKeepsOnlyThePurchaseItself) {
    PurchaseModel m(Package(Json{{"id", "id_credits2"}, {"credits", 850}, {"sale_price", 2.99}}));
    m.Sku = "com.harbrook.zorbalee.credits2";
    m.vipApplied = true;
    m.isSubscription = true;
    m.vipLevel = 3;
    m.targetSalePrice = 9.99f;
    m.ltoModifier = "sale_waterfall_2";
    m.PrePurchaseUserInfo.total_credits = 500;
    m.trackerPurchasePoint = TrackerPurchasePoints::Lobby_Store;
    m.AddInstruction(PurchaseCommands::Store_Purchase);
    m.AddTrackingInfo("k", 1);

    PurchaseModel clone = PurchaseModel::Clone(m);
    EXPECT_FALSE(clone.vipApplied);
    EXPECT_FALSE(clone.isSubscription);
    EXPECT_EQ(clone.vipLevel, 0);
    EXPECT_FLOAT_EQ(clone.targetSalePrice, 0.0f);
    EXPECT_EQ(clone.ltoModifier, "mxr_default");
    EXPECT_EQ(clone.PrePurchaseUserInfo.total_credits, Decimal(-1));
    EXPECT_EQ(clone.Sku, m.Sku);
    EXPECT_EQ(clone.InternalId(), "id_credits2");
    EXPECT_EQ(clone.price, m.price);
    EXPECT_FLOAT_EQ(clone.sale_price, 2.99f);
    EXPECT_EQ(clone.trackerPurchasePoint, TrackerPurchasePoints::Lobby_Store);
    EXPECT_EQ(clone.Credits(), Decimal(850));
    EXPECT_EQ(clone.PurchaseTrackingInfo(), m.PurchaseTrackingInfo());

    // The clone's collections are its own.
    clone.AddReward("credits", 1);
    clone.AddInstruction(PurchaseCommands::Resumed);
    clone.AddTrackingInfo("other", 2);
    EXPECT_EQ(m.Credits(), Decimal(850));
    EXPECT_EQ(m.PurchaseInstructions.size(), 1u);
    EXPECT_EQ(m.PurchaseTrackingInfo().size(), 1u);

    // A plain copy carries everything.
    EXPECT_EQ(PurchaseModel(m), m);
}

TEST_F(PurchaseModelTest, FreshModelJsonListsTheStoredMembersInOrder) {
    const PurchaseModel fresh;
    const Json json = Json::parse(fresh.Serialize(JsonFormatting::Indented));
    std::vector<std::string> names;
    for (const auto& [key, value] : json.items()) names.push_back(key);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "id", "vipApplied", "vipAddedCredits", "vipAddedGems", "vipAddedGoldenCurrency", "vipLevel",
                         "vipContribution", "vipFriendsGiftAmount", "clubsApplied", "clubsContribution", "price",
                         "sale_price", "targetSalePrice", "trackerPurchasePoint", "ltoModifier", "extraInfo",
                         "purchaseScale", "defaultPackage", "promoType", "isSubscription", "PurchaseInstructions",
                         "_PurchaseTrackingInfo", "rewards", "PrePurchaseUserInfo", "Sku", "originalPrice"}));
    EXPECT_EQ(json["ltoModifier"], "mxr_default");
    EXPECT_EQ(json["purchaseScale"], -1);
    EXPECT_EQ(json["defaultPackage"], -1);
    EXPECT_EQ(json["PrePurchaseUserInfo"], (Json{{"total_purchase", 0}, {"total_credits", -1}}));
    EXPECT_TRUE(json["id"].is_null());
    EXPECT_TRUE(json["Sku"].is_null());
    EXPECT_FALSE(json.contains("isPromoActivated"));
    EXPECT_FALSE(json.contains("Credits"));
    EXPECT_EQ(fresh.ToString(), fresh.Serialize(JsonFormatting::Indented));
}

TEST_F(PurchaseModelTest, JsonReadsBackEqual) {
    PurchaseModel m(Package(Json{{"id", "id_credits3"}, {"credits", 1700}, {"gems", 5}, {"sale_price", 4.99}}));
    m.Sku = "com.harbrook.zorbalee.credits3";
    m.vipApplied = true;
    m.vipAddedCredits = Dec("12.75");
    m.vipLevel = 2;
    m.clubsContribution = 7;
    m.targetSalePrice = 9.99f;
    m.trackerPurchasePoint = static_cast<TrackerPurchasePoints>(200);
    m.isSubscription = true;
    m.originalPrice = "$9.99";
    m.AddInstruction(PurchaseCommands::Store_Purchase);
    m.AddInstruction(PurchaseCommands::Featured_Offer);
    m.AddTrackingInfo("Feature Offer Determined", "Next Higher");
    m.AddTrackingInfo("Level", 12);
    m.PrePurchaseUserInfo.total_purchase = 19.99f;
    m.PrePurchaseUserInfo.total_credits = Dec("1234.5");

    const std::string text = m.Serialize(JsonFormatting::Indented);
    // Floats keep their short text; decimals their exact digits.
    EXPECT_NE(text.find(R"("sale_price": 4.99)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("vipAddedCredits": 12.75)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("credits": 1700)"), std::string::npos) << text;
    const std::shared_ptr<PurchaseModel> back = PurchaseModel::Deserialize(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, m);
    EXPECT_EQ(back->Serialize(JsonFormatting::Indented), text);
    EXPECT_EQ(back->PurchaseInstructions, m.PurchaseInstructions);
    EXPECT_EQ(back->rewards, m.rewards);
}

TEST_F(PurchaseModelTest, ReadingSkipsUnknownMembersAndKeepsDefaultsForWrongKinds) {
    const std::shared_ptr<PurchaseModel> m = PurchaseModel::Deserialize(
        R"({"id":"id_gems2","unknown":5,"vipLevel":"three","sale_price":"cheap","rewards":{"gems":360},
            "PurchaseInstructions":[2,2],"ltoModifier":7})");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->InternalId(), "id_gems2");
    EXPECT_EQ(m->vipLevel, 0);
    EXPECT_FLOAT_EQ(m->sale_price, 0.0f);
    EXPECT_EQ(m->ltoModifier, "mxr_default");
    EXPECT_EQ(m->Gems(), Decimal(360));
    EXPECT_EQ(m->PurchaseInstructions, std::vector<PurchaseCommands>{PurchaseCommands::Store_Purchase});
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "member vipLevel has the wrong kind"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "member ltoModifier has the wrong kind"));
    EXPECT_EQ(PurchaseModel::Deserialize("{not json"), nullptr);
}

TEST_F(PurchaseModelTest, TextForms) {
    PurchaseModel m(Package(Json{{"id", "id_gems1"}, {"gems", 120}, {"sale_price", 0.99}}));
    const std::string s = m.ToShortString();
    EXPECT_EQ(s.rfind("InternalId:id_gems1, sale_price:0.99, rewards:{", 0), 0u) << s;
    EXPECT_NE(s.find("\"gems\": 120"), std::string::npos) << s;
    PurchaseUserInfo info;
    info.total_purchase = 4.99f;
    info.total_credits = 300;
    EXPECT_EQ(info.ToString(), "[PurchaseUserInfo] total_purchase: 4.99, total_credits: 300");
    const ConsumableAmountPair pair("gems", 25);
    EXPECT_EQ(pair.Scale, 1);
    EXPECT_EQ(pair.Value, Decimal(25));
}

TEST_F(PurchaseModelTest, PointTrackerButton) {
    engine::GameObject* bare = engine::GameObject::Create("NoButton");
    bare->AddComponent<PurchasePointTracker>();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "PurchasePointTracker: No ugui button found."));

    engine::GameObject* buy = engine::GameObject::Create("BuyButton");
    engine::Button& button = buy->AddComponent<engine::Button>();
    PurchasePointTracker& tracker = buy->AddComponent<PurchasePointTracker>();
    tracker.currentPoint = TrackerPurchasePoints::gem_sale_store;
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Unknown);
    button.onClick().Invoke();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::gem_sale_store);
}

TEST(TrackerPurchasePointNameTest, NamedAndUnnamedValues) {
    const struct {
        int value;
        const char* name;
    } cases[] = {{35, "GT_Store"},           {200, "200"},      {-1, "Malformed_Purchase"}, {0, "Unknown"},
                 {129, "Spins_Purchase"},    {132, "GT_Promo_popup_Interval_Lvl"},           {133, "133"},
                 {299, "299"},               {300, "Bomb_Powerup_OOC"},                      {318, "318"},
                 {327, "gem_sale_popup"},    {328, "328"}};
    for (const auto& c : cases)
        EXPECT_EQ(TrackerPurchasePointName(static_cast<TrackerPurchasePoints>(c.value)), c.name) << c.value;
}

}  // namespace
