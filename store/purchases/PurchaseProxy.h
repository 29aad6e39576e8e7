#pragma once
// The one way to buy: maps a package to its store product, remembers where in
// the game the purchase started and hands it to the purchase manager.
#include "store/purchases/TrackerPurchasePoints.h"

class PurchaseModel;

class PurchaseProxy {
public:
    static inline TrackerPurchasePoints currentPurchasePoint = TrackerPurchasePoints::Unknown;
    static TrackerPurchasePoints CurrentPurchasePoint() { return currentPurchasePoint; }
    static void SetCurrentPurchasePoint(TrackerPurchasePoints point) { currentPurchasePoint = point; }

    // Fills the model's sku, subscription flag and (when unset) purchase point,
    // then starts the purchase. False when the package has no store product or
    // the manager refused; callers show their own failure popup then.
    static bool Purchase(PurchaseModel& model);

    static void ResetStatics() { currentPurchasePoint = TrackerPurchasePoints::Unknown; }
};
