#pragma once
// The live-event schedule and each player's progress in it, in SQLite.
// Times are absolute seconds on the server clock; answers give them relative
// to the server's now, as the game reads them.
//
//   game_events          id, type, name, timestamp, start/end/expire, enable,
//                        dlc, data (JSON text), unlock_level
//   game_event_progress  event id, player id, apples, rewarded, applied
//                        report ids, extra data (JSON object text)
//
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace backend {

class Database;
class Statement;

class GameEventStore {
public:
    // Creates the tables when the file is new.
    explicit GameEventStore(Database& db);

    // Replaces the schedule with `events` (a list of definitions with times
    // relative to `now`): "id" (required), "type", "name", "timestamp",
    // "start", "end", "expire", "enable", "dlc", "data" (an object, kept as
    // its text, or a text kept as it is), "unlock_level". False, with the
    // reason, when a definition is malformed; the old schedule then stays.
    bool Replace(const nlohmann::ordered_json& events, std::int64_t now, std::string& error);
    // Records served as they stand in place of the schedule (malformed-record
    // tests); none serves the schedule again.
    void SetRaw(std::optional<nlohmann::ordered_json> records) { raw_ = std::move(records); }

    // The records whose expiry is after `now`, for the player (empty: none).
    // A "Leaderboard" record's data carries the player's overlay: "apples",
    // "leaderboard" (the listed entries and the player, ranked by apples, the
    // player after equal entries), "rank", "index", "rewarded", and after the
    // end "final_rank" and "final_reward" (the tier reward of its economy).
    // `playerName` names the player's entry. A "BigQuiz", "StarChampionship" or "WeekendWorship" record's data
    // carries "progress": {"rewarded": the player's flag}.
    nlohmann::ordered_json List(std::string_view playerId, std::int64_t now, std::string_view playerName = "Player");
    // One record as the listing gives it; none for an unknown id.
    std::optional<nlohmann::ordered_json> Record(std::int64_t id, std::string_view playerId, std::int64_t now,
                                                 std::string_view playerName = "Player");
    bool Exists(std::int64_t id);
    int UnlockLevel(std::int64_t id);

    // Adds apples (>= 0) and keeps a reward flag once set. A `reportId`
    // already applied for this player and event adds nothing (a resent
    // report); false then.
    bool AddProgress(std::int64_t id, const std::string& playerId, std::int64_t apples, bool rewarded,
                     std::optional<std::int64_t> reportId = std::nullopt);

    // Test control: the stored progress, and a merge of keys into it
    // ("apples", "rewarded", "applied_reports" set; other keys go to its data).
    nlohmann::ordered_json Progress(std::int64_t id, const std::string& playerId);
    bool MergeProgress(std::int64_t id, const std::string& playerId, const nlohmann::ordered_json& fields,
                       std::string& error);

private:
    nlohmann::ordered_json ListRow(Statement& row, std::int64_t now, std::string_view playerId,
                                   std::string_view playerName);
    // The player's reward flag as "progress": {"rewarded": ...} in "data".
    void OverlayRewarded(nlohmann::ordered_json& record, std::string_view playerId);
    void OverlayLeaderboard(nlohmann::ordered_json& record, bool ended, std::string_view playerId,
                            std::string_view playerName);
    void EnsureProgress(std::int64_t id, const std::string& playerId);

    Database& db_;
    std::optional<nlohmann::ordered_json> raw_;
};

}  // namespace backend
