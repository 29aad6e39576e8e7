#pragma once
// The phrase game's package catalogue. It replaces the coin, gem,
// bundle and special lists; the pet-food, spin and dice-roll lists are the default ones.
#include "store/catalogue/PackageDefinitions.h"

class OMBPackageDefinitions : public PackageDefinitions {
public:
    OMBPackageDefinitions();
    std::string TypeKey() const override { return "OMBPackageDefinitions"; }
};
