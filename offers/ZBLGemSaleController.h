#pragma once
// The gem sale. Here its automatic popup. The sale's schedule comes with the
// offers issue; whether it runs and its start and end are plain fields (the
// earliest date means unset).
#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "store/purchases/TrackerPurchasePoints.h"

class ZBLGemSaleController : public MonoSingleton<ZBLGemSaleController> {
public:
    bool isActive = false;
    bool IsActive() const { return isActive; }
    engine::DateTime startTime{};
    engine::DateTime endTime{};
    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;

    // Opens ZBLGemSalePopup while the sale runs with both times set. It answers
    // false whether or not the popup opened, which lets the popup queue's last
    // tier go on to another popup.
    bool TryShowGemSalePopup();
};
