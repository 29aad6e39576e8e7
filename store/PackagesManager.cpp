#include "store/PackagesManager.h"

#include "engine/json/Json.h"
#include "engine/text/Decimal.h"

engine::Decimal PackagesManager::GetTotalAmountByPackage(const engine::Json& /*package*/,
                                                         const std::string& /*packageType*/) {
    return engine::Decimal();
}

std::shared_ptr<engine::Json> PackagesManager::GetPackageById(const std::string& /*id*/) { return nullptr; }
