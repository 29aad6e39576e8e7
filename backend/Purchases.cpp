/*
 * Records store purchases in SQLite and checks the signed receipts that vouch for them.
 * CheckReceipt works without the database: it takes the key from a file, verifies the signature,
 * then compares the signed contents with the claimed transaction and product. PurchaseStore holds
 * one row per transaction, whose state is 'verified' or 'granted'; MarkGranted moves it to the
 * latter. Neither half calls the other, so the caller has to join the check to the record.
 */
#include "backend/Purchases.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "backend/Database.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"

namespace backend {
namespace {

// The primary key is the transaction alone, not the transaction and player, so one transaction can
// be recorded for one player only. The CHECK refuses any state but the two named.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS purchases (
    transaction_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    sku TEXT NOT NULL,
    package TEXT NOT NULL,
    state TEXT NOT NULL CHECK (state IN ('verified', 'granted')),
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS purchases_player ON purchases(player_id, created_at);
)sql";

// The store's state of a purchase the payment of which is not through yet.
constexpr int kPurchaseStatePending = 4;
constexpr std::streamsize kMaxKeyFile = 4096;

// Reads by position, so both SELECT lists that feed it must keep this column order. The statement
// must be standing on a row.
PurchaseRow ReadRow(const Statement& st) {
    PurchaseRow row;
    row.transactionId = st.Text(0);
    row.playerId = st.Text(1);
    row.sku = st.Text(2);
    row.package = st.Text(3);
    row.state = st.Text(4);
    row.createdAt = st.Int(5);
    row.updatedAt = st.Int(6);
    return row;
}

// The file holds the key as Base64 text, with blanks or line ends allowed around it. An unset
// path, an unreadable or blank file and a key of the wrong length all give nullopt, which
// CheckReceipt turns into a refusal.
std::optional<std::string> ReadKey(const std::string& keyFile) {
    if (keyFile.empty()) return std::nullopt;
    std::ifstream in(keyFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kMaxKeyFile, '\0');
    in.read(text.data(), kMaxKeyFile);
    // A file shorter than the buffer ends the read early, which is normal here; gcount gives the
    // bytes that really arrived, and the rest of the buffer is cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    // Both ends are trimmed: for two spaces, "abc" and a line end, first is 2 and the last
    // character is at 4, so the length is 4 - 2 + 1 = 3.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    auto key = engine::Encoding::Base64Decode(text);
    // An Ed25519 public key is exactly 32 bytes.
    if (!key || key->size() != 32) return std::nullopt;
    return key;
}

std::string TextOf(const nlohmann::ordered_json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PurchaseStore::PurchaseStore(Database& db) : db_(db) { db_.Exec(kSchema); }

std::optional<PurchaseRow> PurchaseStore::Find(const std::string& transactionId) {
    auto st = db_.Prepare(
        "SELECT transaction_id, player_id, sku, package, state, created_at, updated_at FROM purchases "
        "WHERE transaction_id = ?1");
    st.Bind(1, transactionId);
    if (!st.Step()) return std::nullopt;
    return ReadRow(st);
}

// The transaction id breaks ties between purchases of the same time, so the order is the same on
// every read.
std::vector<PurchaseRow> PurchaseStore::ForPlayer(const std::string& playerId) {
    auto st = db_.Prepare(
        "SELECT transaction_id, player_id, sku, package, state, created_at, updated_at FROM purchases "
        "WHERE player_id = ?1 ORDER BY created_at, transaction_id");
    st.Bind(1, playerId);
    std::vector<PurchaseRow> rows;
    while (st.Step()) rows.push_back(ReadRow(st));
    return rows;
}

void PurchaseStore::Insert(const PurchaseRow& row) {
    auto st = db_.Prepare(
        "INSERT INTO purchases(transaction_id, player_id, sku, package, state, created_at, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.Bind(1, row.transactionId).Bind(2, row.playerId).Bind(3, row.sku).Bind(4, row.package).Bind(5, row.state);
    st.Bind(6, row.createdAt).Bind(7, row.updatedAt);
    st.Run();
}

// The creation time stays as it was. An unknown transaction matches no row and changes nothing.
void PurchaseStore::MarkGranted(const std::string& transactionId, std::int64_t now) {
    auto st = db_.Prepare("UPDATE purchases SET state = 'granted', updated_at = ?2 WHERE transaction_id = ?1");
    st.Bind(1, transactionId).Bind(2, now);
    st.Run();
}

ReceiptCheck CheckReceipt(const std::string& keyFile, std::string_view purchaseJson, std::string_view signature,
                          std::string_view transactionId, std::string_view sku, std::string& reason) {
    // The file is read on every check, so a replaced key counts from the next receipt on.
    const auto key = ReadKey(keyFile);
    if (!key) {
        reason = "no store key to check receipts with";
        return ReceiptCheck::Refused;
    }
    const auto raw = engine::Encoding::Base64Decode(signature);
    // The signature covers the exact bytes of `purchaseJson`. It must be checked on the text as
    // received, because parsing and writing it again could change spacing or key order and break a
    // good signature.
    if (!raw || !engine::Ed25519::Verify(*key, purchaseJson, *raw)) {
        reason = "the receipt's signature does not verify";
        return ReceiptCheck::Refused;
    }
    const auto purchase = nlohmann::ordered_json::parse(purchaseJson, nullptr, false);
    if (purchase.is_discarded() || !purchase.is_object()) {
        reason = "the signed purchase is not a JSON object";
        return ReceiptCheck::Refused;
    }
    // A good signature proves only that the store signed some purchase. This ties it to the one
    // claimed, so a genuine receipt for one product cannot serve for another.
    if (TextOf(purchase, "orderId") != transactionId || TextOf(purchase, "productId") != sku) {
        reason = "the signed purchase names another transaction or product";
        return ReceiptCheck::Refused;
    }
    auto state = purchase.find("purchaseState");
    // The type test guards get, which throws on text. `reason` is set only for refusals, so it is
    // left untouched here and for Valid.
    if (state != purchase.end() && state->is_number_integer() && state->get<int>() == kPurchaseStatePending)
        return ReceiptCheck::Pending;
    return ReceiptCheck::Valid;
}

// The braces form a JSON object because every element is a pair that starts with text; an element
// of another shape would turn the whole into an array.
nlohmann::ordered_json PurchaseRowJson(const PurchaseRow& row) {
    return {{"transaction_id", row.transactionId}, {"player_id", row.playerId}, {"sku", row.sku},
            {"package", row.package},             {"state", row.state},        {"created_at", row.createdAt},
            {"updated_at", row.updatedAt}};
}

}  // namespace backend
