#pragma once
// The main quiz title's (and the premium edition's) package catalogue. It replaces the coin, gem,
// bundle and special lists; the pet-food, spin and dice-roll lists are the default ones.
#include "store/catalogue/PackageDefinitions.h"

class ZBLPackageDefinitions : public PackageDefinitions {
public:
    ZBLPackageDefinitions();
    std::string TypeKey() const override { return "ZBLPackageDefinitions"; }
};
