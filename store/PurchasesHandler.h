#pragma once
// Processes completed purchases and grants them (the store subsystem completes it).
#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"

class PurchaseModel;

class PurchasesHandler : public DefaultHandler<PurchasesHandler> {
public:
    // Raised while a completed purchase is processed.
    static inline engine::Event<PurchaseModel&> OnProcessPurchase;
    // Raised after a purchase completed and was granted.
    static inline engine::Event<const PurchaseModel&> OnPurchaseCompleted;

    static void ResetStatics() {
        OnProcessPurchase.Clear();
        OnPurchaseCompleted.Clear();
    }
};
