/*
 * Keeps a replaceable catalogue in memory and a lasting table of completions, and joins the two
 * when a player asks for the list. Replace reads each entry's id and end once and stores them
 * beside the JSON to be served, so List and Find work without parsing again. Completions are keyed
 * by player and id alone, so they outlive a Replace: an id that returns in a new catalogue stays
 * hidden from the players who completed it.
 */
#include "backend/SpecialCategories.h"

#include <ctime>

#include "backend/Database.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS special_category_completions (
    player_id TEXT NOT NULL,
    special_category_id INTEGER NOT NULL,
    platform TEXT NOT NULL,
    bucket TEXT NOT NULL,
    completed_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, special_category_id)
);
)sql";

// Relative ends are bounded so absolute ones stay far inside 64 bits and inside
// the years a date text can show.
constexpr std::int64_t kMaxOffset = 100LL * 365 * 86400;

// An id the game would read: a whole number, or the text of one.
std::optional<std::int64_t> IdOf(const Json& entry) {
    // An entry without a usable id is still listed, but Find cannot reach it and no completion can
    // hide it.
    if (!entry.is_object()) return std::nullopt;
    auto it = entry.find("id");
    if (it == entry.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        // Ten digits at most give 9,999,999,999, so the sum below cannot overflow 64 bits.
        if (text.empty() || text.size() > 10) return std::nullopt;
        std::int64_t value = 0;
        for (char c : text) {
            // Signs and spaces are refused in a text, while a negative JSON number is taken above.
            // Leading zeros are dropped: "007" gives 7.
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    }
    return std::nullopt;
}

}  // namespace

// The catalogue starts empty, so List gives an empty array until Replace succeeds.
SpecialCategoryStore::SpecialCategoryStore(Database& db) : db_(db) { db_.Exec(kSchema); }

std::string SpecialCategoryStore::IsoUtc(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Builds the new catalogue aside and swaps it in at the end, so a refused list leaves the old one
// in force.
bool SpecialCategoryStore::Replace(const Json& list, std::int64_t now, std::string& error) {
    if (!list.is_array()) {
        error = "\"special_categories\" must be a list";
        return false;
    }
    std::vector<Entry> entries;
    for (const auto& value : list) {
        Entry entry;
        entry.id = IdOf(value);
        if (value.is_object()) {
            auto end = value.find("end_in");
            if (end != value.end() && end->is_number()) {
                // A fraction such as 1.5 is refused before the range is looked at. Negative
                // offsets are allowed and make an entry that has already ended.
                if (!end->is_number_integer() || end->get<std::int64_t>() < -kMaxOffset ||
                    end->get<std::int64_t>() > kMaxOffset) {
                    error = "\"end_in\" must be a whole number of seconds within 100 years";
                    return false;
                }
                // With now 1,000 and "end_in" 60 the end is 1,060, served as
                // "1970-01-01T00:17:40Z".
                entry.endAt = now + end->get<std::int64_t>();
                // Served as the end time text in the same place.
                Json served = Json::object();
                // Copies key by key because ordered_json keeps insertion order; erasing and adding
                // would move the end to the back.
                for (auto it = value.begin(); it != value.end(); ++it) {
                    if (it.key() == "end_in")
                        served["end_time"] = IsoUtc(*entry.endAt);
                    else
                        served[it.key()] = it.value();
                }
                entry.value = std::move(served);
                entries.push_back(std::move(entry));
                continue;
            }
        }
        // Entries that are not objects, or whose "end_in" is absent or not a number, are kept
        // unchanged and never end.
        entry.value = value;
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    return true;
}

Json SpecialCategoryStore::List(const std::string& playerId, std::int64_t now) {
    Json list = Json::array();
    for (const auto& entry : entries_) {
        // An entry is gone from the very second of its end, as in Find. Testing this first also
        // saves the completion query.
        if (entry.endAt && *entry.endAt <= now) continue;
        if (entry.id && Completed(playerId, *entry.id)) continue;
        list.push_back(entry.value);
    }
    return list;
}

SpecialCategoryStore::State SpecialCategoryStore::Find(std::int64_t id, std::int64_t now) const {
    for (const auto& entry : entries_)
        if (entry.id && *entry.id == id) return entry.endAt && *entry.endAt <= now ? State::Ended : State::Open;
    return State::Unknown;
}

bool SpecialCategoryStore::Completed(const std::string& playerId, std::int64_t id) {
    auto st = db_.Prepare(
        "SELECT 1 FROM special_category_completions WHERE player_id = ?1 AND special_category_id = ?2");
    st.Bind(1, playerId).Bind(2, id);
    return st.Step();
}

void SpecialCategoryStore::Complete(const std::string& playerId, std::int64_t id, const std::string& platform,
                                    const std::string& bucket, std::int64_t now) {
    // The primary key on player and id makes a repeat a no-op, so the platform, bucket and time of
    // the first completion stay.
    auto st = db_.Prepare(
        "INSERT OR IGNORE INTO special_category_completions (player_id, special_category_id, platform, bucket, "
        "completed_at) VALUES (?1, ?2, ?3, ?4, ?5)");
    st.Bind(1, playerId).Bind(2, id).Bind(3, platform).Bind(4, bucket).Bind(5, now);
    st.Run();
}

Json SpecialCategoryStore::Completions(const std::string& playerId) {
    // rowid settles completions of the same second in the order they were inserted.
    auto st = db_.Prepare(
        "SELECT special_category_id, platform, bucket, completed_at FROM special_category_completions "
        "WHERE player_id = ?1 ORDER BY completed_at, rowid");
    st.Bind(1, playerId);
    Json list = Json::array();
    while (st.Step())
        list.push_back(Json{{"special_category_id", st.Int(0)},
                            {"platform", st.Text(1)},
                            {"bucket", st.Text(2)},
                            {"completed_at", st.Int(3)}});
    return list;
}

}  // namespace backend
