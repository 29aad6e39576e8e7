/*
 * Ranks registered players together with a fixed set of rivals, by lifetime stars or by this
 * month's gain. Register must come first, since SetLifetime and AddToMonth only update existing
 * rows. Both roll the row over to a new month when they find an older one stored, and Ranking
 * derives the month's gain from the same columns. Rivals are never stored; they are built afresh
 * for each ranking, while names, avatars and countries of players come from the caller's callback.
 */
#include "backend/Leaderboards.h"

#include <algorithm>
#include <ctime>

#include "backend/Database.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// seq doubles as the tie-break in Ranking. The empty default month equals no real month, so a
// player's first update starts a month.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS leaderboard_players (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL UNIQUE,
    registered_at INTEGER NOT NULL,
    lifetime INTEGER NOT NULL DEFAULT 0,
    month TEXT NOT NULL DEFAULT '',
    month_base INTEGER NOT NULL DEFAULT 0,
    month_added INTEGER NOT NULL DEFAULT 0
);
)sql";

struct Rival {
    const char* name;
    const char* country;
};

// Always in the field, ahead of every player in ties (they were there first).
constexpr Rival kRivals[LeaderboardStore::kRivalCount] = {
    {"Tidy Heron", "US"},     {"Brisk Otter", "CA"},   {"Quiet Lynx", "GB"},    {"Amber Finch", "US"},
    {"Lucky Badger", "CA"},   {"Merry Walrus", "GB"},  {"Swift Marten", "US"},  {"Polite Crane", "CA"},
    {"Sunny Gecko", "GB"},    {"Noble Puffin", "US"},  {"Gentle Bison", "CA"},  {"Clever Stoat", "GB"},
    {"Jolly Newt", "US"},     {"Bold Kestrel", "CA"},  {"Calm Ibex", "GB"},     {"Keen Sparrow", "US"},
    {"Wise Tapir", "CA"},     {"Plucky Wren", "GB"},   {"Steady Yak", "US"},    {"Bright Magpie", "CA"},
};

// Both rival scores fall steadily with the index: lifetime runs 14200, 13590, 12980 and month 980,
// 935, 890.
std::int64_t RivalLifetime(int i) { return 14200 - 610 * i; }
std::int64_t RivalMonth(int i) { return 980 - 45 * i; }
// Stepping by 7 modulo 25 scatters the ids without repeats over 25 consecutive indices: 0, 7, 14,
// 21, 3.
int RivalAvatar(int i) { return (i * 7) % 25; }

struct Entry {
    std::string playerId;  // empty for a rival
    std::int64_t order = 0;
    std::int64_t value = 0;
    std::string name;
    int avatar = 0;
    std::string country;
};

}  // namespace

LeaderboardStore::LeaderboardStore(Database& db) : db_(db) { db_.Exec(kSchema); }

// Months are cut in UTC whatever the host's time zone: 2678399 gives "1970-01" and 2678400 gives
// "1970-02". Stored months are compared as text, so changing this format would make each stored
// month look old.
std::string LeaderboardStore::MonthOf(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m", &parts);
    return text;
}

void LeaderboardStore::Register(const std::string& playerId, std::int64_t now) {
    // Registering again is ignored, which keeps the original seq and so the player's place in
    // ties.
    db_.Prepare("INSERT OR IGNORE INTO leaderboard_players (player_id, registered_at) VALUES (?, ?)")
        .Bind(1, playerId)
        .Bind(2, now)
        .Run();
}

bool LeaderboardStore::IsRegistered(const std::string& playerId) {
    Statement st = db_.Prepare("SELECT 1 FROM leaderboard_players WHERE player_id = ?");
    st.Bind(1, playerId);
    return st.Step();
}

std::optional<std::int64_t> LeaderboardStore::Lifetime(const std::string& playerId) {
    Statement st = db_.Prepare("SELECT lifetime FROM leaderboard_players WHERE player_id = ?");
    st.Bind(1, playerId);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

void LeaderboardStore::SetLifetime(const std::string& playerId, std::int64_t stars, std::int64_t now) {
    const std::string month = MonthOf(now);
    // A new month starts from this resync's value.
    db_.Prepare(
           "UPDATE leaderboard_players SET month_base = CASE WHEN month = ?1 THEN month_base ELSE ?2 END, "
           "month_added = CASE WHEN month = ?1 THEN month_added ELSE 0 END, month = ?1, lifetime = ?2 "
           "WHERE player_id = ?3")
        .Bind(1, month)
        .Bind(2, stars)
        .Bind(3, playerId)
        .Run();
}

void LeaderboardStore::AddToMonth(const std::string& playerId, std::int64_t value, std::int64_t now) {
    const std::string month = MonthOf(now);
    // In a new month the base becomes the stored lifetime, so only the added value counts as gain.
    // The addition applies to both CASE outcomes: with 10 already added this month, 5 more makes
    // 15; after a rollover it is just 5.
    db_.Prepare(
           "UPDATE leaderboard_players SET month_base = CASE WHEN month = ?1 THEN month_base ELSE lifetime END, "
           "month_added = CASE WHEN month = ?1 THEN month_added ELSE 0 END + ?2, month = ?1 WHERE player_id = ?3")
        .Bind(1, month)
        .Bind(2, value)
        .Bind(3, playerId)
        .Run();
}

Json LeaderboardStore::Ranking(const std::string& playerId, bool country, bool lifetime, std::int64_t now,
                               const FactsOf& facts) {
    const std::string month = MonthOf(now);
    std::vector<Entry> field;
    // Orders run from -kRivalCount to -1, below any seq the table assigns, which puts rivals ahead
    // in ties.
    for (int i = 0; i < kRivalCount; ++i)
        field.push_back({"", i - kRivalCount, lifetime ? RivalLifetime(i) : RivalMonth(i), kRivals[i].name,
                         RivalAvatar(i), kRivals[i].country});
    Statement st = db_.Prepare(
        "SELECT player_id, seq, lifetime, month, month_base, month_added FROM leaderboard_players ORDER BY seq");
    while (st.Step()) {
        Entry e;
        e.playerId = st.Text(0);
        e.order = st.Int(1);
        // Gain is lifetime minus base plus added: 530 - 500 + 10 = 40. A row last touched in
        // another month counts as 0 without being rewritten.
        const std::int64_t gained = st.Text(3) == month ? st.Int(2) - st.Int(4) + st.Int(5) : 0;
        // A resync below the month's base would make the gain negative, so it is held at 0.
        e.value = lifetime ? st.Int(2) : std::max<std::int64_t>(0, gained);
        Facts f = facts(e.playerId);
        e.name = std::move(f.name);
        e.avatar = f.avatar;
        e.country = std::move(f.country);
        field.push_back(std::move(e));
    }
    auto me = std::find_if(field.begin(), field.end(), [&](const Entry& e) { return e.playerId == playerId; });
    // The country is copied because the erase below invalidates the iterator. An unregistered
    // player has no row and falls back to "US".
    const std::string myCountry = me != field.end() ? me->country : std::string("US");
    // Filtering comes before sorting and numbering, so ranks in the country view count only that
    // country's entries.
    if (country)
        field.erase(std::remove_if(field.begin(), field.end(), [&](const Entry& e) { return e.country != myCountry; }),
                    field.end());
    // Higher values first, then the lower order, meaning whoever registered earlier.
    std::stable_sort(field.begin(), field.end(), [](const Entry& a, const Entry& b) {
        return a.value != b.value ? a.value > b.value : a.order < b.order;
    });

    Json rows = Json::array();
    int myRank = 0;
    std::int64_t myValue = 0;
    auto row = [](const Entry& e, int rank, bool mine) {
        Json r{{"rank", rank}, {"name", e.name}, {"value", e.value}, {"avatar_id", e.avatar}};
        if (mine) r["is_me"] = true;
        return r;
    };
    for (size_t i = 0; i < field.size(); ++i) {
        const bool mine = field[i].playerId == playerId;
        const int rank = static_cast<int>(i) + 1;
        if (mine) {
            myRank = rank;
            myValue = field[i].value;
        }
        // The player's row is added even below kTopRows, with its true rank, so the list can hold
        // one row more than the top.
        if (rank <= kTopRows)
            rows.push_back(row(field[i], rank, mine));
        else if (mine)
            rows.push_back(row(field[i], rank, true));
    }
    // For an unregistered player the rank, total and lifetime value are all 0, and no row carries
    // "is_me".
    return Json{{"success", true},
                {"country", myCountry},
                {"total", myValue},
                {"lifetime_value", Lifetime(playerId).value_or(0)},
                {"rank", myRank},
                {"rankings", std::move(rows)}};
}

}  // namespace backend
