#pragma once
// On a store or offer button: a tap marks the entry point of the purchase that follows.
#include "engine/object/Component.h"
#include "store/purchases/TrackerPurchasePoints.h"

class PurchasePointTracker : public engine::Behaviour {
public:
    TrackerPurchasePoints currentPoint = TrackerPurchasePoints::Unknown;

    void OnClick();

protected:
    void Awake() override;
};
