#pragma once
// The sports edition's package catalogue: the default table until that edition
// brings its own.
#include "store/catalogue/PackageDefinitions.h"

class BKVPackageDefinitions : public PackageDefinitions {
public:
    std::string TypeKey() const override { return "BKVPackageDefinitions"; }
};
