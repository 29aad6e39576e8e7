#include "backend/GameEvents.h"

#include "backend/Database.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS game_events (
    id INTEGER PRIMARY KEY,
    seq INTEGER NOT NULL,
    type TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    timestamp INTEGER NOT NULL DEFAULT 0,
    start_at INTEGER NOT NULL,
    end_at INTEGER NOT NULL,
    expire_at INTEGER NOT NULL,
    enable INTEGER NOT NULL DEFAULT 1,
    dlc TEXT,
    data TEXT,
    unlock_level INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS game_event_progress (
    event_id INTEGER NOT NULL,
    player_id TEXT NOT NULL,
    apples INTEGER NOT NULL DEFAULT 0,
    rewarded INTEGER NOT NULL DEFAULT 0,
    applied_reports TEXT NOT NULL DEFAULT '[]',
    extra TEXT NOT NULL DEFAULT '{}',
    PRIMARY KEY (event_id, player_id)
);
)sql";

constexpr std::int64_t kDay = 86400;
// Relative times are bounded so absolute ones stay far inside 64 bits.
constexpr std::int64_t kMaxOffset = 100LL * 365 * kDay;

struct Definition {
    std::int64_t id = 0;
    std::string type, name;
    std::int64_t timestamp = 0;
    std::int64_t start = 0, end = 7 * kDay, expire = 8 * kDay;
    bool enable = true;
    std::optional<std::string> dlc, data;
    std::int64_t unlockLevel = 0;
};

bool Integer(const Json& d, const char* key, std::int64_t& out, std::int64_t lo, std::int64_t hi,
             std::string& error) {
    auto it = d.find(key);
    if (it == d.end()) return true;
    if (!it->is_number_integer() || it->get<std::int64_t>() < lo || it->get<std::int64_t>() > hi) {
        error = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    out = it->get<std::int64_t>();
    return true;
}

bool Text(const Json& d, const char* key, std::string& out, std::string& error) {
    auto it = d.find(key);
    if (it == d.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

std::optional<Definition> ReadDefinition(const Json& d, std::string& error) {
    if (!d.is_object()) {
        error = "each event must be a JSON object";
        return std::nullopt;
    }
    Definition def;
    if (!d.contains("id")) {
        error = "each event needs an \"id\"";
        return std::nullopt;
    }
    bool hasEnd = d.contains("end");
    if (!Integer(d, "id", def.id, 1, 2147483647, error) || !Text(d, "type", def.type, error) ||
        !Text(d, "name", def.name, error) || !Integer(d, "timestamp", def.timestamp, -2147483648LL, 2147483647, error) ||
        !Integer(d, "start", def.start, -kMaxOffset, kMaxOffset, error) ||
        !Integer(d, "end", def.end, -kMaxOffset, kMaxOffset, error) ||
        !Integer(d, "unlock_level", def.unlockLevel, 0, 1000000, error))
        return std::nullopt;
    if (!hasEnd) def.end = def.start + 7 * kDay;
    def.expire = def.end + kDay;
    if (!Integer(d, "expire", def.expire, -kMaxOffset, kMaxOffset, error)) return std::nullopt;
    if (auto it = d.find("enable"); it != d.end()) {
        if (!it->is_boolean()) {
            error = "\"enable\" must be true or false";
            return std::nullopt;
        }
        def.enable = it->get<bool>();
    }
    if (auto it = d.find("dlc"); it != d.end() && !it->is_null()) {
        if (!it->is_string()) {
            error = "\"dlc\" must be a text or null";
            return std::nullopt;
        }
        def.dlc = it->get<std::string>();
    }
    if (auto it = d.find("data"); it != d.end() && !it->is_null()) {
        if (it->is_object())
            def.data = it->dump();
        else if (it->is_string())
            def.data = it->get<std::string>();
        else {
            error = "\"data\" must be a JSON object or a text";
            return std::nullopt;
        }
    }
    return def;
}

Json Document(const std::string& text, const char* what) {
    auto value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        engine::Log::Error(std::string("backend: stored ") + what + " does not parse; reading it as empty");
        return Json();
    }
    return value;
}

}  // namespace

GameEventStore::GameEventStore(Database& db) : db_(db) { db_.Exec(kSchema); }

bool GameEventStore::Replace(const Json& events, std::int64_t now, std::string& error) {
    if (!events.is_array()) {
        error = "\"events\" must be a list";
        return false;
    }
    std::vector<Definition> defs;
    for (const auto& d : events) {
        auto def = ReadDefinition(d, error);
        if (!def) return false;
        for (const auto& other : defs)
            if (other.id == def->id) {
                error = "event ids must be unique";
                return false;
            }
        defs.push_back(std::move(*def));
    }
    db_.Exec("DELETE FROM game_events");
    std::int64_t seq = 0;
    for (const auto& def : defs) {
        auto st = db_.Prepare(
            "INSERT INTO game_events (id, seq, type, name, timestamp, start_at, end_at, expire_at, enable, dlc, data, "
            "unlock_level) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        st.Bind(1, def.id).Bind(2, ++seq).Bind(3, def.type).Bind(4, def.name).Bind(5, def.timestamp);
        st.Bind(6, now + def.start).Bind(7, now + def.end).Bind(8, now + def.expire);
        st.Bind(9, static_cast<std::int64_t>(def.enable ? 1 : 0));
        if (def.dlc) st.Bind(10, *def.dlc); else st.BindNull(10);
        if (def.data) st.Bind(11, *def.data); else st.BindNull(11);
        st.Bind(12, def.unlockLevel);
        st.Run();
    }
    raw_.reset();
    return true;
}

namespace {
constexpr const char* kSelect =
    "SELECT id, type, name, timestamp, start_at, end_at, expire_at, enable, dlc, data, unlock_level FROM game_events ";
}

Json GameEventStore::ListRow(Statement& row, std::int64_t now) {
    const std::int64_t end = row.Int(5), expire = row.Int(6);
    Json record;
    record["id"] = row.Int(0);
    record["timestamp"] = row.Int(3);
    record["start"] = row.Int(4) - now;
    record["end"] = end - now;
    record["expire"] = expire - now;
    record["type"] = row.Text(1);
    record["name"] = row.Text(2);
    record["enable"] = row.Int(7) != 0;
    auto dlc = row.OptionalText(8);
    record["dlc"] = dlc ? Json(*dlc) : Json(nullptr);
    record["in_expire_interval"] = end <= now && now < expire;
    // Per-type overlays of the player's progress join "data" with the events that read them.
    auto data = row.OptionalText(9);
    record["data"] = data ? Json(*data) : Json(nullptr);
    record["unlock_level"] = row.Int(10);
    return record;
}

Json GameEventStore::List(std::string_view /*playerId*/, std::int64_t now) {
    if (raw_) return *raw_;
    Json list = Json::array();
    auto st = db_.Prepare((std::string(kSelect) + "WHERE expire_at > ?1 ORDER BY seq").c_str());
    st.Bind(1, now);
    while (st.Step()) list.push_back(ListRow(st, now));
    return list;
}

std::optional<Json> GameEventStore::Record(std::int64_t id, std::string_view /*playerId*/, std::int64_t now) {
    auto st = db_.Prepare((std::string(kSelect) + "WHERE id = ?1").c_str());
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return ListRow(st, now);
}

bool GameEventStore::Exists(std::int64_t id) {
    auto st = db_.Prepare("SELECT 1 FROM game_events WHERE id = ?1");
    st.Bind(1, id);
    return st.Step();
}

int GameEventStore::UnlockLevel(std::int64_t id) {
    auto st = db_.Prepare("SELECT unlock_level FROM game_events WHERE id = ?1");
    st.Bind(1, id);
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

void GameEventStore::EnsureProgress(std::int64_t id, const std::string& playerId) {
    auto st = db_.Prepare("INSERT OR IGNORE INTO game_event_progress (event_id, player_id) VALUES (?1, ?2)");
    st.Bind(1, id).Bind(2, playerId);
    st.Run();
}

void GameEventStore::AddProgress(std::int64_t id, const std::string& playerId, std::int64_t apples, bool rewarded) {
    EnsureProgress(id, playerId);
    auto st = db_.Prepare(
        "UPDATE game_event_progress SET apples = apples + ?3, rewarded = MAX(rewarded, ?4) "
        "WHERE event_id = ?1 AND player_id = ?2");
    st.Bind(1, id).Bind(2, playerId).Bind(3, apples).Bind(4, static_cast<std::int64_t>(rewarded ? 1 : 0));
    st.Run();
}

Json GameEventStore::Progress(std::int64_t id, const std::string& playerId) {
    auto st = db_.Prepare(
        "SELECT apples, rewarded, applied_reports, extra FROM game_event_progress WHERE event_id = ?1 AND player_id = ?2");
    st.Bind(1, id).Bind(2, playerId);
    Json progress{{"event_id", id}, {"player_id", playerId}, {"stored", false}, {"apples", 0},
                  {"rewarded", false}, {"applied_reports", Json::array()}, {"data", Json::object()}};
    if (!st.Step()) return progress;
    progress["stored"] = true;
    progress["apples"] = st.Int(0);
    progress["rewarded"] = st.Int(1) != 0;
    Json reports = Document(st.Text(2), "applied report ids");
    progress["applied_reports"] = reports.is_array() ? reports : Json::array();
    Json extra = Document(st.Text(3), "event progress data");
    progress["data"] = extra.is_object() ? extra : Json::object();
    return progress;
}

bool GameEventStore::MergeProgress(std::int64_t id, const std::string& playerId, const Json& fields,
                                   std::string& error) {
    Json progress = Progress(id, playerId);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (key == "apples") {
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0) {
                error = "\"apples\" must be a whole number of at least 0";
                return false;
            }
            progress["apples"] = it->get<std::int64_t>();
        } else if (key == "rewarded") {
            if (!it->is_boolean()) {
                error = "\"rewarded\" must be true or false";
                return false;
            }
            progress["rewarded"] = it->get<bool>();
        } else if (key == "applied_reports") {
            if (!it->is_array()) {
                error = "\"applied_reports\" must be a list";
                return false;
            }
            progress["applied_reports"] = *it;
        } else {
            progress["data"][key] = *it;
        }
    }
    EnsureProgress(id, playerId);
    auto st = db_.Prepare(
        "UPDATE game_event_progress SET apples = ?3, rewarded = ?4, applied_reports = ?5, extra = ?6 "
        "WHERE event_id = ?1 AND player_id = ?2");
    st.Bind(1, id).Bind(2, playerId).Bind(3, progress["apples"].get<std::int64_t>());
    st.Bind(4, static_cast<std::int64_t>(progress["rewarded"].get<bool>() ? 1 : 0));
    st.Bind(5, progress["applied_reports"].dump()).Bind(6, progress["data"].dump());
    st.Run();
    return true;
}

}  // namespace backend
