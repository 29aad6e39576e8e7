#pragma once
// The main quiz titles' (and the premium edition's) package catalogue. Its contents come with the store.
#include "store/PackageDefinitions.h"

class ZBLPackageDefinitions : public PackageDefinitions {
public:
    std::string TypeKey() const override { return "ZBLPackageDefinitions"; }
};
