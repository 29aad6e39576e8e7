#pragma once
// The record of one purchasable package and, once the player buys, of the
// purchase in progress. Its indented JSON is kept under "iap_unresolved" while
// the platform store works, so the member names of ToJson are a stored format.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/JsonSerializable.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/Decimal.h"
#include "store/purchases/TrackerPurchasePoints.h"

namespace harbrook::storage {
class JsonDictionary;
}

// Instructions that travel with a purchase.
enum class PurchaseCommands : int { Resumed = 0, Featured_Offer = 1, Store_Purchase = 2 };

// The player's totals just before a purchase is granted.
struct PurchaseUserInfo {
    float total_purchase = 0;
    engine::Decimal total_credits = engine::Decimal(-1);  // -1: not captured

    std::string ToString() const;
    bool operator==(const PurchaseUserInfo&) const = default;
};

// One currency amount of a reward list.
struct ConsumableAmountPair {
    std::string Key;
    engine::Decimal Value;
    int Scale = 1;

    ConsumableAmountPair(std::string key, engine::Decimal value, int scale = 1)
        : Key(std::move(key)), Value(value), Scale(scale) {}
    bool operator==(const ConsumableAmountPair&) const = default;
};

// A decimal as a JSON number with its exact digits (whole values as integers).
engine::Json DecimalToJson(const engine::Decimal& value);

class PurchaseModel : public JsonSerializable<PurchaseModel> {
public:
    std::optional<std::string> Sku;
    std::optional<std::string> id;
    bool vipApplied = false;
    engine::Decimal vipAddedCredits;
    engine::Decimal vipAddedGems;
    engine::Decimal vipAddedGoldenCurrency;
    int vipLevel = 0;
    int vipContribution = 0;
    int vipFriendsGiftAmount = 0;
    bool clubsApplied = false;
    int clubsContribution = 0;
    std::optional<std::string> price;
    float sale_price = 0;
    float targetSalePrice = 0;
    TrackerPurchasePoints trackerPurchasePoint = TrackerPurchasePoints::Unknown;
    std::string ltoModifier = "mxr_default";
    std::string extraInfo;
    int purchaseScale = -1;
    int defaultPackage = -1;
    std::string promoType;
    bool isSubscription = false;
    std::vector<PurchaseCommands> PurchaseInstructions;
    // Amount per reward currency, in the order the currencies were added.
    std::vector<std::pair<std::string, engine::Decimal>> rewards;
    bool isPromoActivated = false;  // never written
    std::optional<std::string> originalPrice;
    PurchaseUserInfo PrePurchaseUserInfo;

    PurchaseModel();
    // Copies every member (what lists and filters of models need).
    PurchaseModel(const PurchaseModel& other);
    PurchaseModel& operator=(const PurchaseModel& other);
    PurchaseModel(PurchaseModel&&) noexcept;
    PurchaseModel& operator=(PurchaseModel&&) noexcept;
    ~PurchaseModel() override;
    // From a catalogue package: the seven reward currencies but not "pet_cards".
    explicit PurchaseModel(const harbrook::storage::JsonDictionary& package);
    // From a raw package map: "pet_cards" but not "keys" or "spins". A value
    // that is no number is logged and skipped.
    explicit PurchaseModel(const engine::Json& rawPackage);


    // The clone the purchase road keeps: the Sku, id, price, sale price and
    // purchase point, and fresh copies of the instructions, tracking info and
    // rewards; no tier, sale, promotion, subscription or pre-purchase data.
    static PurchaseModel Clone(const PurchaseModel& other);

    std::string InternalId() const { return id.value_or(""); }

    engine::Decimal GetReward(const std::string& type) const;
    void AddReward(const std::string& type, const engine::Decimal& amount);
    engine::Decimal Credits() const { return GetReward("credits"); }
    engine::Decimal Gems() const { return GetReward("gems"); }
    engine::Decimal PetsFood() const { return GetReward("pets_food"); }
    engine::Decimal PetCards() const { return GetReward("pet_cards"); }
    engine::Decimal DiceRolls() const { return GetReward("dice_rolls"); }
    engine::Decimal GoldenCurrency() const { return GetReward("golden_currency"); }
    engine::Decimal Keys() const { return GetReward("keys"); }
    engine::Decimal Spins() const { return GetReward("spins"); }

    // `price` when set (an empty text counts), else the sale price as "$0.00".
    std::string LocalPrice() const;
    void SetLocalPrice(std::string text) { price = std::move(text); }
    engine::Decimal VipAddedAmount() const;

    bool ContainsInstruction(PurchaseCommands c) const;
    void AddInstruction(PurchaseCommands c);
    void RemoveInstruction(PurchaseCommands c);

    // Adds a pair once; a key already there keeps its first value (logged).
    void AddTrackingInfo(const std::string& key, const engine::Json& value);
    const engine::Json& PurchaseTrackingInfo() const;

    std::string ToShortString() const;
    std::string ToString() const;

    void ToJson(engine::Json& out) const override;
    void FromJson(const engine::Json& in) override;

    // Every member that the JSON form carries.
    bool operator==(const PurchaseModel& other) const;

private:
    // An object in insertion order; copied with the model.
    std::unique_ptr<engine::Json> trackingInfo_;
};
