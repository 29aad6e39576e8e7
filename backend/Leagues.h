#pragma once
// The leagues routes (/api/league/...): memberships, clubs, join requests,
// chat, contributions and the weekly seasons, in SQLite. The caller is the
// session's player (Service checks the session first); every "user_id" must be
// that player and every "membership_id" its own membership.
//
// Answers: 200 with "success" true and the records; 200 with "success" false
// and "errors" for refusals a fair client can meet (a full club, a cooldown, a
// refused text ...); 400 {"success": false, "errors": ["Bad request"], "error":
// reason} for parameters of the wrong type; 403 for acts on another player's
// records or beyond the actor's role; 404 for unknown clubs and requests.
//
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace backend {

class Database;
struct PlayerRow;

class LeagueService {
public:
    // Creates the tables when the file is new.
    explicit LeagueService(Database& db);
    ~LeagueService();
    LeagueService(const LeagueService&) = delete;
    LeagueService& operator=(const LeagueService&) = delete;

    // The economy file: {"economy": {...as the initial answer carries it...},
    // "daily_first_reward": n, "max_multiplier": "3.0", "season_days": n}.
    // False, with the reason, when it is unreadable; the old one stays.
    bool LoadEconomy(std::string_view json, std::string& error);

    // One game request. `path` is what follows "/api/league" ("/clubs/12/points/");
    // `params` the query (GET, DELETE) or the body (POST, PUT) as an object.
    Reply Handle(std::string_view method, std::string_view path, const nlohmann::ordered_json& params,
                 const PlayerRow& caller, std::int64_t now);

    // Test control.
    Reply Rollover(std::int64_t now);
    Reply ReadClub(std::int64_t id);
    Reply EditClub(std::int64_t id, const nlohmann::ordered_json& fields);
    Reply EditMembership(std::int64_t id, const nlohmann::ordered_json& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
