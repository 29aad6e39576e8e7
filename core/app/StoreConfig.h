#pragma once
// The store's product ids of a title. Each product field is named by the
// product's internal id; the fields are walked in declaration order.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/GameCurrencyTheme.h"
#include "engine/json/JsonFwd.h"

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDetails {
    std::string internalId;
    std::string sku;  // the store's product id
    ProductType productType = ProductType::Consumable;
};

class StoreConfig {
public:
    static constexpr int kProductFieldCount = 86;

    GameCurrencyTheme CurrencyTheme;
    float MostPopularPackPrice = 19.99f;
    std::string golden_ticket_ios_override;
    std::string silver_ticket_ios_override;

    // Names of the product fields, in declaration order.
    static std::span<const std::string_view> ProductFieldNames();
    // The product field named `internalId`; null when there is none.
    ProductDetails* ProductField(std::string_view internalId);
    const ProductDetails* ProductField(std::string_view internalId) const;

    // The products with a usable sku (not empty, no "?", not "not currently
    // used"), built once and kept while not empty.
    const std::vector<ProductDetails>& GetProductDetails();
    const std::vector<std::string>& GetSkus();
    const std::vector<std::string>& GetIds();
    std::optional<ProductDetails> GetProductByInternalId(std::string_view internalId);
    std::optional<std::string> GetSku(std::string_view internalId);
    // The first product with that sku; "kavelin_removeads1" also answers
    // "kavelin_removeAds1". None matching: logged, nothing.
    std::optional<ProductDetails> GetProductBySku(std::string_view sku);
    std::optional<std::string> GetId(std::string_view sku);
    void OverrideIOSspecificPackageNames() {}

    void Read(const engine::Json& json);

private:
    std::array<ProductDetails, kProductFieldCount> products_;
    std::vector<std::string> skus;
    std::vector<std::string> ids;
    std::vector<ProductDetails> prodDetails;
};
