/*
 * Turns one ticket record between three forms: the back-end's answer, the members in memory and
 * the cache's JSON. ParseJsonDic merges an answer into the object, while ToJson and FromJson write
 * and reload the cache form, which uses different key names, so the two readers can't be swapped.
 * Times stay exact decimals throughout; dates and the active and collectable states are worked out
 * from them on each call, against ServerHandler's clock.
 */
#include "store/subscriptions/SubscriptionModel.h"

#include <stdexcept>

#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "store/purchases/NativePurchase.h"
#include "store/purchases/PurchaseModel.h"

namespace {

using engine::Json;
using harbrook::storage::JsonDictionary;

engine::DateTime ToUtc(const engine::Decimal& seconds) { return JsonDictionary::ConvertToUTC(seconds); }

// Absent keys and values of another type both read as empty text, so a damaged cache entry doesn't
// throw here.
std::string TextOf(const Json& in, const char* key) {
    auto it = in.find(key);
    return it != in.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number or numeric text; the default when the key is absent or unreadable.
engine::Decimal SecondsOf(const JsonDictionary& in, const char* key) {
    return in.Contains(key) ? in.getDecimal(key) : engine::Decimal();
}

// A number where a double holds the value exactly, else its text (which reads
// back the same): the cache must give back the times it was given.
Json SecondsJson(const engine::Decimal& seconds) {
    Json value = DecimalToJson(seconds);
    // Anything but a float, such as a whole number of seconds, goes out unchanged.
    if (!value.is_number_float()) return value;
    engine::Decimal back;
    // The test parses the printed number back: 1700000000.5 survives and stays a number, but
    // 1700000000.123456789 has more digits than a double holds, so it is saved as text. SecondsOf
    // accepts both.
    if (engine::Decimal::TryParse(engine::Dump(value), back, engine::NumberStyles::Float, engine::Culture::Invariant()) &&
        back == seconds)
        return value;
    return seconds.ToInvariantString();
}

}  // namespace

engine::DateTime SubscriptionModel::expireTime() const { return ToUtc(expire_at); }
engine::DateTime SubscriptionModel::startTime() const { return ToUtc(start_at); }
engine::DateTime SubscriptionModel::collectedTime() const { return ToUtc(collected_at); }

bool SubscriptionModel::IsActive() const { return ServerHandler::ServerTime() < expireTime(); }

bool SubscriptionModel::CanCollect() const {
    // Expiry wins over the date test: a lapsed record can't be collected even if today's reward is
    // still open.
    if (!IsActive()) return false;
    // Calendar dates only: a collect late yesterday leaves today open.
    return ServerHandler::ServerTime().Date() > collectedTime().Date();
}

bool SubscriptionModel::isEqual(const NativePurchase& purchase) const { return token == purchase.Token(); }

std::string SubscriptionModel::ToString() const { return Serialize(JsonFormatting::Indented); }

void SubscriptionModel::ParseJsonDic(const Json& record) {
    if (!record.is_object()) return;
    const JsonDictionary in = JsonDictionary::FromValue(record);
    // The three times are overwritten even when the record lacks them, falling back to the default
    // decimal; only token and trial keep their old values.
    start_at = SecondsOf(in, "start_at");
    expire_at = SecondsOf(in, "expire_at");
    collected_at = SecondsOf(in, "collected_at");
    purchaseId = in.getString("product_id");
    packageName = in.getString("package_name");
    if (record.contains("token") && record["token"].is_string()) token = record["token"].get<std::string>();
    if (record.contains("trial")) trial = in.getBool("trial");
}

void SubscriptionModel::ToJson(Json& out) const {
    out["InternalId"] = InternalId;
    out["packageName"] = packageName;
    out["token"] = token;
    out["purchaseId"] = purchaseId;
    out["collected_at"] = SecondsJson(collected_at);
    out["expire_at"] = SecondsJson(expire_at);
    out["start_at"] = SecondsJson(start_at);
    out["trial"] = trial;
    // These last five entries are a snapshot taken at saving; FromJson ignores them, since the
    // states change as the clock moves.
    out["expireTime"] = MXRDateTime::SerializeInvariant(expireTime());
    out["startTime"] = MXRDateTime::SerializeInvariant(startTime());
    out["collectedTime"] = MXRDateTime::SerializeInvariant(collectedTime());
    out["IsActive"] = IsActive();
    out["CanCollect"] = CanCollect();
}

void SubscriptionModel::FromJson(const Json& in) {
    // Thrown before any member changes, whereas ParseJsonDic silently ignores a non-object.
    if (!in.is_object()) throw std::invalid_argument("a subscription record is a JSON object");
    const JsonDictionary d = JsonDictionary::FromValue(in);
    InternalId = TextOf(in, "InternalId");
    packageName = TextOf(in, "packageName");
    token = TextOf(in, "token");
    purchaseId = TextOf(in, "purchaseId");
    collected_at = SecondsOf(d, "collected_at");
    expire_at = SecondsOf(d, "expire_at");
    start_at = SecondsOf(d, "start_at");
    // Only a JSON true counts; a missing key, 1 or "true" gives false.
    trial = in.contains("trial") && in["trial"].is_boolean() && in["trial"].get<bool>();
}
