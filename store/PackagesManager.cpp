/*
 * Keeps the package lists in one static map, keyed by list name, and answers price and amount
 * queries by index. SetPackages replaces a list and ListFor picks the one a query reads. Entries
 * are shared pointers, so the dictionaries handed out refer to the stored packages.
 */
#include "store/PackagesManager.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/Decimal.h"

namespace {
using Package = std::shared_ptr<engine::Json>;

std::map<std::string, std::vector<Package>>& Lists() {
    static std::map<std::string, std::vector<Package>> lists;
    return lists;
}

// The list a package-type name selects; unknown names read the coin list.
const std::vector<Package>& ListFor(const std::string& packageType) {
    static const char* const kNamed[] = {"gems", "pets_food", "spins", "dice_rolls", "special"};
    std::string name = "credits";
    for (const char* n : kNamed)
        if (packageType == n) name = n;
    // Indexing creates an empty list for a name not yet set, so there is a list to refer to even
    // before SetPackages runs.
    return Lists()[name];
}

bool IsConsumable(const engine::Json& package) {
    const std::string id = engine::GetString(package, "id");
    // A substring test: "id_removeAds1" contains "remove", so it is not consumable.
    for (const std::string& marker : PackagesManager::NonConsumables)
        if (id.find(marker) != std::string::npos) return false;
    return true;
}
}  // namespace

engine::Decimal PackagesManager::GetTotalAmountByPackage(const engine::Json& /*package*/,
                                                         const std::string& /*packageType*/) {
    return engine::Decimal();
}

std::shared_ptr<engine::Json> PackagesManager::GetPackageById(const std::string& /*id*/) { return nullptr; }

std::vector<harbrook::storage::JsonDictionary> PackagesManager::GetPackages(const std::string& packageType) {
    std::vector<harbrook::storage::JsonDictionary> out;
    for (const Package& p : ListFor(packageType)) out.emplace_back(p);
    return out;
}

float PackagesManager::GetPriceByIndex(const std::string& packageType, int index) {
    const std::vector<Package>& list = ListFor(packageType);
    if (index < 0 || index >= static_cast<int>(list.size())) return 1.0f;
    return harbrook::storage::JsonDictionary(list[index]).getFloat("sale_price", 1.0f);
}

engine::Decimal PackagesManager::GetCreditsAmountByIndex(const std::string& packageType, int index) {
    const std::vector<Package>& list = ListFor(packageType);
    // A negative index starts at the list's end, so the loop is skipped and the error path returns
    // 0.
    for (int i = index < 0 ? static_cast<int>(list.size()) : index; i < static_cast<int>(list.size()); ++i) {
        if (!IsConsumable(*list[i])) continue;
        return harbrook::storage::JsonDictionary(list[i]).getDecimal(packageType);
    }
    engine::Log::Error("Error: Attempting to get an amount of \"" + packageType + "\" from null IDictionary");
    return engine::Decimal();
}

void PackagesManager::SetPackages(const std::string& listName, std::vector<std::shared_ptr<engine::Json>> packages) {
    std::vector<Package> kept;
    // Null and non-object entries are dropped because readers dereference without checking; later
    // packages move up, so {A, null, B} puts B at index 1.
    for (auto& p : packages)
        if (p && p->is_object()) kept.push_back(std::move(p));
    Lists()[listName] = std::move(kept);
}

void PackagesManager::ClearPackages() {
    Lists().clear();
    // The marker list is public and changeable, so it is restored along with the lists.
    NonConsumables = {"remove"};
}
