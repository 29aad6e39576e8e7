#pragma once
// The analytics of a purchase: the transaction event with its properties, the
// revenue charge, the lifetime-revenue counters and the attribution
// milestones; and the failed-transaction event. Nothing leaves a test device
// unless its tracking is switched on.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "store/purchases/NativePurchase.h"

class PurchaseModel;

class TrackingHandler : public DefaultHandler<TrackingHandler> {
public:
    // Remembers both; tracks the purchase unless the store reports it pending.
    void ProcessPurchase(const PurchaseModel& model, const NativePurchase& record);
    void TrackSubscriptionPurchase(const PurchaseModel& model, const NativePurchase& record);
    // The remembered purchase, with `extra` merged into the transaction properties.
    void DoTrackPurchase(const engine::Json* extra);
    // `model` may be null (a failure without a purchase in progress).
    void TrackPurchaseFailed(const PurchaseModel* model, const std::string& errorCode, const std::string& errorRaw,
                             const std::string& errorString);
    // A title's own events after the transaction event; none here.
    virtual void TrackSpecificGameLogic(const PurchaseModel& model);
    void TrackAttributionPurchaseEvents(const PurchaseModel& model);

    // What the charge's "Purchase_Info" carries of a store record: never its
    // token, signature or purchase JSON.
    static engine::Json PurchaseInfo(const NativePurchase& record);
    // The store record a charge's "Purchase_Info" names: the remembered purchase
    // when its product and transaction match; null otherwise.
    static const NativePurchase* RecordOfCharge(const engine::Json& purchaseInfo);

    std::shared_ptr<PurchaseModel> currentPurchase;
    NativePurchase currentNativePurchase;

private:
    static bool Muted();
};
