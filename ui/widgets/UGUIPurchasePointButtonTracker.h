#pragma once
// Marks the purchases started from this button: a click makes its purchase
// point the store's current one, so the next purchase is credited to it.
#include "engine/object/Component.h"
#include "store/purchases/TrackerPurchasePoints.h"

namespace engine {
class Button;
}

class UGUIPurchasePointButtonTracker : public engine::Behaviour {
public:
    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;
    engine::Ref<engine::Button> button;

    void OnClick();

protected:
    void Start() override;
};
