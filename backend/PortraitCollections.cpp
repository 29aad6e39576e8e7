/*
 * Turns an uploaded portrait map into one canonical form and stores it as JSON text, one row per
 * player. Normalise checks and orders the map without touching the database; Write stores what it
 * is given unchecked, so Normalise has to come first. Read gives back the stored object, or an
 * empty one when there is no usable row.
 */
#include "backend/PortraitCollections.h"

#include <algorithm>
#include <map>
#include <vector>

#include "backend/Database.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS portrait_collections (
    player_id TEXT PRIMARY KEY,
    collections TEXT NOT NULL
);
)sql";

// "0" to "31" with no sign, no leading zero and nothing else.
std::optional<int> CollectionNumber(const std::string& key) {
    // Two characters at most keep the sum below 100, so it cannot overflow.
    if (key.empty() || key.size() > 2) return std::nullopt;
    // Refusing "07" leaves each number a single spelling, so two different keys cannot mean the
    // same collection. "0" itself has one character and passes.
    if (key.size() == 2 && key[0] == '0') return std::nullopt;
    int value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > PortraitCollectionStore::kMaxCollection) return std::nullopt;
    return value;
}

}  // namespace

PortraitCollectionStore::PortraitCollectionStore(Database& db) : db_(db) { db_.Exec(kSchema); }

std::optional<Json> PortraitCollectionStore::Normalise(const Json& collections, std::string& error) {
    if (!collections.is_object()) {
        error = "\"portrait_collections\" must be an object";
        return std::nullopt;
    }
    // The map orders keys as numbers, and ordered_json keeps insertion order, so "10" and "2" come
    // out as "2", "10"; sorted as text they would stay reversed.
    std::map<int, std::vector<int>> numbered;
    for (auto it = collections.begin(); it != collections.end(); ++it) {
        auto number = CollectionNumber(it.key());
        if (!number) {
            error = "collection keys must be decimal numbers from 0 to 31";
            return std::nullopt;
        }
        if (!it.value().is_array()) {
            error = "each collection must be an array of portrait numbers";
            return std::nullopt;
        }
        // This creates the entry even when the array is empty, so a collection without portraits
        // is kept as [].
        std::vector<int>& portraits = numbered[*number];
        for (const Json& p : it.value()) {
            // The type test comes first because get throws on text. The range is checked in 64
            // bits, since 4294967296 narrowed to int could pass as 0.
            if (!p.is_number_integer() || p.get<std::int64_t>() < 0 || p.get<std::int64_t>() > kMaxPortrait) {
                error = "portrait numbers must be whole numbers from 0 to 63";
                return std::nullopt;
            }
            portraits.push_back(p.get<int>());
        }
    }
    Json out = Json::object();
    for (auto& [number, portraits] : numbered) {
        // std::unique drops only neighbouring duplicates, hence the sort: [5,3,5] becomes [3,5,5],
        // then [3,5].
        std::sort(portraits.begin(), portraits.end());
        portraits.erase(std::unique(portraits.begin(), portraits.end()), portraits.end());
        out[std::to_string(number)] = portraits;
    }
    return out;
}

Json PortraitCollectionStore::Read(const std::string& playerId) {
    Statement st = db_.Prepare("SELECT collections FROM portrait_collections WHERE player_id = ?");
    st.Bind(1, playerId);
    if (!st.Step()) return Json::object();
    Json stored = Json::parse(st.Text(0), nullptr, false);
    // Stored text that does not parse is discarded, not an object, and so also reads as {}.
    return stored.is_object() ? stored : Json::object();
}

void PortraitCollectionStore::Write(const std::string& playerId, const Json& collections) {
    db_.Prepare(
           "INSERT INTO portrait_collections (player_id, collections) VALUES (?1, ?2) "
           "ON CONFLICT(player_id) DO UPDATE SET collections = excluded.collections")
        .Bind(1, playerId)
        .Bind(2, collections.dump())
        .Run();
}

}  // namespace backend
