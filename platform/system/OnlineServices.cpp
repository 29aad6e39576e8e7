/*
 * Runs a scripted initialisation: Initialize stores the callback and enters Initializing, then
 * Finish settles the state at once or on Release, which does nothing in any other state.
 */
#include "platform/system/OnlineServices.h"

namespace platform {

void OnlineServices::Initialize(const std::string& environment, Done done) {
    ++calls_;
    environment_ = environment;
    state_ = State::Initializing;
    pending_ = std::move(done);
    if (completion_ == Completion::Immediate) Finish();
}

void OnlineServices::Release() {
    if (state_ == State::Initializing) Finish();
}

void OnlineServices::Finish() {
    state_ = succeed_ ? State::Initialized : State::Failed;
    // Moved out before the call, so a callback may start Initialize again without losing its new
    // pending callback.
    Done done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(succeed_, succeed_ ? std::string() : error_);
}

}  // namespace platform
