/*
 * Turns a random token into a stored session and back again: Open makes the token,
 * SessionSetCookie wraps it for the client, SessionTokenFromCookies takes it out of a later
 * request, and Find looks it up. The database keeps only the SHA-256 of the token, so Open and
 * Find must hash the same text in the same way. The caller passes in the time, in seconds, and
 * Find and Prune agree on the moment a session ends.
 */
#include "backend/Sessions.h"

#include "backend/Database.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"

namespace backend {
namespace {

constexpr std::size_t kTokenBytes = 16;

constexpr const char* kSessionSchema = R"sql(
CREATE TABLE IF NOT EXISTS sessions (
    token_digest TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    device TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_player ON sessions(player_id, created_at);
)sql";

// Upper-case hex is refused too: the digest is taken over the text itself, so another spelling of
// the same bytes would match no stored row.
bool IsToken(std::string_view text) {
    if (text.size() != kTokenBytes * 2) return false;
    for (char ch : text)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string SessionTokenFromCookies(std::string_view header) {
    while (!header.empty()) {
        const std::size_t end = header.find(';');
        std::string_view pair = Trim(header.substr(0, end));
        // Steps past this pair before the checks below, so their "continue" cannot loop on the
        // same text. Without a further ';' the rest becomes empty and the loop ends.
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos || Trim(pair.substr(0, eq)) != kSessionCookie) continue;
        std::string_view value = Trim(pair.substr(eq + 1));
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The first cookie of the name counts; a malformed one is no session.
        return IsToken(value) ? std::string(value) : std::string();
    }
    return {};
}

std::string SessionSetCookie(const std::string& token) {
    return std::string(kSessionCookie) + "=" + token + "; Path=/; Max-Age=" + std::to_string(kSessionLifetimeSeconds) +
           "; HttpOnly; SameSite=Strict";
}

SessionStore::SessionStore(Database& db) : db_(db) { db_.Exec(kSessionSchema); }

std::string SessionStore::Open(const std::string& playerId, const std::string& device, std::int64_t now) {
    const std::string token = engine::SecureRandom::Hex(kTokenBytes);
    auto st = db_.Prepare("INSERT INTO sessions (token_digest, player_id, device, created_at) VALUES (?1, ?2, ?3, ?4)");
    st.Bind(1, engine::Digest::Sha256Hex(token)).Bind(2, playerId).Bind(3, device).Bind(4, now);
    st.Run();
    return token;
}

std::optional<SessionRow> SessionStore::Find(std::string_view token, std::int64_t now) {
    // Text that cannot be a token costs neither a hash nor a query.
    if (!IsToken(token)) return std::nullopt;
    auto st = db_.Prepare("SELECT player_id, device, created_at FROM sessions WHERE token_digest = ?1");
    st.Bind(1, engine::Digest::Sha256Hex(token));
    if (!st.Step()) return std::nullopt;
    SessionRow row{st.Text(0), st.Text(1), st.Int(2)};
    // The end is exclusive: with a lifetime of 2,592,000 seconds, a session created at 1,000 is
    // live at 2,592,999 and refused from 2,593,000. The row itself stays until Prune or Clear.
    if (now - row.createdAt >= kSessionLifetimeSeconds) return std::nullopt;
    return row;
}

void SessionStore::Prune(const std::string& playerId, std::int64_t now) {
    auto st = db_.Prepare("DELETE FROM sessions WHERE player_id = ?1 AND created_at <= ?2");
    // The same boundary as in Find, solved for created_at, so Prune deletes exactly the rows that
    // Find would refuse at this time.
    st.Bind(1, playerId).Bind(2, now - kSessionLifetimeSeconds);
    st.Run();
}

void SessionStore::Clear() { db_.Exec("DELETE FROM sessions"); }

}  // namespace backend
