#pragma once
// A title's package catalogue class. The title behaviour names the class the
// package manager builds; classes are found by their type key. The catalogue
// contents come with the store.
#include <memory>
#include <string>

class PackageDefinitions {
public:
    using Factory = std::unique_ptr<PackageDefinitions> (*)();

    virtual ~PackageDefinitions() = default;
    // The class's type key, its class name.
    virtual std::string TypeKey() const { return "PackageDefinitions"; }

    // The factory of a known catalogue class, or null for an unknown key.
    static Factory FactoryFor(const std::string& typeKey);

    template <class T>
    static std::unique_ptr<PackageDefinitions> Make() {
        return std::make_unique<T>();
    }
};
