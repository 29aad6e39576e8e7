#pragma once
// The golden and silver tickets: each player's current record per package,
// every registered store transaction (bound to the first player who
// registered it) and the trial and paid counters per ticket, with the
// economy every state answer carries. Times are kept in milliseconds and
// answered as Unix seconds. Not thread-safe: the service serialises access.
//
// State (GET ?platform=android&v=1|2): the economy in the version's shape
// under the player's bucket, and the record holders {"trial_count",
// "non_trial_count", "active"} ("active" left out without a record).
// Collect (PUT {"collect": true, "package_name", "package"}): 400 for a
// malformed body or two names, 404 without a record of the package, 409 when
// the record lapsed or was collected on today's UTC date; else "collected_at"
// becomes now. Registration (POST {"package_name", "product_id",
// "transaction_id", "token", "purchase_json", "signature"}): 422 unless the
// store's signature holds and the signed purchase names the same ids; a new
// transaction becomes the package's record (keeping its earlier
// "collected_at") and counts a trial or a paid period; a replay answers
// "already_granted"; another player's transaction 409.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace backend {

class Database;

class SubscriptionStore {
public:
    explicit SubscriptionStore(Database& db);

    // {"golden": {...}, "silver": {...}} as backend/subscriptions.json; false with the reason.
    bool LoadEconomy(std::string_view json, std::string& error);

    Reply State(const std::string& playerId, const std::string& bucket, std::string_view platform,
                std::string_view version);
    Reply Collect(const std::string& playerId, std::string_view body, double now);
    Reply Register(const std::string& playerId, std::string_view body, const std::string& storeKeyFile);

    // Test control: {"records": [...], "counters": {...}}; Edit takes the same
    // shape, replacing the named packages' records and the named counters.
    Reply Read(const std::string& playerId);
    Reply Edit(const std::string& playerId, std::string_view body);

private:
    nlohmann::ordered_json Holder(const std::string& playerId, const char* ticket);

    Database& db_;
    nlohmann::ordered_json economy_;
};

}  // namespace backend
