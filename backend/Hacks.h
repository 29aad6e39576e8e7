#pragma once
// The debug pages' server test calls: what their bodies must hold, and the
// record of every one received, in order, for test control to read.
//
//   POST /api/hacks/remote_notifications {"valid", "user_id"}  the game server's
//   POST /api/hacks/remote_notifications {"valid", "support"}  the admin server's
//   POST /api/word/resets/{id}/recruits  (no body)
//
// "valid" is a text every client build carries: it must be there and be text,
// but it proves nothing. The service authorises these calls by the caller's
// session and tester mark instead.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace backend {

// A remote-notification request. The admin server's names the player by its
// support code, the game server's by its id; both servers are this one.
struct NotificationHack {
    enum class Server { Game, Admin };
    Server server = Server::Game;
    std::string userId;   // Game
    std::string support;  // Admin
};

// The request's body read; none, with the 400 reply in `error`, when it is
// not an object, "valid" is missing or not text, or it names the player by
// neither or both keys, or by a non-text or empty value.
std::optional<NotificationHack> ParseNotificationHack(std::string_view body, Reply& error);

class HackLog {
public:
    static constexpr size_t kMaxEntries = 1000;
    struct Entry {
        std::string kind;    // "remote_notifications" or "reset_recruits"
        std::string server;  // "game" or "admin"
        std::string playerId;
        std::optional<int> cleared;  // recruits reset only
    };
    void Add(Entry entry);
    // [{"kind", "server", "player_id", "cleared"}], oldest first ("cleared" null
    // for a notification).
    nlohmann::ordered_json List() const;

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace backend
