#pragma once
// The phrase game's package catalogue. It replaces the coin, gem,
// bundle and special lists; the pet-food, spin and dice-roll lists are the default ones.
#include "store/catalogue/PackageDefinitions.h"

class OMBPackageDefinitions : public PackageDefinitions {
public:
    OMBPackageDefinitions();
    std::string TypeKey() const override { return "OMBPackageDefinitions"; }

    PackageList& StandardCreditsScheme() override { return credits_; }
    PackageList& GemsPackages() override { return gems_; }
    PackageList& BundlesPackages() override { return bundles_; }
    PackageList& SpecialPackages() override { return special_; }

private:
    PackageList credits_;
    PackageList gems_;
    PackageList bundles_;
    PackageList special_;
};
