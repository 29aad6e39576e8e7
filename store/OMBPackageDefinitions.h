#pragma once
// The phrase game's package catalogue. Its contents come with the store.
#include "store/PackageDefinitions.h"

class OMBPackageDefinitions : public PackageDefinitions {
public:
    std::string TypeKey() const override { return "OMBPackageDefinitions"; }
};
