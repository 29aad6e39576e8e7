#include "core/net/DLCManager.h"

AssetBundle* DLCManager::GetBundle(std::string_view name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? nullptr : it->second.get();
}
