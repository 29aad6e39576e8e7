#pragma once
// The store filters' test: a pack stays when its price equals one of the
// listed prices, both compared in single precision; input order is kept.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "store/purchases/PurchaseModel.h"

inline std::vector<PurchaseModel> KeepPacksPriced(const std::vector<PurchaseModel>& packs,
                                                  std::initializer_list<double> prices) {
    std::vector<PurchaseModel> kept;
    for (const PurchaseModel& pack : packs)
        for (double price : prices)
            if (pack.sale_price == static_cast<float>(price)) {
                kept.push_back(pack);
                break;
            }
    return kept;
}

// The golden and silver subscription packages: a present "sale_price" is
// replaced and "initial" set (added when missing), both in single precision.
// Any other package is left alone. The same dictionary is returned.
struct SubscriptionPrices {
    float goldenPrice, goldenInitial, silverPrice, silverInitial;
};

inline engine::Json& ApplySubscriptionPrices(engine::Json& package, const SubscriptionPrices& prices) {
    const std::string id = engine::GetString(package, "id");
    float price = 0, initial = 0;
    if (id == "id_golden_ticket_subscription") {
        price = prices.goldenPrice;
        initial = prices.goldenInitial;
    } else if (id == "id_silver_ticket_subscription") {
        price = prices.silverPrice;
        initial = prices.silverInitial;
    } else {
        return package;
    }
    if (package.contains("sale_price")) package["sale_price"] = engine::FloatToJson(price);
    package["initial"] = engine::FloatToJson(initial);
    return package;
}
