#pragma once
// The religious edition's package catalogue. Its contents come with the store.
#include "store/PackageDefinitions.h"

class HVSPackageDefinitions : public PackageDefinitions {
public:
    std::string TypeKey() const override { return "HVSPackageDefinitions"; }
};
