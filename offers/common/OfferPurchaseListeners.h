#pragma once
// An offer's hold on the purchase results while it lives: each result reaches
// the offer only while it still exists, and Stop lets both go.
#include "engine/object/Object.h"
#include "store/purchases/PurchasesHandler.h"

class OfferPurchaseListeners {
public:
    template <class T>
    void Listen(T* owner, void (T::*completed)(const PurchaseModel&), void (T::*failed)(const PurchaseModel&)) {
        engine::Ref<T> self(owner);
        completed_ = PurchasesHandler::OnPurchaseCompleted.Add([self, completed](const PurchaseModel& m) {
            if (self) (self.get()->*completed)(m);
        });
        failed_ = PurchasesHandler::OnPurchaseFailure.Add([self, failed](const PurchaseModel& m) {
            if (self) (self.get()->*failed)(m);
        });
    }
    void Stop() {
        PurchasesHandler::OnPurchaseCompleted.Remove(completed_);
        PurchasesHandler::OnPurchaseFailure.Remove(failed_);
    }

private:
    int completed_ = 0;
    int failed_ = 0;
};
