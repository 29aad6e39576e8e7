/*
 * Stores the component's currentPoint in PurchaseProxy on a tap, where the next Purchase picks it
 * up for a model whose own point is Unknown.
 */
#include "store/purchases/PurchasePointTracker.h"

#include "engine/base/Log.h"
#include "engine/ui/controls/Button.h"
#include "store/purchases/PurchaseProxy.h"

void PurchasePointTracker::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("PurchasePointTracker: No ugui button found.");
        return;
    }
    // Tested in the listener, so a tap after this component is gone does nothing.
    engine::Ref<PurchasePointTracker> self(this);
    button->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void PurchasePointTracker::OnClick() { PurchaseProxy::SetCurrentPurchasePoint(currentPoint); }
