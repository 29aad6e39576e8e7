#pragma once
// The stars leaderboards (/api/leaderboards): who is registered, each player's
// all-time value as last resynchronised, and the month's gain, in SQLite. The
// field is every registered player plus a fixed set of seeded rivals.
//
// A player's month starts at its first resync of a UTC month: the month's
// value is what the all-time value gained since then (plus what was added to
// the month directly); a player not yet synced this month has 0.
//
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

class Database;

class LeaderboardStore {
public:
    static constexpr int kTopRows = 100;
    static constexpr int kRivalCount = 20;

    explicit LeaderboardStore(Database& db);

    // Idempotent: a second registration keeps the first one's place in ties.
    void Register(const std::string& playerId, std::int64_t now);
    bool IsRegistered(const std::string& playerId);
    // The all-time value becomes `stars`; the first resync of a month starts it.
    void SetLifetime(const std::string& playerId, std::int64_t stars, std::int64_t now);
    void AddToMonth(const std::string& playerId, std::int64_t value, std::int64_t now);
    std::optional<std::int64_t> Lifetime(const std::string& playerId);

    // What a ranking shows of a registered player besides its values.
    struct Facts {
        std::string name;
        int avatar = 0;
        std::string country;
    };
    using FactsOf = std::function<Facts(const std::string& playerId)>;

    // The answer of a ranking request of `playerId` (registered): the top rows,
    // then the requester's row when it is below them. `country` keeps the
    // entries of the requester's country only.
    nlohmann::ordered_json Ranking(const std::string& playerId, bool country, bool lifetime, std::int64_t now,
                                   const FactsOf& facts);

    // "YYYY-MM" of a UTC time.
    static std::string MonthOf(std::int64_t seconds);

private:
    Database& db_;
};

}  // namespace backend
