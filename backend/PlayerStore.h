#pragma once
// Players and the awards and notices waiting for their next sync, in SQLite.
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

class Database;

struct PlayerRow {
    std::string id;
    std::string device;   // the device that created the player; only it may act on it
    std::string support;  // the support code shown to the player
    std::string bucket;
    nlohmann::ordered_json record = nlohmann::ordered_json::object();  // the "user" object
    nlohmann::ordered_json deviceProperties = nlohmann::ordered_json::object();
    std::optional<std::string> fbAuid;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
};

struct PendingItem {
    std::int64_t seq = 0;
    std::string kind;  // "award" or "notice"
    nlohmann::ordered_json body;
};

class PlayerStore {
public:
    // Creates the schema when the file is new.
    explicit PlayerStore(Database& db);

    std::optional<PlayerRow> Find(const std::string& id);
    bool IdTaken(const std::string& id);
    bool SupportTaken(const std::string& support);
    void Insert(const PlayerRow& row);
    void Update(const PlayerRow& row);

    void AddPending(const std::string& playerId, const std::string& kind, const nlohmann::ordered_json& body);
    std::vector<PendingItem> Pending(const std::string& playerId);
    void RemovePending(const std::string& playerId, std::int64_t uptoSeq);

    // Testers see their experiment assignments (the debug pages of a test device).
    void SetTester(const std::string& playerId, bool tester);
    bool IsTester(const std::string& playerId);
    // That the player's social-network credentials arrived, and when; the
    // credentials themselves are never kept.
    void MarkSocialCredentials(const std::string& playerId, std::int64_t now);
    bool HasSocialCredentials(const std::string& playerId);

private:
    Database& db_;
};

}  // namespace backend
