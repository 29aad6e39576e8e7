#pragma once
// The players' unlocked portraits (/api/portrait_collections), as the game
// sends them: collection numbers ("0" to "31") to portrait numbers (0 to 63),
// one map per player in SQLite, replaced whole by every upload.
//
// Not thread-safe: the service serialises access.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {

class Database;

class PortraitCollectionStore {
public:
    static constexpr int kMaxCollection = 31;
    static constexpr int kMaxPortrait = 63;

    explicit PortraitCollectionStore(Database& db);

    // The stored map of the player; {} when none.
    nlohmann::ordered_json Read(const std::string& playerId);
    // Replaces the player's map with `collections` (already normalised).
    void Write(const std::string& playerId, const nlohmann::ordered_json& collections);

    // The map in its stored form: keys in ascending number, each array sorted
    // without duplicates. Nullopt (and why in `error`) when a key is not a
    // plain decimal number from 0 to 31 or a value is not an array of whole
    // numbers from 0 to 63.
    static std::optional<nlohmann::ordered_json> Normalise(const nlohmann::ordered_json& collections,
                                                           std::string& error);

private:
    Database& db_;
};

}  // namespace backend
