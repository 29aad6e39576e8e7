/*
 * Stores game events and each player's progress in them, and builds the event records served to a
 * player. Replace turns the relative times of a definition into absolute ones, and ListRow turns
 * them back into seconds from `now`. For some event types ListRow also mixes the player's progress
 * row into the "data" text. AddProgress and MergeProgress write those rows, which are tied to
 * events by id alone. While raw_ is set, List returns it instead of reading the table, until
 * Replace resets it.
 */
#include "backend/GameEvents.h"

#include <algorithm>
#include <vector>

#include "backend/Database.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// seq keeps the order of the given list, since ids are chosen by the caller. The three *_at
// columns are absolute times in seconds. applied_reports and extra hold JSON texts whose defaults,
// an empty list and an empty object, are what Progress expects to parse.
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

// start, end and expire are offsets in seconds from the `now` passed to Replace. By default an
// event starts at once, runs seven days and expires a day later. An unset dlc or data becomes SQL
// NULL.
struct Definition {
    std::int64_t id = 0;
    std::string type, name;
    std::int64_t timestamp = 0;
    std::int64_t start = 0, end = 7 * kDay, expire = 8 * kDay;
    bool enable = true;
    std::optional<std::string> dlc, data;
    std::int64_t unlockLevel = 0;
};

// An absent key counts as success and leaves `out` as it was, so the caller puts the default there
// before the call.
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
    // The default end follows the start that was read: a start of 86400 gives an end of 691200 and
    // an expire of 777600. Both defaults must be set before "expire" is read, because Integer
    // keeps them when the key is absent.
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
    // Null counts as absent. An object is turned into text, the form in which the column and the
    // served record carry it; a given text is kept unparsed, so the overlays have to cope with one
    // that isn't JSON.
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

// Bad text gives a null value, so callers test for the type they need and put an empty list or
// object in its place.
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
    // The whole list is read before the table is touched, so a bad definition leaves the stored
    // events as they were.
    std::vector<Definition> defs;
    for (const auto& d : events) {
        auto def = ReadDefinition(d, error);
        if (!def) return false;
        // id is the primary key, so a duplicate has to be caught here, before the old events are
        // deleted.
        for (const auto& other : defs)
            if (other.id == def->id) {
                error = "event ids must be unique";
                return false;
            }
        defs.push_back(std::move(*def));
    }
    // Progress rows stay, so an event that comes back under the same id finds the players' earlier
    // progress.
    db_.Exec("DELETE FROM game_events");
    std::int64_t seq = 0;
    for (const auto& def : defs) {
        auto st = db_.Prepare(
            "INSERT INTO game_events (id, seq, type, name, timestamp, start_at, end_at, expire_at, enable, dlc, data, "
            "unlock_level) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        st.Bind(1, def.id).Bind(2, ++seq).Bind(3, def.type).Bind(4, def.name).Bind(5, def.timestamp);
        // With `now` at 1000000 a start of -3600 is stored as 996400; ten seconds later ListRow
        // gives it as -3610.
        st.Bind(6, now + def.start).Bind(7, now + def.end).Bind(8, now + def.expire);
        st.Bind(9, static_cast<std::int64_t>(def.enable ? 1 : 0));
        if (def.dlc) st.Bind(10, *def.dlc); else st.BindNull(10);
        if (def.data) st.Bind(11, *def.data); else st.BindNull(11);
        st.Bind(12, def.unlockLevel);
        st.Run();
    }
    // Without this, List would go on returning the raw answer and the new events would not show.
    raw_.reset();
    return true;
}

namespace {
// ListRow reads these columns by position, so a new one belongs at the end, or the indexes there
// must move with it.
constexpr const char* kSelect =
    "SELECT id, type, name, timestamp, start_at, end_at, expire_at, enable, dlc, data, unlock_level FROM game_events ";
}

// Expects a row that Step has already reached and does not advance it. The times it gives are
// relative to `now` and turn negative once they have passed.
Json GameEventStore::ListRow(Statement& row, std::int64_t now, std::string_view playerId,
                             std::string_view playerName) {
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
    // The interval includes the end and excludes the expiry: with an end of 100 and an expiry of
    // 200 it holds from 100 to 199.
    record["in_expire_interval"] = end <= now && now < expire;
    // Per-type overlays of the player's progress join "data" with the events that read them.
    auto data = row.OptionalText(9);
    record["data"] = data ? Json(*data) : Json(nullptr);
    record["unlock_level"] = row.Int(10);
    // Without a player id there is no progress to look up, so the stored data is served unchanged.
    if (record["type"] == "Leaderboard" && !playerId.empty()) OverlayLeaderboard(record, end <= now, playerId, playerName);
    if ((record["type"] == "BigQuiz" || record["type"] == "StarChampionship" || record["type"] == "WeekendWorship") &&
        !playerId.empty())
        OverlayRewarded(record, playerId);
    return record;
}

namespace {

// Numbers in records may come as texts ("10"); anything else reads as `def`.
std::int64_t WholeOf(const Json& object, const char* key, std::int64_t def) {
    if (!object.is_object()) return def;
    auto it = object.find(key);
    if (it == object.end()) return def;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number()) return static_cast<std::int64_t>(it->get<double>());
    if (it->is_string()) {
        // stoll throws when there is no number or it doesn't fit, and it stops at the first
        // character it can't use. Comparing `used` with the length therefore refuses "10x", which
        // would otherwise read as 10.
        try {
            std::size_t used = 0;
            const std::string& text = it->get_ref<const std::string&>();
            std::int64_t value = std::stoll(text, &used);
            if (used == text.size()) return value;
        } catch (const std::exception&) {
        }
    }
    return def;
}

// The reward of the first tier holding `rank`; a max of -1 is open-ended.
std::int64_t TierReward(const Json& data, std::int64_t rank) {
    auto economy = data.find("economy");
    if (economy == data.end() || !economy->is_object()) return 0;
    auto tiers = economy->find("value");
    if (tiers == economy->end() || !tiers->is_array()) return 0;
    for (const auto& tier : *tiers) {
        const std::int64_t lo = WholeOf(tier, "min", 0), hi = WholeOf(tier, "max", 0);
        if (rank >= lo && (hi == -1 || rank <= hi)) return WholeOf(tier, "rew", 0);
    }
    return 0;
}

}  // namespace

void GameEventStore::OverlayLeaderboard(Json& record, bool ended, std::string_view playerId,
                                        std::string_view playerName) {
    Json data = Json::object();
    if (record["data"].is_string()) {
        Json parsed = Json::parse(record["data"].get<std::string>(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return;  // served as it stands
        data = std::move(parsed);
    }
    // A player without a progress row gets zero apples here and still appears on the board.
    // Progress prepares its own statement, so it can run while List is still stepping through the
    // events.
    const Json progress = Progress(record["id"].get<std::int64_t>(), std::string(playerId));
    const std::int64_t apples = progress["apples"].get<std::int64_t>();

    // `self` marks the player's entry, so that the rank can be found after sorting even if a
    // listed member has the same name.
    struct Entry {
        std::int64_t stats;
        Json membership;
        bool self;
    };
    std::vector<Entry> entries;
    if (auto listed = data.find("leaderboard"); listed != data.end() && listed->is_array())
        for (const auto& e : *listed) {
            if (!e.is_object()) continue;
            auto member = e.find("membership");
            entries.push_back({WholeOf(e, "stats", 0),
                               member != e.end() && member->is_object() ? *member : Json::object(), false});
        }
    entries.push_back({apples, Json{{"name", std::string(playerName)}}, true});
    // Stable: the player, added last, stays after entries with equal apples.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.stats > b.stats; });

    Json board = Json::array();
    std::int64_t rank = 0;
    // Places are consecutive even on a tie: listed scores of 30, 20 and 20 with a player at 20
    // give places 1 to 4, the player taking the fourth.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int64_t place = static_cast<std::int64_t>(i) + 1;
        if (entries[i].self) rank = place;
        board.push_back(Json{{"stats", entries[i].stats}, {"rank", place}, {"membership", entries[i].membership}});
    }
    // These keys overwrite any of the same name in the event's data, but only in the served copy;
    // the stored row keeps its original board, so the player isn't entered twice on the next read.
    data["apples"] = apples;
    data["leaderboard"] = std::move(board);
    data["rank"] = rank;
    data["index"] = rank;
    data["rewarded"] = progress["rewarded"];
    // The final keys are added only from the event's end on. The reward comes from the tiers in
    // the event's own data.
    if (ended) {
        data["final_rank"] = rank;
        data["final_reward"] = TierReward(data, rank);
    }
    record["data"] = data.dump();
}

void GameEventStore::OverlayRewarded(Json& record, std::string_view playerId) {
    Json data = Json::object();
    if (record["data"].is_string()) {
        Json parsed = Json::parse(record["data"].get<std::string>(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return;  // served as it stands
        data = std::move(parsed);
    }
    const Json progress = Progress(record["id"].get<std::int64_t>(), std::string(playerId));
    // Replaces any "progress" object in the event's data as a whole, leaving the other keys alone.
    data["progress"] = Json{{"rewarded", progress["rewarded"]}};
    record["data"] = data.dump();
}

// The raw answer takes no account of player or time. Otherwise events drop out at the moment of
// expiry, while those not yet started or disabled are still listed, with a positive "start" or a
// false "enable".
Json GameEventStore::List(std::string_view playerId, std::int64_t now, std::string_view playerName) {
    if (raw_) return *raw_;
    Json list = Json::array();
    auto st = db_.Prepare((std::string(kSelect) + "WHERE expire_at > ?1 ORDER BY seq").c_str());
    st.Bind(1, now);
    while (st.Step()) list.push_back(ListRow(st, now, playerId, playerName));
    return list;
}

// Looks the event up by id alone, so an expired event is still found, and the raw answer plays no
// part.
std::optional<Json> GameEventStore::Record(std::int64_t id, std::string_view playerId, std::int64_t now,
                                           std::string_view playerName) {
    auto st = db_.Prepare((std::string(kSelect) + "WHERE id = ?1").c_str());
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return ListRow(st, now, playerId, playerName);
}

bool GameEventStore::Exists(std::int64_t id) {
    auto st = db_.Prepare("SELECT 1 FROM game_events WHERE id = ?1");
    st.Bind(1, id);
    return st.Step();
}

// An unknown id gives 0, the same as an event without a level; Exists tells the two apart.
int GameEventStore::UnlockLevel(std::int64_t id) {
    auto st = db_.Prepare("SELECT unlock_level FROM game_events WHERE id = ?1");
    st.Bind(1, id);
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

// An UPDATE changes nothing when the row is missing, so the writers call this first. IGNORE leaves
// an existing row untouched, and a new one takes the defaults of the table.
void GameEventStore::EnsureProgress(std::int64_t id, const std::string& playerId) {
    auto st = db_.Prepare("INSERT OR IGNORE INTO game_event_progress (event_id, player_id) VALUES (?1, ?2)");
    st.Bind(1, id).Bind(2, playerId);
    st.Run();
}

// With a report id the call counts once: a repeat returns false and changes neither apples nor the
// rewarded flag. Without one, each call adds its apples again.
bool GameEventStore::AddProgress(std::int64_t id, const std::string& playerId, std::int64_t apples, bool rewarded,
                                 std::optional<std::int64_t> reportId) {
    EnsureProgress(id, playerId);
    if (reportId) {
        Json progress = Progress(id, playerId);
        Json& applied = progress["applied_reports"];
        for (const auto& seen : applied)
            if (seen.is_number_integer() && seen.get<std::int64_t>() == *reportId) return false;
        applied.push_back(*reportId);
        auto mark = db_.Prepare(
            "UPDATE game_event_progress SET applied_reports = ?3 WHERE event_id = ?1 AND player_id = ?2");
        mark.Bind(1, id).Bind(2, playerId).Bind(3, applied.dump());
        mark.Run();
    }
    // Apples are added in SQL and MAX keeps the flag once it is set: 5 apples and rewarded, plus a
    // report of 3 and not rewarded, gives 8 and still rewarded.
    auto st = db_.Prepare(
        "UPDATE game_event_progress SET apples = apples + ?3, rewarded = MAX(rewarded, ?4) "
        "WHERE event_id = ?1 AND player_id = ?2");
    st.Bind(1, id).Bind(2, playerId).Bind(3, apples).Bind(4, static_cast<std::int64_t>(rewarded ? 1 : 0));
    st.Run();
    return true;
}

// Gives a complete record even when no row exists, so callers can read its keys without testing
// for them; "stored" tells the two cases apart. The extra column appears as "data".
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

// Unlike AddProgress this sets values: "apples" replaces the count and "rewarded" may go back to
// false. Keys it doesn't know are kept under "data", and those not given keep their stored value.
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
    // The row is created only after the fields have passed, so a refused merge leaves no trace.
    // The update then writes back the whole merged record, including the parts that did not
    // change.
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
