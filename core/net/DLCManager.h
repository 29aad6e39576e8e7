#pragma once
// The title's downloadable content bundles, kept for the run. App adds it to its
// own object at start.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/net/AssetBundle.h"
#include "engine/object/Component.h"

class DLCManager : public engine::Behaviour {
public:
    // The loaded bundle of that name, or null.
    AssetBundle* GetBundle(std::string_view name) const;
    // Whether the bundle of that name is loaded.
    bool IsAssetAvailable(std::string_view name) const { return GetBundle(name) != nullptr; }

private:
    std::map<std::string, std::unique_ptr<AssetBundle>, std::less<>> bundles_;
};
