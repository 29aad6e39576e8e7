/*
 * Runs a tournament for each player against made-up rivals and stores one database row per player.
 * Rivals are not stored: Ranking recomputes their scores from a seed and the share of time that
 * has passed. There is no timer; Ensure, called by Info, AddPoints and Arrange, closes an ended
 * tournament on the next access, keeps its result, moves the tier and starts another. The kept
 * result stays in Info until Acknowledge clears it.
 */
#include "backend/Tournaments.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "backend/Database.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// "last" holds the finished tournament as JSON text, or NULL when there is none to show; an
// arranged_rank of 0 means no arrangement.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS tournaments (
    player_id TEXT PRIMARY KEY,
    seq INTEGER NOT NULL,
    tier_priority INTEGER NOT NULL,
    started_at INTEGER NOT NULL,
    ends_at INTEGER NOT NULL,
    score INTEGER NOT NULL DEFAULT 0,
    arranged_rank INTEGER NOT NULL DEFAULT 0,
    last TEXT
);
)sql";

// Must hold kRivals names. A shorter list still compiles but leaves null pointers at the end,
// which Ranking would turn into strings.
constexpr const char* kRivalNames[TournamentStore::kRivals] = {
    "Quizzy Owl",     "Trivia Tern",   "Clever Clam",    "Brainy Bee",     "Witty Walrus",   "Sharp Shrew",
    "Bright Bunny",   "Smart Stork",   "Nimble Newt",    "Keen Koala",     "Savvy Seal",     "Plucky Panda",
    "Jolly Jay",      "Canny Crow",    "Daring Dingo",   "Merry Mole",     "Lively Lark",    "Rapid Robin",
    "Gusty Gull",     "Peppy Puffin",  "Snappy Snail",   "Brave Beaver",   "Crafty Cat",     "Dapper Duck",
    "Eager Eel",      "Fancy Fox",     "Gentle Goose",   "Happy Hare",     "Idle Ibis",      "Jazzy Jackal",
    "Kind Kiwi",      "Lucky Lemur",   "Mighty Moose",   "Noble Narwhal",  "Odd Ocelot",     "Proud Pony",
    "Quick Quail",    "Rusty Raven",   "Sunny Sloth",    "Tidy Toad",      "Upbeat Urchin",  "Vivid Vole",
    "Wise Wombat",    "Zesty Zebra",   "Bold Bison",     "Cosy Cod",       "Dreamy Dove",    "Fuzzy Ferret",
    "Breezy Badger"};

// A stable mix of the player, the tournament and the rival.
std::uint64_t Seed(const std::string& playerId, std::int64_t seq, int rival) {
    // Depends on nothing but its arguments, so a rival keeps its name, avatar and final score from
    // one call to the next. Changing a constant or the order of mixing would alter the standings
    // of tournaments already running.
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ULL;
        h ^= h >> 29;
    };
    for (unsigned char c : playerId) mix(c);
    // The sequence number gives the same rival a new seed in each tournament.
    mix(static_cast<std::uint64_t>(seq) + 0x9e37);
    mix(static_cast<std::uint64_t>(rival) + 0x51ed);
    return h;
}

struct Entry {
    std::string name;
    int avatar = 0;
    std::int64_t score = 0;
    bool me = false;
};

}  // namespace

// The defaults describe a new player's first tournament, which starts in the lowest tier.
struct TournamentStore::Row {
    std::string playerId;
    std::int64_t seq = 1;
    int priority = kLowestPriority;
    std::int64_t startedAt = 0;
    std::int64_t endsAt = 0;
    std::int64_t score = 0;
    int arrangedRank = 0;
    std::optional<std::string> last;
};

// Creates the table before any other method can prepare a statement on it.
TournamentStore::TournamentStore(Database& db) : db_(db) { db_.Exec(kSchema); }

// Always UTC, in line with the "Z" it writes: 0 gives "1970-01-01T00:00:00Z".
std::string TournamentStore::IsoTime(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::optional<TournamentStore::Row> TournamentStore::Load(const std::string& playerId) {
    // The indexes read below follow this column order, so a column added in the middle shifts
    // them.
    Statement st = db_.Prepare(
        "SELECT seq, tier_priority, started_at, ends_at, score, arranged_rank, last FROM tournaments WHERE player_id = ?");
    st.Bind(1, playerId);
    if (!st.Step()) return std::nullopt;
    Row row;
    row.playerId = playerId;
    row.seq = st.Int(0);
    row.priority = static_cast<int>(st.Int(1));
    row.startedAt = st.Int(2);
    row.endsAt = st.Int(3);
    row.score = st.Int(4);
    row.arrangedRank = static_cast<int>(st.Int(5));
    row.last = st.OptionalText(6);
    return row;
}

// Inserts or overwrites the player's whole row. The numbered parameters appear in both halves of
// the statement, so each is bound once.
void TournamentStore::Save(const Row& row) {
    Statement st = db_.Prepare(
        "INSERT INTO tournaments (player_id, seq, tier_priority, started_at, ends_at, score, arranged_rank, last) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(player_id) DO UPDATE SET seq = ?2, tier_priority = ?3, "
        "started_at = ?4, ends_at = ?5, score = ?6, arranged_rank = ?7, last = ?8");
    st.Bind(1, row.playerId).Bind(2, row.seq).Bind(3, std::int64_t(row.priority)).Bind(4, row.startedAt);
    st.Bind(5, row.endsAt).Bind(6, row.score).Bind(7, std::int64_t(row.arrangedRank));
    // Binds NULL explicitly so that an acknowledged result is erased from an existing row.
    if (row.last)
        st.Bind(8, *row.last);
    else
        st.BindNull(8);
    st.Run();
}

Json TournamentStore::Ranking(const std::string& playerId, const Row& row, std::int64_t at, const Facts& facts,
                              int* myRank) const {
    // At least 1, so a tournament that ends when it starts does not divide by zero.
    const double length = static_cast<double>(std::max<std::int64_t>(1, row.endsAt - row.startedAt));
    // Rivals gain points evenly over time: one with 220 for the full length shows 110 at the
    // halfway point. The clamp stops them from going below zero or past their full score.
    const double share = std::clamp(static_cast<double>(at - row.startedAt) / length, 0.0, 1.0);
    std::vector<Entry> rivals;
    for (int i = 0; i < kRivals; ++i) {
        const std::uint64_t seed = Seed(playerId, row.seq, i);
        // A full tournament's points: 20 to 419.
        const std::int64_t full = 20 + static_cast<std::int64_t>(seed % 400);
        rivals.push_back({kRivalNames[i], static_cast<int>((seed >> 20) % 25),
                          static_cast<std::int64_t>(static_cast<double>(full) * share), false});
    }
    std::stable_sort(rivals.begin(), rivals.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (row.arrangedRank > 0) {
        // Test control: the rivals fall around the player so that it holds the arranged rank.
        const int above = std::min(row.arrangedRank - 1, kRivals);
        for (int i = 0; i < kRivals; ++i) {
            if (i < above)
                rivals[size_t(i)].score = row.score + (above - i);
            else
                rivals[size_t(i)].score = std::max<std::int64_t>(0, std::min(rivals[size_t(i)].score, row.score - 1));
        }
    }
    std::vector<Entry> field = rivals;
    // Added after the rivals because the stable sort keeps that order on equal scores. At the very
    // start, when everyone has 0, the player is therefore last.
    field.push_back({facts.name, facts.avatar, row.score, true});
    // The player ranks below rivals of equal score: it was added last.
    std::stable_sort(field.begin(), field.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    Json rows = Json::array();
    for (size_t i = 0; i < field.size(); ++i) {
        const Entry& e = field[i];
        // Ranks are positions, so equal scores still get different ranks.
        Json r{{"name", e.name},     {"score", e.score},     {"avatar_id", e.avatar}, {"use_fb_pic", false},
               {"rank", int(i) + 1}, {"portrait_id", nullptr}, {"fb_id", nullptr}};
        if (e.me) {
            r["is_me"] = true;
            // Ensure needs the rank to move the tier; Info passes null.
            if (myRank) *myRank = int(i) + 1;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Returns the row of the tournament running at now, creating or renewing it if needed, and saves
// what it changes. Callers must use the returned row, as an older one may describe the finished
// tournament.
TournamentStore::Row TournamentStore::Ensure(const std::string& playerId, std::int64_t now, const Facts& facts) {
    std::optional<Row> loaded = Load(playerId);
    if (!loaded) {
        Row row;
        row.playerId = playerId;
        row.startedAt = now;
        row.endsAt = now + kLengthSeconds;
        Save(row);
        return row;
    }
    Row row = std::move(*loaded);
    // The end time itself already counts as ended.
    if (now < row.endsAt) return row;
    // Ended: freeze the ranking as the finished tournament, move the tier, start the next one.
    int rank = 0;
    // Ranks at the end time rather than now, so a player who returns late gets the same standings.
    Json rankings = Ranking(playerId, row, row.endsAt, facts, &rank);
    const int count = static_cast<int>(rankings.size());
    Json last{{"last_tier_priority", row.priority},
              {"last_rank", rank},
              {"last_score", row.score},
              {"last_rankings", std::move(rankings)}};
    // Tier 1 is the top, so promotion lowers the number. With 50 in the field and kDemoted at 10,
    // ranks 41 to 50 would drop a tier; both moves stop at the first or last tier.
    int priority = row.priority;
    if (rank <= kPromoted)
        priority = std::max(1, priority - 1);
    else if (rank > count - kDemoted)
        priority = std::min(kLowestPriority, priority + 1);
    // Replaces an earlier result even if it was not acknowledged; one is kept at a time.
    row.last = last.dump();
    row.seq += 1;
    row.priority = priority;
    // Counts from now and not from the old end, so a long absence closes one tournament rather
    // than a series.
    row.startedAt = now;
    row.endsAt = now + kLengthSeconds;
    row.score = 0;
    // An arrangement lasts for one tournament only.
    row.arrangedRank = 0;
    Save(row);
    return row;
}

Json TournamentStore::Info(const std::string& playerId, std::int64_t now, const Facts& facts) {
    Row row = Ensure(playerId, now, facts);
    Json info = Json::object();
    if (row.last) {
        // Parsing without exceptions yields a discarded value for damaged text, which fails the
        // object test, so the answer just lacks the last_ members.
        Json last = Json::parse(*row.last, nullptr, false);
        if (last.is_object())
            for (auto it = last.begin(); it != last.end(); ++it) info[it.key()] = it.value();
    }
    info["tier_priority"] = row.priority;
    info["ends_at"] = IsoTime(row.endsAt);
    info["rankings"] = Ranking(playerId, row, now, facts, nullptr);
    return info;
}

void TournamentStore::AddPoints(const std::string& playerId, std::int64_t points, std::int64_t now,
                                const Facts& facts) {
    // Ensure runs first so that points earned after the end count for the new tournament, not the
    // finished one.
    Row row = Ensure(playerId, now, facts);
    row.score += points;
    Save(row);
}

// False when there is no row or no result to clear. It loads directly and starts nothing, so an
// ended tournament still waits for the next Ensure.
bool TournamentStore::Acknowledge(const std::string& playerId) {
    std::optional<Row> row = Load(playerId);
    if (!row || !row->last) return false;
    row->last.reset();
    Save(*row);
    return true;
}

void TournamentStore::Arrange(const std::string& playerId, std::optional<int> rank, std::optional<int> priority,
                              std::optional<std::int64_t> endsInSeconds, std::int64_t now,
                              const Facts& facts) {
    // Works on the running tournament, and values not given stay as they are.
    Row row = Ensure(playerId, now, facts);
    if (rank) row.arrangedRank = *rank;
    if (priority) row.priority = *priority;
    // Counted from now; with 0 the next Ensure finishes the tournament, which lets a test reach
    // its end at once.
    if (endsInSeconds) row.endsAt = now + *endsInSeconds;
    Save(row);
}

}  // namespace backend
