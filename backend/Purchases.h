#pragma once
// Store receipts as the back-end has seen them: one row per transaction, bound
// to the first player who verified it. A receipt is checked against the
// store's public key, read from its file at each check, so the back-end may
// start before the store has made its key. Not thread-safe: the service
// serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace backend {

class Database;

struct PurchaseRow {
    std::string transactionId;
    std::string playerId;
    std::string sku;
    std::string package;
    std::string state;  // "verified" or "granted"
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
};

// What the signature check of a receipt says.
enum class ReceiptCheck { Valid, Pending, Refused };

class PurchaseStore {
public:
    explicit PurchaseStore(Database& db);

    std::optional<PurchaseRow> Find(const std::string& transactionId);
    std::vector<PurchaseRow> ForPlayer(const std::string& playerId);
    void Insert(const PurchaseRow& row);
    void MarkGranted(const std::string& transactionId, std::int64_t now);

private:
    Database& db_;
};

// Checks "purchase_json" against its Base64 Ed25519 `signature` with the key
// in `keyFile` (Base64 text), and that the purchase names `transactionId` and
// `sku`. Refused (with the reason) without a readable key, on a bad signature
// or a mismatch; Pending for a purchase in the store's pending state.
ReceiptCheck CheckReceipt(const std::string& keyFile, std::string_view purchaseJson, std::string_view signature,
                          std::string_view transactionId, std::string_view sku, std::string& reason);

nlohmann::ordered_json PurchaseRowJson(const PurchaseRow& row);

}  // namespace backend
