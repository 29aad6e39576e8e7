#pragma once
// The guess-the-answers title's package catalogue. Its contents come with the store.
#include "store/PackageDefinitions.h"

class CVNPackageDefinitions : public PackageDefinitions {
public:
    std::string TypeKey() const override { return "CVNPackageDefinitions"; }
};
