#include "platform/payments/StoreService.h"

namespace platform {

void StoreService::RestorePurchases(Done done) {
    ++restoreCalls_;
    if (pending_) {
        if (done) done(false, "a restore is already in progress");
        return;
    }
    pending_ = done ? std::move(done) : Done([](bool, const std::string&) {});
    if (completion_ == Completion::Immediate) Finish();
}

void StoreService::Release() {
    if (pending_) Finish();
}

void StoreService::Finish() {
    Done done = std::move(pending_);
    pending_ = nullptr;
    done(restoreSucceeds_, restoreSucceeds_ ? std::string() : restoreError_);
}

}  // namespace platform
