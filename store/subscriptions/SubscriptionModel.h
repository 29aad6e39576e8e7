#pragma once
// One period of a golden or silver ticket as the back-end recorded it. Times
// are Unix seconds (UTC) kept as exact decimals, so a fraction survives the
// cache; the derived dates and states are measured on the server clock.
#include <string>

#include "core/persistence/JsonSerializable.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

class NativePurchase;

class SubscriptionModel : public JsonSerializable<SubscriptionModel> {
public:
    std::string InternalId;
    std::string packageName;
    std::string token;
    std::string purchaseId;
    engine::Decimal collected_at;
    engine::Decimal expire_at;
    engine::Decimal start_at;
    bool trial = false;

    engine::DateTime expireTime() const;
    engine::DateTime startTime() const;
    engine::DateTime collectedTime() const;
    // The server clock is strictly earlier than the expiry.
    bool IsActive() const;
    // Active, and the server clock's UTC date is later than the last collect's.
    bool CanCollect() const;
    // The same store token: the purchase that created this record.
    bool isEqual(const NativePurchase& purchase) const;
    std::string ToString() const;

    // Reads a back-end record into this one (the merge): the times, the ids,
    // the package name, "token" when present and "trial" when present.
    void ParseJsonDic(const engine::Json& record);

    // The cache form: the stored members and the derived values as they are now.
    void ToJson(engine::Json& out) const override;
    // Only the stored members are read back.
    void FromJson(const engine::Json& in) override;
};
