/*
 * Maps player rows, their queue of pending items and two per-player marks onto four SQLite tables.
 * Each method prepares its own statement, binds values by number and steps or runs it, so no state
 * is held between calls beyond the database reference. JSON members are stored as text: written
 * through engine::Dump and read back through Document, which always yields an object. The pending
 * queue is read and emptied in separate calls, tied together by the sequence number.
 */
#include "backend/PlayerStore.h"

#include "backend/Database.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace backend {
namespace {

// Runs at every start, so each CREATE must tolerate an existing table or index; a changed column
// here does not alter a table that already exists. AUTOINCREMENT keeps sequence numbers from being
// reused after deletion, which RemovePending relies on. SQLite applies the cascades only while
// foreign-key enforcement is on for the connection.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY,
    device TEXT NOT NULL,
    support TEXT NOT NULL UNIQUE,
    bucket TEXT NOT NULL DEFAULT '',
    record TEXT NOT NULL,
    device_properties TEXT NOT NULL DEFAULT '{}',
    fb_auid TEXT,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS players_device ON players(device);
CREATE TABLE IF NOT EXISTS pending (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('award', 'notice')),
    body TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS pending_player ON pending(player_id, seq);
CREATE TABLE IF NOT EXISTS testers (
    player_id TEXT PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS social_credentials (
    player_id TEXT PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    received_at INTEGER NOT NULL
);
PRAGMA user_version = 1;
)sql";

// Stored documents were written by us; one that no longer parses is reported
// and read as empty rather than taking the route down.
nlohmann::ordered_json Document(const std::string& text, const std::string& what) {
    auto value = nlohmann::ordered_json::parse(text, nullptr, false);
    // Valid JSON of another type, such as [] or 5, is treated like broken text, so callers can
    // look up keys without checking the type.
    if (value.is_discarded() || !value.is_object()) {
        engine::Log::Error("backend: stored " + what + " is not a JSON object; reading it as empty");
        return nlohmann::ordered_json::object();
    }
    return value;
}

}  // namespace

// The store keeps a reference, so the Database must outlive it.
PlayerStore::PlayerStore(Database& db) : db_(db) { db_.Exec(kSchema); }

std::optional<PlayerRow> PlayerStore::Find(const std::string& id) {
    auto st = db_.Prepare(
        "SELECT id, device, support, bucket, record, device_properties, fb_auid, created_at, updated_at "
        "FROM players WHERE id = ?1");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    PlayerRow row;
    // Columns count from 0 in the order of the SELECT list, while bound parameters count from 1. A
    // column added in the middle of the list shifts the numbers below.
    row.id = st.Text(0);
    row.device = st.Text(1);
    row.support = st.Text(2);
    row.bucket = st.Text(3);
    row.record = Document(st.Text(4), "player record");
    row.deviceProperties = Document(st.Text(5), "device properties");
    row.fbAuid = st.OptionalText(6);
    row.createdAt = st.Int(7);
    row.updatedAt = st.Int(8);
    return row;
}

bool PlayerStore::IdTaken(const std::string& id) {
    auto st = db_.Prepare("SELECT 1 FROM players WHERE id = ?1");
    st.Bind(1, id);
    return st.Step();
}

bool PlayerStore::SupportTaken(const std::string& support) {
    auto st = db_.Prepare("SELECT 1 FROM players WHERE support = ?1");
    st.Bind(1, support);
    return st.Step();
}

// An id or support code already in the table breaks a key constraint; IdTaken and SupportTaken let
// a caller test a candidate first.
void PlayerStore::Insert(const PlayerRow& row) {
    auto st = db_.Prepare(
        "INSERT INTO players (id, device, support, bucket, record, device_properties, fb_auid, created_at, "
        "updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    st.Bind(1, row.id).Bind(2, row.device).Bind(3, row.support).Bind(4, row.bucket);
    st.Bind(5, engine::Dump(row.record)).Bind(6, engine::Dump(row.deviceProperties));
    // An absent value is stored as NULL, distinct from empty text, so that OptionalText in Find
    // can tell the two apart.
    if (row.fbAuid)
        st.Bind(7, *row.fbAuid);
    else
        st.BindNull(7);
    st.Bind(8, row.createdAt).Bind(9, row.updatedAt);
    st.Run();
}

// Device, support code and creation time are fixed at Insert: changes to them in `row` are not
// written. An unknown id matches no row and changes nothing.
void PlayerStore::Update(const PlayerRow& row) {
    auto st = db_.Prepare(
        "UPDATE players SET bucket = ?2, record = ?3, device_properties = ?4, fb_auid = ?5, updated_at = ?6 "
        "WHERE id = ?1");
    st.Bind(1, row.id).Bind(2, row.bucket).Bind(3, engine::Dump(row.record)).Bind(4, engine::Dump(row.deviceProperties));
    if (row.fbAuid)
        st.Bind(5, *row.fbAuid);
    else
        st.BindNull(5);
    st.Bind(6, row.updatedAt);
    st.Run();
}

void PlayerStore::AddPending(const std::string& playerId, const std::string& kind,
                             const nlohmann::ordered_json& body) {
    auto st = db_.Prepare("INSERT INTO pending (player_id, kind, body) VALUES (?1, ?2, ?3)");
    st.Bind(1, playerId).Bind(2, kind).Bind(3, engine::Dump(body));
    st.Run();
}

// Reading leaves the items in place, oldest first. The caller passes the last seq it handled to
// RemovePending to drop them.
std::vector<PendingItem> PlayerStore::Pending(const std::string& playerId) {
    auto st = db_.Prepare("SELECT seq, kind, body FROM pending WHERE player_id = ?1 ORDER BY seq");
    st.Bind(1, playerId);
    std::vector<PendingItem> items;
    while (st.Step()) {
        PendingItem item;
        item.seq = st.Int(0);
        item.kind = st.Text(1);
        // The kind must be read before this line, since it names the item in the log, as in
        // "pending award".
        item.body = Document(st.Text(2), "pending " + item.kind);
        items.push_back(std::move(item));
    }
    return items;
}

// The bound spares items queued after the read: with 3, 5 and 8 read and 9 added since, an
// `uptoSeq` of 8 deletes three and leaves 9.
void PlayerStore::RemovePending(const std::string& playerId, std::int64_t uptoSeq) {
    auto st = db_.Prepare("DELETE FROM pending WHERE player_id = ?1 AND seq <= ?2");
    st.Bind(1, playerId).Bind(2, uptoSeq);
    st.Run();
}

void PlayerStore::SetTester(const std::string& playerId, bool tester) {
    // Both statements can be repeated: marking a marked player is ignored, and unmarking an
    // unmarked one deletes nothing.
    auto st = db_.Prepare(tester ? "INSERT OR IGNORE INTO testers (player_id) VALUES (?1)"
                                 : "DELETE FROM testers WHERE player_id = ?1");
    st.Bind(1, playerId);
    st.Run();
}

bool PlayerStore::IsTester(const std::string& playerId) {
    auto st = db_.Prepare("SELECT 1 FROM testers WHERE player_id = ?1");
    st.Bind(1, playerId);
    return st.Step();
}

void PlayerStore::MarkSocialCredentials(const std::string& playerId, std::int64_t now) {
    // `excluded` is the row that failed to insert, so a repeat moves the time forward to the new
    // `now` and the player keeps a single row.
    auto st = db_.Prepare(
        "INSERT INTO social_credentials (player_id, received_at) VALUES (?1, ?2) "
        "ON CONFLICT(player_id) DO UPDATE SET received_at = excluded.received_at");
    st.Bind(1, playerId).Bind(2, now);
    st.Run();
}

// The row's existence is the answer; its time plays no part.
bool PlayerStore::HasSocialCredentials(const std::string& playerId) {
    auto st = db_.Prepare("SELECT 1 FROM social_credentials WHERE player_id = ?1");
    st.Bind(1, playerId);
    return st.Step();
}

}  // namespace backend
