#pragma once
// Building blocks of the package tables (included by the table sources only).
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/json/Json.h"
#include "store/catalogue/PackageDefinitions.h"

namespace package_table {

// A float key ("sale_price", "initial", "BonusMulti") written as its shortest text.
inline engine::Json F(float value) { return engine::FloatToJson(value); }

// A package: its id, its sale price and further keys in the given order.
inline CataloguePackage Pack(const char* id, float salePrice,
                             std::initializer_list<std::pair<const char*, engine::Json>> keys = {}) {
    auto p = std::make_shared<engine::Json>(engine::Json::object());
    (*p)["id"] = id;
    for (const auto& [key, value] : keys) (*p)[key] = value;
    (*p)["sale_price"] = F(salePrice);
    return p;
}

}  // namespace package_table
