#pragma once
// The purchase flow in progress. Least form: the entry point that the store
// was opened for; the store issue adds the flow itself.
#include "store/purchases/TrackerPurchasePoints.h"

class PurchaseProxy {
public:
    static inline TrackerPurchasePoints currentPurchasePoint = TrackerPurchasePoints::Unknown;
    static TrackerPurchasePoints CurrentPurchasePoint() { return currentPurchasePoint; }
    static void SetCurrentPurchasePoint(TrackerPurchasePoints point) { currentPurchasePoint = point; }

    static void ResetStatics() { currentPurchasePoint = TrackerPurchasePoints::Unknown; }
};
