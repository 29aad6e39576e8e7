/*
 * Holds preferences in one mutex-guarded map in memory and writes them to SQLite only on Save.
 * Open loads the readable rows into the map; after that getters and setters touch memory alone,
 * and setters and deletes note the changed keys as pending. Save replays the pending keys inside
 * one transaction, taking each current value from the map, and forgets them once it commits.
 * Without an open database the same calls work on memory and Save returns false. If opening or
 * saving reports corruption, the file is moved aside and a new one is tried.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <variant>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefsTesting.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;
// These numbers are stored in the kind column, so changing one would make rows already on disk
// unreadable or give them another type.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// The mutex is not recursive: public methods take it once and call helpers that expect it to be
// held, so one locking method must not call another.
struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;  // keys changed (or deleted) since the last save
    // Applied before the dirty keys, so values set after DeleteAll survive it: DeleteAll then
    // SetInt("a", 1) empties the table and then inserts that one row.
    bool clearAll = false;                      // DeleteAll since the last save
    uint64_t changes = 0;
    bool warnedMemoryOnly = false;
};

Store& S() {
    static Store s;
    return s;
}

prefs_testing::SaveProbe g_probe = nullptr;

bool IsCorruption(int rc) {
    // The low byte is the primary result code; SQLite's extended codes add detail above it, so 267
    // (SQLITE_CORRUPT_VTAB) reduces to 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

struct DbError {
    int rc = SQLITE_OK;
    std::string message;
};

DbError ErrorOf(sqlite3* db, int rc) { return {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)}; }

bool Exec(sqlite3* db, const char* sql, DbError& err) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        err = {rc, msg ? msg : sqlite3_errstr(rc)};
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Runs the store's integrity check; a damaged file reports corruption here even
// when its header still looks valid.
bool QuickCheck(sqlite3* db, DbError& err) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        err = ErrorOf(db, rc);
        return false;
    }
    std::string first;
    int rows = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows++ == 0) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            first = t ? reinterpret_cast<const char*>(t) : "";
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        err = ErrorOf(db, rc);
        return false;
    }
    // A sound database answers with exactly one row, "ok"; otherwise the rows describe problems,
    // and the first goes into the message. Setting SQLITE_CORRUPT here is what sends OpenOrRecover
    // down its recovery path.
    if (rows != 1 || first != "ok") {
        err = {SQLITE_CORRUPT, "integrity check failed: " + first};
        return false;
    }
    return true;
}

bool LoadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out, DbError& err) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        err = ErrorOf(db, rc);
        return false;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The explicit byte count keeps keys with embedded zero bytes whole. sqlite3_column_bytes
        // comes after sqlite3_column_text so that it counts the UTF-8 form.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        int kind = sqlite3_column_int(st, 1);
        int type = sqlite3_column_type(st, 2);
        // The stored kind and SQLite's own column type must agree before a row is taken; a
        // mismatch is counted and skipped, so one odd row does not fail the whole load. Floats
        // also accept INTEGER, for whole numbers stored that way.
        if (kind == kInt && type == SQLITE_INTEGER) {
            out[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            out[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (kind == kString && type == SQLITE_TEXT) {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out[key] = std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            skipped++;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        err = ErrorOf(db, rc);
        return false;
    }
    if (skipped > 0) Log::Warning("PlayerPrefs: skipped " + std::to_string(skipped) + " unreadable entries");
    return true;
}

// Opens and validates the file, loading every row. On failure `db` is closed.
bool OpenFile(const std::string& path, sqlite3*& db, std::map<std::string, Value, std::less<>>& rows,
              DbError& err) {
    db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) err = ErrorOf(db, rc);
    // Waits up to two seconds for a lock held by another connection before giving up with
    // SQLITE_BUSY.
    if (ok) sqlite3_busy_timeout(db, 2000);
    // The chain stops at the first failure, so err describes that step. The integrity check comes
    // before the table is created or read.
    ok = ok && Exec(db, "PRAGMA journal_mode=WAL", err) && Exec(db, "PRAGMA synchronous=FULL", err) &&
         QuickCheck(db, err) &&
         Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
              err) &&
         LoadRows(db, rows, err);
    if (!ok) {
        // SQLite usually hands back a handle even when opening fails, so it is closed in that case
        // too. A load that failed midway may have filled part of rows, hence the clear.
        sqlite3_close_v2(db);
        db = nullptr;
        rows.clear();
    }
    return ok;
}

// Moves a damaged store (and its journal) out of the way, keeping it for
// inspection. Returns the new name, or "" when it could not be moved.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; n++) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        // Takes the first free number, so earlier damaged copies are kept: with -1 and -2 present,
        // the file becomes -3.
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) return "";
        // The WAL has to leave with its database, or SQLite could find it beside the new file of
        // the same name. The -shm file is only an index of the WAL and can be rebuilt.
        if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
        fs::remove(path + "-shm", ec);
        return target;
    }
    return "";
}

// Opens `path`; a corrupted file is moved aside and replaced by an empty store.
bool OpenOrRecover(const std::string& path, sqlite3*& db, std::map<std::string, Value, std::less<>>& rows) {
    DbError err;
    if (OpenFile(path, db, rows, err)) return true;
    // Errors such as a lock or a missing permission do not show damaged contents, so the file
    // stays where it is.
    if (!IsCorruption(err.rc)) {
        Log::Error("PlayerPrefs: cannot open " + path + ": " + err.message + "; keeping preferences in memory only");
        return false;
    }
    std::string moved = MoveAside(path);
    if (moved.empty()) {
        Log::Error("PlayerPrefs: " + path + " is corrupted (" + err.message +
                   ") and could not be moved aside; keeping preferences in memory only");
        return false;
    }
    Log::Error("PlayerPrefs: " + path + " is corrupted (" + err.message + "); moved it to " + moved +
               " and started an empty store");
    DbError err2;
    if (OpenFile(path, db, rows, err2)) return true;
    Log::Error("PlayerPrefs: cannot create " + path + ": " + err2.message + "; keeping preferences in memory only");
    return false;
}

void NoteMemoryOnly(Store& s) {
    if (s.db || s.warnedMemoryOnly) return;
    s.warnedMemoryOnly = true;
    Log::Warning("PlayerPrefs: no data folder opened; preferences are kept in memory only");
}

// The caller holds the mutex. The changes counter is left running, so a view comparing counts
// never sees it go back.
void CloseLocked(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
}

bool BindValue(sqlite3_stmt* st, const Value& v) {
    int rc;
    if (auto* i = std::get_if<int>(&v)) {
        rc = sqlite3_bind_int(st, 2, kInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(st, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        rc = sqlite3_bind_int(st, 2, kFloat);
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
        const auto& str = std::get<std::string>(v);
        rc = sqlite3_bind_int(st, 2, kString);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text64(st, 3, str.data(), str.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return rc == SQLITE_OK;
}

// One transaction with every pending change. On failure it rolls back and the
// pending set is left as it was.
bool WriteChanges(Store& s, DbError& err) {
    sqlite3* db = s.db;
    // IMMEDIATE takes the write lock at once, so contention shows here, where there is nothing to
    // roll back yet.
    if (!Exec(db, "BEGIN IMMEDIATE", err)) return false;
    sqlite3_stmt* up = nullptr;
    sqlite3_stmt* del = nullptr;
    bool ok = true;
    int rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                &up, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
    if (rc != SQLITE_OK) {
        err = ErrorOf(db, rc);
        ok = false;
    }
    if (ok && s.clearAll) ok = Exec(db, "DELETE FROM prefs", err);
    int rows = 0;
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = s.values.find(key);
        // The map decides what happens to a pending key: present means upsert, absent means
        // delete. SetInt followed by DeleteKey before a save thus ends as one DELETE, which has no
        // effect if the row never existed.
        sqlite3_stmt* st = found == s.values.end() ? del : up;
        // A stepped statement must be reset before it can be bound again; clearing drops the
        // previous key's values.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (rc == SQLITE_OK && found != s.values.end() && !BindValue(st, found->second)) rc = SQLITE_ERROR;
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            err = ErrorOf(db, rc);
            ok = false;
            break;
        }
        rows++;
        if (g_probe) g_probe(rows);
    }
    // Both statements are finalized before COMMIT. Finalizing null is a no-op, which covers a
    // failed prepare.
    sqlite3_finalize(up);
    sqlite3_finalize(del);
    if (ok) ok = Exec(db, "COMMIT", err);
    if (!ok) {
        DbError ignored;
        // A failed COMMIT can leave the transaction open, so this runs for it too. The separate
        // error object keeps err on the original cause.
        Exec(db, "ROLLBACK", ignored);
    }
    return ok;
}

}  // namespace

namespace prefs_testing {
void SetSaveProbe(SaveProbe probe) { g_probe = probe; }
}  // namespace prefs_testing

bool PlayerPrefs::Open(const std::string& dataDir) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    size_t lost = s.dirty.size() + (s.clearAll ? 1 : 0);
    if (lost > 0) Log::Warning("PlayerPrefs: dropping " + std::to_string(lost) + " unsaved changes on open");
    CloseLocked(s);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string path = (fs::path(dataDir) / kFileName).string();
    // Filled locally and handed to the store only on success. On failure the store stays empty, as
    // CloseLocked has already dropped the old contents.
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> rows;
    if (!OpenOrRecover(path, db, rows)) {
        s.warnedMemoryOnly = true;  // the error above already said so
        return false;
    }
    s.db = db;
    s.path = path;
    s.values = std::move(rows);
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    // Re-arms the warning, so using the store after Close is reported once more.
    s.warnedMemoryOnly = false;
}

bool PlayerPrefs::IsOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

std::string PlayerPrefs::FilePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.path;
}

namespace {
void Put(std::string_view key, Value v) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    NoteMemoryOnly(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) it = s.values.emplace(std::string(key), Value{}).first;
    it->second = std::move(v);
    if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
    s.changes++;
}

template <class T>
T Get(std::string_view key, T def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    NoteMemoryOnly(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    // get_if yields null when the stored type differs, so a float read by GetInt gives the
    // default, with no conversion. The value is copied out while the lock is held.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int def) { return Get<int>(key, def); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return Get<float>(key, def); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key, std::string(def));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    NoteMemoryOnly(s);
    return s.values.find(key) != s.values.end();
}

PrefType PlayerPrefs::TypeOf(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return PrefType::None;
    // The index follows the order of the alternatives in Value, so reordering them means changing
    // these cases.
    switch (it->second.index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::String;
    }
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    NoteMemoryOnly(s);
    auto it = s.values.find(key);
    // Deleting a missing key leaves both the pending set and the change count alone.
    if (it == s.values.end()) return;
    s.values.erase(it);
    if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
    s.changes++;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    NoteMemoryOnly(s);
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
    s.changes++;
}

bool PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.db) {
        NoteMemoryOnly(s);
        return false;  // nothing can be written; the changes stay pending
    }
    if (s.dirty.empty() && !s.clearAll) return true;
    DbError err;
    if (WriteChanges(s, err)) {
        s.dirty.clear();
        s.clearAll = false;
        return true;
    }
    if (!IsCorruption(err.rc)) {
        Log::Error("PlayerPrefs: save to " + s.path + " failed: " + err.message + "; changes kept for the next save");
        return false;
    }
    // The file went bad under us. Memory holds the whole store, so write all of
    // it to a fresh file rather than lose it.
    std::string path = s.path;
    // OpenOrRecover overwrites s.db, so the old handle is closed first.
    sqlite3_close_v2(s.db);
    s.db = nullptr;
    std::map<std::string, Value, std::less<>> ignored;
    Log::Error("PlayerPrefs: save found " + path + " corrupted: " + err.message);
    if (!OpenOrRecover(path, s.db, ignored)) {
        s.path.clear();
        s.warnedMemoryOnly = true;
        return false;
    }
    // The reopened file may pass its check and still hold its old rows, so the table is emptied
    // and every key in memory written again. Keys pending as deletes stay in dirty and merely
    // delete nothing.
    s.clearAll = true;
    for (const auto& [k, v] : s.values) s.dirty.insert(k);
    DbError err2;
    if (WriteChanges(s, err2)) {
        s.dirty.clear();
        s.clearAll = false;
        return true;
    }
    Log::Error("PlayerPrefs: save to " + path + " failed: " + err2.message + "; changes kept for the next save");
    return false;
}

bool PlayerPrefs::HasUnsavedChanges() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return !s.dirty.empty() || s.clearAll;
}

std::vector<std::string> PlayerPrefs::Keys() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> keys;
    keys.reserve(s.values.size());
    for (const auto& [k, v] : s.values) keys.push_back(k);
    return keys;
}

uint64_t PlayerPrefs::ChangeCount() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.changes;
}

}  // namespace engine
