#pragma once
// The special categories every player is offered, and which of them each
// player completed.
//
// The catalogue lives in memory, in order, each entry as it was given (a
// malformed entry included, so the game's handling of bad content can be
// tested); a numeric "end_in" (seconds after the catalogue was loaded) becomes
// an absolute end, served as the ISO 8601 UTC text "end_time" in its place.
//
//   special_category_completions  player id, special category id, platform,
//                                 bucket, completed at; one row per pair
//
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

class Database;

class SpecialCategoryStore {
public:
    // Creates the table when the file is new.
    explicit SpecialCategoryStore(Database& db);

    // Replaces the catalogue with `list` (any JSON values), ends relative to `now`.
    // False, with the reason, when it is not a list or an "end_in" is out of range.
    bool Replace(const nlohmann::ordered_json& list, std::int64_t now, std::string& error);

    // The catalogue in order, less what ended by `now` and what the player completed.
    nlohmann::ordered_json List(const std::string& playerId, std::int64_t now);

    enum class State { Unknown, Ended, Open };
    State Find(std::int64_t id, std::int64_t now) const;

    bool Completed(const std::string& playerId, std::int64_t id);
    // Records the completion once; a repeat changes nothing.
    void Complete(const std::string& playerId, std::int64_t id, const std::string& platform, const std::string& bucket,
                  std::int64_t now);
    // Test control: the player's completions, oldest first.
    nlohmann::ordered_json Completions(const std::string& playerId);

    // "2026-01-31T18:00:00Z".
    static std::string IsoUtc(std::int64_t seconds);

private:
    struct Entry {
        nlohmann::ordered_json value;
        std::optional<std::int64_t> id;
        std::optional<std::int64_t> endAt;
    };
    Database& db_;
    std::vector<Entry> entries_;
};

}  // namespace backend
