#pragma once
// The guess-the-answers title's package catalogue. It replaces the coin, gem,
// bundle and special lists; the pet-food, spin and dice-roll lists are the default ones.
#include "store/catalogue/PackageDefinitions.h"

class CVNPackageDefinitions : public PackageDefinitions {
public:
    CVNPackageDefinitions();
    std::string TypeKey() const override { return "CVNPackageDefinitions"; }
};
