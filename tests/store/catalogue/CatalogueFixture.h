#pragma once
// A title made the running one with a fresh catalogue, and id lists for comparing.
#include <string>
#include <vector>

#include "store/catalogue/PackagesManager.h"
#include "tests/framework/store/StoreFixture.h"

namespace catalogue_test {

inline std::vector<std::string> Ids(const PackageList& list) {
    std::vector<std::string> out;
    for (const CataloguePackage& p : list) out.push_back(harbrook::storage::JsonDictionary(p).getString("id"));
    return out;
}

inline std::vector<std::string> Ids(const std::vector<harbrook::storage::JsonDictionary>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p.getString("id"));
    return out;
}

// The package with this id in any list of the running title (a subscription
// package after the title's filter); null when none has it.
inline std::shared_ptr<engine::Json> FindPackage(const std::string& id) {
    for (const harbrook::storage::JsonDictionary& p : PackagesManager::GetAllSubscriptionPackages())
        if (p.getString("id") == id) return p.dataSource;
    PackageDefinitions& def = PackagesManager::getDef();
    for (PackageList* list : {&PackagesManager::GetCreditsForGame(), &def.GemsPackages(), &def.BundlesPackages(),
                              &def.SpecialPackages(), &def.PetsFoodPackages(), &def.DiceRollPackages(),
                              &def.SpinPackages()})
        for (const CataloguePackage& p : *list)
            if (harbrook::storage::JsonDictionary(p).getString("id") == id) return p;
    return nullptr;
}

class CatalogueTest : public store_test::StoreTest {
protected:
    // A new run of the title: its behaviour, economy and player, and no catalogue yet.
    store_test::ProbedTitle Run(int title) {
        PackagesManager::ResetStatics();
        return StartTitle(title);
    }
    void TearDown() override {
        PackagesManager::ResetStatics();
        StoreTest::TearDown();
    }
};

}  // namespace catalogue_test
