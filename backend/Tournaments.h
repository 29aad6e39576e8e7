#pragma once
// The players' tournaments (/api/tournaments): each player runs in a field of
// 49 seeded rivals for 48 hours. A rival's score grows with the elapsed share
// of the tournament; the player ranks below rivals of equal score. Once the
// clock passes the end, the next request freezes the ranking as the finished
// tournament (sent until the player acknowledges it), moves the tier (ranks
// 1-10 up, the last 20 down) and starts the next tournament at once.
// Priorities count from 1 (the top tier) to 20 ("Bronze VII"). State is kept
// in SQLite; rewards are never paid here.
//
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {

class Database;

class TournamentStore {
public:
    static constexpr int kRivals = 49;
    static constexpr int kLowestPriority = 20;
    static constexpr int kPromoted = 10;
    static constexpr int kDemoted = 20;
    static constexpr std::int64_t kLengthSeconds = 48 * 3600;
    static constexpr std::int64_t kMaxPoints = 100000;

    explicit TournamentStore(Database& db);

    // The player's own row as a ranking shows it.
    struct Facts {
        std::string name;
        int avatar = 0;
    };

    // The player's tournament object, after starting a first one or rolling
    // an ended one over: the current tournament, and the finished one while
    // it is unacknowledged.
    nlohmann::ordered_json Info(const std::string& playerId, std::int64_t now, const Facts& facts);
    // Adds to the player's score in the current tournament (rolled over first).
    void AddPoints(const std::string& playerId, std::int64_t points, std::int64_t now, const Facts& facts);
    // The finished tournament is no longer sent; true when one was held.
    bool Acknowledge(const std::string& playerId);

    // Test control: the player's rank among the rivals (kept as the score
    // changes), the current tier and the time left. Absent values stay.
    void Arrange(const std::string& playerId, std::optional<int> rank, std::optional<int> priority,
                 std::optional<std::int64_t> endsInSeconds, std::int64_t now, const Facts& facts);

    // "2026-12-27T12:00:00Z".
    static std::string IsoTime(std::int64_t seconds);

private:
    struct Row;
    std::optional<Row> Load(const std::string& playerId);
    Row Ensure(const std::string& playerId, std::int64_t now, const Facts& facts);
    void Save(const Row& row);
    nlohmann::ordered_json Ranking(const std::string& playerId, const Row& row, std::int64_t at, const Facts& facts,
                                   int* myRank) const;

    Database& db_;
};

}  // namespace backend
