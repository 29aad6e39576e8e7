#pragma once
// The title's package catalogue. Least form: the lists start empty and are
// filled through SetPackages (tests; the store issue builds the title
// definitions); every package total is 0 and no id names a package.
#include <memory>
#include <string>
#include <vector>

#include "core/net/JsonDictionary.h"
#include "engine/json/JsonFwd.h"

namespace engine {
class Decimal;
}

class PackagesManager {
public:
    // The decimal total of `packageType` in the package.
    static engine::Decimal GetTotalAmountByPackage(const engine::Json& package, const std::string& packageType);
    // The package dictionary of `id`, or null.
    static std::shared_ptr<engine::Json> GetPackageById(const std::string& id);

    // The list of a package type ("gems"; "credits" and any unknown name give
    // the coin list), in catalogue order, each package wrapped without a copy.
    static std::vector<harbrook::storage::JsonDictionary> GetPackages(const std::string& packageType);
    // The package's "sale_price" as a float; 1 when it has none or the index is
    // outside the list.
    static float GetPriceByIndex(const std::string& packageType, int index);
    // The amount of the type's currency in the first consumable package at or
    // after the index; 0 (logged) past the end of the list.
    static engine::Decimal GetCreditsAmountByIndex(const std::string& packageType, int index);

    // Replaces the list of a package type ("credits", "gems", ...).
    static void SetPackages(const std::string& listName, std::vector<std::shared_ptr<engine::Json>> packages);
    static void ClearPackages();

    // A package whose id contains one of these is not consumable.
    static inline std::vector<std::string> NonConsumables = {"remove"};
};
