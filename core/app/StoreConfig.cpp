/*
 * Keeps a title's product ids as a fixed table of fields and answers lookups between internal ids
 * and store skus. The name list and the field array run in parallel, so a position in one is the
 * position in the other. Read lays JSON over the fields and then empties the derived lists. The
 * next lookup filters the fields into the product list, from which the sku and id lists are
 * copied. The lists are therefore caches of the fields and stay valid until the next Read.
 */
#include "core/app/StoreConfig.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace {
// The order matters: entry i names products_[i], so "id_credits2" at position 2 belongs to
// products_[2]. A new product needs its name here and a higher kProductFieldCount. Too many names
// do not compile, while too few leave empty names at the end.
constexpr std::array<std::string_view, StoreConfig::kProductFieldCount> kProducts{
    "id_credits1", "id_credits199", "id_credits2", "id_credits3",
    "id_credits4", "id_credits5", "id_credits6", "id_credits7",
    "id_credits8", "id_credits9", "id_credits10", "id_removeAds1",
    "id_removeAds2", "id_removeAds3", "id_removeAds4", "id_removeAds5",
    "id_waterfall_0", "id_waterfall_1", "id_waterfall_2", "id_waterfall_3",
    "id_waterfall_4", "id_waterfall_5", "id_waterfall_6", "id_waterfall_7",
    "id_golden_ticket_subscription", "id_vip_subscription_1", "id_vip_subscription_2", "id_vip_subscription_3",
    "id_vip_subscription_4", "id_silver_ticket_subscription", "id_starter_pack", "id_starter_dice_pack",
    "id_low_price_point_starter_pack", "id_fomo_pack", "id_flash_sale", "id_piggy_bank_nonbuyer",
    "id_piggy_bank_lapse1", "id_piggy_bank_lapse2", "id_piggy_bank_lapse3", "id_piggy_bank_tier0",
    "id_piggy_bank_tier1", "id_piggy_bank_tier2", "id_piggy_bank_tier3", "id_piggy_bank_tier4",
    "id_piggy_bank_tier5", "id_freebies_offer3", "id_freebies_offer6", "id_super_bundle_nonbuyer",
    "id_super_bundle_lapse1", "id_super_bundle_lapse2", "id_super_bundle_lapse3", "id_gems1",
    "id_gems2", "id_gems3", "id_gems4", "id_gems5",
    "id_gems6", "id_gems7", "id_gems8", "id_gem_sale1",
    "id_bundles0", "id_bundles1", "id_bundles2", "id_bundles3",
    "id_bundles4", "id_bundles5", "id_bundles6", "zorbalee_bundle1",
    "id_piggybank_raid_1", "id_piggybank_raid_2", "id_piggybank_raid_3", "id_piggybank_raid_4",
    "id_piggybank_raid_5", "id_rovazuzu_spins", "id_season_plus_pass", "progressive_sale_1",
    "progressive_sale_2", "progressive_sale_3", "progressive_sale_4", "progressive_sale_5",
    "progressive_sale_6", "progressive_sale_7", "progressive_sale_8", "progressive_sale_9",
    "id_appreciation1", "id_appreciation2",
};

// Placeholder skus are recognised by a question mark anywhere in the text, so "abc?" is rejected
// as well as "?".
bool UsableSku(const std::string& sku) {
    return !sku.empty() && sku.find('?') == std::string::npos && sku != "not currently used";
}
}  // namespace

std::span<const std::string_view> StoreConfig::ProductFieldNames() { return kProducts; }

// A linear search by exact, case-sensitive name. It finds the field even when its sku is unusable,
// unlike GetProductByInternalId.
const ProductDetails* StoreConfig::ProductField(std::string_view internalId) const {
    for (size_t i = 0; i < kProducts.size(); ++i)
        if (kProducts[i] == internalId) return &products_[i];
    return nullptr;
}

// Reuses the const search. The cast is sound because this object is itself non-const here. The
// derived lists hold copies, so a change made through the pointer shows in them once they are
// rebuilt.
ProductDetails* StoreConfig::ProductField(std::string_view internalId) {
    return const_cast<ProductDetails*>(static_cast<const StoreConfig*>(this)->ProductField(internalId));
}

// The returned reference is to the cache itself, so its elements do not survive a later Read. When
// no field has a usable sku the list stays empty and each call walks the fields again.
const std::vector<ProductDetails>& StoreConfig::GetProductDetails() {
    if (!prodDetails.empty()) return prodDetails;
    for (size_t i = 0; i < kProducts.size(); ++i) {
        const ProductDetails& field = products_[i];
        if (!UsableSku(field.sku)) continue;
        // The internal id comes from the name list because a field's own internalId stays empty
        // until Read meets that product.
        prodDetails.push_back({std::string(kProducts[i]), field.sku, field.productType});
    }
    return prodDetails;
}

// Same order as GetProductDetails, with duplicate skus kept, so entry i here and entry i of GetIds
// describe the same product.
const std::vector<std::string>& StoreConfig::GetSkus() {
    if (skus.empty())
        for (const auto& p : GetProductDetails()) skus.push_back(p.sku);
    return skus;
}

const std::vector<std::string>& StoreConfig::GetIds() {
    if (ids.empty())
        for (const auto& p : GetProductDetails()) ids.push_back(p.internalId);
    return ids;
}

// Returns a copy, which outlives a later Read. A known id whose sku is unusable gives nothing.
std::optional<ProductDetails> StoreConfig::GetProductByInternalId(std::string_view internalId) {
    for (const auto& p : GetProductDetails())
        if (p.internalId == internalId) return p;
    return std::nullopt;
}

std::optional<std::string> StoreConfig::GetSku(std::string_view internalId) {
    if (auto p = GetProductByInternalId(internalId)) return p->sku;
    return std::nullopt;
}

// Products are tried in declaration order, so when two share a sku the earlier one wins. The
// alternative spelling works one way: a product stored as "kavelin_removeads1" answers a request
// with the capital A, but not the reverse.
std::optional<ProductDetails> StoreConfig::GetProductBySku(std::string_view sku) {
    for (const auto& p : GetProductDetails())
        if (p.sku == sku || (p.sku == "kavelin_removeads1" && sku == "kavelin_removeAds1")) return p;
    engine::Log::Error("StoreConfig No Internal Id for SKU:" + std::string(sku));
    return std::nullopt;
}

// An unknown sku also logs the error of GetProductBySku, whereas GetSku is silent about an unknown
// id.
std::optional<std::string> StoreConfig::GetId(std::string_view sku) {
    if (auto p = GetProductBySku(sku)) return p->internalId;
    return std::nullopt;
}

// An overlay, not a replacement: a missing key or a value of the wrong type leaves the present
// value, so several records can be read one after another. JSON that is not an object changes
// nothing and keeps the derived lists.
void StoreConfig::Read(const engine::Json& json) {
    if (!json.is_object()) return;
    if (auto it = json.find("CurrencyTheme"); it != json.end() && it->is_object()) {
        auto name = it->find("mainCurrencyPrettyName");
        if (name != it->end() && name->is_string()) CurrencyTheme.mainCurrencyPrettyName = name->get<std::string>();
    }
    if (auto it = json.find("MostPopularPackPrice"); it != json.end() && it->is_number())
        MostPopularPackPrice = it->get<float>();
    if (auto it = json.find("golden_ticket_ios_override"); it != json.end() && it->is_string())
        golden_ticket_ios_override = it->get<std::string>();
    if (auto it = json.find("silver_ticket_ios_override"); it != json.end() && it->is_string())
        silver_ticket_ios_override = it->get<std::string>();
    for (size_t i = 0; i < kProducts.size(); ++i) {
        auto it = json.find(std::string(kProducts[i]));
        if (it == json.end()) continue;
        if (!it->is_object()) {
            engine::Log::Warning("StoreConfig: ignored product " + std::string(kProducts[i]) + " of the wrong type");
            continue;
        }
        ProductDetails& field = products_[i];
        // Set even when the entry brings no sku; such a product still stays out of the lists until
        // it has a usable one.
        field.internalId = std::string(kProducts[i]);
        if (auto sku = it->find("sku"); sku != it->end() && sku->is_string()) field.sku = sku->get<std::string>();
        if (auto type = it->find("productType"); type != it->end() && type->is_number_integer()) {
            int t = type->get<int>();
            // Numbers outside the enum are ignored: 2 becomes Subscription, while 3 leaves the
            // type as it was.
            if (t >= 0 && t <= 2) field.productType = static_cast<ProductType>(t);
        }
    }
    // All three lists must go together, since each is rebuilt only when found empty and would
    // otherwise keep answering from the old fields.
    prodDetails.clear();
    skus.clear();
    ids.clear();
}
