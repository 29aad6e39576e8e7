/*
 * Maps a catalogue class's type key to a function that builds it. No catalogue is constructed
 * until the caller invokes the returned factory.
 */
#include "store/PackageDefinitions.h"

#include "store/BKVPackageDefinitions.h"
#include "store/CVNPackageDefinitions.h"
#include "store/HVSPackageDefinitions.h"
#include "store/OMBPackageDefinitions.h"
#include "store/ZBLPackageDefinitions.h"

PackageDefinitions::Factory PackageDefinitions::FactoryFor(const std::string& typeKey) {
    static constexpr struct {
        const char* key;
        Factory make;
    } kClasses[] = {
        {"PackageDefinitions", &Make<PackageDefinitions>},
        {"ZBLPackageDefinitions", &Make<ZBLPackageDefinitions>},
        {"HVSPackageDefinitions", &Make<HVSPackageDefinitions>},
        {"BKVPackageDefinitions", &Make<BKVPackageDefinitions>},
        {"OMBPackageDefinitions", &Make<OMBPackageDefinitions>},
        {"CVNPackageDefinitions", &Make<CVNPackageDefinitions>},
    };
    // The match is exact and case-sensitive, so a new catalogue class needs a row here whose key
    // equals its TypeKey.
    for (const auto& c : kClasses)
        if (typeKey == c.key) return c.make;
    return nullptr;
}
