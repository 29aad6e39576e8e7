/*
 * Issues and checks short-lived sign-in codes, and keeps the address links and sign-in offers that
 * go with them. NewCode stores a digest for Verify to compare and puts the readable code in the
 * outbox; a successful Verify deletes the pending row, so a code works once. Verify writes neither
 * links nor offers: the caller follows up with Link or SetSignIn. Addresses pass through Lower
 * before they are stored or compared, which is what makes lookups ignore case.
 */
#include "backend/Imports.h"

#include <cctype>
#include <stdexcept>

#include "backend/Database.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"

namespace backend {
namespace {

// The primary keys carry rules the code relies on: INSERT OR REPLACE leaves one pending code and
// one offer per player, and one player per address.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS import_codes (
    player_id TEXT PRIMARY KEY,
    email TEXT NOT NULL,
    code_digest TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    tries_left INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS import_sends (
    player_id TEXT NOT NULL,
    sent_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS import_outbox (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL,
    code TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS account_links (
    email TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    linked_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS import_offers (
    player_id TEXT PRIMARY KEY,
    email TEXT NOT NULL,
    offered_player TEXT NOT NULL DEFAULT ''
);
)sql";

// Uniform over 00000..99999 from the system's secure generator.
std::string FiveDigits() {
    for (;;) {
        const std::string raw = engine::SecureRandom::Bytes(4);
        const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
        // The bytes are read as unsigned and widened before shifting, so a high first byte neither
        // sign-extends nor overflows a signed int.
        const uint32_t v = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
        // Reject the top remainder so every code is equally likely.
        if (v >= 4294900000u) continue;
        // The accepted range holds 42949 full runs of 100000, so the remainder favours no code. A
        // remainder of 42 is padded to "00042".
        std::string code = std::to_string(v % 100000);
        return std::string(5 - code.size(), '0') + code;
    }
}

// The player id is part of the hashed text, so the same five digits give different digests for
// different players. NewCode and Verify must build it identically.
std::string Digest(const std::string& playerId, const std::string& code) {
    return engine::Digest::Sha256Hex(playerId + ":" + code);
}

}  // namespace

ImportStore::ImportStore(Database& db) : db_(db) { db_.Exec(kSchema); }

std::string ImportStore::Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for negative values other than EOF, which a
    // plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> ImportStore::NewCode(const std::string& playerId, const std::string& email,
                                                std::int64_t now) {
    // The window slides instead of following clock hours: at now = 10000 a send at 6401 counts and
    // one at 6400 does not. A refusal returns before anything is written, so the pending code
    // stays usable.
    auto recent = db_.Prepare("SELECT COUNT(*) FROM import_sends WHERE player_id = ?1 AND sent_at > ?2");
    recent.Bind(1, playerId).Bind(2, now - 3600);
    recent.Step();
    if (recent.Int(0) >= kCodesPerHour) return std::nullopt;
    const std::string code = FiveDigits();
    auto put = db_.Prepare(
        "INSERT OR REPLACE INTO import_codes (player_id, email, code_digest, expires_at, tries_left) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    put.Bind(1, playerId).Bind(2, Lower(email)).Bind(3, Digest(playerId, code)).Bind(4, now + kCodeLifetimeSeconds);
    put.Bind(5, static_cast<std::int64_t>(kCodeTries));
    put.Run();
    auto sent = db_.Prepare("INSERT INTO import_sends (player_id, sent_at) VALUES (?1, ?2)");
    sent.Bind(1, playerId).Bind(2, now);
    sent.Run();
    auto mail = db_.Prepare("INSERT INTO import_outbox (email, code) VALUES (?1, ?2)");
    mail.Bind(1, Lower(email)).Bind(2, code);
    mail.Run();
    return code;
}

ImportStore::Check ImportStore::Verify(const std::string& playerId, const std::string& email, const std::string& code,
                                       std::int64_t now) {
    auto st = db_.Prepare("SELECT email, code_digest, expires_at, tries_left FROM import_codes WHERE player_id = ?1");
    st.Bind(1, playerId);
    if (!st.Step()) return Check::NoCode;
    const std::string pending = st.Text(0), digest = st.Text(1);
    const std::int64_t expires = st.Int(2), tries = st.Int(3);
    // The expiry second itself is too late: a code made at 1000 works up to 1599. The fifth wrong
    // code still answers WrongCode and leaves zero tries; the next call lands here, drops the row
    // and answers NoCode even for the right digits.
    if (expires <= now || tries <= 0) {
        auto drop = db_.Prepare("DELETE FROM import_codes WHERE player_id = ?1");
        drop.Bind(1, playerId);
        drop.Run();
        return Check::NoCode;
    }
    // Tested before the code, so a mismatched address leaves the try count as it was.
    if (Lower(email) != pending) return Check::WrongAddress;
    if (!engine::Digest::SafeEquals(Digest(playerId, code), digest)) {
        auto use = db_.Prepare("UPDATE import_codes SET tries_left = tries_left - 1 WHERE player_id = ?1");
        use.Bind(1, playerId);
        use.Run();
        return Check::WrongCode;
    }
    auto done = db_.Prepare("DELETE FROM import_codes WHERE player_id = ?1");
    done.Bind(1, playerId);
    done.Run();
    return Check::Ok;
}

std::optional<std::string> ImportStore::LinkedPlayer(const std::string& email) {
    auto st = db_.Prepare("SELECT player_id FROM account_links WHERE email = ?1");
    st.Bind(1, Lower(email));
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// Linking an address that is already held moves it to the new player. Nothing limits a player to
// one address, so Unlink may remove several rows.
void ImportStore::Link(const std::string& email, const std::string& playerId, std::int64_t now) {
    auto st = db_.Prepare("INSERT OR REPLACE INTO account_links (email, player_id, linked_at) VALUES (?1, ?2, ?3)");
    st.Bind(1, Lower(email)).Bind(2, playerId).Bind(3, now);
    st.Run();
}

void ImportStore::Unlink(const std::string& playerId) {
    auto st = db_.Prepare("DELETE FROM account_links WHERE player_id = ?1");
    st.Bind(1, playerId);
    st.Run();
}

void ImportStore::SetSignIn(const std::string& playerId, const SignIn& signIn) {
    auto st = db_.Prepare("INSERT OR REPLACE INTO import_offers (player_id, email, offered_player) VALUES (?1, ?2, ?3)");
    st.Bind(1, playerId).Bind(2, Lower(signIn.email)).Bind(3, signIn.offeredPlayer);
    st.Run();
}

std::optional<ImportStore::SignIn> ImportStore::SignInOf(const std::string& playerId) {
    auto st = db_.Prepare("SELECT email, offered_player FROM import_offers WHERE player_id = ?1");
    st.Bind(1, playerId);
    if (!st.Step()) return std::nullopt;
    return SignIn{st.Text(0), st.Text(1)};
}

void ImportStore::EndSignIn(const std::string& playerId) {
    auto st = db_.Prepare("DELETE FROM import_offers WHERE player_id = ?1");
    st.Bind(1, playerId);
    st.Run();
}

std::vector<std::string> ImportStore::Outbox(const std::string& email) {
    std::vector<std::string> codes;
    auto st = db_.Prepare("SELECT code FROM import_outbox WHERE email = ?1 ORDER BY seq DESC");
    st.Bind(1, Lower(email));
    while (st.Step()) codes.push_back(st.Text(0));
    return codes;
}

}  // namespace backend
