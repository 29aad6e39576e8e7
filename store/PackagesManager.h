#pragma once
// The title's package catalogue. No catalogue is loaded yet: every package
// total is 0 and no id names a package. The store issue completes it.
#include <memory>
#include <string>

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
};
