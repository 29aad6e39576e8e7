/*
 * Routes reads, writes and removals of secrets to the platform's credential store, or to a map in
 * memory when Store() finds none. Store() looks the service up again on every call. Current()
 * prefers an installed storage and otherwise hands out the one shared PlatformCredentials.
 */
#include "core/persistence/ProtectedCredentials.h"

#include <map>

#include "engine/base/Log.h"
#include "platform/Platform.h"
#include "platform/system/CredentialStore.h"

namespace {

// The platform's store; when the device has none, an in-memory map for the run.
class PlatformCredentials final : public ProtectedCredentials {
public:
    std::optional<std::string> Get(const std::string& key) override {
        if (platform::CredentialStore* store = Store()) return store->Get(key);
        auto it = runOnly.find(key);
        if (it == runOnly.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& key, const std::string& value) override {
        if (platform::CredentialStore* store = Store()) {
            if (store->Set(key, value)) return true;
            // The log names the key only, so the secret itself stays out of it.
            engine::Log::Error("ProtectedCredentials: could not store " + key);
            return false;
        }
        runOnly[key] = value;
        return true;
    }
    bool Remove(const std::string& key) override {
        if (platform::CredentialStore* store = Store()) return store->Remove(key);
        runOnly.erase(key);
        return true;
    }

    std::map<std::string, std::string> runOnly;
    bool warned = false;

private:
    platform::CredentialStore* Store() {
        platform::Platform* p = platform::Platform::Current();
        platform::CredentialStore* store = p ? p->Credentials() : nullptr;
        // The flag limits this to one warning until ResetStatics() clears it; without it every
        // read or write would warn again.
        if (!store && !warned) {
            warned = true;
            engine::Log::Warning("ProtectedCredentials: no protected storage on this device, secrets last for this run only");
        }
        return store;
    }
};

PlatformCredentials& Platform() {
    static PlatformCredentials instance;
    return instance;
}

ProtectedCredentials* installed = nullptr;

}  // namespace

ProtectedCredentials& ProtectedCredentials::Current() { return installed ? *installed : Platform(); }

void ProtectedCredentials::Install(ProtectedCredentials* storage) { installed = storage; }

void ProtectedCredentials::ResetStatics() {
    installed = nullptr;
    // This reaches the shared instance directly, even if another storage was installed until now.
    // Values already in the platform's store stay there.
    Platform().runOnly.clear();
    Platform().warned = false;
}
