#pragma once
// The sports edition's package catalogue. It replaces the coin, gem and
// special lists; the pet-food, spin, dice-roll and bundle lists are the
// default ones. Its no-ads pack sits among the gem packs.
#include "store/catalogue/PackageDefinitions.h"

class BKVPackageDefinitions : public PackageDefinitions {
public:
    BKVPackageDefinitions();
    std::string TypeKey() const override { return "BKVPackageDefinitions"; }
};
