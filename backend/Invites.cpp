/*
 * Hands out member ids, records which member recruited each player, and matches queued link clicks
 * to devices. Recruits are stored against the inviter's member id, not the player id, so callers
 * translate with MemberOf or FindMember before asking for recruits. Clicks are independent of
 * both: QueueClick adds a row and ClaimClick marks it used without deleting it.
 */
#include "backend/Invites.h"

#include "backend/Database.h"

namespace backend {
namespace {

// The UNIQUE columns keep one member id per player and one inviter per recruit. The seq columns
// preserve arrival order for the queries that sort by it.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS invite_members (
    player_id TEXT PRIMARY KEY,
    member_id INTEGER NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS invite_recruits (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL UNIQUE,
    inviter INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS ambassador_clicks (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    platform TEXT NOT NULL,
    os TEXT NOT NULL,
    device_model TEXT NOT NULL,
    amb_code TEXT NOT NULL,
    claimed INTEGER NOT NULL DEFAULT 0
);
)sql";

}  // namespace

InviteStore::InviteStore(Database& db) : db_(db) { db_.Exec(kSchema); }

// A pure lookup that never assigns an id, unlike MemberOf.
std::optional<std::int64_t> InviteStore::FindMember(const std::string& playerId) {
    auto st = db_.Prepare("SELECT member_id FROM invite_members WHERE player_id = ?1");
    st.Bind(1, playerId);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

std::int64_t InviteStore::MemberOf(const std::string& playerId) {
    if (auto known = FindMember(playerId)) return *known;
    // MAX over an empty table yields one row holding NULL, which COALESCE turns into
    // kFirstMemberId. The first player gets 1000; with 1000 and 1001 taken, the next gets 1002.
    auto top = db_.Prepare("SELECT COALESCE(MAX(member_id) + 1, ?1) FROM invite_members");
    top.Bind(1, kFirstMemberId);
    std::int64_t next = kFirstMemberId;
    if (top.Step()) next = top.Int(0);
    auto put = db_.Prepare("INSERT INTO invite_members (player_id, member_id) VALUES (?1, ?2)");
    put.Bind(1, playerId).Bind(2, next);
    put.Run();
    return next;
}

bool InviteStore::MemberExists(std::int64_t memberId) {
    auto st = db_.Prepare("SELECT 1 FROM invite_members WHERE member_id = ?1");
    st.Bind(1, memberId);
    return st.Step();
}

std::optional<std::int64_t> InviteStore::InviterOf(const std::string& playerId) {
    auto st = db_.Prepare("SELECT inviter FROM invite_recruits WHERE player_id = ?1");
    st.Bind(1, playerId);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

// A plain INSERT: a second row for the same recruit breaks the UNIQUE constraint, so check
// InviterOf first. The inviter id is not checked here either; MemberExists does that.
void InviteStore::AddRecruit(const std::string& playerId, std::int64_t inviter) {
    auto st = db_.Prepare("INSERT INTO invite_recruits (player_id, inviter) VALUES (?1, ?2)");
    st.Bind(1, playerId).Bind(2, inviter);
    st.Run();
}

std::vector<std::string> InviteStore::RecruitsOf(std::int64_t memberId) {
    std::vector<std::string> players;
    auto st = db_.Prepare("SELECT player_id FROM invite_recruits WHERE inviter = ?1 ORDER BY seq");
    st.Bind(1, memberId);
    while (st.Step()) players.push_back(st.Text(0));
    return players;
}

int InviteStore::ClearRecruitsOf(std::int64_t memberId) {
    auto st = db_.Prepare("DELETE FROM invite_recruits WHERE inviter = ?1");
    st.Bind(1, memberId);
    st.Run();
    // Read straight after the delete, before another write can replace the count. It is 0 when the
    // member had no recruits.
    return db_.Changes();
}

void InviteStore::QueueClick(const std::string& platform, const std::string& os, const std::string& deviceModel,
                             const std::string& ambCode) {
    auto st = db_.Prepare(
        "INSERT INTO ambassador_clicks (platform, os, device_model, amb_code) VALUES (?1, ?2, ?3, ?4)");
    st.Bind(1, platform).Bind(2, os).Bind(3, deviceModel).Bind(4, ambCode);
    st.Run();
}

std::optional<std::string> InviteStore::ClaimClick(const std::string& platform, const std::string& os,
                                                   const std::string& deviceModel) {
    // All three facts must match exactly, including case. When several identical devices clicked,
    // their clicks are handed out in the order they were queued.
    auto st = db_.Prepare(
        "SELECT seq, amb_code FROM ambassador_clicks WHERE claimed = 0 AND platform = ?1 AND os = ?2 AND "
        "device_model = ?3 ORDER BY seq LIMIT 1");
    st.Bind(1, platform).Bind(2, os).Bind(3, deviceModel);
    if (!st.Step()) return std::nullopt;
    const std::int64_t seq = st.Int(0);
    std::string code = st.Text(1);
    // Marking the row keeps the next matching install from receiving the same click; it gets the
    // following one, or none.
    auto claim = db_.Prepare("UPDATE ambassador_clicks SET claimed = 1 WHERE seq = ?1");
    claim.Bind(1, seq);
    claim.Run();
    return code;
}

}  // namespace backend
