#pragma once
// The sports edition's package catalogue. Its contents come with the store.
#include "store/PackageDefinitions.h"

class BKVPackageDefinitions : public PackageDefinitions {
public:
    std::string TypeKey() const override { return "BKVPackageDefinitions"; }
};
