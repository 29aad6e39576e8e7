/*
 * Start hooks a click listener onto the button on this object, and each click writes this object's
 * purchase point to a static of PurchaseProxy, so the last click wins.
 */
#include "ui/widgets/UGUIPurchasePointButtonTracker.h"

#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "store/purchases/PurchaseProxy.h"

void UGUIPurchasePointButtonTracker::Start() {
    button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<UGUIPurchasePointButtonTracker> self(this);
    // The listener belongs to the button, so it holds a checked reference instead of a bare this.
    button->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void UGUIPurchasePointButtonTracker::OnClick() { PurchaseProxy::currentPurchasePoint = purchasePoint; }
