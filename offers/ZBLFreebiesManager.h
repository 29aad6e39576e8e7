#pragma once
// The quiz freebies chest. Here its automatic popup; the offer period and the
// claims come with the offers issue, until then availability is a plain field.
#include "core/app/Singletons.h"
#include "store/purchases/TrackerPurchasePoints.h"

class MXRWindow;

class ZBLFreebiesManager : public MonoSingleton<ZBLFreebiesManager> {
public:
    bool available = false;
    bool Available() const { return available; }
    // The freebies popup was opened in this run.
    bool ShowedPopup = false;
    TrackerPurchasePoints trackerPurchasePoint = TrackerPurchasePoints::Freebies_automated;

    // Records the purchase point, marks the popup shown and opens ZBLFreebiesPopup.
    MXRWindow* ShowPopup(TrackerPurchasePoints purchasePoint);
};
