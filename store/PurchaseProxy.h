#pragma once
// The purchase flow in progress. Least form: the entry point that the store
// was opened for; the store issue adds the flow itself.
#include "store/TrackerPurchasePoints.h"

class PurchaseProxy {
public:
    static inline TrackerPurchasePoints currentPurchasePoint = TrackerPurchasePoints::Unknown;

    static void ResetStatics() { currentPurchasePoint = TrackerPurchasePoints::Unknown; }
};
