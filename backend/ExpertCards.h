#pragma once
// The players' expert records (/api/words/expert_cards), in SQLite: one row
// per player and expert name, in the order the names were first stored.
// Values are stored as sent and never added up, so a repeated request changes
// nothing further; cards themselves are granted on the device.
//
// Not thread-safe: the service serialises access; it checks the caller's
// session before it calls in.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace backend {

class Database;

class ExpertCardStore {
public:
    static constexpr size_t kMaxRecords = 100;
    static constexpr size_t kMaxProficiencies = 10;
    static constexpr size_t kMaxName = 64;
    static constexpr size_t kMaxText = 64;
    static constexpr long long kMaxCards = 1000000;

    // Creates the table when the file is new.
    explicit ExpertCardStore(Database& db);

    // {"success": true, "experts": {name: record, ...}} in stored order.
    Reply Collection(const std::string& playerId);
    // Each full record replaces the stored one of its "n".
    Reply Replace(const std::string& playerId, const nlohmann::ordered_json& experts);
    // Each change merges into the stored record of its "n" ("co", "lh", "ul"
    // replace; a "pf" entry updates the "c" of its "sc" or is appended); a
    // name not stored yet starts a record from the change.
    Reply Update(const std::string& playerId, const nlohmann::ordered_json& experts);
    // Test control: every stored record of the player gives way to these.
    Reply ReplaceAll(const std::string& playerId, const nlohmann::ordered_json& experts);

    // The "experts" list of a request body: at most kMaxRecords records, each
    // with a valid "n" and, when present, "ul" a boolean, "co" an integer of
    // 0 to kMaxCards, "lh" a short text and "pf" at most kMaxProficiencies
    // objects with digit texts "c" (and "mp") and a short text "sc". The
    // reason in `error` otherwise.
    static bool CheckRecords(const nlohmann::ordered_json& experts, std::string& error);
    static bool IsExpertName(std::string_view name);

private:
    std::optional<nlohmann::ordered_json> Stored(const std::string& playerId, const std::string& name);
    void Store(const std::string& playerId, const std::string& name, const nlohmann::ordered_json& record);

    Database& db_;
};

}  // namespace backend
