#pragma once
// Who calls the back-end. Every user-sync answer (POST and PUT /api/users)
// sets the HttpOnly cookie "hb_session": 128 random bits, bound to the player
// and the device that owns it, stored (as its SHA-256) with its creation time.
// A route that acts on a player's records checks it through
// Service's CallingPlayer (see Service.h); no route invents another scheme.
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Database;

inline constexpr const char* kSessionCookie = "hb_session";
// A session older than this is refused (401); the next sync makes a new one.
inline constexpr std::int64_t kSessionLifetimeSeconds = 30LL * 24 * 3600;

struct SessionRow {
    std::string playerId;
    std::string device;
    std::int64_t createdAt = 0;
};

// The session token in a request's Cookie header; "" when there is none or it
// is not shaped like one of ours (32 lowercase hex digits).
std::string SessionTokenFromCookies(std::string_view cookieHeader);

// The Set-Cookie value that hands a token to the game.
std::string SessionSetCookie(const std::string& token);

class SessionStore {
public:
    // Creates the table when the file is new.
    explicit SessionStore(Database& db);

    // A new session for the player on its device; the token (only its digest is kept).
    std::string Open(const std::string& playerId, const std::string& device, std::int64_t now);
    // The live session of a token; none when unknown or expired.
    std::optional<SessionRow> Find(std::string_view token, std::int64_t now);
    // Drops the player's expired sessions.
    void Prune(const std::string& playerId, std::int64_t now);
    // Drops every session (test control: as if all had expired).
    void Clear();

private:
    Database& db_;
};

}  // namespace backend
