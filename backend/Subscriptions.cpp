/*
 * Records the subscriptions players bought, lets them collect once a day, and reports both
 * together with the prices and rewards on offer. Register turns a checked receipt into a
 * transaction row, a current record for its package and a higher counter; Collect then moves that
 * record's collection time, and State shows the latest record of each ticket beside the economy.
 * Times are held as whole milliseconds and leave as seconds. Read and Edit expose the records and
 * counters directly, and Edit ends by answering with what Read gives.
 */
#include "backend/Subscriptions.h"

#include <cmath>
#include <optional>

#include "backend/Database.h"
#include "backend/JsonBody.h"
#include "backend/Purchases.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The three tables answer different questions. subscription_records holds the current period, one
// row per player and package, overwritten by each renewal. subscription_transactions holds each
// registered transaction id once across all players, which is how Register recognises a repeat.
// subscription_counters counts purchases per ticket, whatever the package.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS subscription_records (
    player_id TEXT NOT NULL,
    package_name TEXT NOT NULL,
    ticket TEXT NOT NULL CHECK (ticket IN ('golden', 'silver')),
    product_id TEXT NOT NULL,
    transaction_id TEXT NOT NULL,
    start_ms INTEGER NOT NULL,
    expire_ms INTEGER NOT NULL,
    collected_ms INTEGER NOT NULL,
    trial INTEGER NOT NULL,
    PRIMARY KEY (player_id, package_name)
);
CREATE TABLE IF NOT EXISTS subscription_transactions (
    transaction_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    package_name TEXT NOT NULL,
    product_id TEXT NOT NULL,
    token TEXT NOT NULL,
    start_ms INTEGER NOT NULL,
    expire_ms INTEGER NOT NULL,
    trial INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS subscription_counters (
    player_id TEXT NOT NULL,
    ticket TEXT NOT NULL CHECK (ticket IN ('golden', 'silver')),
    trial_count INTEGER NOT NULL,
    non_trial_count INTEGER NOT NULL,
    PRIMARY KEY (player_id, ticket)
);
)sql";

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr size_t kMaxText = 16 * 1024;

// The same as backend/subscriptions.json: used until a file is loaded.
Json DefaultEconomy() {
    // Both tickets must be here with a "price", as LoadEconomy demands of a file, because State
    // reads those keys without checking. "points" is a text, not a number.
    return Json{{"golden",
                 {{"lvl", 13},
                  {"pplvl", 13},
                  {"lap", 3},
                  {"interval_lvl", 5},
                  {"daily_limit", 5},
                  {"coins", 1000},
                  {"gems", 120},
                  {"points", "2"},
                  {"price", 3.99},
                  {"trial_days", 3}}},
                {"silver", {{"lvl", 375}, {"coins", 325}, {"gems", 120}, {"points", "2"}, {"price", 16.99}, {"trial_days", 3}}}};
}

Reply Answer(const Json& body, int status = 200) {
    // Bytes that are not valid UTF-8 are replaced in the output; with the library's default
    // handler dump would throw on them.
    return Reply{status, body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

// Any name without "silver_ticket" in it counts as golden, so there is no unknown ticket, and the
// result fits the CHECK in the tables.
const char* TicketOf(const std::string& sku) {
    return sku.find("silver_ticket") != std::string::npos ? "silver" : "golden";
}

// Keeps the fraction: 1,500 ms gives 1.5.
double Seconds(std::int64_t ms) { return static_cast<double>(ms) / 1000.0; }

// A period runs from startMs up to, but not including, expireMs. A collectedMs of 0 means never
// collected.
struct Record {
    std::string packageName, productId, transactionId, token;
    std::int64_t startMs = 0, expireMs = 0, collectedMs = 0;
    bool trial = false;
};

// The token is added on request only, since a record read back by FindRecord has none: its table
// does not store it.
Json RecordJson(const Record& r, bool withToken = false) {
    Json out{{"package_name", r.packageName}, {"product_id", r.productId},   {"start_at", Seconds(r.startMs)},
             {"expire_at", Seconds(r.expireMs)}, {"collected_at", Seconds(r.collectedMs)}, {"trial", r.trial}};
    if (withToken) out["token"] = r.token;
    return out;
}

std::optional<Record> FindRecord(Database& db, const std::string& player, const std::string& package) {
    auto st = db.Prepare(
        "SELECT package_name, product_id, transaction_id, start_ms, expire_ms, collected_ms, trial "
        "FROM subscription_records WHERE player_id = ?1 AND package_name = ?2");
    st.Bind(1, player).Bind(2, package);
    if (!st.Step()) return std::nullopt;
    Record r;
    r.packageName = st.Text(0);
    r.productId = st.Text(1);
    r.transactionId = st.Text(2);
    r.startMs = st.Int(3);
    r.expireMs = st.Int(4);
    r.collectedMs = st.Int(5);
    r.trial = st.Int(6) != 0;
    return r;
}

// The ticket's record that ends last, of any of its packages.
std::optional<Record> LatestOfTicket(Database& db, const std::string& player, const char* ticket) {
    // The order is by end, not by purchase, and the package name settles equal ends so that the
    // answer stays the same from call to call. A lapsed record is still found if no other ends
    // later.
    auto st = db.Prepare(
        "SELECT package_name FROM subscription_records WHERE player_id = ?1 AND ticket = ?2 "
        "ORDER BY expire_ms DESC, package_name LIMIT 1");
    st.Bind(1, player).Bind(2, ticket);
    if (!st.Step()) return std::nullopt;
    // Only the name is selected above; FindRecord alone knows how the columns map to a Record.
    return FindRecord(db, player, st.Text(0));
}

void WriteRecord(Database& db, const std::string& player, const Record& r) {
    // Inserts or overwrites the whole row, so a caller that wants to keep an old value, such as
    // the collection time, must copy it into the record first.
    auto st = db.Prepare(
        "INSERT INTO subscription_records(player_id, package_name, ticket, product_id, transaction_id, start_ms, "
        "expire_ms, collected_ms, trial) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
        "ON CONFLICT(player_id, package_name) DO UPDATE SET ticket = excluded.ticket, product_id = excluded.product_id, "
        "transaction_id = excluded.transaction_id, start_ms = excluded.start_ms, expire_ms = excluded.expire_ms, "
        "collected_ms = excluded.collected_ms, trial = excluded.trial");
    // The ticket is worked out from the package name on every write, so callers cannot store a
    // pair that disagrees.
    st.Bind(1, player).Bind(2, r.packageName).Bind(3, TicketOf(r.packageName)).Bind(4, r.productId);
    st.Bind(5, r.transactionId).Bind(6, r.startMs).Bind(7, r.expireMs).Bind(8, r.collectedMs);
    st.Bind(9, std::int64_t(r.trial ? 1 : 0));
    st.Run();
}

struct Counters {
    std::int64_t trial = 0, nonTrial = 0;
};

Counters ReadCounters(Database& db, const std::string& player, const char* ticket) {
    auto st = db.Prepare(
        "SELECT trial_count, non_trial_count FROM subscription_counters WHERE player_id = ?1 AND ticket = ?2");
    st.Bind(1, player).Bind(2, ticket);
    // A player without a row reads as zero for both, so the first purchase needs no special case:
    // WriteCounters inserts the row.
    Counters c;
    if (st.Step()) {
        c.trial = st.Int(0);
        c.nonTrial = st.Int(1);
    }
    return c;
}

void WriteCounters(Database& db, const std::string& player, const char* ticket, const Counters& c) {
    auto st = db.Prepare(
        "INSERT INTO subscription_counters(player_id, ticket, trial_count, non_trial_count) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(player_id, ticket) DO UPDATE SET trial_count = excluded.trial_count, "
        "non_trial_count = excluded.non_trial_count");
    st.Bind(1, player).Bind(2, ticket).Bind(3, c.trial).Bind(4, c.nonTrial);
    st.Run();
}

// On failure fills the error reply and leaves the output alone. Callers chain calls with ||, so
// the first bad key is the one reported.
bool Text(const Json& body, const char* key, std::string& out, Reply& error) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty() ||
        it->get_ref<const std::string&>().size() > kMaxText) {
        error = ErrorReply(400, std::string("\"") + key + "\" must be a non-empty text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

std::optional<std::int64_t> Millis(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Rejects what is not finite before rounding, as llround has no defined result for it. Up to
    // 1e15 a double still holds every whole millisecond exactly, and the result fits 64 bits with
    // ease.
    if (!std::isfinite(d) || d < 0 || d > 1e15) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(d));
}

Json Trial(const Json& node) { return Json{{"android", {{"days", node.value("trial_days", 3)}}}}; }

// The bucket keys of a node: everything but the price and the trial.
Json BucketKeys(const Json& node) {
    // Whatever other keys a loaded economy carries pass through to the client, so a new reward key
    // needs no change here.
    Json keys = Json::object();
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "price" && it.key() != "trial_days") keys[it.key()] = it.value();
    return keys;
}

}  // namespace

// The built-in economy is set first, so State can answer even if LoadEconomy is never called.
SubscriptionStore::SubscriptionStore(Database& db) : db_(db), economy_(DefaultEconomy()) { db_.Exec(kSchema); }

bool SubscriptionStore::LoadEconomy(std::string_view json, std::string& error) {
    // Parsing without exceptions gives a discarded value for bad JSON, which the next test turns
    // into an error text.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the subscription economy is not a JSON object";
        return false;
    }
    // Only what State cannot do without is checked: both tickets and a numeric price for each.
    // "trial_days" may be absent, and Trial then uses 3.
    for (const char* ticket : {"golden", "silver"}) {
        auto node = doc.find(ticket);
        if (node == doc.end() || !node->is_object()) {
            error = std::string("\"") + ticket + "\" must be an object";
            return false;
        }
        auto price = node->find("price");
        if (price == node->end() || !price->is_number()) {
            error = std::string("\"") + ticket + "\".\"price\" must be a number";
            return false;
        }
        auto days = node->find("trial_days");
        if (days != node->end() && !days->is_number_integer()) {
            error = std::string("\"") + ticket + "\".\"trial_days\" must be a whole number";
            return false;
        }
    }
    // Assigned only after both tickets passed, so a bad file leaves the economy in use untouched.
    economy_ = doc;
    return true;
}

Json SubscriptionStore::Holder(const std::string& playerId, const char* ticket) {
    const Counters c = ReadCounters(db_, playerId, ticket);
    Json holder{{"non_trial_count", c.nonTrial}, {"trial_count", c.trial}};
    // No clock is consulted: "active" is the record that ends last, even if that end has passed,
    // so "expire_at" has to be compared with the time. The key is absent when the ticket has no
    // record.
    if (auto record = LatestOfTicket(db_, playerId, ticket)) holder["active"] = RecordJson(*record);
    return holder;
}

Reply SubscriptionStore::State(const std::string& playerId, const std::string& bucket, std::string_view platform,
                               std::string_view version) {
    if (platform != "android") return ErrorReply(400, "\"platform\" must be android");
    if (version != "1" && version != "2") return ErrorReply(400, "\"v\" must be 1 or 2");
    const Json& golden = economy_["golden"];
    const Json& silver = economy_["silver"];
    Json answer{{"success", true}};
    // Version 1 puts the bucket's keys under the platform and the rewards in a separate node per
    // ticket. Only golden has its keys there; silver shows its "lvl" as "unlock_level", 375 in the
    // built-in economy.
    if (version == "1") {
        Json keys = BucketKeys(golden);
        // In this form the gems are given only in the "golden" node below, while the price joins
        // the bucket's keys.
        keys.erase("gems");
        keys["price"] = golden["price"];
        answer["economy"] = {{"android", {{bucket, keys}}}};
        answer["golden"] = {{"coins", golden.value("coins", 0)},
                            {"gems", golden.value("gems", 0)},
                            {"points", golden.value("points", std::string("2"))},
                            {"trial", Trial(golden)}};
        answer["silver"] = {{"coins", silver.value("coins", 0)},
                            {"gems", silver.value("gems", 0)},
                            {"unlock_level", silver.value("lvl", 0)},
                            {"trial", Trial(silver)}};
        answer["subscriptions"] = {{"golden", Holder(playerId, "golden")}, {"silver", Holder(playerId, "silver")}};
        return Answer(answer);
    }
    // Version 2 gives both tickets one shape: the bucket's keys and the trial under economy.value,
    // with the price beside "economy".
    auto node = [&](const Json& ticket) {
        Json value{{bucket, BucketKeys(ticket)}, {"trial", Trial(ticket)}};
        return Json{{"economy", {{"value", value}}}, {"price", ticket["price"]}};
    };
    const Json goldenNode = node(golden);
    // "membership" is a second name for golden, here and in the holders below. Both carry the same
    // values, so the client may read either.
    answer["metadata"] = {{"subscriptions", {{"golden", goldenNode}, {"membership", goldenNode}, {"silver", node(silver)}}}};
    const Json goldenHolder = Holder(playerId, "golden");
    answer["subscriptions"] = {{"golden", goldenHolder}, {"membership", goldenHolder}, {"silver", Holder(playerId, "silver")}};
    return Answer(answer);
}

Reply SubscriptionStore::Collect(const std::string& playerId, std::string_view body, double now) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto collect = request->find("collect");
    // The type is tested before the value is read, since get<bool> throws on anything but a
    // boolean.
    if (collect == request->end() || !collect->is_boolean() || !collect->get<bool>())
        return ErrorReply(400, "\"collect\" must be true");
    std::string packageName, package;
    if (!Text(*request, "package_name", packageName, error) || !Text(*request, "package", package, error)) return error;
    // The request names its package twice, and both must agree before a record is looked up.
    if (packageName != package) return ErrorReply(400, "\"package_name\" and \"package\" differ");
    std::optional<Record> record = FindRecord(db_, playerId, packageName);
    if (!record) return ErrorReply(404, "no subscription of that package");
    const std::int64_t nowMs = std::llround(now * 1000.0);
    // The end is exclusive: at expireMs itself the subscription has lapsed. This comes before the
    // daily test, so a lapsed record collected today is reported as lapsed.
    if (nowMs >= record->expireMs)
        return Answer(Json{{"success", false}, {"error", "the subscription has lapsed"}, {"subscription", RecordJson(*record)}},
                      409);
    // Whole division gives the UTC day number, so the limit is per calendar day and not per 24
    // hours. A collection at 86,399,999 ms is day 0, and one at 86,400,000 ms, a millisecond
    // later, is day 1 and allowed. The test for 0 lets a record that was never collected through.
    if (record->collectedMs > 0 && record->collectedMs / kDayMs == nowMs / kDayMs)
        return Answer(Json{{"success", false}, {"error", "already collected today"}, {"subscription", RecordJson(*record)}},
                      409);
    // The record was read in full, so writing it back changes nothing but the collection time.
    record->collectedMs = nowMs;
    WriteRecord(db_, playerId, *record);
    return Answer(Json{{"success", true}, {"subscription", RecordJson(*record)}});
}

Reply SubscriptionStore::Register(const std::string& playerId, std::string_view body, const std::string& storeKeyFile) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    Record r;
    std::string purchaseJson, signature;
    if (!Text(*request, "package_name", r.packageName, error) || !Text(*request, "product_id", r.productId, error) ||
        !Text(*request, "transaction_id", r.transactionId, error) || !Text(*request, "token", r.token, error) ||
        !Text(*request, "purchase_json", purchaseJson, error) || !Text(*request, "signature", signature, error))
        return error;
    if (r.packageName != r.productId) return ErrorReply(422, "\"package_name\" and \"product_id\" differ");
    std::string reason;
    // The receipt is judged before anything is read from the purchase text; the period and trial
    // stored later come from that text, not from the request's own fields.
    const ReceiptCheck check = CheckReceipt(storeKeyFile, purchaseJson, signature, r.transactionId, r.productId, reason);
    if (check == ReceiptCheck::Refused) {
        engine::Log::Warning("backend: subscription " + r.transactionId + " refused: " + reason);
        return ErrorReply(422, reason);
    }
    // A pending purchase writes nothing, so the same transaction can be sent again later and is
    // then handled as new.
    if (check == ReceiptCheck::Pending) return Answer(Json{{"success", true}, {"status", "pending"}});
    // If the text does not parse, find yields nothing in the discarded value and the token test
    // answers 422.
    const Json purchase = Json::parse(purchaseJson, nullptr, false);
    auto signedToken = purchase.find("purchaseToken");
    // Ties the request's token to the purchase text, so the stored token is the one the receipt
    // carries.
    if (signedToken == purchase.end() || !signedToken->is_string() || signedToken->get<std::string>() != r.token)
        return ErrorReply(422, "the signed purchase carries another token");
    auto start = purchase.find("purchaseTime");
    auto expiry = purchase.find("expiryTime");
    std::optional<std::int64_t> startMs = start != purchase.end() ? Millis(*start) : std::nullopt;
    std::optional<std::int64_t> expireMs = expiry != purchase.end() ? Millis(*expiry) : std::nullopt;
    // An absent, non-numeric or out-of-range time ends here, as does a period of no length, so the
    // stored end is later than the start.
    if (!startMs || !expireMs || *expireMs <= *startMs)
        return ErrorReply(422, "the signed purchase has no subscription period");
    r.startMs = *startMs;
    r.expireMs = *expireMs;
    auto trial = purchase.find("freeTrial");
    // Only a literal true makes a trial; a missing key or another type counts as a paid period.
    r.trial = trial != purchase.end() && trial->is_boolean() && trial->get<bool>();

    auto known = db_.Prepare(
        "SELECT player_id, package_name, product_id, token, start_ms, expire_ms, trial FROM subscription_transactions "
        "WHERE transaction_id = ?1");
    known.Bind(1, r.transactionId);
    if (known.Step()) {
        // A transaction id belongs to the first player who registered it. Another player gets 409
        // and learns nothing of the stored subscription.
        if (known.Text(0) != playerId)
            return Answer(Json{{"success", false}, {"error", "this subscription belongs to another player"}}, 409);
        // A repeat is answered from the stored row, not from the new request, and raises no
        // counter, so a client that missed the first answer can retry freely.
        Record replay;
        replay.packageName = known.Text(1);
        replay.productId = known.Text(2);
        replay.transactionId = r.transactionId;
        replay.token = known.Text(3);
        replay.startMs = known.Int(4);
        replay.expireMs = known.Int(5);
        replay.trial = known.Int(6) != 0;
        // The transaction row has no collection time, so it comes from the package's current
        // record, which may by now belong to a later transaction.
        if (auto current = FindRecord(db_, playerId, replay.packageName)) replay.collectedMs = current->collectedMs;
        return Answer(Json{{"success", true}, {"status", "already_granted"}, {"subscription", RecordJson(replay, true)}});
    }

    // The transaction row, the record and the counter belong together. With the first alone, a
    // retry would be told "already_granted" although the player had no subscription.
    Transaction tx(db_);
    auto insert = db_.Prepare(
        "INSERT INTO subscription_transactions(transaction_id, player_id, package_name, product_id, token, start_ms, "
        "expire_ms, trial) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.Bind(1, r.transactionId).Bind(2, playerId).Bind(3, r.packageName).Bind(4, r.productId).Bind(5, r.token);
    insert.Bind(6, r.startMs).Bind(7, r.expireMs).Bind(8, std::int64_t(r.trial ? 1 : 0));
    insert.Run();
    // WriteRecord overwrites the row, so the collection time is carried over. Without this a
    // renewal on a day already collected would allow a second collection that day.
    if (auto earlier = FindRecord(db_, playerId, r.packageName)) r.collectedMs = earlier->collectedMs;
    WriteRecord(db_, playerId, r);
    const char* ticket = TicketOf(r.packageName);
    Counters c = ReadCounters(db_, playerId, ticket);
    // The conditional yields the field itself, not a copy, so exactly one of the two counts in c
    // goes up.
    ++(r.trial ? c.trial : c.nonTrial);
    WriteCounters(db_, playerId, ticket, c);
    tx.Commit();
    return Answer(Json{{"success", true}, {"subscription", RecordJson(r, true)}});
}

Reply SubscriptionStore::Read(const std::string& playerId) {
    Json records = Json::array();
    auto st = db_.Prepare("SELECT package_name FROM subscription_records WHERE player_id = ?1 ORDER BY package_name");
    st.Bind(1, playerId);
    while (st.Step())
        if (auto r = FindRecord(db_, playerId, st.Text(0))) {
            Json record = RecordJson(*r);
            // RecordJson leaves the transaction id out; it is added here so that this listing
            // shows which purchase stands behind each record.
            record["transaction_id"] = r->transactionId;
            records.push_back(std::move(record));
        }
    Json counters = Json::object();
    // Both tickets always appear, with zeros when the player has no counter row.
    for (const char* ticket : {"golden", "silver"}) {
        const Counters c = ReadCounters(db_, playerId, ticket);
        counters[ticket] = {{"trial_count", c.trial}, {"non_trial_count", c.nonTrial}};
    }
    return Answer(Json{{"success", true}, {"records", std::move(records)}, {"counters", std::move(counters)}});
}

Reply SubscriptionStore::Edit(const std::string& playerId, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    // Covers the records and counters as one change. A bad entry returns before Commit, even when
    // entries ahead of it were already written.
    Transaction tx(db_);
    if (auto records = request->find("records"); records != request->end()) {
        if (!records->is_array()) return ErrorReply(400, "\"records\" must be a list");
        for (const Json& entry : *records) {
            if (!entry.is_object()) return ErrorReply(400, "a record must be a JSON object");
            Record r;
            if (!Text(entry, "package_name", r.packageName, error)) return error;
            // Only the package name is required. For a package "x" the product defaults to "x" and
            // the transaction id to "test-x". No row is added to subscription_transactions, so
            // Register does not see this id as known.
            r.productId = entry.value("product_id", r.packageName);
            r.transactionId = entry.value("transaction_id", std::string("test-") + r.packageName);
            auto seconds = [&](const char* key) -> std::optional<std::int64_t> {
                auto it = entry.find(key);
                // A missing time is 0, not the stored value, because the whole record is replaced:
                // leaving out "collected_at" makes it never collected, and leaving out "expire_at"
                // makes it lapsed.
                if (it == entry.end()) return std::int64_t(0);
                if (!it->is_number()) return std::nullopt;
                // Goes through Millis for its range check and rounding: 1.5 seconds becomes 1,500
                // ms, and a negative time is refused.
                return Millis(Json(it->get<double>() * 1000.0));
            };
            auto start = seconds("start_at"), expire = seconds("expire_at"), collected = seconds("collected_at");
            if (!start || !expire || !collected) return ErrorReply(400, "record times must be seconds");
            r.startMs = *start;
            r.expireMs = *expire;
            r.collectedMs = *collected;
            r.trial = entry.value("trial", false);
            WriteRecord(db_, playerId, r);
        }
    }
    if (auto counters = request->find("counters"); counters != request->end()) {
        if (!counters->is_object()) return ErrorReply(400, "\"counters\" must be an object");
        for (const char* ticket : {"golden", "silver"}) {
            auto it = counters->find(ticket);
            if (it == counters->end()) continue;
            if (!it->is_object()) return ErrorReply(400, "a counter entry must be an object");
            // Unlike a record, a counter entry is merged: with 1 trial and 2 paid stored,
            // {"trial_count": 0} gives 0 and 2. A ticket that is not named is left alone.
            Counters c = ReadCounters(db_, playerId, ticket);
            c.trial = it->value("trial_count", c.trial);
            c.nonTrial = it->value("non_trial_count", c.nonTrial);
            WriteCounters(db_, playerId, ticket, c);
        }
    }
    tx.Commit();
    // Read runs after the commit, so the answer shows the stored state, including records this
    // request did not mention.
    return Read(playerId);
}

}  // namespace backend
