#pragma once
// The platform's protected storage for secrets (access tokens and the like):
// a store file of its own, readable and writable by the owner only, separate
// from the preferences. Values are never logged.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CredentialStore {
public:
    explicit CredentialStore(std::filesystem::path dataFolder);

    // Each change is written through at once; false when it could not be stored.
    bool Set(const std::string& key, const std::string& value);
    std::optional<std::string> Get(const std::string& key);
    bool Remove(const std::string& key);
    std::vector<std::string> Keys();

    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    bool Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
};

}  // namespace platform
