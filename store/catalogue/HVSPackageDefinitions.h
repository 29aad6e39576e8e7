#pragma once
// The religious edition's package catalogue. It replaces the coin, gem,
// bundle and special lists; the pet-food, spin and dice-roll lists are the default ones.
#include "store/catalogue/PackageDefinitions.h"

class HVSPackageDefinitions : public PackageDefinitions {
public:
    HVSPackageDefinitions();
    std::string TypeKey() const override { return "HVSPackageDefinitions"; }
};
