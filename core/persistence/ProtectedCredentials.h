#pragma once
// Secrets of the player (the social-network access token) live in the
// platform's protected credential storage, never in the preference store.
// The game reaches that storage through this interface; by default it is the
// platform's CredentialStore. Without one (a device without the service) the
// values are kept for the run only, so a secret still never lands in a plain
// file.
#include <optional>
#include <string>

class ProtectedCredentials {
public:
    virtual ~ProtectedCredentials() = default;

    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // False when the value could not be kept.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;

    // The storage in use: an installed one, else the platform's.
    static ProtectedCredentials& Current();
    // Replaces the storage (nullptr: back to the platform's). The caller keeps
    // ownership and keeps it alive while installed.
    static void Install(ProtectedCredentials* storage);
    // Drops the run-only values and any installed storage.
    static void ResetStatics();
};
