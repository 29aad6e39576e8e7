/*
 * Keeps expert records as JSON texts in SQLite and checks the lists that come in. CheckRecords is
 * the gate: Replace, Update and ReplaceAll read "n", and Update also "c" and "sc", without testing
 * them, so a list has to pass it first. These three write through Store, one row per record, and
 * Collection reads the rows back in rowid order. The checks report failure by returning false with
 * the reason in `error`.
 */
#include "backend/ExpertCards.h"

#include <cctype>

#include "backend/Database.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The composite key is what the upsert in Store conflicts on. Collection sorts by SQLite's
// implicit rowid, so the table can't become WITHOUT ROWID.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS expert_cards (
    player_id TEXT NOT NULL,
    name TEXT NOT NULL,
    record TEXT NOT NULL,
    PRIMARY KEY (player_id, name)
);
)sql";

// Counts travel as texts, so "12" passes and the number 12 does not. Nine digits at most keep the
// value, 999999999 at the largest, within a 32-bit int.
bool IsDigitText(const Json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > 9) return false;
    // The bytes are taken as unsigned because isdigit is undefined for the negative values a plain
    // char can give for non-ASCII text.
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

bool IsShortText(const Json& value, size_t limit) {
    return value.is_string() && value.get_ref<const std::string&>().size() <= limit;
}

bool CheckProficiencies(const Json& list, std::string& error) {
    if (!list.is_array() || list.size() > ExpertCardStore::kMaxProficiencies) {
        error = "\"pf\" must be a list of at most " + std::to_string(ExpertCardStore::kMaxProficiencies) + " objects";
        return false;
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            error = "each \"pf\" entry must be a JSON object";
            return false;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "c" || key == "mp") {
                if (!IsDigitText(it.value())) {
                    error = "\"" + key + "\" must be a text of digits";
                    return false;
                }
            } else if (key == "sc") {
                if (!IsShortText(it.value(), ExpertCardStore::kMaxText) || it.value().get_ref<const std::string&>().empty()) {
                    error = "\"sc\" must be a text of 1 to " + std::to_string(ExpertCardStore::kMaxText) + " characters";
                    return false;
                }
            } else {
                error = "unknown \"pf\" key \"" + key + "\"";
                return false;
            }
        }
        // Presence is tested after the loop, which sees only keys that exist: {"c": "3"} gets
        // through it and is refused here for want of "sc".
        if (!entry.contains("sc") || !entry.contains("c")) {
            error = "each \"pf\" entry needs \"c\" and \"sc\"";
            return false;
        }
    }
    return true;
}

bool CheckRecord(const Json& record, std::string& error) {
    if (!record.is_object()) {
        error = "each expert record must be a JSON object";
        return false;
    }
    auto n = record.find("n");
    if (n == record.end() || !n->is_string() || !ExpertCardStore::IsExpertName(n->get_ref<const std::string&>())) {
        error = "\"n\" must be 1 to 64 letters, digits, blanks, dots or dashes";
        return false;
    }
    // An unknown key is an error because Replace stores the record whole and would keep it.
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "n") continue;
        if (key == "ul") {
            if (!v.is_boolean()) {
                error = "\"ul\" must be true or false";
                return false;
            }
        } else if (key == "co") {
            // An unsigned value above the signed range wraps to a negative long long
            // (18446744073709551615 becomes -1), so the lower bound refuses it too.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > ExpertCardStore::kMaxCards) {
                error = "\"co\" must be a whole number from 0 to 1000000";
                return false;
            }
        } else if (key == "lh") {
            if (!IsShortText(v, ExpertCardStore::kMaxText)) {
                error = "\"lh\" must be a text of at most 64 characters";
                return false;
            }
        } else if (key == "pf") {
            if (!CheckProficiencies(v, error)) return false;
        } else {
            error = "unknown expert key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

// Parsing without exceptions yields a discarded value on bad text, so a damaged row loses its own
// content but doesn't stop Collection from listing the others.
Json Document(const std::string& text) {
    auto value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        engine::Log::Error("backend: a stored expert record is not a JSON object; reading it as empty");
        return Json::object();
    }
    return value;
}

}  // namespace

ExpertCardStore::ExpertCardStore(Database& db) : db_(db) { db_.Exec(kSchema); }

bool ExpertCardStore::IsExpertName(std::string_view name) {
    if (name.empty() || name.size() > kMaxName) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != ' ' && c != '.' && c != '-') return false;
    return true;
}

bool ExpertCardStore::CheckRecords(const Json& experts, std::string& error) {
    if (!experts.is_array()) {
        error = "\"experts\" must be a list";
        return false;
    }
    if (experts.size() > kMaxRecords) {
        error = "at most " + std::to_string(kMaxRecords) + " expert records per request";
        return false;
    }
    // Stops at the first bad record, whose reason stays in `error`. An empty list passes.
    for (const Json& record : experts)
        if (!CheckRecord(record, error)) return false;
    return true;
}

// Nullopt means there is no row, which Update takes as the sign to start a new record; a row that
// can't be read gives an empty object instead.
std::optional<Json> ExpertCardStore::Stored(const std::string& playerId, const std::string& name) {
    Statement st = db_.Prepare("SELECT record FROM expert_cards WHERE player_id = ?1 AND name = ?2");
    st.Bind(1, playerId).Bind(2, name);
    if (!st.Step()) return std::nullopt;
    return Document(st.Text(0));
}

void ExpertCardStore::Store(const std::string& playerId, const std::string& name, const Json& record) {
    // The upsert keeps the row (and so its place in the stored order).
    Statement st = db_.Prepare(
        "INSERT INTO expert_cards (player_id, name, record) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player_id, name) DO UPDATE SET record = excluded.record");
    st.Bind(1, playerId).Bind(2, name).Bind(3, engine::Dump(record));
    st.Run();
}

Reply ExpertCardStore::Collection(const std::string& playerId) {
    Json experts = Json::object();
    Statement st = db_.Prepare("SELECT name, record FROM expert_cards WHERE player_id = ?1 ORDER BY rowid");
    st.Bind(1, playerId);
    while (st.Step()) experts[st.Text(0)] = Document(st.Text(1));
    return Reply{200, engine::Dump(Json{{"success", true}, {"experts", std::move(experts)}})};
}

Reply ExpertCardStore::Replace(const std::string& playerId, const Json& experts) {
    // When a name occurs twice in the list, the later record wins but keeps the place the first
    // one took.
    for (const Json& record : experts) Store(playerId, record["n"].get<std::string>(), record);
    return Reply{200, engine::Dump(Json{{"success", true}})};
}

// Each change is stored before the next one is read, so two changes to the same name in one list
// build on each other.
Reply ExpertCardStore::Update(const std::string& playerId, const Json& experts) {
    for (const Json& change : experts) {
        const std::string name = change["n"].get<std::string>();
        Json record = Stored(playerId, name).value_or(Json{{"n", name}});
        for (const char* key : {"co", "lh", "ul"})
            if (auto it = change.find(key); it != change.end()) record[key] = *it;
        if (auto pf = change.find("pf"); pf != change.end()) {
            // Creates "pf" as null when absent, which the next line turns into a list.
            // ordered_json holds its members in a vector, so adding another key to `record` while
            // `list` is in use would leave the reference dangling.
            Json& list = record["pf"];
            if (!list.is_array()) list = Json::array();
            for (const Json& entry : *pf) {
                bool matched = false;
                // With {"sc": "a", "c": "3"} stored, the entries a/"5" and b/"1" set a to "5" and
                // append b. The count is set, not added, so sending the same change again has no
                // further effect.
                for (Json& stored : list)
                    if (stored.is_object() && stored.value("sc", std::string()) == entry["sc"].get<std::string>()) {
                        stored["c"] = entry["c"];
                        matched = true;
                        break;
                    }
                if (!matched) list.push_back(entry);
            }
        }
        Store(playerId, name, record);
    }
    return Reply{200, engine::Dump(Json{{"success", true}})};
}

// Dropping the rows first also resets the order to that of the new list. An empty list leaves the
// player with no records.
Reply ExpertCardStore::ReplaceAll(const std::string& playerId, const Json& experts) {
    Statement clear = db_.Prepare("DELETE FROM expert_cards WHERE player_id = ?1");
    clear.Bind(1, playerId);
    clear.Run();
    return Replace(playerId, experts);
}

}  // namespace backend
