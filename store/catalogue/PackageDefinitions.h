#pragma once
// A title's package catalogue: seven lists of packages (text-keyed JSON
// objects), built in code. The base class carries the default table; a title
// with a table of its own replaces those lists in its constructor. The title behaviour
// names the class the package manager builds; classes are found by their type key.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"

using CataloguePackage = std::shared_ptr<engine::Json>;
using PackageList = std::vector<CataloguePackage>;

class PackageDefinitions {
public:
    using Factory = std::unique_ptr<PackageDefinitions> (*)();

    PackageDefinitions();
    virtual ~PackageDefinitions() = default;
    // The class's type key, its class name.
    virtual std::string TypeKey() const { return "PackageDefinitions"; }

    // The lists in slot order. Packages are shared: a change made through any
    // reader is seen by every later one.
    virtual PackageList& StandardCreditsScheme() { return standardCreditsScheme; }
    virtual PackageList& GemsPackages() { return gemsPackages; }
    virtual PackageList& PetsFoodPackages() { return petsFoodPackages; }
    virtual PackageList& SpinPackages() { return spinPackages; }
    virtual PackageList& DiceRollPackages() { return diceRollPackages; }
    virtual PackageList& BundlesPackages() { return bundlesPackages; }
    virtual PackageList& SpecialPackages() { return specialPackages; }

    // The factory of a known catalogue class, or null for an unknown key.
    static Factory FactoryFor(const std::string& typeKey);

    template <class T>
    static std::unique_ptr<PackageDefinitions> Make() {
        return std::make_unique<T>();
    }

protected:
    PackageList standardCreditsScheme;
    PackageList gemsPackages;
    PackageList petsFoodPackages;
    PackageList spinPackages;
    PackageList diceRollPackages;
    PackageList bundlesPackages;
    PackageList specialPackages;
};
