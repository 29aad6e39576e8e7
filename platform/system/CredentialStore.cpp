/*
 * Keeps string secrets in a map backed by one JSON object file. Set, Get, Remove and Keys call
 * Load first, which does its work once per instance; a change then rewrites the file from the
 * whole map.
 */
#include "platform/system/CredentialStore.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace platform {

CredentialStore::CredentialStore(std::filesystem::path dataFolder) : file_(dataFolder / "credentials.json") {}

void CredentialStore::Load() {
    if (loaded_) return;
    // Set before the early returns, so a missing or unreadable file is not tried again and the map
    // starts empty.
    loaded_ = true;
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) return;
    // The mask picks the group and other bits: mode 0644 leaves 044 and is tightened, 0600 leaves
    // 0 and passes.
    if ((st.st_mode & 077) != 0) {
        // Someone widened the permissions: close them again before reading.
        engine::Log::Warning("CredentialStore: store was readable by others, restricting it");
        ::chmod(file_.c_str(), 0600);
    }
    auto text = engine::Files::ReadText(file_);
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which fails the object check
    // just as an array does.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("CredentialStore: store unreadable, starting empty");
        return;
    }
    for (const auto& [k, v] : j.items()) {
        if (v.is_string()) values_[k] = v.get<std::string>();
    }
}

bool CredentialStore::Save() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    return engine::Files::WriteAtomic(file_, j.dump(), engine::FileMode::OwnerOnly);
}

bool CredentialStore::Set(const std::string& key, const std::string& value) {
    Load();
    // The map changes before the save, so Get serves the new value even after a false result.
    values_[key] = value;
    return Save();
}

std::optional<std::string> CredentialStore::Get(const std::string& key) {
    Load();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Remove(const std::string& key) {
    Load();
    // Removing an absent key counts as success and writes nothing.
    if (values_.erase(key) == 0) return true;
    return Save();
}

std::vector<std::string> CredentialStore::Keys() {
    Load();
    std::vector<std::string> keys;
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

}  // namespace platform
